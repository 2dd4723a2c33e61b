#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "drawing/Bitmap.h"

// Writes a picture a test has drawn to $QUILLORY_TEST_OUTPUT/<name>.png, so that a person
// can look at it. Without the variable nothing is written.
inline void SaveTestPicture(const TBitmap& bitmap, const std::string& name)
{
    const char* folder = std::getenv("QUILLORY_TEST_OUTPUT");
    if (folder == nullptr || *folder == '\0') {
        return;
    }
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    bitmap.SavePng((std::filesystem::path(folder) / (name + ".png")).string());
}
