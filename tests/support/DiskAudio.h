#pragma once

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "audio/SoundOutput.h"

// Sends the sound output to SDL's disk driver, which writes what the device plays to a file
// in real time, for as long as it lives; the dummy driver is back afterwards.
class TDiskAudio {
public:
    explicit TDiskAudio(const std::string& tag)
        : FFolder(std::filesystem::temp_directory_path() / ("quillory-" + tag + "-" + std::to_string(getpid())))
    {
        std::filesystem::create_directories(FFolder);
        FOutput = FFolder / "out.raw";
        ShutdownSoundOutput();
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", FOutput.c_str(), 1);
    }

    ~TDiskAudio()
    {
        ShutdownSoundOutput();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("SDL_DISKAUDIOFILE");
        std::filesystem::remove_all(FFolder);
    }

    TDiskAudio(const TDiskAudio&) = delete;
    TDiskAudio& operator=(const TDiskAudio&) = delete;

    // Everything written so far, as the device got it (16-bit stereo).
    std::vector<uint8_t> Bytes() const
    {
        std::ifstream in(FOutput, std::ios::binary);
        return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // Frames written so far, reduced to the left channel (mono sounds fill both alike).
    std::vector<int16_t> Frames() const
    {
        const std::vector<uint8_t> bytes = Bytes();
        std::vector<int16_t> frames(bytes.size() / 4);
        for (size_t i = 0; i < frames.size(); ++i) {
            std::memcpy(&frames[i], bytes.data() + i * 4, 2);
        }
        return frames;
    }

    // Polls the output until it shows what the test waits for: the driver writes in real
    // time through a buffered file, so a fixed sleep would be either slow or flaky.
    bool WaitFor(const std::function<bool(const std::vector<int16_t>&)>& seen) const
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            if (seen(Frames())) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    static size_t CountOf(const std::vector<int16_t>& frames, int16_t value)
    {
        return static_cast<size_t>(std::count(frames.begin(), frames.end(), value));
    }

    // Zero frames after the last frame of value.
    static size_t SilenceAfterLast(const std::vector<int16_t>& frames, int16_t value)
    {
        const auto last = std::find(frames.rbegin(), frames.rend(), value);
        return last == frames.rend() ? 0 : static_cast<size_t>(std::count(frames.rbegin(), last, int16_t{0}));
    }

private:
    std::filesystem::path FFolder;
    std::filesystem::path FOutput;
};
