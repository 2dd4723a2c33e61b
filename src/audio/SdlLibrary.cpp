/*
 * Loads SDL with dlopen at the first Load and looks up each function the sound output uses into
 * TSdlApi. std::call_once makes that happen only once even when threads call Load together. If the
 * library or any function is missing, the report callback gets one line and every Load returns
 * null. SystemSdl gives the one process-wide instance, which reports on standard error.
 */
#include "audio/SdlLibrary.h"

#include <dlfcn.h>

#include <cstdio>
#include <utility>

#include "texts/SoundTexts.h"

namespace {

template <typename TFunction>
bool Find(void* handle, const char* name, TFunction& function)
{
    // dlsym gives a void pointer, cast here to the function's type; null means the name was not
    // found.
    function = reinterpret_cast<TFunction>(dlsym(handle, name));
    return function != nullptr;
}

std::string LoaderError()
{
    // dlerror returns the latest loader error; when there is none the text is empty.
    const char* error = dlerror();
    return error != nullptr ? error : "";
}

} // namespace

TSdlLibrary::TSdlLibrary(std::string fileName, TReport report)
    : FFileName(std::move(fileName)), FReport(std::move(report))
{
}

const TSdlApi* TSdlLibrary::Load()
{
    std::call_once(FOnce, [this] {
        // RTLD_NOW resolves every symbol at load, so a missing dependency fails here instead of at
        // a later call; RTLD_LOCAL keeps SDL's symbols out of the global namespace.
        void* handle = dlopen(FFileName.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            FReport(SoundLibraryMissingText(FFileName, LoaderError()));
            return;
        }
        // The handle is not closed, even when a function is missing.
        FLoaded = Resolve(handle);
        if (!FLoaded) {
            FReport(SoundLibraryMissingText(FFileName, LoaderError()));
        }
    });
    // Later calls skip the lambda and only read FLoaded, which call_once makes visible to every
    // caller after the first call completes.
    return FLoaded ? &FApi : nullptr;
}

bool TSdlLibrary::Resolve(void* handle)
{
    TSdlApi& a = FApi;
    // The && chain stops at the first missing name, so dlerror then describes that one.
    return Find(handle, "SDL_SetHint", a.SetHint) && Find(handle, "SDL_InitSubSystem", a.InitSubSystem) &&
           Find(handle, "SDL_QuitSubSystem", a.QuitSubSystem) &&
           Find(handle, "SDL_OpenAudioDevice", a.OpenAudioDevice) &&
           Find(handle, "SDL_CloseAudioDevice", a.CloseAudioDevice) &&
           Find(handle, "SDL_PauseAudioDevice", a.PauseAudioDevice) && Find(handle, "SDL_QueueAudio", a.QueueAudio) &&
           Find(handle, "SDL_ClearQueuedAudio", a.ClearQueuedAudio) &&
           Find(handle, "SDL_GetQueuedAudioSize", a.GetQueuedAudioSize) &&
           Find(handle, "SDL_RWFromConstMem", a.RWFromConstMem) && Find(handle, "SDL_LoadWAV_RW", a.LoadWAV_RW) &&
           Find(handle, "SDL_free", a.Free) && Find(handle, "SDL_NewAudioStream", a.NewAudioStream) &&
           Find(handle, "SDL_AudioStreamPut", a.AudioStreamPut) &&
           Find(handle, "SDL_AudioStreamAvailable", a.AudioStreamAvailable) &&
           Find(handle, "SDL_AudioStreamFlush", a.AudioStreamFlush) &&
           Find(handle, "SDL_AudioStreamGet", a.AudioStreamGet) &&
           Find(handle, "SDL_FreeAudioStream", a.FreeAudioStream) && Find(handle, "SDL_TLSCleanup", a.TLSCleanup);
}

TSdlLibrary& SystemSdl()
{
    // Never destroyed: the output's thread may still use it while the process ends.
    static TSdlLibrary* library =
        new TSdlLibrary(SystemSdlFileName, [](const std::string& line) { std::fputs(line.c_str(), stderr); });
    return *library;
}
