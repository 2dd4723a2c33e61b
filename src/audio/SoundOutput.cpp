#include "audio/SoundOutput.h"

#include <atomic>

#include "audio/SdlSoundPlayer.h"

namespace {

std::atomic<TSdlSoundPlayer*> Started{nullptr};

TSdlSoundPlayer& Device()
{
    // Destroyed at exit, which closes the device before the process goes, or leaves an
    // opening still under way to end with the process.
    static TSdlSoundPlayer device;
    Started = &device;
    return device;
}

TSoundPlayer* Installed = nullptr;

TSoundPlayer& Player()
{
    return Installed != nullptr ? *Installed : Device();
}

} // namespace

void StartSoundOutput()
{
    // A player put in place of the device needs no device.
    if (Installed == nullptr) {
        Device();
    }
}

void PlayPreparedWave(const TPreparedWave& wave)
{
    Player().Play(wave);
}

void StopSound()
{
    Player().Stop();
}

void ShutdownSoundOutput()
{
    if (TSdlSoundPlayer* device = Started.load()) {
        device->Close();
    }
}

bool WaitUntilSoundOutputSettled()
{
    return Device().WaitUntilSettled() != TSoundOutputState::Silent;
}

TSoundPlayerOverride::TSoundPlayerOverride(TSoundPlayer& player) : FPrevious(Installed)
{
    Installed = &player;
}

TSoundPlayerOverride::~TSoundPlayerOverride()
{
    Installed = FPrevious;
}
