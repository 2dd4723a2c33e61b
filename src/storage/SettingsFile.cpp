/*
 * Reads and saves the settings file as one INI image that holds the Values list and the zoom, so
 * each call opens the file only once.
 */
#include "storage/SettingsFile.h"

#include <exception>

#include "files/IniFile.h"
#include "files/Paths.h"
#include "storage/FileNames.h"
#include "storage/ZoomSetting.h"
#include "texts/FileTexts.h"

namespace {

std::string ValuesText(const TSettings& settings)
{
    const std::string text = SettingsText(settings.Values);
    // When WritesStoredPosition is set, WithStoredPosition replaces the position part of the
    // written text with what the file held.
    return settings.WritesStoredPosition ? WithStoredPosition(text, settings.StoredPosition) : text;
}

} // namespace

bool ReadSettingsFile(const std::string& fileName, TSettings& settings)
{
    try {
        const TMemIniFile ini(fileName);
        // StoredPosition and Zoom are set before Values is applied, so they keep their new values
        // even when this returns false.
        settings.StoredPosition = StoredPositionOf(ini.ReadString(SettingsSection, SettingsKey, ""));
        settings.Zoom = ReadZoomIni(ini);
        return ReadSettingsIni(ini, settings.Values);
    } catch (...) {
        return false;
    }
}

bool SaveSettingsFile(const std::string& fileName, const TSettings& settings, std::string* error)
{
    try {
        CreateFolderOf(fileName);
        TMemIniFile ini(fileName);
        ini.WriteString(SettingsSection, SettingsKey, ValuesText(settings));
        StoreZoomIni(ini, settings.Zoom);
        ini.UpdateFile();
        return true;
    } catch (const std::exception& e) {
        if (error != nullptr) {
            *error = SettingsNotSavedText(e.what());
        }
    } catch (...) {
        if (error != nullptr) {
            *error = SettingsNotSavedText(fileName);
        }
    }
    return false;
}
