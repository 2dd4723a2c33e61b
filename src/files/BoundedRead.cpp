#include "files/BoundedRead.h"

#include <QIODevice>
#include <algorithm>

std::optional<std::string> ReadBounded(QIODevice& device, qint64 sizeSeen, qint64 limit)
{
    // One byte more than expected, so that growth shows in the first read; the buffer never
    // gets larger than one byte over the limit, which is all it takes to tell "too large".
    const qint64 ceiling = limit + 1;
    qint64 capacity = std::clamp<qint64>(sizeSeen, 0, limit) + 1;
    std::string bytes;
    for (;;) {
        const qint64 have = static_cast<qint64>(bytes.size());
        bytes.resize(static_cast<size_t>(capacity));
        const qint64 got = device.read(bytes.data() + have, capacity - have);
        if (got < 0) {
            return std::nullopt;
        }
        bytes.resize(static_cast<size_t>(have + got));
        if (have + got > limit) {
            return std::nullopt;
        }
        if (got == 0) {
            return bytes;
        }
        if (have + got == capacity) {
            capacity = std::min(capacity * 2, ceiling);
        }
    }
}
