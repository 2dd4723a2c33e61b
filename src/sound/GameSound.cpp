#include "sound/GameSound.h"

#include <filesystem>
#include <fstream>
#include <new>
#include <system_error>

#include "audio/SoundOutput.h"
#include "files/Paths.h"

namespace fs = std::filesystem;

namespace {

std::string FolderBesideExecutable()
{
    const std::string executableFolder = ExecutableFolder();
    if (executableFolder.empty()) {
        return {};
    }
    return executableFolder + "Sound" + static_cast<char>(fs::path::preferred_separator);
}

enum class TLoadResult { Loaded, Empty, Failed };

// Reads one effect whole. Anything but a regular file fails: a folder cannot be read and
// a pipe or device could block the game's start for ever.
TLoadResult LoadFile(const fs::path& path, std::optional<std::vector<uint8_t>>& wave)
{
    std::error_code error;
    if (!fs::is_regular_file(path, error)) {
        return TLoadResult::Failed;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return TLoadResult::Failed;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0 || static_cast<uintmax_t>(size) > MaxSoundFileBytes) {
        return TLoadResult::Failed;
    }
    if (size == 0) {
        return TLoadResult::Empty;
    }
    try {
        std::vector<uint8_t> bytes(static_cast<size_t>(size));
        in.seekg(0, std::ios::beg);
        if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) {
            return TLoadResult::Failed;
        }
        wave = std::move(bytes);
    } catch (const std::bad_alloc&) {
        return TLoadResult::Failed;
    }
    return TLoadResult::Loaded;
}

void LoadWaves(const std::string& folder, std::array<std::optional<std::vector<uint8_t>>, 3>& waves)
{
    // Without a folder the names would be read from the current directory.
    if (folder.empty()) {
        return;
    }
    for (size_t kind = 0; kind < waves.size(); ++kind) {
        // The first file that cannot be had ends the loading; the ones before it stay.
        if (LoadFile(fs::path(folder + SoundFileNames[kind]), waves[kind]) == TLoadResult::Failed) {
            return;
        }
    }
}

} // namespace

const std::string SoundFolder = FolderBesideExecutable();
const std::array<std::string, 3> SoundFileNames = {"Click.wav", "Good.wav", "Miss.wav"};

TGameSound::TGameSound() : TGameSound(SoundFolder) {}

TGameSound::TGameSound(const std::string& folder)
{
    LoadWaves(folder, FWaves);
    // Kept for the output, which converts each once, on its own thread: a press only queues.
    for (size_t kind = 0; kind < FWaves.size(); ++kind) {
        if (FWaves[kind]) {
            FPrepared[kind] = PrepareWave(FWaves[kind]->data(), FWaves[kind]->size());
        }
    }
}

TGameSound::~TGameSound()
{
    // The output may still be reading a buffer: silence it before the buffers go.
    Stop();
}

void TGameSound::StartOutput()
{
    StartSoundOutput();
}

void TGameSound::Play(TSoundKind kind)
{
    if (!FEnabled || kind >= FWaves.size()) {
        return;
    }
    // An effect without samples still goes to the output, which then only stops.
    PlayPreparedWave(FPrepared[kind]);
}

void TGameSound::Stop()
{
    StopSound();
}
