#include "audio/SoundOutput.h"

#include "audio/SdlSoundPlayer.h"
#include "audio/WaveDecoder.h"

namespace {

TSdlSoundPlayer& Device()
{
    // Destroyed at exit, which closes the device before the process goes.
    static TSdlSoundPlayer device;
    return device;
}

TSoundPlayer* Installed = nullptr;

TSoundPlayer& Player()
{
    return Installed != nullptr ? *Installed : Device();
}

} // namespace

TPreparedWave PrepareWave(const uint8_t* data, size_t size)
{
    return TPreparedWave(DecodeWave(data, size, TSdlSoundPlayer::OutputFormat()));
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
    Device().Close();
}

TSoundPlayerOverride::TSoundPlayerOverride(TSoundPlayer& player) : FPrevious(Installed)
{
    Installed = &player;
}

TSoundPlayerOverride::~TSoundPlayerOverride()
{
    Installed = FPrevious;
}
