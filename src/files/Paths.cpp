/*
 * Finds the folder of the running executable by asking the operating system first and the Qt
 * application object second, with links resolved. It also creates the folders that a per-user file
 * needs.
 */
#include "files/Paths.h"

#include <QCoreApplication>

#include <filesystem>
#include <system_error>

#if defined(_WIN32)
#include <windows.h>
#elif defined(__APPLE__)
#include <mach-o/dyld.h>

#include <cstdint>
#include <cstring>
#endif

namespace fs = std::filesystem;

namespace {

fs::path ExecutablePathFromSystem()
{
#if defined(_WIN32)
    // Starts at MAX_PATH and doubles the buffer; a result that fills the whole buffer means the
    // path was cut off.
    std::wstring buffer(MAX_PATH, L'\0');
    // Long paths need more room than MAX_PATH; the call says so by filling the buffer.
    while (buffer.size() <= 32768) {
        const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0) {
            return {};
        }
        if (n < buffer.size()) {
            buffer.resize(n);
            return fs::path(buffer);
        }
        buffer.resize(buffer.size() * 2);
    }
    return {};
#elif defined(__APPLE__)
    uint32_t size = 0;
    // This first call only reports the needed size, which includes the terminating null.
    _NSGetExecutablePath(nullptr, &size);
    std::string buffer(size, '\0');
    if (_NSGetExecutablePath(buffer.data(), &size) != 0) {
        return {};
    }
    // Trims the terminating null and any unused bytes, so the path holds no trailing zeros.
    buffer.resize(std::strlen(buffer.c_str()));
    return fs::path(buffer);
#else
    std::error_code error;
    fs::path path = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : path;
#endif
}

fs::path ExecutablePath()
{
    fs::path path = ExecutablePathFromSystem();
    // Qt is asked only when the system gave nothing and an application object already exists.
    if (path.empty() && QCoreApplication::instance() != nullptr) {
        path = fs::path(QCoreApplication::applicationFilePath().toStdString());
    }
    return path;
}

} // namespace

std::string ExecutableFolder()
{
    const fs::path executable = ExecutablePath();
    std::error_code error;
    fs::path real = fs::canonical(executable, error);
    if (error) {
        // A path that cannot be resolved is used unresolved.
        real = executable;
    }
    // A relative answer would be read against the current directory.
    if (!real.is_absolute()) {
        return {};
    }
    std::string folder = real.parent_path().string();
    // For example, /opt/game/bin/game gives /opt/game/bin/. A root parent already ends in the
    // separator and gets no second one.
    if (folder.empty() || folder.back() != static_cast<char>(fs::path::preferred_separator)) {
        folder += static_cast<char>(fs::path::preferred_separator);
    }
    return folder;
}

void CreateFolderOf(const std::string& fileName)
{
    // Building from a u8string makes the bytes count as UTF-8 whatever the locale is; errors are
    // ignored.
    const fs::path folder = fs::path(std::u8string(fileName.begin(), fileName.end())).parent_path();
    std::error_code error;
    if (!folder.empty() && !fs::is_directory(folder, error)) {
        fs::create_directories(folder, error);
    }
}
