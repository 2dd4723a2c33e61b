#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "storage/DailyRecord.h"
#include "storage/DailyStore.h"

class TJobThread;

// One copy of the game's side of the daily record: it knows whether the pattern on the board
// is a day's pattern, and of which day, takes that day's first ended try to the file and
// keeps `view` showing what the file held then.
//
// The day belongs to the pattern, not to the clock: a try that ends after midnight counts for
// the day whose pattern it was. A try that cannot be stored waits and goes with the next
// one that gets through, or at the end.
//
// Given a writer, the file is written there, off the main thread, and `view` changes when the
// write comes back; the writer must outlive the recorder.
class TDailyRecorder {
public:
    // The recorder reads nothing here: `view` starts as the caller has it, who reads the file
    // once for both records (see LoadRecordViews) and hands the record over with Loaded.
    TDailyRecorder(TDailyRecord& view, TDailyStore store, TJobThread* writer = nullptr);
    ~TDailyRecorder();

    TDailyRecorder(const TDailyRecorder&) = delete;
    TDailyRecorder& operator=(const TDailyRecorder&) = delete;

    // The pattern of `date` is about to be put on the board: the next pattern change is it.
    void DayAnnounced(std::chrono::year_month_day date);
    // A pattern change of the board (a new pattern, or none): the day's pattern when it was
    // announced, otherwise no day's pattern any more.
    void PatternChanged();
    // The day whose pattern is on the board, if it is one.
    std::optional<std::chrono::year_month_day> DayOnBoard() const { return FOnBoard; }

    // A try of the pattern on the board has ended. Counts for its day when the board holds a
    // day's pattern and the day has no result yet. False when it could not be stored (the
    // reason went to stderr) and waits; with a writer, it is on its way and this is true.
    bool TryEnded(int32_t tryNumber, int32_t misses);

    // Brings the view up to date with the file, storing any results that wait, after the
    // writes under way.
    void Refresh();

    // Refresh in two halves, for a caller that reads the file once for this recorder and
    // another one. StoreWaiting stores the results that wait, after the writes under way:
    // whether it wrote, and so the view shows the file as it is now. Without results to store
    // it opens no file.
    bool StoreWaiting();
    // The view takes `read`, the record the caller has just read from this recorder's file.
    void Loaded(TDailyRecord read);

    size_t Waiting() const { return FWaiting.size(); }

private:
    struct TWaiting {
        std::chrono::year_month_day Date;
        TDailyResult Result;
        uint64_t Serial = 0;
    };

    bool Store();
    void StoreOnWriter();
    // The file took every waiting result up to `serial`: they wait no more.
    void Stored(TDailyRecord stored, uint64_t serial);

    TDailyRecord& FView;
    TDailyStore FStore;
    std::optional<std::chrono::year_month_day> FAnnounced;
    std::optional<std::chrono::year_month_day> FOnBoard;
    std::vector<TWaiting> FWaiting;
    uint64_t FSerial = 0;
    TJobThread* FWriter;
};
