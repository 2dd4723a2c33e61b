#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <ostream>
#include <string>
#include <sys/inotify.h>
#include <unistd.h>

// What happened to one file of a folder, as the kernel saw it: every open, and every time
// another file was renamed over it or it was written in place.
class TFileWatch {
public:
    TFileWatch(const std::string& folder, std::string name) : FName(std::move(name))
    {
        FHandle = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        EXPECT_GE(FHandle, 0);
        // The closes keep two opens in a row apart: the kernel merges events that repeat.
        constexpr uint32_t mask = IN_OPEN | IN_CLOSE | IN_MOVED_TO | IN_MODIFY;
        EXPECT_GE(inotify_add_watch(FHandle, folder.c_str(), mask), 0);
    }
    TFileWatch(const TFileWatch&) = delete;
    TFileWatch& operator=(const TFileWatch&) = delete;
    ~TFileWatch() { close(FHandle); }

    struct TCounts {
        int Opened = 0;
        int Replaced = 0;
        int WrittenInPlace = 0;
        friend bool operator==(const TCounts&, const TCounts&) = default;
        friend void PrintTo(const TCounts& c, std::ostream* out)
        {
            *out << "opened " << c.Opened << ", replaced " << c.Replaced << ", written in place " << c.WrittenInPlace;
        }
    };

    TCounts Counts()
    {
        alignas(inotify_event) std::array<char, 64 * 1024> buffer{};
        ssize_t size = 0;
        while ((size = read(FHandle, buffer.data(), buffer.size())) > 0) {
            for (ssize_t at = 0; at < size;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
                if (event->len > 0 && FName == event->name) {
                    Count(event->mask);
                }
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        EXPECT_TRUE(size < 0 && errno == EAGAIN);
        return FCounts;
    }

private:
    void Count(uint32_t mask)
    {
        FCounts.Opened += (mask & IN_OPEN) != 0 ? 1 : 0;
        FCounts.Replaced += (mask & IN_MOVED_TO) != 0 ? 1 : 0;
        // A save writes a file aside and renames it over this one, so nothing is written
        // under this name; the one written aside may still be closed under it.
        FCounts.WrittenInPlace += (mask & IN_MODIFY) != 0 ? 1 : 0;
    }

    std::string FName;
    int FHandle = -1;
    TCounts FCounts;
};
