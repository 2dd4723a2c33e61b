#include "storage/DailyRecorder.h"

#include <memory>
#include <utility>

#include "process/JobThread.h"

namespace {

template <class T>
void AddAll(TDailyRecord& record, const std::vector<T>& waiting)
{
    for (const T& result : waiting) {
        record.Add(result.Date, result.Result);
    }
}

} // namespace

TDailyRecorder::TDailyRecorder(TDailyRecord& view, TDailyStore store, TJobThread* writer)
    : FView(view), FStore(std::move(store)), FWriter(writer)
{
}

TDailyRecorder::~TDailyRecorder()
{
    // The writes under way come back to this recorder; after them, one last attempt here.
    if (FWriter != nullptr) {
        FWriter->Wait();
    }
    if (!FWaiting.empty()) {
        Store();
    }
}

void TDailyRecorder::DayAnnounced(std::chrono::year_month_day date)
{
    FAnnounced = date;
}

void TDailyRecorder::PatternChanged()
{
    FOnBoard = std::exchange(FAnnounced, std::nullopt);
}

bool TDailyRecorder::TryEnded(int32_t tryNumber, int32_t misses)
{
    if (!FOnBoard) {
        return true;
    }
    // Once the day has a result, this copy knows the later tries are practice; the file
    // decides only for a day this copy has not seen counted.
    if (FView.Find(*FOnBoard) != nullptr) {
        return true;
    }
    // A later try of a day whose result still waits goes along too; the record keeps a day's
    // first result.
    FWaiting.push_back({*FOnBoard, {tryNumber, misses}, ++FSerial});
    if (FWriter == nullptr) {
        return Store();
    }
    StoreOnWriter();
    return true;
}

void TDailyRecorder::Refresh()
{
    if (!StoreWaiting()) {
        TDailyRecord read;
        FStore.Load(read);
        Loaded(std::move(read));
    }
}

bool TDailyRecorder::StoreWaiting()
{
    if (FWriter != nullptr) {
        FWriter->Wait();
    }
    return !FWaiting.empty() && Store();
}

void TDailyRecorder::Loaded(TDailyRecord read)
{
    FView = std::move(read);
}

bool TDailyRecorder::Store()
{
    std::optional<TDailyRecord> stored = FStore.Update([this](TDailyRecord& record) { AddAll(record, FWaiting); });
    if (!stored) {
        return false;
    }
    Stored(std::move(*stored), FSerial);
    return true;
}

// The job works on copies: the waiting list and the view belong to the main thread.
void TDailyRecorder::StoreOnWriter()
{
    auto outcome = std::make_shared<std::optional<TDailyRecord>>();
    const uint64_t serial = FSerial;
    FWriter->Post(
        [store = FStore, waiting = FWaiting, outcome] {
            *outcome = store.Update([&waiting](TDailyRecord& record) { AddAll(record, waiting); });
        },
        [this, outcome, serial] {
            if (*outcome) {
                Stored(std::move(**outcome), serial);
            }
        });
}

void TDailyRecorder::Stored(TDailyRecord stored, uint64_t serial)
{
    FView = std::move(stored);
    std::erase_if(FWaiting, [serial](const TWaiting& w) { return w.Serial <= serial; });
}
