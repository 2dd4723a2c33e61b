/*
 * Checks ReadBounded against in-memory devices whose real length differs from the size the caller
 * passes in, so the result must follow what the device yields and not the stated size. A result is
 * expected only when the held bytes stay within the limit, and it must then match the filled
 * pattern byte for byte. A device opened only for writing must give nothing.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>

#include "files/BoundedRead.h"

namespace {

// The device holds `held` bytes, but the caller saw `seen` before opening it: a file that
// grew or shrank in between, or one (like those under /proc) whose size says nothing.
std::optional<std::string> Read(qsizetype held, qint64 seen, qint64 limit)
{
    QByteArray bytes(held, '\0');
    for (qsizetype i = 0; i < held; ++i) {
        // Repeats a to z, so byte 27 is 'b'; a shifted or truncated read then fails the comparison
        // with Expected.
        bytes[i] = static_cast<char>('a' + i % 26);
    }
    QBuffer device(&bytes);
    EXPECT_TRUE(device.open(QIODevice::ReadOnly));
    return ReadBounded(device, seen, limit);
}

std::string Expected(size_t size)
{
    std::string text(size, '\0');
    for (size_t i = 0; i < size; ++i) {
        text[i] = static_cast<char>('a' + i % 26);
    }
    return text;
}

} // namespace

TEST(BoundedReadTest, ReadsWhatTheDeviceHoldsUpToTheLimit)
{
    struct Case {
        const char* what;
        qsizetype held;
        qint64 seen;
        qint64 limit;
        bool fits;
    } cases[] = {
        {"as seen", 50, 50, 1000, true},
        {"empty", 0, 0, 1000, true},
        {"grew a little", 51, 50, 1000, true},
        {"grew from nothing", 700, 0, 1000, true},
        {"grew to the limit", 1000, 10, 1000, true},
        {"grew past the limit", 1001, 10, 1000, false},
        {"grew far past the limit", 100000, 10, 1000, false},
        {"shrank", 20, 50, 1000, true},
        {"at the limit as seen", 1000, 1000, 1000, true},
        {"over the limit as seen", 1001, 1001, 1000, false},
        {"a size that makes no sense", 30, -5, 1000, true},
        {"a size beyond any buffer", 30, INT64_MAX, 1000, true},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> got = Read(c.held, c.seen, c.limit);
        // The limit is inclusive and counts held bytes only: 1000 held fit a limit of 1000
        // whatever seen was, 1001 do not, and a seen of -5 or INT64_MAX still reads all 30.
        ASSERT_EQ(got.has_value(), c.fits) << c.what;
        if (got) {
            EXPECT_EQ(*got, Expected(static_cast<size_t>(c.held))) << c.what;
        }
    }
}

TEST(BoundedReadTest, DeviceThatCannotBeReadGivesNothing)
{
    QByteArray bytes("[Settings]\n");
    QBuffer device(&bytes);
    ASSERT_TRUE(device.open(QIODevice::WriteOnly));
    EXPECT_EQ(ReadBounded(device, bytes.size(), 1000), std::nullopt);
}
