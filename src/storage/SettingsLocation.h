#pragma once

#include <string>

// Where the settings are kept for this run, chosen once at start. Files that belong with
// the settings (rather than with the program) go in `Folder` too.
struct TSettingsLocation {
    std::string Folder;   // where Settings.ini is written; ends in its separator
    std::string ReadFrom; // the file read at start: Folder's own, or defaults shipped beside the program

    std::string FilePath() const; // the file written

    friend bool operator==(const TSettingsLocation&, const TSettingsLocation&) = default;
};

// The per-user folder: $XDG_CONFIG_HOME/quillory/ (by default ~/.config/quillory/), with its
// separator. It need not exist yet.
std::string UserSettingsFolder();

// The file an install places beside the executable. Its presence, whatever it holds, says
// that the folder belongs to an installation (a package or `make install`) and never to a
// player, so the game writes nothing there, even when root runs it.
extern const std::string InstalledMarkerName;

// Beside the program when its folder can be written and no install marker lies there, so a
// build folder or a copy of one's own keeps its settings with it. Otherwise in `userFolder`;
// until a file exists there, a Settings.ini beside the program (a distributor's defaults) is
// the one read.
TSettingsLocation ChooseSettingsLocation(const std::string& executableFolder, const std::string& userFolder);
TSettingsLocation ChooseSettingsLocation(const std::string& executableFolder);
