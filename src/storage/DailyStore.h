#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "storage/DailyRecord.h"

class TMemIniFile;

// The daily record, kept in the statistics file as a section of its own:
//
//   [Daily]
//   Days=2027-01-04:1:0,2027-01-05:1:2
//
// one entry a day, "date:try:misses" of its counted try, oldest first. The section is made by
// the first daily try stored, so the file of a player who never plays the day's pattern
// stays as it was. Other sections are left as they are, and the statistics' own updates leave
// this one alone.
//
// Changes take the statistics file's lock and are made to the file as it is on disk then,
// and the file is replaced whole, so copies of the game side by side keep each other's days,
// whichever of the two kinds of change they make.
class TDailyStore {
public:
    // `fileName` is the statistics file; `patience` as there.
    explicit TDailyStore(std::string fileName, std::chrono::milliseconds patience = std::chrono::milliseconds(2000))
        : FFileName(std::move(fileName)), FPatience(patience)
    {
    }

    const std::string& FileName() const { return FFileName; }

    // The record in the file; an empty one when the file cannot be read. Never throws.
    void Load(TDailyRecord& record) const;

    // The one way the record is changed on disk: under the lock, reads the file, lets
    // `change` alter the record and, when it did, writes the file back. Gives what the file
    // holds afterwards; on failure one line on stderr names the file and the reason and
    // nothing comes back. Never throws.
    std::optional<TDailyRecord> Update(const std::function<void(TDailyRecord&)>& change) const;

private:
    std::string FFileName;
    std::chrono::milliseconds FPatience;
};

extern const std::string DailySection; // "Daily"

// The record in an INI image and back. An entry that is not a valid date with a try from 1
// and misses from 0 is skipped, a day given twice counts at its first entry, and a list
// longer than the record keeps loses its oldest days. Writing an empty record writes no
// entries and makes no section.
TDailyRecord ReadDaily(const TMemIniFile& ini);
void WriteDaily(TMemIniFile& ini, const TDailyRecord& record);
