#pragma once

#include <QtGlobal>
#include <optional>
#include <string>

class QIODevice;

// Reads `device` to its end into a buffer sized to `sizeSeen`, the size the caller saw
// before opening it, so that a small file costs a small buffer. A device that holds more than
// it showed is still read whole, growing the buffer step by step, but never beyond `limit`:
// more than `limit` bytes, or a read error, give nothing.
std::optional<std::string> ReadBounded(QIODevice& device, qint64 sizeSeen, qint64 limit);
