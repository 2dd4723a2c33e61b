/*
 * Tests WaveChunksFit and DecodeWave. It checks that chunk sizes are checked against the buffer,
 * that good images come out in 44.1 kHz 16-bit stereo with the right length and level, and that
 * rates out of range or output that is too large give nothing. It also checks that damaged images
 * decode to bounded output or to nothing. Seeds builds a valid image for each encoding, and
 * ForEachDamaged turns each image into many broken variants. TSdlAllocationWatch replaces SDL's
 * allocator hooks to record the largest block requested while each variant decodes.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "audio/WaveDecoder.h"
#include "support/WaveBuilder.h"

namespace {

SDL_AudioSpec DeviceFormat()
{
    // The target format of every decode in this file.
    SDL_AudioSpec device{};
    device.freq = 44100;
    device.format = AUDIO_S16SYS;
    device.channels = 2;
    return device;
}

std::vector<uint8_t> Bytes(size_t n, uint32_t seed)
{
    std::vector<uint8_t> out(n);
    for (uint8_t& b : out) {
        // A linear congruential step whose bits 16 to 23 become the byte; the same seed always
        // gives the same bytes, so a failing variant repeats.
        seed = seed * 1103515245u + 12345u;
        b = static_cast<uint8_t>(seed >> 16);
    }
    return out;
}

// Images in every encoding SDL's loader knows, each with a few odd but legal chunks, as
// seeds for the damage sweep.
struct TSeed {
    const char* name;
    std::vector<uint8_t> image;
};

std::vector<TSeed> Seeds()
{
    using TFormat = TWaveBuilder::TFormat;
    // Each PCM-style seed puts a LIST chunk before fmt and a fact chunk before data; the bit depth
    // doubles as the byte seed.
    auto pcm = [](uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, size_t bytes) {
        TFormat f{tag, channels, rate, bits, 0, {}};
        return TWaveBuilder().Chunk("LIST", Bytes(5, 1)).Format(f).Chunk("fact", {4, 0, 0, 0})
            .Chunk("data", Bytes(bytes, bits)).Image();
    };
    // IMA ADPCM: 4-byte block header (predictor, step index 0..88, reserved), 505 samples a block.
    std::vector<uint8_t> imaData = Bytes(512, 7);
    // Zeroes the 4-byte header of each 256-byte block, so the predictor and the step index start
    // at 0, inside the 0..88 range, and the undamaged seed decodes.
    for (size_t block = 0; block < imaData.size(); block += 256) {
        std::fill_n(imaData.begin() + static_cast<long>(block), 4, uint8_t{0});
    }
    // The block align of 256 matches the block stride used for the data above.
    TFormat ima{0x11, 1, 22050, 4, 256, {2, 0, 0xF9, 0x01}};
    // MS ADPCM: the seven standard coefficient pairs, 500 samples a block.
    std::vector<uint8_t> msExt = {32, 0, 0xF4, 0x01, 7, 0};
    const int16_t coefficients[7][2] = {{256, 0}, {512, -256}, {0, 0}, {192, 64}, {240, 0}, {460, -208}, {392, -232}};
    for (const auto& pair : coefficients) {
        TWaveBuilder::Put16(msExt, static_cast<uint16_t>(pair[0]));
        TWaveBuilder::Put16(msExt, static_cast<uint16_t>(pair[1]));
    }
    std::vector<uint8_t> msData = Bytes(512, 9);
    // The first three bytes of each 256-byte block are fixed so the block header holds values the
    // decoder accepts; the rest stays pseudo-random.
    for (size_t block = 0; block < msData.size(); block += 256) {
        msData[block] = 1;
        msData[block + 1] = 16;
        msData[block + 2] = 0;
    }
    TFormat ms{2, 1, 22050, 4, 256, msExt};
    return {
        {"pcm16", pcm(1, 1, 44100, 16, 200)},
        {"pcm8 stereo", pcm(1, 2, 8000, 8, 101)},
        {"pcm24", pcm(1, 1, 48000, 24, 150)},
        {"float32", pcm(3, 2, 44100, 32, 160)},
        {"a-law", pcm(6, 1, 8000, 8, 90)},
        {"mu-law", pcm(7, 1, 8000, 8, 90)},
        {"ima adpcm", TWaveBuilder().Format(ima).Chunk("data", imaData).Image()},
        {"ms adpcm", TWaveBuilder().Format(ms).Chunk("data", msData).Image()},
    };
}

// Notes the largest single block SDL is asked for while it is alive.
class TSdlAllocationWatch {
public:
    TSdlAllocationWatch()
    {
        // SDL's current functions are kept so the hooks can forward to them and the destructor can
        // restore them.
        SDL_GetMemoryFunctions(&FMalloc, &FCalloc, &FRealloc, &FFree);
        // The hooks are plain functions and find the instance through this static pointer, so only
        // one watch may be alive at a time.
        Watch = this;
        // Free stays SDL's own, since only request sizes are noted.
        SDL_SetMemoryFunctions(&Malloc, &Calloc, &Realloc, FFree);
    }
    ~TSdlAllocationWatch()
    {
        SDL_SetMemoryFunctions(FMalloc, FCalloc, FRealloc, FFree);
        Watch = nullptr;
    }
    TSdlAllocationWatch(const TSdlAllocationWatch&) = delete;
    TSdlAllocationWatch& operator=(const TSdlAllocationWatch&) = delete;

    // Returns the largest size since the last call and resets it to zero, so each variant is
    // measured on its own.
    size_t TakeLargest() { return FLargest.exchange(0); }

private:
    static void Note(size_t size)
    {
        size_t seen = Watch->FLargest.load();
        // Raises FLargest only to a larger size; a failed exchange reloads seen, and the loop ends
        // once seen is at least size.
        while (size > seen && !Watch->FLargest.compare_exchange_weak(seen, size)) {
        }
    }
    static void* Malloc(size_t size)
    {
        Note(size);
        return Watch->FMalloc(size);
    }
    static void* Calloc(size_t n, size_t size)
    {
        Note(n * size);
        return Watch->FCalloc(n, size);
    }
    static void* Realloc(void* p, size_t size)
    {
        Note(size);
        return Watch->FRealloc(p, size);
    }

    static inline TSdlAllocationWatch* Watch = nullptr;
    SDL_malloc_func FMalloc = nullptr;
    SDL_calloc_func FCalloc = nullptr;
    SDL_realloc_func FRealloc = nullptr;
    SDL_free_func FFree = nullptr;
    std::atomic<size_t> FLargest{0};
};

// Every damaged variant of an image: cut at every length, each byte flipped, each length
// field and each format field lying.
void ForEachDamaged(const std::vector<uint8_t>& image,
                    const std::function<void(const std::vector<uint8_t>&, const std::string&)>& visit)
{
    // Every strict prefix, from empty to one byte short.
    for (size_t n = 0; n < image.size(); ++n) {
        visit(std::vector<uint8_t>(image.begin(), image.begin() + static_cast<long>(n)),
              "cut at " + std::to_string(n));
    }
    for (size_t at = 0; at < image.size(); ++at) {
        // All bits, then only the lowest, then only the highest.
        for (uint8_t mask : {uint8_t{0xFF}, uint8_t{0x01}, uint8_t{0x80}}) {
            std::vector<uint8_t> copy = image;
            copy[at] ^= mask;
            visit(copy, "byte " + std::to_string(at) + " ^ " + std::to_string(mask));
        }
    }
    // Offset 4 is the RIFF size; each chunk found adds the size field that follows its four-byte
    // id.
    std::vector<size_t> fields = {4};
    for (const char* id : {"fmt ", "data", "LIST", "fact"}) {
        const size_t at = TWaveBuilder::Find(image, id);
        if (at != std::string::npos) {
            fields.push_back(at + 4);
        }
    }
    const size_t fmt = TWaveBuilder::Find(image, "fmt ");
    // Offsets 8, 10, ..., 20 from the fmt id lie across the format body in 2-byte steps, so each
    // 32-bit write covers two adjacent 16-bit fields or one 32-bit field.
    for (size_t offset = 8; offset + 4 <= 24; offset += 2) {
        fields.push_back(fmt + offset);
    }
    for (size_t at : fields) {
        // Zero and tiny sizes, values at the sign boundaries, sizes near the maximum, and the
        // image's own length.
        for (uint32_t lie : {0u, 1u, 2u, 0x8000u, 0xFFFFu, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFF0u, 0xFFFFFFFFu,
                             static_cast<uint32_t>(image.size())}) {
            std::vector<uint8_t> copy = image;
            TWaveBuilder::Poke32(copy, at, lie);
            visit(copy, "field " + std::to_string(at) + " = " + std::to_string(lie));
        }
    }
}

} // namespace

TEST(WaveDecoderTest, ChunkBoundsAreCheckedAgainstTheBuffer)
{
    const std::vector<uint8_t> good = ConstantWave(100, 10);
    auto with = [&good](size_t at, uint32_t value) {
        std::vector<uint8_t> copy = good;
        TWaveBuilder::Poke32(copy, at, value);
        return copy;
    };
    auto cut = [&good](size_t drop) {
        // Drops the given number of bytes from the end.
        return std::vector<uint8_t>(good.begin(), good.end() - static_cast<long>(drop));
    };
    std::vector<uint8_t> trailing = good;
    trailing.insert(trailing.end(), {1, 2, 3});
    const std::vector<uint8_t> oddLast = TWaveBuilder().Format({}).Chunk("data", {1, 2, 3}).Image();
    // The case name takes the odd 3-byte chunk's last byte as the pad; dropping it leaves the
    // chunk unpadded.
    const std::vector<uint8_t> oddLastUnpadded = std::vector<uint8_t>(oddLast.begin(), oddLast.end() - 1);
    std::vector<uint8_t> oddRiff = oddLastUnpadded;
    // The RIFF size is rewritten to match the shorter buffer, so the missing pad is the only flaw.
    TWaveBuilder::Poke32(oddRiff, 4, static_cast<uint32_t>(oddRiff.size() - 8));

    const size_t data = TWaveBuilder::Find(good, "data");
    // The RIFF size ends inside the data chunk's header, which SDL still reads.
    auto shortRiff = [&](uint32_t dataSize) {
        std::vector<uint8_t> copy = with(data + 4, dataSize);
        // The RIFF chunk now ends at data + 4, just after the data chunk's id and before its size
        // field.
        TWaveBuilder::Poke32(copy, 4, static_cast<uint32_t>(data + 4 - 8));
        return copy;
    };
    std::vector<uint8_t> lyingTail = good;
    // A chunk header after the RIFF chunk whose size claims more than the bytes that follow.
    lyingTail.insert(lyingTail.end(), {'j', 'u', 'n', 'k', 0, 0, 0, 0x40});
    struct Case {
        const char* name;
        std::vector<uint8_t> image;
        bool fits;
    } cases[] = {
        {"good", good, true},
        {"bytes after the RIFF chunk", trailing, true},
        {"odd last chunk without its pad byte", oddRiff, true},
        {"empty", {}, false},
        {"not RIFF", std::vector<uint8_t>(good.size(), 'x'), false},
        {"RIFF but not WAVE", with(8, 0x45564157u + 1), false},
        {"truncated inside the data", cut(3), false},
        {"RIFF size beyond the buffer", with(4, static_cast<uint32_t>(good.size())), false},
        {"huge data size", with(data + 4, 0xFFFFFFF0u), false},
        {"data size one too many", with(data + 4, 21), false},
        {"huge fmt size", with(16, 0x7FFFFFFFu), false},
        {"RIFF size ending in a true chunk header", shortRiff(20), true},
        {"RIFF size ending in a lying chunk header", shortRiff(0x49520080u), false},
        {"lying chunk after the RIFF chunk", lyingTail, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WaveChunksFit(c.image.data(), c.image.size()), c.fits) << c.name;
    }
    // A null buffer with a non-zero size never fits.
    EXPECT_FALSE(WaveChunksFit(nullptr, 100));
}

TEST(WaveDecoderTest, GoodImageComesOutInTheDeviceFormat)
{
    // 2205 frames at level 1000 and 22050 Hz, a tenth of a second.
    const std::vector<uint8_t> image = ConstantWave(1000, 2205, 22050);
    const std::vector<uint8_t> out = DecodeWave(image.data(), image.size(), DeviceFormat());
    // Twice the rate, two channels, two bytes: 4410 frames of 4 bytes, give or take the filter.
    ASSERT_NEAR(static_cast<double>(out.size()), 4410.0 * 4, 4410.0 * 4 * 0.02);
    std::vector<int16_t> samples(out.size() / 2);
    std::memcpy(samples.data(), out.data(), samples.size() * 2);
    // The middle index is rounded down to even, so it lands on a left sample and middle + 1 is the
    // right sample of the same frame.
    const size_t middle = samples.size() / 2 & ~size_t{1};
    EXPECT_NEAR(samples[middle], 1000, 3);
    EXPECT_NEAR(samples[middle + 1], 1000, 3);
}

// Another rate is resampled to the device's, and the sound keeps its length and its end.
TEST(WaveDecoderTest, ResamplingKeepsTheWholeSound)
{
    constexpr int16_t Level = 1000;
    for (uint32_t rate : {8000u, 22050u, 32000u, 48000u, 96000u}) {
        for (size_t frames : {100u, 1024u, 2000u, 2205u, 9000u}) {
            const std::vector<uint8_t> image = ConstantWave(Level, frames, rate);
            const std::vector<uint8_t> samples = DecodeWave(image.data(), image.size(), DeviceFormat());
            // The ceiling of frames * 44100 / rate; for example, 100 frames at 8000 Hz gives
            // 551.25, so 552.
            const size_t expected = (frames * 44100 + rate - 1) / rate;
            ASSERT_EQ(samples.size() / 4, expected) << rate << " Hz, " << frames << " frames";
            // Away from the edges, where the resampler's filter rises and falls, the level
            // holds to the last frames.
            const size_t edge = 44100 / 1000;
            for (size_t f = edge; f + edge < expected; ++f) {
                int16_t left = 0;
                std::memcpy(&left, samples.data() + f * 4, 2);
                ASSERT_NEAR(left, Level, Level / 10) << rate << " Hz, " << frames << " frames, at frame " << f;
            }
        }
    }
}

TEST(WaveDecoderTest, RateAndSizeBoundsGiveSilence)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> image;
        bool decodes;
    };
    auto u8 = [](uint32_t rate, size_t bytes) {
        // 8-bit mono PCM at the given rate, every byte 0x90.
        return TWaveBuilder().Format({1, 1, rate, 8, 0, {}}).Chunk("data", std::vector<uint8_t>(bytes, 0x90)).Image();
    };
    // 1000 Hz and 384 kHz decode, while 999 Hz and 400 kHz do not. Half a megabyte of 8 kHz bytes
    // grows to about 11.6 MB of output and decodes; two megabytes would give about 46 MB and is
    // refused.
    const Case cases[] = {
        {"1 Hz", ConstantWave(500, 100, 1), false},
        {"999 Hz", ConstantWave(500, 100, 999), false},
        {"1000 Hz", ConstantWave(500, 100, 1000), true},
        {"384 kHz", ConstantWave(500, 1000, 384000), true},
        {"400 kHz", ConstantWave(500, 1000, 400000), false},
        {"half a megabyte of 8 kHz bytes", u8(8000, 512 * 1024), true},
        {"two megabytes of 8 kHz bytes", u8(8000, 2 * 1024 * 1024), false},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> out = DecodeWave(c.image.data(), c.image.size(), DeviceFormat());
        EXPECT_EQ(!out.empty(), c.decodes) << c.name;
        // Refused or not, the output never passes MaxDecodedWaveBytes.
        EXPECT_LE(out.size(), MaxDecodedWaveBytes) << c.name;
    }
}

TEST(WaveDecoderTest, DamagedImagesDecodeToBoundedOutputOrNothing)
{
    TSdlAllocationWatch watch;
    for (const TSeed& seed : Seeds()) {
        const std::vector<uint8_t> whole = DecodeWave(seed.image.data(), seed.image.size(), DeviceFormat());
        // If the seed did not decode, the damaged variants would prove nothing.
        EXPECT_FALSE(whole.empty()) << seed.name << ": the undamaged seed must play";
        // Discards what the whole-seed decode asked for.
        watch.TakeLargest();
        int decoded = 0;
        ForEachDamaged(seed.image, [&](const std::vector<uint8_t>& image, const std::string& how) {
            const std::vector<uint8_t> out = DecodeWave(image.data(), image.size(), DeviceFormat());
            decoded += out.empty() ? 0 : 1;
            // A prefix of the seed always lacks bytes its headers count, so it must give nothing.
            if (image.size() < seed.image.size()) {
                EXPECT_TRUE(out.empty()) << seed.name << ", " << how << ": a cut image claims more than it holds";
            }
            EXPECT_LE(out.size(), MaxDecodedWaveBytes) << seed.name << ", " << how;
            // SDL may widen the samples a few times over, never by what a header claims.
            EXPECT_LE(watch.TakeLargest(), 16 * image.size() + 65536) << seed.name << ", " << how;
        });
        // Some variants, such as those with a flipped data byte, must still decode; otherwise
        // every variant stopped before the decoder.
        EXPECT_GT(decoded, 0) << seed.name << ": the sweep never reached the decoder";
    }
}
