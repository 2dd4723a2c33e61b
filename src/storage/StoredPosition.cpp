/*
 * Reads and replaces the two window position entries of a Values comma list, at indices enLeft and
 * enTop, leaving every other entry as it is.
 */
#include "storage/StoredPosition.h"

#include <vector>

#include "base/CommaText.h"
#include "storage/Settings.h"

TStoredPosition StoredPositionOf(const std::string& valuesText)
{
    const std::vector<std::string> entries = SplitCommaText(valuesText);
    TStoredPosition position;
    // Entries past the end of the list stay empty in the result.
    if (entries.size() > enLeft) {
        position.Left = entries[enLeft];
    }
    if (entries.size() > enTop) {
        position.Top = entries[enTop];
    }
    return position;
}

std::string WithStoredPosition(const std::string& valuesText, const TStoredPosition& position)
{
    std::vector<std::string> entries = SplitCommaText(valuesText);
    // A shorter list is padded with empty entries up to SettingsEntryCount; a longer one keeps its
    // extra entries.
    if (entries.size() < SettingsEntryCount) {
        entries.resize(SettingsEntryCount);
    }
    entries[enLeft] = position.Left;
    entries[enTop] = position.Top;
    return JoinCommaText(entries);
}
