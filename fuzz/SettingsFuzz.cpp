// libFuzzer entry for the settings file: the bytes are a settings file's content, read through
// the INI image, the comma list, the conversions and the load rules, then written and read
// again. Whatever was read must come back unchanged. The test build runs it over its seeds;
// scripts/fuzz-settings.sh fuzzes it.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/CommaText.h"
#include "files/IniFile.h"
#include "storage/FileNames.h"
#include "storage/Settings.h"

namespace {

[[noreturn]] void Mismatch(const char* what)
{
    std::fprintf(stderr, "settings round trip broken: %s\n", what);
    std::abort();
}

// An empty position is written as 0, so 1 is what differs from it.
std::optional<int32_t> Unlike(const std::optional<int32_t>& position)
{
    return position ? static_cast<int32_t>(static_cast<uint32_t>(*position) ^ 1u) : 1;
}

// Every field differs from `v`, so that a value the second reading fails to reach shows.
TSettingsValues Unlike(const TSettingsValues& v)
{
    return {v.Count % MaxRectangleCount + 1, !v.ShowClouds, !v.PlaySound, !v.RestorePosition,
            Unlike(v.Left), Unlike(v.Top)};
}

// A list the reader made must survive being joined and split again.
void CheckCommaList(const std::string& value)
{
    const std::vector<std::string> entries = SplitCommaText(value);
    if (SplitCommaText(JoinCommaText(entries)) != entries) {
        Mismatch("comma list");
    }
}

void CheckSettings(TMemIniFile& ini)
{
    // As the game loads: the position is empty until the file reaches it.
    TSettingsValues read;
    read.Left.reset();
    read.Top.reset();
    ReadSettingsIni(ini, read);
    StoreSettingsIni(ini, read);
    const std::string written = ini.Text();
    const TMemIniFile again = TMemIniFile::FromText(written);
    if (again.Text() != written) {
        Mismatch("INI text");
    }
    const TSettingsValues start = Unlike(read);
    // A position the first reading left empty is written as 0; the second reading takes the
    // position only while Restore Position is on.
    TSettingsValues expected = read;
    expected.Left = read.RestorePosition ? read.Left.value_or(0) : start.Left;
    expected.Top = read.RestorePosition ? read.Top.value_or(0) : start.Top;
    TSettingsValues reread = start;
    if (!ReadSettingsIni(again, reread) || reread != expected) {
        Mismatch("values");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TMemIniFile ini = TMemIniFile::FromText(std::string_view(reinterpret_cast<const char*>(data), size));
    CheckCommaList(ini.ReadString(SettingsSection, SettingsKey, ""));
    CheckSettings(ini);
    return 0;
}
