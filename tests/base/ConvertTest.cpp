/*
 * Checks the text conversions StrToInt, IntToStr, StrToBool and BoolToStr. A value table fixes
 * which integer spellings are accepted and which are rejected as out of range or malformed.
 * StrToBool is tested under the C locale and under a German one, with LocaleGuard setting the
 * default QLocale for one test and restoring it afterwards. The last test ties the two Bool
 * functions together: what BoolToStr writes, StrToBool must read back.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <limits>

#include "base/Convert.h"

namespace {

// An empty value means StrToInt must reject the text.
struct IntCase {
    const char* text;
    std::optional<int32_t> value;
};

// A decimal number may have leading spaces and one sign. A hexadecimal one uses "$" or "0x"/"0X"
// after the sign. Only spaces may lead ("\t12" fails), nothing may trail, and each value must fit
// int32_t as a signed magnitude.
const IntCase IntCases[] = {
    {"12", 12},
    {"0", 0},
    {"-5", -5},
    {"+7", 7},
    {"   12", 12},
    {"007", 7},
    {"$C", 12},
    {"$0c", 12},
    {"0x0C", 12},
    {"0X1f", 31},
    {"-$C", -12},
    {"+0x10", 16},
    {"2147483647", std::numeric_limits<int32_t>::max()},
    {"-2147483648", std::numeric_limits<int32_t>::min()},
    {"$7FFFFFFF", std::numeric_limits<int32_t>::max()},
    {"-$80000000", std::numeric_limits<int32_t>::min()},
    {"00000000000000000000000012", 12},
    // Out of range, also as hexadecimal: hex is a magnitude, not a bit pattern.
    {"2147483648", std::nullopt},
    {"-2147483649", std::nullopt},
    {"99999999999", std::nullopt},
    {"$80000000", std::nullopt},
    {"$FFFFFFFF", std::nullopt},
    {"0x100000000", std::nullopt},
    {"999999999999999999999999999999", std::nullopt},
    // Nothing may follow, nothing may be missing.
    {"", std::nullopt},
    {"   ", std::nullopt},
    {"12 ", std::nullopt},
    {"12x", std::nullopt},
    {"1.0", std::nullopt},
    {"twelve", std::nullopt},
    {"-", std::nullopt},
    {"+", std::nullopt},
    {"$", std::nullopt},
    {"0x", std::nullopt},
    {"- 5", std::nullopt},
    {"--5", std::nullopt},
    {"$-5", std::nullopt},
    {"0x-5", std::nullopt},
    {"$G", std::nullopt},
    {"12abc", std::nullopt},
    {"\t12", std::nullopt},
    {"1 2", std::nullopt},
    {"\xEF\xBC\x91", std::nullopt}, // full-width digit one
};

// Puts a default locale in place for one test and restores the previous one.
class LocaleGuard {
public:
    // FPrevious is default-constructed before this body runs, so it holds the default locale of
    // that moment, which the destructor puts back.
    explicit LocaleGuard(const QLocale& locale) { QLocale::setDefault(locale); }
    ~LocaleGuard() { QLocale::setDefault(FPrevious); }

private:
    QLocale FPrevious;
};

} // namespace

TEST(ConvertTest, StrToIntTable)
{
    for (const IntCase& c : IntCases) {
        EXPECT_EQ(StrToInt(c.text), c.value) << '"' << c.text << '"';
    }
}

// The view spans four bytes, "12", a NUL and "3". The NUL counts as a trailing character, so the
// text is rejected rather than read as 12.
TEST(ConvertTest, StrToIntStopsAtAnEmbeddedNul)
{
    EXPECT_EQ(StrToInt(std::string_view("12\0" "3", 4)), std::nullopt);
}

TEST(ConvertTest, IntToStrReadsBack)
{
    // Both int32_t limits are included, so IntToStr must write the minimum in full and StrToInt
    // must read it back.
    for (int32_t value : {0, 6, -4, 120, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}) {
        EXPECT_EQ(StrToInt(IntToStr(value)), value);
    }
    EXPECT_EQ(IntToStr(-4), "-4");
}

// Any number the locale can read counts, with nonzero meaning true, and spaces around a number are
// allowed (" 1 "). "True" and "False" match in any letter case but with no spaces. Hex,
// infinities, NaN and the overflowing "1e999" are rejected.
TEST(ConvertTest, StrToBoolInTheDefaultLocale)
{
    LocaleGuard guard(QLocale::c());
    struct Case {
        const char* text;
        std::optional<bool> value;
    } cases[] = {
        {"-1", true},      {"1", true},        {"0", false},       {"0.0", false},   {"-0", false},
        {"2.5", true},     {"1e3", true},      {" 1 ", true},      {"True", true},   {"TRUE", true},
        {"true", true},    {"tRuE", true},     {"False", false},   {"FALSE", false}, {"false", false},
        {"", std::nullopt}, {"yes", std::nullopt}, {"no", std::nullopt}, {"T", std::nullopt},
        {" True", std::nullopt}, {"Truely", std::nullopt}, {"1,000", std::nullopt}, {"$1", std::nullopt},
        {"0x1", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt}, {"1e999", std::nullopt},
        {"\xFF\xFE", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StrToBool(c.text), c.value) << '"' << c.text << '"';
    }
}

// Under German the decimal comma replaces the point, so "0.5" fails. The words stay English, so
// "Falsch" fails too.
TEST(ConvertTest, StrToBoolFollowsTheLocalesDecimalComma)
{
    LocaleGuard guard(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(StrToBool("0,0"), false);
    EXPECT_EQ(StrToBool("1,5"), true);
    EXPECT_EQ(StrToBool("-1"), true);
    EXPECT_EQ(StrToBool("0.5"), std::nullopt);
    EXPECT_EQ(StrToBool("Falsch"), std::nullopt);
}

TEST(ConvertTest, BoolToStrIsReadBackByStrToBool)
{
    // True is written as "-1", which the numeric rule reads back as nonzero.
    EXPECT_EQ(BoolToStr(true), "-1");
    EXPECT_EQ(BoolToStr(false), "0");
    EXPECT_EQ(StrToBool(BoolToStr(true)), true);
    EXPECT_EQ(StrToBool(BoolToStr(false)), false);
}
