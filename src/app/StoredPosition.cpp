/*
 * Reads and replaces the window position held in the comma-separated "Values" text, where entry 4
 * is the left and entry 5 the top, both kept as text. StoredPositionOf leaves a field at its
 * default when the list is too short for it. WithStoredPosition pads the list with empty entries
 * up to seven before writing, leaving every other entry as it was.
 */
#include "app/StoredPosition.h"

#include <vector>

#include "platform/CommaText.h"

namespace {

// Places of the position in the "Values" list, and how many entries the game writes.
constexpr size_t LeftEntry = 4;
constexpr size_t TopEntry = 5;
constexpr size_t EntryCount = 7;

} // namespace

TStoredPosition StoredPositionOf(const std::string& valuesText)
{
    const std::vector<std::string> entries = SplitCommaText(valuesText);
    TStoredPosition position;
    // A list of five entries gives a Left and leaves Top at its default.
    if (entries.size() > LeftEntry) {
        position.Left = entries[LeftEntry];
    }
    if (entries.size() > TopEntry) {
        position.Top = entries[TopEntry];
    }
    return position;
}

std::string WithStoredPosition(const std::string& valuesText, const TStoredPosition& position)
{
    std::vector<std::string> entries = SplitCommaText(valuesText);
    // Padding makes entries 4 and 5 exist; a longer list keeps its extra entries.
    if (entries.size() < EntryCount) {
        entries.resize(EntryCount);
    }
    entries[LeftEntry] = position.Left;
    entries[TopEntry] = position.Top;
    return JoinCommaText(entries);
}
