#include "app/ZoomSetting.h"

#include <algorithm>
#include <cstdint>

#include "app/AppTexts.h"
#include "game/BoardScale.h"
#include "platform/Convert.h"
#include "platform/IniFile.h"

const std::string ZoomKey = "Zoom";

int ZoomFromText(const std::optional<std::string>& text, int largestFitting)
{
    const int largest = std::clamp(largestFitting, MinZoom, MaxZoom);
    if (!text) {
        return MinZoom;
    }
    const std::optional<int32_t> zoom = StrToInt(*text);
    return zoom && *zoom >= MinZoom && *zoom <= largest ? *zoom : largest;
}

int ReadZoomSetting(const std::string& fileName, int largestFitting)
{
    std::optional<std::string> text;
    try {
        const TMemIniFile ini(fileName);
        if (ini.ValueExists(SettingsSection, ZoomKey)) {
            text = ini.ReadString(SettingsSection, ZoomKey, "");
        }
    } catch (...) {
        // Unreadable: as if the key were not there.
    }
    return ZoomFromText(text, largestFitting);
}

bool WriteZoomSetting(const std::string& fileName, int zoom)
{
    try {
        TMemIniFile ini(fileName);
        const bool stored = ini.ValueExists(SettingsSection, ZoomKey);
        if (ClampZoom(zoom) == MinZoom) {
            if (!stored) {
                return true;
            }
            ini.DeleteKey(SettingsSection, ZoomKey);
        } else {
            const std::string text = IntToStr(ClampZoom(zoom));
            if (stored && ini.ReadString(SettingsSection, ZoomKey, "") == text) {
                return true;
            }
            ini.WriteString(SettingsSection, ZoomKey, text);
        }
        ini.UpdateFile();
        return true;
    } catch (...) {
        return false;
    }
}
