#pragma once

#include <SDL.h>

#include <functional>
#include <mutex>
#include <string>

// The SDL functions the sound output calls, looked up in the library once it is loaded at
// run time: the game starts without SDL and the many libraries SDL brings with it.
struct TSdlApi {
    decltype(&SDL_SetHint) SetHint;
    decltype(&SDL_InitSubSystem) InitSubSystem;
    decltype(&SDL_QuitSubSystem) QuitSubSystem;
    decltype(&SDL_OpenAudioDevice) OpenAudioDevice;
    decltype(&SDL_CloseAudioDevice) CloseAudioDevice;
    decltype(&SDL_PauseAudioDevice) PauseAudioDevice;
    decltype(&SDL_QueueAudio) QueueAudio;
    decltype(&SDL_ClearQueuedAudio) ClearQueuedAudio;
    decltype(&SDL_GetQueuedAudioSize) GetQueuedAudioSize;
    decltype(&SDL_RWFromConstMem) RWFromConstMem;
    decltype(&SDL_LoadWAV_RW) LoadWAV_RW;
    decltype(&SDL_free) Free;
    decltype(&SDL_NewAudioStream) NewAudioStream;
    decltype(&SDL_AudioStreamPut) AudioStreamPut;
    decltype(&SDL_AudioStreamAvailable) AudioStreamAvailable;
    decltype(&SDL_AudioStreamFlush) AudioStreamFlush;
    decltype(&SDL_AudioStreamGet) AudioStreamGet;
    decltype(&SDL_FreeAudioStream) FreeAudioStream;
    decltype(&SDL_TLSCleanup) TLSCleanup;
};

// One audio library, loaded at the first Load and kept until the process ends (SDL starts
// threads of its own, so it is never unloaded).
class TSdlLibrary {
public:
    using TReport = std::function<void(const std::string& line)>;

    // report gets one line, once, when the library or one of its functions is missing.
    explicit TSdlLibrary(std::string fileName, TReport report);
    TSdlLibrary(const TSdlLibrary&) = delete;
    TSdlLibrary& operator=(const TSdlLibrary&) = delete;

    // The functions, or null when the library cannot be had; loads it at the first call,
    // which takes milliseconds: not a call for the main thread.
    const TSdlApi* Load();

private:
    bool Resolve(void* handle);

    std::string FFileName;
    TReport FReport;
    std::once_flag FOnce;
    TSdlApi FApi{};
    bool FLoaded = false;
};

// The system's SDL 2, which reports a missing library on standard error.
TSdlLibrary& SystemSdl();

inline constexpr const char* SystemSdlFileName = "libSDL2-2.0.so.0";
