/*
 * Holds a copy of a WAV image until its samples are first asked for, then decodes it into the
 * output format once. The shared TConversion keeps the image, a once flag and the decoded samples,
 * so all copies of a wave share one conversion. The image's memory is released as soon as it has
 * been decoded.
 */
#include "audio/PreparedWave.h"

#include <mutex>
#include <utility>

#include "audio/OutputFormat.h"
#include "audio/WaveDecoder.h"

struct TPreparedWave::TConversion {
    std::vector<uint8_t> image;
    std::once_flag once;
    std::vector<uint8_t> samples;
};

TPreparedWave::TPreparedWave(std::shared_ptr<TConversion> conversion) : FConversion(std::move(conversion)) {}

const std::vector<uint8_t>& TPreparedWave::Samples() const
{
    // A wave made empty has no conversion and gets this shared empty vector.
    static const std::vector<uint8_t> none;
    if (!FConversion) {
        return none;
    }
    TConversion& c = *FConversion;
    std::call_once(c.once, [&c] {
        c.samples = DecodeWave(c.image.data(), c.image.size(), OutputFormat());
        // Assigning a new vector frees the image's memory, which clear() would keep.
        c.image = std::vector<uint8_t>();
    });
    return c.samples;
}

TPreparedWave PrepareWave(const uint8_t* data, size_t size)
{
    auto conversion = std::make_shared<TPreparedWave::TConversion>();
    // A null pointer leaves the image empty.
    if (data != nullptr) {
        conversion->image.assign(data, data + size);
    }
    return TPreparedWave(std::move(conversion));
}
