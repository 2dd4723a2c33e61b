#include "audio/SdlSoundPlayer.h"

#include <SDL.h>

#include "audio/OutputFormat.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace {

using TClock = TSdlSoundPlayer::TClock;

// How long ending the player waits for an opening under way before leaving it behind: a
// sound server that does not answer is not waited for...
constexpr std::chrono::seconds ExitWaitForOpening{2};
// ...but the loader is, far longer: loading reads only local files, and a thread left inside
// the loader while the process ends can stall the exit handlers that walk the loaded
// libraries (the leak checker's among them) for good.
constexpr std::chrono::seconds ExitWaitForLibrary{20};

// 16-bit stereo at 44.1 kHz.
constexpr size_t OutputBytesPerSecond = 4 * 44100;

TClock::duration LengthOf(size_t bytes)
{
    return std::chrono::duration_cast<TClock::duration>(std::chrono::duration<double>(
        static_cast<double>(bytes) / static_cast<double>(OutputBytesPerSecond)));
}

struct TRequest {
    TPreparedWave wave;
    TClock::time_point asked;
};

} // namespace

struct TSdlSoundPlayer::TShared {
    explicit TShared(TOptions o) : options(std::move(o)) {}

    TOptions options;

    // The player's lock: every call into SDL's audio, the opening included.
    std::mutex lock;
    const TSdlApi* sdl = nullptr;
    SDL_AudioDeviceID device = 0;
    bool subsystemUp = false;
    bool failed = false;

    // What Play, Stop and the thread exchange; never held across a call into SDL, so that
    // Play cannot wait for one.
    mutable std::mutex requestLock;
    std::condition_variable wake;
    mutable std::condition_variable changed;
    std::optional<TRequest> request;
    TSoundOutputState state = TSoundOutputState::Opening;
    bool wantOpen = true;
    bool busy = true;
    bool loadingLibrary = false;
    bool quit = false;
    std::optional<TClock::time_point> idleCheckAt;

    void Run();
    bool WaitForWork(std::unique_lock<std::mutex>& r);
    void Serve();
    void CheckIdle();
    void OpenLocked();
    void PlayLocked(const TRequest& request);
    void StopLocked();
    void CloseDeviceLocked();
    void CloseLocked();
    void SetState(TSoundOutputState next, std::optional<TClock::time_point> checkAt);
    void SetLoading(bool loading);
};

void TSdlSoundPlayer::TShared::Run()
{
    for (;;) {
        std::unique_lock r(requestLock);
        if (!WaitForWork(r)) {
            break;
        }
        const bool serve = request.has_value() || wantOpen;
        // Converted here, outside both locks, so that Stop never waits for a conversion.
        const TPreparedWave next = request ? request->wave : TPreparedWave();
        r.unlock();
        next.Samples();
        if (serve) {
            Serve();
        } else {
            CheckIdle();
        }
    }
    {
        std::lock_guard l(lock);
        CloseLocked();
        // SDL keeps its error text per thread, and frees it by itself only on its own threads.
        if (sdl != nullptr) {
            sdl->TLSCleanup();
        }
    }
    if (options.onEnd) {
        options.onEnd();
    }
}

// Waits under r for a sound, an opening or the idle check; false once the player is going.
// Marks the thread busy, and the state opening when it is about to open.
bool TSdlSoundPlayer::TShared::WaitForWork(std::unique_lock<std::mutex>& r)
{
    busy = false;
    changed.notify_all();
    const auto due = [this] { return idleCheckAt && TClock::now() >= *idleCheckAt; };
    const auto ready = [&] { return quit || request || wantOpen || due(); };
    if (idleCheckAt) {
        wake.wait_until(r, *idleCheckAt, ready);
    } else {
        wake.wait(r, ready);
    }
    if (quit) {
        return false;
    }
    busy = true;
    if ((request || wantOpen) && state == TSoundOutputState::Closed) {
        state = TSoundOutputState::Opening;
    }
    return true;
}

void TSdlSoundPlayer::TShared::Serve()
{
    std::lock_guard l(lock);
    if (device == 0 && !failed) {
        if (options.beforeOpening) {
            options.beforeOpening();
        }
        OpenLocked();
    }
    std::unique_lock r(requestLock);
    wantOpen = false;
    std::optional<TRequest> taken = std::move(request);
    request.reset();
    state = device != 0 ? TSoundOutputState::Open : TSoundOutputState::Silent;
    changed.notify_all();
    if (device != 0 && !idleCheckAt) {
        idleCheckAt = TClock::now() + options.idleClose;
    }
    r.unlock();
    if (taken) {
        PlayLocked(*taken);
    }
}

void TSdlSoundPlayer::TShared::CheckIdle()
{
    std::lock_guard l(lock);
    if (device == 0) {
        SetState(state, std::nullopt);
        return;
    }
    const Uint32 queued = sdl->GetQueuedAudioSize(device);
    if (queued > 0) {
        SetState(state, TClock::now() + LengthOf(queued) + options.idleClose);
        return;
    }
    CloseDeviceLocked();
    SetState(TSoundOutputState::Closed, std::nullopt);
}

void TSdlSoundPlayer::TShared::OpenLocked()
{
    if (sdl == nullptr) {
        SetLoading(true);
        if (options.beforeLoading) {
            options.beforeLoading();
        }
        sdl = options.library->Load();
        SetLoading(false);
    }
    if (sdl == nullptr) {
        failed = true;
        return;
    }
    // SDL would otherwise take SIGINT and SIGTERM for a quit event that nobody reads, and
    // the game could no longer be ended by them once a sound had played.
    sdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (!subsystemUp) {
        if (sdl->InitSubSystem(SDL_INIT_AUDIO) != 0) {
            failed = true;
            return;
        }
        subsystemUp = true;
    }
    const SDL_AudioSpec wanted = OutputFormat();
    // No changes allowed: SDL converts to the hardware itself, and every sound is prepared
    // in this one format.
    device = sdl->OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    failed = device == 0;
}

void TSdlSoundPlayer::TShared::PlayLocked(const TRequest& asked)
{
    const std::vector<uint8_t>& samples = asked.wave.Samples();
    StopLocked();
    if (samples.empty() || device == 0) {
        return;
    }
    const TClock::duration length = LengthOf(samples.size());
    if (options.now() - asked.asked > length) {
        return;
    }
    if (sdl->QueueAudio(device, samples.data(), static_cast<Uint32>(samples.size())) == 0) {
        sdl->PauseAudioDevice(device, 0);
    }
    SetState(state, TClock::now() + length + options.idleClose);
}

void TSdlSoundPlayer::TShared::StopLocked()
{
    if (device == 0) {
        return;
    }
    // Pausing takes the device lock, so once it returns the callback sends only silence.
    sdl->PauseAudioDevice(device, 1);
    sdl->ClearQueuedAudio(device);
}

void TSdlSoundPlayer::TShared::CloseDeviceLocked()
{
    if (device != 0) {
        sdl->CloseAudioDevice(device);
        device = 0;
    }
}

void TSdlSoundPlayer::TShared::CloseLocked()
{
    CloseDeviceLocked();
    if (subsystemUp) {
        sdl->QuitSubSystem(SDL_INIT_AUDIO);
        subsystemUp = false;
    }
    failed = false;
}

void TSdlSoundPlayer::TShared::SetState(TSoundOutputState next, std::optional<TClock::time_point> checkAt)
{
    std::lock_guard r(requestLock);
    state = next;
    idleCheckAt = checkAt;
    changed.notify_all();
}

void TSdlSoundPlayer::TShared::SetLoading(bool loading)
{
    std::lock_guard r(requestLock);
    loadingLibrary = loading;
    changed.notify_all();
}

TSdlSoundPlayer::TSdlSoundPlayer() : TSdlSoundPlayer(TOptions{}) {}

TSdlSoundPlayer::TSdlSoundPlayer(TOptions options)
    : FShared(std::make_shared<TShared>(std::move(options))), FThread([shared = FShared] { shared->Run(); })
{
}

TSdlSoundPlayer::~TSdlSoundPlayer()
{
    bool opening = false;
    {
        std::unique_lock r(FShared->requestLock);
        FShared->quit = true;
        FShared->wake.notify_all();
        const auto stillOpening = [this] { return FShared->busy && FShared->state == TSoundOutputState::Opening; };
        opening = !FShared->changed.wait_for(r, ExitWaitForOpening, [&] { return !stillOpening(); });
        if (opening && FShared->loadingLibrary) {
            FShared->changed.wait_for(r, ExitWaitForLibrary, [this] { return !FShared->loadingLibrary; });
            opening = !FShared->changed.wait_for(r, ExitWaitForOpening, [&] { return !stillOpening(); });
        }
    }
    // The thread holds the shared state, so it may finish an opening after the player has
    // gone; the process may end before that.
    if (opening) {
        FThread.detach();
    } else {
        FThread.join();
    }
}

void TSdlSoundPlayer::Play(const TPreparedWave& wave)
{
    {
        std::lock_guard r(FShared->requestLock);
        FShared->request = TRequest{wave, FShared->options.now()};
    }
    FShared->wake.notify_one();
}

void TSdlSoundPlayer::Stop()
{
    bool open = false;
    {
        std::lock_guard r(FShared->requestLock);
        FShared->request.reset();
        // Only the thread opens the device, and it takes a sound only once it is open: a
        // device not open yet has nothing to silence, and Stop does not wait for it.
        open = FShared->state == TSoundOutputState::Open;
    }
    if (open) {
        std::lock_guard l(FShared->lock);
        FShared->StopLocked();
    }
}

void TSdlSoundPlayer::Close()
{
    std::lock_guard l(FShared->lock);
    FShared->CloseLocked();
    std::lock_guard r(FShared->requestLock);
    FShared->request.reset();
    FShared->state = TSoundOutputState::Closed;
    FShared->idleCheckAt.reset();
    FShared->changed.notify_all();
}

TSoundOutputState TSdlSoundPlayer::State() const
{
    std::lock_guard r(FShared->requestLock);
    return FShared->state;
}

TSoundOutputState TSdlSoundPlayer::WaitUntilSettled() const
{
    std::unique_lock r(FShared->requestLock);
    FShared->changed.wait(r, [this] { return !FShared->busy && !FShared->request && !FShared->wantOpen; });
    return FShared->state;
}
