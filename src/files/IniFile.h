#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A file that could not be read or written. Callers of the settings file swallow it.
class EIniFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An INI file held whole in memory: loaded when the object is made, written back whole by
// UpdateFile(). The text is 8-bit and handled as bytes; names are UTF-8 file paths.
//
// Reading trims every line, skips empty lines and ";" comments, starts a section at a line
// in square brackets and drops lines before the first section. A "name=value" line is kept as
// trimmed name, "=", trimmed value; a line without "=" is kept as it stands and is no key.
// Section and key names match without regard to letter case; where a name occurs twice, the
// first one counts. CR LF, CR and LF all end a line. A UTF-8 byte-order mark at the very start
// is skipped; none is ever written.
class TMemIniFile {
public:
    // A settings file is a few lines; anything larger is not ours and counts as unreadable,
    // so that a stray huge file can neither stall the start nor exhaust memory.
    static constexpr int64_t MaxFileSize = 1024 * 1024;

    // A missing file gives an empty image. A file that exists but cannot be read (a folder,
    // a device or pipe, no permission, larger than MaxFileSize) throws EIniFileError.
    explicit TMemIniFile(std::string fileName);

    // An image of `text` read by the same rules as a file's content. It belongs to no file:
    // UpdateFile() has nowhere to write and throws EIniFileError.
    static TMemIniFile FromText(std::string_view text);

    const std::string& FileName() const { return FFileName; }

    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& defaultValue) const;

    // Whether the section holds the key, even with an empty value.
    bool ValueExists(const std::string& section, const std::string& key) const;

    // Replaces the key's line in place, spelled as `key` now is, or appends the key to its
    // section; a missing section is appended at the end.
    void WriteString(const std::string& section, const std::string& key, const std::string& value);

    // Removes every line of the key from its section, so that reading it gives the default
    // again; the section stays, even when empty. A missing section or key changes nothing.
    void DeleteKey(const std::string& section, const std::string& key);

    // The image as UpdateFile() writes it: each section as "[name]", its lines and an empty
    // line, all ending in CR LF. Comments and blank lines of the loaded file are gone.
    std::string Text() const;

    // Replaces the file atomically (files/AtomicFile.h): a temporary file beside it is
    // written and flushed, then renamed over the old one, so a crash or a full disk leaves
    // the old file intact. A symbolic link is written through only where the player or root
    // owns every link of its chain; the links stay links. Throws EIniFileError, whose message
    // names the file and the reason, on failure and leaves no temporary file behind.
    // Temporaries that an interrupted earlier update left are removed first.
    void UpdateFile() const;

    // Removes what a kill in the middle of updating `fileName` left behind: only temporaries
    // of the updating's own form that no copy of the game is writing at the moment. Anything
    // else stays; failures are ignored.
    static void RemoveStaleTemporaries(const std::string& fileName);

private:
    struct TSection {
        std::string Name;
        std::vector<std::string> Lines;
    };

    TMemIniFile() = default;
    void Parse(std::string_view text);
    const TSection* FindSection(const std::string& name) const;
    TSection* FindSection(const std::string& name);

    std::string FFileName;
    std::vector<TSection> FSections;
};
