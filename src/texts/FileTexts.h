#pragma once

#include <cstdint>
#include <string>

// Why a file of the game could not be read or saved: the tail of a one-line message that
// begins with the file's name.

std::string NotWritableText();
std::string NotAPlainFileText();
std::string LinkNotAPlainFileText();
std::string ForeignLinkText(const std::string& path);
std::string StillLockedText(int64_t milliseconds);
std::string TooLargeText();
std::string NoTemporaryFileText();
std::string UnknownErrorText();

// Whole messages of the two stores.
std::string SettingsNotSavedText(const std::string& why);
std::string StatisticsNotSavedText(const std::string& fileName, const std::string& why);
