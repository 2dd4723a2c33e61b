#include "audio/SdlSoundPlayer.h"

#include <SDL.h>

#include <vector>

TSdlSoundPlayer::~TSdlSoundPlayer()
{
    Close();
}

SDL_AudioSpec TSdlSoundPlayer::OutputFormat()
{
    SDL_AudioSpec format{};
    format.freq = 44100;
    format.format = AUDIO_S16SYS;
    format.channels = 2;
    // About 12 ms a buffer: a click must start with the press.
    format.samples = 512;
    return format;
}

void TSdlSoundPlayer::Play(const TPreparedWave& wave)
{
    std::lock_guard lock(FLock);
    const std::vector<uint8_t>& samples = wave.Samples();
    if (samples.empty()) {
        StopLocked();
        return;
    }
    if (!OpenLocked()) {
        return;
    }
    StopLocked();
    if (SDL_QueueAudio(FDevice, samples.data(), static_cast<Uint32>(samples.size())) == 0) {
        SDL_PauseAudioDevice(FDevice, 0);
    }
}

void TSdlSoundPlayer::Stop()
{
    std::lock_guard lock(FLock);
    StopLocked();
}

void TSdlSoundPlayer::Close()
{
    std::lock_guard lock(FLock);
    CloseLocked();
}

bool TSdlSoundPlayer::OpenLocked()
{
    if (FDevice != 0) {
        return true;
    }
    if (FFailed) {
        return false;
    }
    // SDL would otherwise take SIGINT and SIGTERM for a quit event that nobody reads, and
    // the game could no longer be ended by them once a sound had played.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        FFailed = true;
        return false;
    }
    FSubsystemUp = true;
    const SDL_AudioSpec wanted = OutputFormat();
    // No changes allowed: SDL converts to the hardware itself, and every sound was prepared
    // in this one format before the device opened.
    FDevice = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (FDevice == 0) {
        FFailed = true;
        return false;
    }
    return true;
}

void TSdlSoundPlayer::StopLocked()
{
    if (FDevice == 0) {
        return;
    }
    // Pausing takes the device lock, so once it returns the callback sends only silence.
    SDL_PauseAudioDevice(FDevice, 1);
    SDL_ClearQueuedAudio(FDevice);
}

void TSdlSoundPlayer::CloseLocked()
{
    if (FDevice != 0) {
        SDL_CloseAudioDevice(FDevice);
        FDevice = 0;
    }
    if (FSubsystemUp) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        FSubsystemUp = false;
    }
    FFailed = false;
}
