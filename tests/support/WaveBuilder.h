/*
 * Builds RIFF/WAVE byte images in memory. Each chunk is appended to one buffer in call order as a
 * four-byte id, a little-endian length and a body padded to even size. Image() wraps that buffer
 * in the RIFF header. Format() and Data16() lay out the fmt and data bodies and both go through
 * Chunk(). Find() and Poke32() let a test locate a chunk in a finished image and overwrite a field
 * to break it.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Builds RIFF/WAVE images chunk by chunk, for tests that need good, odd and broken ones.
class TWaveBuilder {
public:
    struct TFormat {
        uint16_t tag = 1;
        uint16_t channels = 1;
        uint32_t rate = 44100;
        uint16_t bits = 16;
        uint16_t blockAlign = 0;            // 0: channels * bits / 8
        std::vector<uint8_t> extension;     // bytes after the 16-byte base (cbSize first)
    };

    TWaveBuilder& Format(const TFormat& f)
    {
        std::vector<uint8_t> body;
        Put16(body, f.tag);
        Put16(body, f.channels);
        Put32(body, f.rate);
        // Zero derives the frame size: 2 channels of 16 bits give 2 * 16 / 8 = 4 bytes.
        const uint16_t align = f.blockAlign != 0 ? f.blockAlign : static_cast<uint16_t>(f.channels * f.bits / 8);
        // The byte rate is rate times frame size, e.g. 44100 * 2 = 88200 for the default mono
        // format.
        Put32(body, f.rate * align);
        Put16(body, align);
        Put16(body, f.bits);
        body.insert(body.end(), f.extension.begin(), f.extension.end());
        return Chunk("fmt ", body);
    }

    TWaveBuilder& Chunk(const char id[4], const std::vector<uint8_t>& body)
    {
        FChunks.insert(FChunks.end(), id, id + 4);
        Put32(FChunks, static_cast<uint32_t>(body.size()));
        FChunks.insert(FChunks.end(), body.begin(), body.end());
        // The pad byte is not counted in the length, and it keeps the next chunk at an even
        // offset, as Find's skip expects.
        if (body.size() % 2 != 0) {
            FChunks.push_back(0);
        }
        return *this;
    }

    TWaveBuilder& Data16(const std::vector<int16_t>& samples)
    {
        std::vector<uint8_t> body;
        for (int16_t s : samples) {
            Put16(body, static_cast<uint16_t>(s));
        }
        return Chunk("data", body);
    }

    std::vector<uint8_t> Image() const
    {
        std::vector<uint8_t> image = {'R', 'I', 'F', 'F'};
        // The RIFF size counts the four bytes of "WAVE" and every chunk, but not the eight bytes
        // of "RIFF" and the size itself.
        Put32(image, static_cast<uint32_t>(FChunks.size() + 4));
        image.insert(image.end(), {'W', 'A', 'V', 'E'});
        image.insert(image.end(), FChunks.begin(), FChunks.end());
        return image;
    }

    static void Put16(std::vector<uint8_t>& out, uint16_t v)
    {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    }
    static void Put32(std::vector<uint8_t>& out, uint32_t v)
    {
        Put16(out, static_cast<uint16_t>(v));
        Put16(out, static_cast<uint16_t>(v >> 16));
    }
    // Writes little-endian over bytes already there, so at + 4 must not pass the image's end.
    static void Poke32(std::vector<uint8_t>& image, size_t at, uint32_t v)
    {
        for (int i = 0; i < 4; ++i) {
            image[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
        }
    }
    // Offset of a chunk's header in an image, or npos.
    static size_t Find(const std::vector<uint8_t>& image, const char id[4])
    {
        // Starts past the 12-byte RIFF/WAVE header and stops once a full eight-byte chunk header
        // no longer fits.
        for (size_t at = 12; at + 8 <= image.size();) {
            if (std::memcmp(image.data() + at, id, 4) == 0) {
                return at;
            }
            const uint8_t* l = image.data() + at + 4;
            const uint32_t length = uint32_t{l[0]} | uint32_t{l[1]} << 8 | uint32_t{l[2]} << 16 | uint32_t{l[3]} << 24;
            // A length of 3 skips 8 + 3 + 1 = 12 bytes, counting the pad byte.
            at += 8 + length + (length & 1);
        }
        return std::string::npos;
    }

private:
    std::vector<uint8_t> FChunks;
};

// A plain 16-bit PCM mono image holding count copies of one sample value.
inline std::vector<uint8_t> ConstantWave(int16_t value, size_t count, uint32_t rate = 44100)
{
    TWaveBuilder builder;
    TWaveBuilder::TFormat format;
    format.rate = rate;
    return builder.Format(format).Data16(std::vector<int16_t>(count, value)).Image();
}
