// Preloaded into the game (or the bare window) by feel.py: logs every busy stretch of the
// main thread, from the return of one event-loop wait to the start of the next, so that what a
// player feels is measured on the real program without changing it.
//
// Lines appended to the file named by QUILLORY_FEEL_LOG, times in CLOCK_MONOTONIC ns:
//   S <start> <end> <images put> <pixels put> <file syncs> <cpu>
//                                                             one busy stretch of the main thread,
//                                                             with the processor time it used
//   L <time>                                                  the libraries loaded, before their initialisers
//   M <time> <shared objects>                                 a window mapped, objects open then
//   I <time> <kind>                                           a key (2) or button (4) press arrived
//
// Only waits that the event loop's own code (GLib or Qt Core) makes end a stretch: a wait for
// an X server's reply or for a sound device is time the player waits too.

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#define EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// The few X types the hooks forward, declared here so that no X development headers are needed.
struct xcb_connection_t;
struct xcb_void_cookie_t {
    unsigned int sequence;
};
// The head of xcb_image_t.
struct ImageSize {
    uint16_t width;
    uint16_t height;
};
struct EventHead {
    uint8_t response_type;
    uint8_t pad0;
    uint16_t sequence;
    uint32_t length;
    uint16_t event_type; // of a generic (XInput 2) event
};

constexpr int KeyPress = 2;
constexpr int ButtonPress = 4;
constexpr int GenericEvent = 35;

int LogFd = -1;
pid_t MainThread;
// Touched on the main thread only.
uint64_t StretchStart;
uint64_t StretchCpuStart;
unsigned ImagesPut;
uint64_t PixelsPut;
unsigned FileSyncs;
bool InLoopWait;

uint64_t Now()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return uint64_t(ts.tv_sec) * 1000000000u + uint64_t(ts.tv_nsec);
}

// The calling thread's processor time: a stretch longer than it waited for a processor (or
// for the X server), which the game does not spend.
uint64_t ThreadCpu()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return uint64_t(ts.tv_sec) * 1000000000u + uint64_t(ts.tv_nsec);
}

bool OnMainThread()
{
    thread_local pid_t tid = 0;
    if (tid == 0) {
        tid = pid_t(syscall(SYS_gettid));
    }
    return tid == MainThread;
}

void LogLine(const char* text, int length)
{
    if (LogFd >= 0 && length > 0) {
        // One write per line to an O_APPEND file: lines of several threads never mix.
        [[maybe_unused]] const ssize_t written = write(LogFd, text, size_t(length));
    }
}

__attribute__((constructor)) void Start()
{
    MainThread = pid_t(syscall(SYS_gettid));
    if (const char* path = getenv("QUILLORY_FEEL_LOG")) {
        LogFd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    }
    // Start-up up to the first wait counts as one stretch.
    StretchStart = Now();
    StretchCpuStart = ThreadCpu();
    char line[64];
    LogLine(line, snprintf(line, sizeof line, "L %llu\n", static_cast<unsigned long long>(StretchStart)));
}

// The real function behind a hook, looked up on its first call, when its library is there. A
// library that a plugin brought in is not in the global scope that RTLD_NEXT searches, so it is
// asked by its name.
template <typename Function>
Function* Next(Function*& real, const char* name, const char* library = nullptr)
{
    if (real == nullptr) {
        void* symbol = dlsym(RTLD_NEXT, name);
        if (symbol == nullptr && library != nullptr) {
            if (void* handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD)) {
                symbol = dlsym(handle, name);
                dlclose(handle);
            }
        }
        if (symbol == nullptr) {
            // Only a call from that very library brings a program here, so it is there.
            abort();
        }
        real = reinterpret_cast<Function*>(symbol);
    }
    return real;
}

// Whether the code at `caller` belongs to the event loop; there are a few call sites, each
// asked about once.
bool LoopCaller(void* caller)
{
    constexpr int Size = 16;
    static void* known[Size];
    static bool verdict[Size];
    static int count = 0;
    for (int i = 0; i < count; ++i) {
        if (known[i] == caller) {
            return verdict[i];
        }
    }
    Dl_info info{};
    bool loop = false;
    if (dladdr(caller, &info) != 0 && info.dli_fname != nullptr) {
        loop = strstr(info.dli_fname, "libglib-2.0") != nullptr || strstr(info.dli_fname, "libQt6Core") != nullptr;
    }
    if (count < Size) {
        known[count] = caller;
        verdict[count] = loop;
        ++count;
    }
    return loop;
}

bool WaitBegins(void* caller)
{
    if (InLoopWait || !OnMainThread() || !LoopCaller(caller)) {
        return false;
    }
    const uint64_t end = Now();
    const uint64_t cpu = ThreadCpu() - StretchCpuStart;
    char line[160];
    LogLine(line, snprintf(line, sizeof line, "S %llu %llu %u %llu %u %llu\n",
                           static_cast<unsigned long long>(StretchStart), static_cast<unsigned long long>(end),
                           ImagesPut, static_cast<unsigned long long>(PixelsPut), FileSyncs,
                           static_cast<unsigned long long>(cpu)));
    ImagesPut = 0;
    PixelsPut = 0;
    FileSyncs = 0;
    InLoopWait = true;
    return true;
}

void WaitEnds(bool began)
{
    if (began) {
        InLoopWait = false;
        StretchStart = Now();
        StretchCpuStart = ThreadCpu();
    }
}

void CountImage(uint64_t pixels)
{
    if (OnMainThread()) {
        ++ImagesPut;
        PixelsPut += pixels;
    }
}

int CountObject(dl_phdr_info* info, size_t /*size*/, void* data)
{
    const char* name = info->dlpi_name;
    // The program itself has no name; the kernel's vDSO and this library are no part of it.
    if (name[0] != '\0' && strstr(name, "linux-vdso") == nullptr && strstr(name, "busy_shim") == nullptr) {
        ++*static_cast<int*>(data);
    }
    return 0;
}

void NoteEvent(const void* event)
{
    if (event == nullptr) {
        return;
    }
    const auto* head = static_cast<const EventHead*>(event);
    const int type = head->response_type & 0x7f;
    const int kind = type == GenericEvent ? head->event_type : type;
    if (kind == KeyPress || kind == ButtonPress) {
        char line[64];
        LogLine(line, snprintf(line, sizeof line, "I %llu %d\n", static_cast<unsigned long long>(Now()), kind));
    }
}

void CountSync()
{
    if (OnMainThread()) {
        ++FileSyncs;
    }
}

} // namespace

// The event loop's waits ------------------------------------------------------------------

EXPORT int poll(pollfd* fds, nfds_t count, int timeout)
{
    static decltype(poll)* real = nullptr;
    const bool began = WaitBegins(__builtin_return_address(0));
    const int result = Next(real, "poll")(fds, count, timeout);
    WaitEnds(began);
    return result;
}

EXPORT int ppoll(pollfd* fds, nfds_t count, const timespec* timeout, const sigset_t* mask)
{
    static decltype(ppoll)* real = nullptr;
    const bool began = WaitBegins(__builtin_return_address(0));
    const int result = Next(real, "ppoll")(fds, count, timeout, mask);
    WaitEnds(began);
    return result;
}

// Pictures sent to the X server: a stretch that sends one painted the screen --------------

using ShmPutImage = xcb_void_cookie_t(xcb_connection_t*, uint32_t, uint32_t, uint16_t, uint16_t, uint16_t, uint16_t,
                                      uint16_t, uint16_t, int16_t, int16_t, uint8_t, uint8_t, uint8_t, uint32_t,
                                      uint32_t);
EXPORT xcb_void_cookie_t xcb_shm_put_image(xcb_connection_t* c, uint32_t drawable, uint32_t gc, uint16_t totalWidth,
                                           uint16_t totalHeight, uint16_t srcX, uint16_t srcY, uint16_t srcWidth,
                                           uint16_t srcHeight, int16_t dstX, int16_t dstY, uint8_t depth,
                                           uint8_t format, uint8_t sendEvent, uint32_t shmseg, uint32_t offset)
{
    static ShmPutImage* real = nullptr;
    CountImage(uint64_t(srcWidth) * srcHeight);
    return Next(real, "xcb_shm_put_image", "libxcb-shm.so.0")(c, drawable, gc, totalWidth, totalHeight, srcX, srcY, srcWidth, srcHeight,
                                           dstX, dstY, depth, format, sendEvent, shmseg, offset);
}

using ImagePut = xcb_void_cookie_t(xcb_connection_t*, uint32_t, uint32_t, void*, int16_t, int16_t, uint8_t);
EXPORT xcb_void_cookie_t xcb_image_put(xcb_connection_t* c, uint32_t drawable, uint32_t gc, void* image, int16_t x,
                                       int16_t y, uint8_t leftPad)
{
    static ImagePut* real = nullptr;
    const auto* size = static_cast<const ImageSize*>(image);
    CountImage(uint64_t(size->width) * size->height);
    return Next(real, "xcb_image_put", "libxcb-image.so.0")(c, drawable, gc, image, x, y, leftPad);
}

using CopyArea = xcb_void_cookie_t(xcb_connection_t*, uint32_t, uint32_t, uint32_t, int16_t, int16_t, int16_t, int16_t,
                                   uint16_t, uint16_t);
EXPORT xcb_void_cookie_t xcb_copy_area(xcb_connection_t* c, uint32_t source, uint32_t target, uint32_t gc,
                                       int16_t srcX, int16_t srcY, int16_t dstX, int16_t dstY, uint16_t width,
                                       uint16_t height)
{
    static CopyArea* real = nullptr;
    CountImage(uint64_t(width) * height);
    return Next(real, "xcb_copy_area", "libxcb.so.1")(c, source, target, gc, srcX, srcY, dstX, dstY, width, height);
}

// A window shown, with the shared objects open at that moment ----------------------------

using MapWindow = xcb_void_cookie_t(xcb_connection_t*, uint32_t);
EXPORT xcb_void_cookie_t xcb_map_window(xcb_connection_t* c, uint32_t window)
{
    static MapWindow* real = nullptr;
    const uint64_t at = Now();
    int objects = 0;
    dl_iterate_phdr(CountObject, &objects);
    char line[64];
    LogLine(line, snprintf(line, sizeof line, "M %llu %d\n", static_cast<unsigned long long>(at), objects));
    return Next(real, "xcb_map_window", "libxcb.so.1")(c, window);
}

// Input as it arrives, on whichever thread reads the X connection --------------------------

using EventRead = void*(xcb_connection_t*);
EXPORT void* xcb_wait_for_event(xcb_connection_t* c)
{
    static EventRead* real = nullptr;
    void* event = Next(real, "xcb_wait_for_event", "libxcb.so.1")(c);
    NoteEvent(event);
    return event;
}

EXPORT void* xcb_poll_for_queued_event(xcb_connection_t* c)
{
    static EventRead* real = nullptr;
    void* event = Next(real, "xcb_poll_for_queued_event", "libxcb.so.1")(c);
    NoteEvent(event);
    return event;
}

// Files forced to the disk on the main thread --------------------------------------------

EXPORT int fsync(int fd)
{
    static decltype(fsync)* real = nullptr;
    CountSync();
    return Next(real, "fsync")(fd);
}

EXPORT int fdatasync(int fd)
{
    static decltype(fdatasync)* real = nullptr;
    CountSync();
    return Next(real, "fdatasync")(fd);
}
