/*
 * Keeps the zoom level in the settings file's settings section through TMemIniFile. ZoomFromText
 * decides the level any stored text means, and both reading and writing go through it, so a
 * damaged or out-of-range value is treated exactly like a missing key. Writing compares what the
 * file already means with the requested level and touches the file only when they differ.
 */
#include "app/ZoomSetting.h"

#include <cstdint>

#include "app/AppTexts.h"
#include "game/BoardScale.h"
#include "platform/Convert.h"
#include "platform/IniFile.h"

const std::string ZoomKey = "Zoom";

namespace {

std::optional<std::string> StoredText(const TMemIniFile& ini)
{
    // A missing key gives no text at all, which ZoomFromText reads as MinZoom.
    if (!ini.ValueExists(SettingsSection, ZoomKey)) {
        return std::nullopt;
    }
    return ini.ReadString(SettingsSection, ZoomKey, "");
}

} // namespace

int ZoomFromText(const std::optional<std::string>& text)
{
    const std::optional<int32_t> zoom = text ? StrToInt(*text) : std::nullopt;
    // "3" gives 3; "0", "5" and "two" give MinZoom.
    return zoom && *zoom >= MinZoom && *zoom <= MaxZoom ? *zoom : MinZoom;
}

int ReadZoomSetting(const std::string& fileName)
{
    try {
        // The file is read into a temporary; an exception from reading it is caught below.
        return ZoomFromText(StoredText(TMemIniFile(fileName)));
    } catch (...) {
        // Unreadable: as if the key were not there.
        return MinZoom;
    }
}

bool WriteZoomSetting(const std::string& fileName, int zoom)
{
    try {
        TMemIniFile ini(fileName);
        const std::optional<std::string> stored = StoredText(ini);
        const int level = ClampZoom(zoom);
        // Compares meanings, not texts: a stored "two" already means MinZoom, so asking for
        // MinZoom leaves that file unwritten.
        if (ZoomFromText(stored) == level) {
            return true;
        }
        if (level == MinZoom) {
            // At MinZoom the key is removed rather than written, so a never-zoomed file keeps its
            // earlier form.
            ini.DeleteKey(SettingsSection, ZoomKey);
        } else {
            ini.WriteString(SettingsSection, ZoomKey, IntToStr(level));
        }
        ini.UpdateFile();
        return true;
    } catch (...) {
        return false;
    }
}
