/*
 * Reads and writes the comma list of settings entries, indexed by TSettingsEntry. TEntryReader
 * converts each position when asked, and Store applies a value only when it converted, which tells
 * ApplySettingsText whether to go on.
 */
#include "storage/Settings.h"

#include <optional>
#include <vector>

#include "base/CommaText.h"
#include "base/Convert.h"
#include "files/IniFile.h"
#include "storage/ClampValue.h"
#include "storage/FileNames.h"

namespace {


class TEntryReader {
public:
    explicit TEntryReader(const std::string& text) : FEntries(SplitCommaText(text)) {}

    // An index past the end of the list reads as missing, the same as a value that does not
    // convert.
    std::optional<int32_t> Int(TSettingsEntry entry) const
    {
        return entry < FEntries.size() ? StrToInt(FEntries[entry]) : std::nullopt;
    }
    std::optional<bool> Bool(TSettingsEntry entry) const
    {
        return entry < FEntries.size() ? StrToBool(FEntries[entry]) : std::nullopt;
    }

private:
    std::vector<std::string> FEntries;
};

// Stores the entry's value right away when it converts; a missing value ends the reading.
template <class T, class U>
bool Store(const std::optional<T>& value, U& target)
{
    if (value) {
        target = *value;
    }
    return value.has_value();
}

} // namespace

bool ApplySettingsText(const std::string& text, TSettingsValues& values)
{
    const TEntryReader reader(text);
    const std::optional<int32_t> count = reader.Int(enCount);
    if (!count) {
        return false;
    }
    // The count is the only entry that must be present before anything changes; a text without it
    // leaves `values` untouched.
    values.Count = ClampValue(*count, MinRectangleCount, MaxRectangleCount);
    // The || chain stops at the first bool that fails, so later flags keep their old values while
    // the earlier ones stay applied.
    if (!Store(reader.Bool(enShowClouds), values.ShowClouds) || !Store(reader.Bool(enPlaySound), values.PlaySound) ||
        !Store(reader.Bool(enRestorePosition), values.RestorePosition)) {
        return false;
    }
    // With Restore Position off, the position entries are not read, so Left and Top keep whatever
    // they held.
    if (!values.RestorePosition) {
        return true;
    }
    return Store(reader.Int(enLeft), values.Left) && Store(reader.Int(enTop), values.Top);
}

std::string SettingsText(const TSettingsValues& values)
{
    return JoinCommaText({IntToStr(values.Count), BoolToStr(values.ShowClouds), BoolToStr(values.PlaySound),
                          BoolToStr(values.RestorePosition), IntToStr(values.Left.value_or(0)),
                          IntToStr(values.Top.value_or(0)), ""});
}

bool ReadSettingsIni(const TMemIniFile& ini, TSettingsValues& values)
{
    return ApplySettingsText(ini.ReadString(SettingsSection, SettingsKey, ""), values);
}

void StoreSettingsIni(TMemIniFile& ini, const TSettingsValues& values)
{
    ini.WriteString(SettingsSection, SettingsKey, SettingsText(values));
}
