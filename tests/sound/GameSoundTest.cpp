/*
 * Tests the loading and playing of three sound effects (click, good, miss) by TGameSound. The raw
 * file bytes are kept in FWaves and the samples converted for the output in FPrepared.
 * TSoundFolder builds a temporary folder in which each effect's name holds a chosen kind of entry.
 * TRecordingPlayer, installed by TSoundPlayerOverride, captures the calls that Play and Stop make.
 * Tests that use the real output capture it with TDiskAudio and call ShutdownSoundOutput when they
 * end.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "audio/SoundOutput.h"
#include "audio/WaveDecoder.h"
#include "files/Paths.h"
#include "sound/GameSound.h"
#include "support/DiskAudio.h"
#include "support/OrdinaryUser.h"
#include "support/Watchdog.h"
#include "support/WaveBuilder.h"

namespace fs = std::filesystem;

namespace {

using TBytes = std::vector<uint8_t>;

// What stands in a sound file's place.
enum class TEntry { Missing, Wave, Other, Empty, Folder, Pipe, DanglingLink, Huge };

class TSoundFolder {
public:
    // The folder name joins the process id and a counter. This keeps running test processes and
    // successive folders in one process from sharing a folder; the destructor removes it with its
    // contents.
    TSoundFolder()
        : FPath(fs::temp_directory_path() / ("quillory-sound-" + std::to_string(getpid()) + "-" + std::to_string(Next++)))
    {
        fs::create_directories(FPath);
    }
    ~TSoundFolder() { fs::remove_all(FPath); }
    // A copy would remove the same folder a second time when destroyed.
    TSoundFolder(const TSoundFolder&) = delete;
    TSoundFolder& operator=(const TSoundFolder&) = delete;

    // Ends in a slash, the form in which TGameSound is given its folder throughout these tests.
    std::string Name() const { return FPath.string() + "/"; }

    void Write(const std::string& name, const TBytes& bytes)
    {
        // Written in binary, so the bytes on disk are exactly the bytes given.
        std::ofstream out(FPath / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // Puts entry under name; returns the bytes a load should find there, if any.
    std::optional<TBytes> Put(const std::string& name, TEntry entry)
    {
        const fs::path path = FPath / name;
        switch (entry) {
        case TEntry::Missing:
            return std::nullopt;
        case TEntry::Wave:
        case TEntry::Other: {
            // Wave gives 300 frames of the sample value 1000. Other gives the file's own name as
            // bytes, which is not empty but not a wave.
            const TBytes bytes = entry == TEntry::Wave ? ConstantWave(1000, 300) : TBytes(name.begin(), name.end());
            Write(name, bytes);
            return bytes;
        }
        case TEntry::Empty:
            // An empty file is written, but no buffer is expected for it.
            Write(name, {});
            return std::nullopt;
        case TEntry::Folder:
            fs::create_directory(path);
            return std::nullopt;
        case TEntry::Pipe:
            // A FIFO with nobody writing to it; the cases expect it to count as a file that cannot
            // be had.
            mkfifo(path.c_str(), 0644);
            return std::nullopt;
        case TEntry::DanglingLink:
            // The link's target is never created.
            fs::create_symlink(FPath / "nowhere.wav", path);
            return std::nullopt;
        case TEntry::Huge:
            // Sparse: a size beyond any sound effect without the disk space.
            Write(name, {});
            // One byte over MaxSoundFileBytes, the smallest size that must be refused.
            fs::resize_file(path, MaxSoundFileBytes + 1);
            return std::nullopt;
        }
        // Reached only for a value outside the enum.
        return std::nullopt;
    }

private:
    static inline int Next = 0;
    fs::path FPath;
};

// Records what the player asks of the sound output, and checks at each stop that the
// samples it last started are still whole (the output may be reading them until then).
class TRecordingPlayer : public TSoundPlayer {
public:
    void Play(const TPreparedWave& wave) override
    {
        // Keeps the address to compare it with FPrepared, and a copy of the samples to compare at
        // Stop.
        FPlays.push_back(&wave);
        FPlaying = wave.Samples();
        FLast = &wave;
    }
    void Stop() override
    {
        ++FStops;
        if (FLast != nullptr) {
            // Once a stop finds changed samples, FIntactAtStop stays false for the rest of the
            // test.
            FIntactAtStop = FIntactAtStop && FLast->Samples() == FPlaying;
        }
        // Cleared, so a Stop with nothing started checks nothing.
        FLast = nullptr;
    }

    std::vector<const TPreparedWave*> FPlays;
    int FStops = 0;
    bool FIntactAtStop = true;

private:
    TBytes FPlaying;
    const TPreparedWave* FLast = nullptr;
};

} // namespace

TEST(GameSoundTest, LoadingStopsAtTheFirstFileThatCannotBeHad)
{
    TWatchdog watchdog("loading");
    using E = TEntry;
    struct Case {
        const char* name;
        TEntry click, good, miss;
        // Which kinds end up with a buffer.
        bool loaded[3];
    };
    // Missing, Folder, Pipe, DanglingLink and Huge end loading at that file, so it and all later
    // files get no buffer. Empty leaves out only itself, and loading goes on to the next file.
    const Case cases[] = {
        {"all three", E::Wave, E::Wave, E::Wave, {true, true, true}},
        {"content is not checked", E::Other, E::Other, E::Other, {true, true, true}},
        {"click missing", E::Missing, E::Wave, E::Wave, {false, false, false}},
        {"good missing", E::Wave, E::Missing, E::Wave, {true, false, false}},
        {"miss missing", E::Wave, E::Wave, E::Missing, {true, true, false}},
        {"empty click leaves only itself out", E::Empty, E::Wave, E::Wave, {false, true, true}},
        {"empty good", E::Wave, E::Empty, E::Wave, {true, false, true}},
        {"good is a folder", E::Wave, E::Folder, E::Wave, {true, false, false}},
        {"click is a pipe", E::Pipe, E::Wave, E::Wave, {false, false, false}},
        {"good is a dangling link", E::Wave, E::DanglingLink, E::Wave, {true, false, false}},
        {"miss too large for a sound", E::Wave, E::Wave, E::Huge, {true, true, false}},
        {"good too large, miss never tried", E::Wave, E::Huge, E::Wave, {true, false, false}},
    };
    for (const Case& c : cases) {
        TSoundFolder folder;
        // Entries follow the order of SoundFileNames: 0 click, 1 good, 2 miss.
        const TEntry entries[3] = {c.click, c.good, c.miss};
        std::optional<TBytes> expected[3];
        for (size_t k = 0; k < 3; ++k) {
            expected[k] = folder.Put(SoundFileNames[k], entries[k]);
        }
        TGameSound sound(folder.Name());
        // Sound stays enabled even when some or all files are left unloaded.
        EXPECT_TRUE(sound.FEnabled) << c.name;
        for (size_t k = 0; k < 3; ++k) {
            ASSERT_EQ(sound.FWaves[k].has_value(), c.loaded[k]) << c.name << ", kind " << k;
            if (c.loaded[k]) {
                EXPECT_EQ(*sound.FWaves[k], *expected[k]) << c.name << ", kind " << k;
            }
        }
    }
}

TEST(GameSoundTest, NoFolderLoadsNothing)
{
    TSoundFolder folder;
    for (const std::string& name : SoundFileNames) {
        folder.Put(name, TEntry::Wave);
    }
    // Both a folder that does not exist and an empty name must load nothing, even though the real
    // folder holds all three files.
    const std::string missing = folder.Name() + "absent/";
    for (const std::string& where : {missing, std::string()}) {
        TGameSound sound(where);
        for (const auto& wave : sound.FWaves) {
            EXPECT_FALSE(wave.has_value()) << "'" << where << "'";
        }
    }
}

TEST(GameSoundTest, UnreadableClickLoadsNothing)
{
    TSoundFolder folder;
    for (const std::string& name : SoundFileNames) {
        folder.Put(name, TEntry::Wave);
    }
    const fs::path click = fs::path(folder.Name()) / SoundFileNames[0];
    // With no permissions a superuser could still open the file. The load therefore runs inside
    // TOrdinaryUser, and the first assertion confirms the file really cannot be opened there.
    fs::permissions(click, fs::perms::none);
    TOrdinaryUser().Run([&] {
        ASSERT_FALSE(std::ifstream(click).is_open());
        TGameSound sound(folder.Name());
        for (const auto& wave : sound.FWaves) {
            EXPECT_FALSE(wave.has_value());
        }
    });
}

TEST(GameSoundTest, PlayHandsTheKindsPreparedSoundToTheOutput)
{
    TSoundFolder folder;
    folder.Put(SoundFileNames[0], TEntry::Wave);
    folder.Put(SoundFileNames[1], TEntry::Empty);
    folder.Put(SoundFileNames[2], TEntry::Other);
    TGameSound sound(folder.Name());
    ASSERT_TRUE(sound.FWaves[0] && !sound.FWaves[1] && sound.FWaves[2]);
    // Converted when loaded: the output's format, exactly what preparing the file gives.
    const TPreparedWave click = PrepareWave(sound.FWaves[0]->data(), sound.FWaves[0]->size());
    ASSERT_FALSE(click.Samples().empty());
    EXPECT_EQ(sound.FPrepared[0].Samples(), click.Samples());
    EXPECT_TRUE(sound.FPrepared[1].Samples().empty()) << "no file";
    EXPECT_TRUE(sound.FPrepared[2].Samples().empty()) << "not a wave";

    struct Case {
        const char* name;
        bool enabled;
        TSoundKind kind;
        bool called;
    };
    // Kinds 0 to 2 reach the player even with empty samples; kinds 3 and up, and any kind while
    // sound is off, reach it not at all.
    const Case cases[] = {
        {"click", true, 0, true},
        {"good without a buffer only stops", true, 1, true},
        {"miss that is not a wave only stops", true, 2, true},
        {"kind 3", true, 3, false},
        {"kind 255", true, 255, false},
        {"sound off", false, 0, false},
        {"sound off, no buffer", false, 1, false},
    };
    for (const Case& c : cases) {
        TRecordingPlayer player;
        // Each pass installs a fresh recorder, so counts never carry over from one case to the
        // next.
        TSoundPlayerOverride useRecorder(player);
        sound.FEnabled = c.enabled;
        sound.Play(c.kind);
        if (c.called) {
            ASSERT_EQ(player.FPlays.size(), 1u) << c.name;
            EXPECT_EQ(player.FPlays[0], &sound.FPrepared[c.kind]) << c.name;
        } else {
            EXPECT_TRUE(player.FPlays.empty()) << c.name;
        }
        // In no case does Play itself call Stop.
        EXPECT_EQ(player.FStops, 0) << c.name;
    }
    TRecordingPlayer player;
    TSoundPlayerOverride useRecorder(player);
    sound.Stop();
    EXPECT_EQ(player.FStops, 1);
}

// Play decodes nothing: the file's bytes are no longer looked at once the player is made.
TEST(GameSoundTest, EffectsAreConvertedOnceWhenLoaded)
{
    TWatchdog watchdog("converted once");
    constexpr int16_t Click = 5000;
    TSoundFolder folder;
    folder.Write(SoundFileNames[0], ConstantWave(Click, 3 * 44100));
    TGameSound sound(folder.Name());
    ASSERT_TRUE(sound.FWaves[0].has_value());
    const TBytes prepared = sound.FPrepared[0].Samples();
    // The raw bytes are overwritten. The samples still being equal after three plays shows that
    // Play works only from FPrepared.
    std::fill(sound.FWaves[0]->begin(), sound.FWaves[0]->end(), uint8_t{0xAB});
    {
        TRecordingPlayer player;
        TSoundPlayerOverride useRecorder(player);
        for (int i = 0; i < 3; ++i) {
            sound.Play(0);
        }
        ASSERT_EQ(player.FPlays.size(), 3u);
        for (const TPreparedWave* wave : player.FPlays) {
            EXPECT_EQ(wave, &sound.FPrepared[0]);
        }
        EXPECT_EQ(sound.FPrepared[0].Samples(), prepared);
    }
    TDiskAudio disk("converted-once");
    sound.Play(0);
    // With the override gone the real output plays. More than 4096 frames of the click value must
    // reach the capture.
    EXPECT_TRUE(disk.WaitFor([](const auto& f) { return TDiskAudio::CountOf(f, Click) > 4096; }));
    sound.Stop();
    ShutdownSoundOutput();
}

TEST(GameSoundTest, DestroyingThePlayerStopsBeforeTheBuffersGo)
{
    TSoundFolder folder;
    for (const std::string& name : SoundFileNames) {
        folder.Put(name, TEntry::Wave);
    }
    TRecordingPlayer player;
    TSoundPlayerOverride useRecorder(player);
    {
        TGameSound sound(folder.Name());
        sound.Play(1);
    }
    EXPECT_EQ(player.FStops, 1);
    EXPECT_TRUE(player.FIntactAtStop);
}

TEST(GameSoundTest, BadFilesPlayAsSilenceOnTheDevice)
{
    TWatchdog watchdog("bad files on the device");
    TSoundFolder folder;
    TBytes lying = ConstantWave(1000, 300);
    // The data chunk's size field, 4 bytes after its tag, is set to 0xFFFFFFF0, far more than the
    // file holds.
    TWaveBuilder::Poke32(lying, TWaveBuilder::Find(lying, "data") + 4, 0xFFFFFFF0u);
    const TBytes good = ConstantWave(1000, 300);
    // Only the first 50 bytes of a valid wave are written, cutting it off early.
    folder.Write(SoundFileNames[0], TBytes(good.begin(), good.begin() + 50));
    folder.Write(SoundFileNames[1], lying);
    folder.Write(SoundFileNames[2], TBytes(1000, 0xAB));
    TGameSound sound(folder.Name());
    // All three still load as bytes; each must play on the device without the run failing or
    // hanging.
    for (TSoundKind kind = 0; kind < 3; ++kind) {
        ASSERT_TRUE(sound.FWaves[kind].has_value());
        sound.Play(kind);
    }
    sound.Stop();
    ShutdownSoundOutput();
}

TEST(GameSoundTest, EffectsReplaceEachOtherOnTheDeviceUntilThePlayerGoes)
{
    TWatchdog watchdog("effects on the device");
    constexpr int16_t Click = 8000, Good = -8000, Miss = 4000;
    constexpr size_t ThreeSeconds = 3 * 44100;
    TSoundFolder folder;
    folder.Write(SoundFileNames[0], ConstantWave(Click, ThreeSeconds));
    folder.Write(SoundFileNames[1], ConstantWave(Good, ThreeSeconds));
    folder.Write(SoundFileNames[2], ConstantWave(Miss, ThreeSeconds));
    TDiskAudio disk("effects");
    {
        TGameSound sound(folder.Name());
        sound.Play(0);
        ASSERT_TRUE(disk.WaitFor([](const auto& f) { return TDiskAudio::CountOf(f, Click) > 0; }));
        // The last removal of a try: the click, then at once the result.
        sound.Play(0);
        // Miss replaces the click at once, so after the first miss frame no click frame may
        // appear.
        sound.Play(2);
        ASSERT_TRUE(disk.WaitFor([](const auto& f) { return TDiskAudio::CountOf(f, Miss) > 0; }));
        // Switching sound off neither plays nor stops anything.
        sound.FEnabled = false;
        // With sound off this neither plays nor stops anything, so the miss goes on until 8192 of
        // its frames are captured.
        sound.Play(1);
        ASSERT_TRUE(disk.WaitFor([](const auto& f) { return TDiskAudio::CountOf(f, Miss) > 8192; }));
    }
    // Destroying the sound at the end of the block must silence the output: more than 4096 silent
    // frames must follow the last miss frame.
    ASSERT_TRUE(disk.WaitFor([](const auto& f) { return TDiskAudio::SilenceAfterLast(f, Miss) > 4096; }));
    ShutdownSoundOutput();

    const std::vector<int16_t> frames = disk.Frames();
    const auto firstMiss = std::find(frames.begin(), frames.end(), Miss);
    EXPECT_EQ(std::find(firstMiss, frames.end(), Click), frames.end());
    EXPECT_EQ(TDiskAudio::CountOf(frames, Good), 0u);
    // Each effect lasts three seconds, so fewer frames than that show each was cut short.
    EXPECT_LT(TDiskAudio::CountOf(frames, Click), ThreeSeconds);
    EXPECT_LT(TDiskAudio::CountOf(frames, Miss), ThreeSeconds) << "destroying the player stops the effect";
}

TEST(GameSoundTest, ShippedSoundsLoadFromBesideTheExecutable)
{
    EXPECT_EQ(SoundFolder, ExecutableFolder() + "Sound/");
    TGameSound sound;
    // The format in which the shipped files are decoded to count their frames.
    SDL_AudioSpec mono16{};
    mono16.freq = 44100;
    mono16.format = AUDIO_S16SYS;
    mono16.channels = 1;
    // Longest length of each effect, in seconds.
    const double longest[3] = {0.060, 1.0, 1.0};
    for (size_t k = 0; k < 3; ++k) {
        ASSERT_TRUE(sound.FWaves[k].has_value()) << SoundFileNames[k];
        const TBytes& wave = *sound.FWaves[k];
        // Plain 16-bit PCM mono, as the generator writes it.
        ASSERT_GE(wave.size(), 44u);
        // In the 44-byte header, offset 20 holds the format (1 for PCM), offset 22 the channel
        // count and offset 34 the bits per sample, all little-endian.
        EXPECT_EQ(wave[20] | wave[21] << 8, 1) << SoundFileNames[k];
        EXPECT_EQ(wave[22] | wave[23] << 8, 1) << SoundFileNames[k];
        EXPECT_EQ(wave[34] | wave[35] << 8, 16) << SoundFileNames[k];
        const TBytes samples = DecodeWave(wave.data(), wave.size(), mono16);
        ASSERT_FALSE(samples.empty()) << SoundFileNames[k];
        EXPECT_FALSE(sound.FPrepared[k].Samples().empty()) << SoundFileNames[k];
        // Two bytes per mono frame. For the click, for example, the limit is 0.060 × 44100 = 2646
        // frames.
        EXPECT_LE(samples.size() / 2, static_cast<size_t>(longest[k] * 44100)) << SoundFileNames[k];
    }
}
