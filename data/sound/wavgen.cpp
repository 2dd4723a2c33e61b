// Synthesises the game's three sound effects as 16-bit PCM mono WAV files, so that the
// sounds are part of the source and every build makes the same files.
//
// Usage: wavgen <output folder>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int Rate = 44100;

using TSamples = std::vector<double>;

struct TNote {
    double frequency;
    double seconds;
};

size_t Frames(double seconds)
{
    return static_cast<size_t>(seconds * Rate);
}

// Rises from 0 to 1 over x from 0 to 1 along half a cosine, flat at both ends. A straight
// ramp leaves a corner where it meets silence or the held level, and each corner is heard
// as a click.
double SmoothRamp(double x)
{
    if (x >= 1) {
        return 1;
    }
    return 0.5 - 0.5 * std::cos(std::numbers::pi * std::max(x, 0.0));
}

// Attack and release in seconds. The note starts and ends at silence with its slope at
// zero, so two notes meet without a kink and a sound ends without one.
double Envelope(size_t i, size_t length, double attack, double release)
{
    const double t = static_cast<double>(i) / Rate;
    const double left = static_cast<double>(length - i) / Rate;
    return std::min(SmoothRamp(t / attack), SmoothRamp(left / release));
}

// A tone with a few soft harmonics; brightness sets how strong they are.
void AddNote(TSamples& out, const TNote& note, double level, double brightness, double decay)
{
    const size_t length = Frames(note.seconds);
    for (size_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / Rate;
        const double phase = 2 * std::numbers::pi * note.frequency * t;
        const double tone = std::sin(phase) + brightness * 0.5 * std::sin(2 * phase) +
                            brightness * 0.25 * std::sin(3 * phase);
        out.push_back(level * tone * std::exp(-decay * t) * Envelope(i, length, 0.004, 0.03));
    }
}

TSamples Click()
{
    // A short, quickly dying knock: a falling tone under a pinch of noise.
    TSamples out;
    const size_t length = Frames(0.035);
    uint32_t noise = 12345;
    for (size_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / Rate;
        noise = noise * 1664525u + 1013904223u;
        const double hiss = (static_cast<double>(noise >> 8) / 16777216.0 - 0.5) * std::exp(-t * 900);
        const double knock = std::sin(2 * std::numbers::pi * (1800 - 9000 * t) * t) * std::exp(-t * 160);
        out.push_back(0.45 * (knock + 0.5 * hiss) * Envelope(i, length, 0.0005, 0.005));
    }
    return out;
}

TSamples Good()
{
    // Up a major arpeggio to the octave, the last note held.
    TSamples out;
    for (const TNote& note : {TNote{523.25, 0.11}, TNote{659.25, 0.11}, TNote{783.99, 0.11}, TNote{1046.50, 0.40}}) {
        AddNote(out, note, 0.30, 1.0, 2.5);
    }
    return out;
}

TSamples Miss()
{
    // Down a minor third and a fifth in a dull, low voice.
    TSamples out;
    for (const TNote& note : {TNote{196.00, 0.16}, TNote{164.81, 0.16}, TNote{130.81, 0.40}}) {
        AddNote(out, note, 0.40, 0.3, 1.5);
    }
    return out;
}

void Put(std::ofstream& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

bool WriteWave(const std::filesystem::path& path, const TSamples& samples)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    Put(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    Put(out, 16, 4);
    Put(out, 1, 2);        // PCM
    Put(out, 1, 2);        // mono
    Put(out, Rate, 4);
    Put(out, Rate * 2, 4); // bytes a second
    Put(out, 2, 2);        // bytes a frame
    Put(out, 16, 2);
    out.write("data", 4);
    Put(out, dataBytes, 4);
    for (double s : samples) {
        const long value = std::lround(std::clamp(s, -1.0, 1.0) * 32767);
        Put(out, static_cast<uint32_t>(static_cast<int16_t>(value)), 2);
    }
    return static_cast<bool>(out.flush());
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: wavgen <output folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const struct {
        const char* name;
        TSamples samples;
    } effects[] = {{"Click.wav", Click()}, {"Good.wav", Good()}, {"Miss.wav", Miss()}};
    for (const auto& effect : effects) {
        if (!WriteWave(folder / effect.name, effect.samples)) {
            std::fprintf(stderr, "wavgen: cannot write %s\n", (folder / effect.name).string().c_str());
            return 1;
        }
    }
    return 0;
}
