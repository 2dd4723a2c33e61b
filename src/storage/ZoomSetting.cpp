/*
 * Maps the Zoom key to a level and back. StoreZoomIni compares against what ReadZoomIni reads
 * before it writes, so the image changes only when the level it asks for changes.
 */
#include "storage/ZoomSetting.h"

#include <cstdint>

#include "base/Convert.h"
#include "files/IniFile.h"
#include "game/BoardScale.h"
#include "storage/FileNames.h"

namespace {

std::optional<std::string> StoredText(const TMemIniFile& ini)
{
    // A missing key gives nullopt, kept apart from a key that is present with any text.
    if (!ini.ValueExists(SettingsSection, ZoomKey)) {
        return std::nullopt;
    }
    return ini.ReadString(SettingsSection, ZoomKey, "");
}

} // namespace

int ZoomFromText(const std::optional<std::string>& text)
{
    const std::optional<int32_t> zoom = text ? StrToInt(*text) : std::nullopt;
    // "3" gives 3, while "7" and "x" both give MinZoom.
    return zoom && *zoom >= MinZoom && *zoom <= MaxZoom ? *zoom : MinZoom;
}

int ReadZoomIni(const TMemIniFile& ini)
{
    return ZoomFromText(StoredText(ini));
}

bool StoreZoomIni(TMemIniFile& ini, int zoom)
{
    const int level = ClampZoom(zoom);
    // Levels are compared, not texts: a stored text that already reads as 1 stays in place when 1
    // is asked for.
    if (ReadZoomIni(ini) == level) {
        return false;
    }
    if (level == MinZoom) {
        ini.DeleteKey(SettingsSection, ZoomKey);
    } else {
        ini.WriteString(SettingsSection, ZoomKey, IntToStr(level));
    }
    return true;
}
