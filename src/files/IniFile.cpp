/*
 * Keeps an INI file in memory as an ordered list of sections, each an ordered list of normalised
 * lines, and writes it back whole. Text enters once through Parse, either from a file read under a
 * size limit or from a string. Reads, writes and deletes then work on the first section and key
 * line that match, and UpdateFile atomically replaces the file with what Text produces. Comments,
 * blank lines and lines before the first section are not kept, so a round trip drops them.
 */
#include "files/IniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "base/TextUtils.h"
#include "files/AtomicFile.h"
#include "files/BoundedRead.h"
#include "files/FileError.h"
#include "texts/FileTexts.h"

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

QString QtFileName(const std::string& fileName)
{
    return QString::fromUtf8(fileName.data(), static_cast<qsizetype>(fileName.size()));
}

EIniFileError FileError(const std::string& fileName, const QFileDevice& file)
{
    return EIniFileError(fileName + ": " + file.errorString().toStdString());
}

// The buffer fits the file as it was seen; a file that grows between the look and the read
// is still held to MaxFileSize.
std::string ReadWholeFile(const std::string& fileName)
{
    const QFileInfo info(QtFileName(fileName));
    if (!info.exists()) {
        // A missing file is an empty image rather than an error, so a first save creates it.
        return {};
    }
    // Opening a pipe or device for reading can block or never end: only plain files count.
    if (!info.isFile() || info.size() > TMemIniFile::MaxFileSize) {
        throw EIniFileError(fileName + ": " + (info.isFile() ? TooLargeText() : NotAPlainFileText()));
    }
    QFile file(info.filePath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        throw FileError(fileName, file);
    }
    std::optional<std::string> bytes = ReadBounded(file, info.size(), TMemIniFile::MaxFileSize);
    if (!bytes) {
        // ReadBounded gives nothing both on a read error and on growth past the limit; the
        // device's error state tells the two apart.
        throw file.error() != QFileDevice::NoError ? FileError(fileName, file)
                                                   : EIniFileError(fileName + ": " + TooLargeText());
    }
    return std::move(*bytes);
}

// Splits at CR LF, CR or LF; the last line needs no line end.
std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
        // A CR directly followed by LF is one line end: "a\r\nb\rc\n" gives "a", "b", "c", and the
        // final LF adds no empty line.
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') {
            ++start;
        }
    }
    return lines;
}

bool IsSectionLine(std::string_view line)
{
    // Only the brackets at both ends are needed, so "[]" is a section with an empty name.
    return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

std::string KeyLine(std::string_view line)
{
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        return std::string(line);
    }
    // Only the first "=" splits: "a = b = c" becomes "a=b = c".
    std::string result(Trim(line.substr(0, equals)));
    result += '=';
    result += Trim(line.substr(equals + 1));
    return result;
}

// A line without "=" is no key and matches nothing.
bool LineHasKey(const std::string& line, const std::string& key)
{
    const size_t equals = line.find('=');
    return equals != std::string::npos && SameText(std::string_view(line).substr(0, equals), key);
}

} // namespace

TMemIniFile::TMemIniFile(std::string fileName) : FFileName(std::move(fileName))
{
    Parse(ReadWholeFile(FFileName));
}

TMemIniFile TMemIniFile::FromText(std::string_view text)
{
    TMemIniFile ini;
    ini.Parse(text);
    return ini;
}

void TMemIniFile::Parse(std::string_view text)
{
    // Some editors put a UTF-8 byte-order mark first; left in, it would hide the first section.
    if (text.starts_with(ByteOrderMark)) {
        text.remove_prefix(ByteOrderMark.size());
    }
    TSection* current = nullptr;
    for (std::string_view raw : SplitLines(text)) {
        const std::string_view line = Trim(raw);
        if (line.empty() || line.front() == ';') {
            continue;
        }
        if (IsSectionLine(line)) {
            // A repeated section name starts a second section; FindSection only ever finds the
            // first, so keys under the later one are written out by Text but unreachable by reads
            // and writes.
            FSections.push_back({std::string(Trim(line.substr(1, line.size() - 2))), {}});
            current = &FSections.back();
        } else if (current != nullptr) {
            current->Lines.push_back(KeyLine(line));
        }
    }
}

const TMemIniFile::TSection* TMemIniFile::FindSection(const std::string& name) const
{
    for (const TSection& section : FSections) {
        if (SameText(section.Name, name)) {
            return &section;
        }
    }
    return nullptr;
}

TMemIniFile::TSection* TMemIniFile::FindSection(const std::string& name)
{
    // Reuses the const search; the pointer it returns leads into this object's own sections, which
    // are not const here.
    return const_cast<TSection*>(std::as_const(*this).FindSection(name));
}

bool TMemIniFile::ValueExists(const std::string& section, const std::string& key) const
{
    const TSection* found = FindSection(section);
    return found != nullptr &&
           std::any_of(found->Lines.begin(), found->Lines.end(),
                       [&key](const std::string& line) { return LineHasKey(line, key); });
}

std::string TMemIniFile::ReadString(const std::string& section, const std::string& key,
                                    const std::string& defaultValue) const
{
    const TSection* found = FindSection(section);
    if (found == nullptr) {
        return defaultValue;
    }
    for (const std::string& line : found->Lines) {
        if (LineHasKey(line, key)) {
            // The value is everything after the first "=": trimmed by Parse for lines read in, but
            // kept exactly as given for values set by WriteString.
            return line.substr(line.find('=') + 1);
        }
    }
    return defaultValue;
}

void TMemIniFile::WriteString(const std::string& section, const std::string& key, const std::string& value)
{
    TSection* found = FindSection(section);
    if (found == nullptr) {
        // A new section is appended last, under the name exactly as given.
        FSections.push_back({section, {}});
        found = &FSections.back();
    }
    const std::string line = key + "=" + value;
    for (std::string& existing : found->Lines) {
        if (LineHasKey(existing, key)) {
            // Only the first matching line is replaced, so a duplicate key further down stays;
            // DeleteKey removes every match.
            existing = line;
            return;
        }
    }
    found->Lines.push_back(line);
}

void TMemIniFile::DeleteKey(const std::string& section, const std::string& key)
{
    if (TSection* found = FindSection(section)) {
        // The section stays even when emptied, and Text still writes its header.
        std::erase_if(found->Lines, [&key](const std::string& line) { return LineHasKey(line, key); });
    }
}

std::string TMemIniFile::Text() const
{
    std::string text;
    for (const TSection& section : FSections) {
        // CR LF line ends and a blank line after each section; lines without "=" are written back
        // as they were read.
        text += "[" + section.Name + "]\r\n";
        for (const std::string& line : section.Lines) {
            text += line + "\r\n";
        }
        text += "\r\n";
    }
    return text;
}

void TMemIniFile::UpdateFile() const
{
    if (FFileName.empty()) {
        // An image made by FromText has no file name to write to.
        throw EIniFileError("the image belongs to no file");
    }
    try {
        ReplaceFileAtomically(FFileName, Text());
    } catch (const EFileError& error) {
        // Only EFileError is rewrapped with the file name; other exceptions pass through
        // unchanged.
        throw EIniFileError(FFileName + ": " + error.what());
    }
}

void TMemIniFile::RemoveStaleTemporaries(const std::string& fileName)
{
    RemoveReplaceLeftovers(fileName);
}
