/*
 * Tests PrepareWave, which turns a WAV image into the output's 16-bit stereo frames in native byte
 * order, and checks that PlayPreparedWave sends those bytes to the device unchanged. Ramp makes
 * sample ramps, Interleave builds stereo data chunks for TWaveBuilder, and StereoBytes builds the
 * frames each case expects. The second test records the device through TDiskAudio and looks for
 * the prepared bytes as one unbroken run with only zero bytes before and after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "audio/SoundOutput.h"
#include "support/DiskAudio.h"
#include "support/Watchdog.h"
#include "support/WaveBuilder.h"

namespace {

using TBytes = std::vector<uint8_t>;

// The output's frames (16-bit stereo, native order) for left and right sample values.
TBytes StereoBytes(const std::vector<int16_t>& left, const std::vector<int16_t>& right)
{
    // Four bytes a frame: the left sample, then the right, each copied in the machine's order;
    // right must be at least as long as left.
    TBytes out(left.size() * 4);
    for (size_t i = 0; i < left.size(); ++i) {
        std::memcpy(out.data() + i * 4, &left[i], 2);
        std::memcpy(out.data() + i * 4 + 2, &right[i], 2);
    }
    return out;
}

std::vector<int16_t> Ramp(size_t count, int16_t from, int16_t step)
{
    std::vector<int16_t> out(count);
    for (size_t i = 0; i < count; ++i) {
        // Computed in int and then narrowed; for example, Ramp(3, -10000, 7) gives -10000, -9993,
        // -9986, and the 2000-sample ramp used below ends at 3993.
        out[i] = static_cast<int16_t>(from + static_cast<int>(i) * step);
    }
    return out;
}

TBytes Interleave(const std::vector<int16_t>& left, const std::vector<int16_t>& right)
{
    std::vector<int16_t> both;
    // Left and right alternate sample by sample, as stereo PCM data is laid out.
    for (size_t i = 0; i < left.size(); ++i) {
        both.push_back(left[i]);
        both.push_back(right[i]);
    }
    TBytes body;
    for (int16_t v : both) {
        TWaveBuilder::Put16(body, static_cast<uint16_t>(v));
    }
    return body;
}

} // namespace

TEST(PreparedWaveTest, PreparingConvertsToTheOutputFormat)
{
    const std::vector<int16_t> up = Ramp(2000, -10000, 7);
    const std::vector<int16_t> down = Ramp(2000, 9000, -5);
    const TWaveBuilder::TFormat mono16;
    // PCM tag 1, two channels, 44100 Hz, 16 bits, so the frame count stays equal to the input's.
    const TWaveBuilder::TFormat stereo16{1, 2, 44100, 16, 0, {}};
    const TWaveBuilder::TFormat mono8{1, 1, 44100, 8, 0, {}};
    const TBytes bytes8 = {0x00, 0x40, 0x7F, 0x80, 0x81, 0xC0, 0xFF};
    // Unsigned 8-bit samples are centred on 0x80, so each becomes (b - 128) * 256: 0x00 gives
    // -32768, 0x80 gives 0, 0xC0 gives 16384, 0xFF gives 32512.
    const std::vector<int16_t> widened8 = {-32768, -16384, -256, 0, 256, 16384, 32512};
    const TBytes wholeMono = TWaveBuilder().Format(mono16).Data16(up).Image();
    struct Case {
        const char* name;
        TBytes image;
        std::vector<int16_t> left, right;
        // SDL widens through floating point, so 8 bits do not land on exact multiples of 256.
        int tolerance;
    };
    // The last three cases expect no samples at all: a cut image, bytes that are not RIFF, and
    // nothing.
    const Case cases[] = {
        {"16-bit mono goes to both channels", wholeMono, up, up, 0},
        {"16-bit stereo stays as it is", TWaveBuilder().Format(stereo16).Chunk("data", Interleave(up, down)).Image(),
         up, down, 0},
        {"8-bit is widened", TWaveBuilder().Format(mono8).Chunk("data", bytes8).Image(), widened8, widened8, 256},
        {"a truncated image", TBytes(wholeMono.begin(), wholeMono.begin() + 40), {}, {}, 0},
        {"not a wave", TBytes(500, 0x5A), {}, {}, 0},
        {"nothing", TBytes(), {}, {}, 0},
    };
    for (const Case& c : cases) {
        // An empty image is passed as a null pointer with size zero.
        const TBytes samples = PrepareWave(c.image.empty() ? nullptr : c.image.data(), c.image.size()).Samples();
        // The length is checked first, so a wrong frame count stops the case before any sample
        // comparison.
        ASSERT_EQ(samples.size(), c.left.size() * 4) << c.name;
        const TBytes expected = StereoBytes(c.left, c.right);
        // Every 16-bit sample, left and right alike, is compared within the case's tolerance.
        for (size_t i = 0; i < samples.size(); i += 2) {
            int16_t got = 0, want = 0;
            std::memcpy(&got, samples.data() + i, 2);
            std::memcpy(&want, expected.data() + i, 2);
            ASSERT_NEAR(got, want, c.tolerance) << c.name << ", sample " << i / 2;
        }
    }
}

// The device plays the prepared bytes as they stand: no second conversion, nothing lost,
// nothing added but silence around them.
TEST(PreparedWaveTest, PlayQueuesExactlyThePreparedSamples)
{
    TWatchdog watchdog("prepared samples on the device");
    TWaveBuilder::TFormat mono16at22k;
    // A rate other than the output's, so that preparing must resample.
    mono16at22k.rate = 22050;
    // Resampled, so that the samples the device gets differ from the file's.
    const TBytes image = TWaveBuilder().Format(mono16at22k).Data16(Ramp(4000, 1000, 3)).Image();
    const TPreparedWave wave = PrepareWave(image.data(), image.size());
    const TBytes& samples = wave.Samples();
    // More than the file's 4000 frames of four bytes shows that the rate was raised.
    ASSERT_GT(samples.size(), 4000u * 4);

    TDiskAudio disk("prepared");
    PlayPreparedWave(wave);
    const auto played = [&samples](const TBytes& out) {
        const auto at = std::search(out.begin(), out.end(), samples.begin(), samples.end());
        // Done once the prepared run is found and more than 4096 frames of bytes follow it, so the
        // device has played past the sound's end.
        return at != out.end() && out.end() - (at + static_cast<ptrdiff_t>(samples.size())) > 4096 * 4;
    };
    ASSERT_TRUE(disk.WaitFor([&](const auto&) { return played(disk.Bytes()); }));
    // The output is shut down before the final copy of the recorded bytes is taken.
    ShutdownSoundOutput();

    const TBytes out = disk.Bytes();
    const auto at = std::search(out.begin(), out.end(), samples.begin(), samples.end());
    ASSERT_NE(at, out.end());
    const auto zero = [](uint8_t b) { return b == 0; };
    // Zero bytes are silence in signed 16-bit, so anything nonzero outside the run is stray
    // output.
    EXPECT_TRUE(std::all_of(out.begin(), at, zero)) << "something played before the sound";
    EXPECT_TRUE(std::all_of(at + static_cast<ptrdiff_t>(samples.size()), out.end(), zero))
        << "something played after the sound";
}
