#pragma once

#include <functional>

// The steps of replacing a file (files/AtomicFile.h), in order. Tests stop a replacement
// at each of them, as a kill or another copy of the game cleaning up would catch it.
enum class TReplaceStage {
    rsCreated, // the temporary file exists, not yet locked
    rsLocked,  // the temporary is locked and empty
    rsWritten, // the bytes are in the temporary, not yet flushed
    rsFlushed, // the temporary is on the disk, not yet renamed
    rsRenamed, // the temporary has replaced the file, its lock is still held
};

// Calls `watcher` at every step of every replacement while the guard lives. One at a time.
class TReplaceStageWatch {
public:
    explicit TReplaceStageWatch(std::function<void(TReplaceStage)> watcher);
    ~TReplaceStageWatch();
    TReplaceStageWatch(const TReplaceStageWatch&) = delete;
    TReplaceStageWatch& operator=(const TReplaceStageWatch&) = delete;
};

// Tells the watcher, if there is one, that a replacement has reached `stage`.
void ReportReplaceStage(TReplaceStage stage);
