#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "sound/GameSound.h"

namespace {

constexpr double Rate = 44100;
constexpr size_t Window = 512;
constexpr size_t Hop = 128;

// The samples of a plain 16-bit PCM mono image with a 44-byte header, as the build writes
// them, scaled to -1..1.
std::vector<double> Samples(const std::vector<uint8_t>& wave)
{
    std::vector<double> out;
    for (size_t at = 44; at + 1 < wave.size(); at += 2) {
        out.push_back(static_cast<int16_t>(wave[at] | wave[at + 1] << 8) / 32768.0);
    }
    return out;
}

// Level in dB of everything above cutoff in each Hann-windowed stretch of the sound. Tones
// leave nothing up there; a step or a corner in the waveform spreads over all frequencies.
std::vector<double> HighBandLevels(const std::vector<double>& x, double cutoff)
{
    std::vector<double> hann(Window), cosine(Window), sine(Window);
    for (size_t i = 0; i < Window; ++i) {
        const double a = 2 * std::numbers::pi * static_cast<double>(i) / Window;
        hann[i] = 0.5 - 0.5 * std::cos(a);
        cosine[i] = std::cos(a);
        sine[i] = std::sin(a);
    }
    const size_t firstBin = static_cast<size_t>(std::ceil(cutoff / Rate * Window));
    std::vector<double> levels;
    std::vector<double> frame(Window);
    for (size_t start = 0; start + Window <= x.size(); start += Hop) {
        for (size_t i = 0; i < Window; ++i) {
            frame[i] = hann[i] * x[start + i];
        }
        double energy = 0;
        for (size_t k = firstBin; k <= Window / 2; ++k) {
            double re = 0, im = 0;
            for (size_t i = 0; i < Window; ++i) {
                re += frame[i] * cosine[k * i % Window];
                im -= frame[i] * sine[k * i % Window];
            }
            energy += re * re + im * im;
        }
        levels.push_back(10 * std::log10(energy + 1e-30));
    }
    return levels;
}

} // namespace

// Where a note starts, meets the next or ends, the high band must stay at the level of the
// rest of the sound (the rounding noise of 16 bits); a click there stands out by 15 dB or more.
TEST(ShippedEffectsTest, TonesStartJoinAndEndWithoutClicks)
{
    TGameSound sound;
    struct Case {
        TSoundKind kind;
        // Well above the highest harmonic of the sound's notes.
        double cutoff;
    };
    // The click is a knock with a burst of noise: broad by design.
    for (const Case& c : {Case{1, 5000}, Case{2, 2000}}) {
        ASSERT_TRUE(sound.FWaves[c.kind].has_value()) << SoundFileNames[c.kind];
        const std::vector<double> levels = HighBandLevels(Samples(*sound.FWaves[c.kind]), c.cutoff);
        ASSERT_GT(levels.size(), 10u) << SoundFileNames[c.kind];
        std::vector<double> sorted = levels;
        std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
        const double floor = sorted[sorted.size() / 2];
        for (size_t w = 0; w < levels.size(); ++w) {
            EXPECT_LT(levels[w] - floor, 10.0)
                << SoundFileNames[c.kind] << ": a click around " << static_cast<int>((w * Hop + Window / 2) * 1000 / Rate) << " ms";
        }
    }
}
