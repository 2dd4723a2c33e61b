/*
 * Keeps one process-wide watcher, which the guard's constructor sets and its destructor clears;
 * ReportReplaceStage calls it only while one is set.
 */
#include "files/ReplaceStages.h"

#include <utility>

namespace {

std::function<void(TReplaceStage)>& Watcher()
{
    static std::function<void(TReplaceStage)> watcher;
    return watcher;
}

} // namespace

TReplaceStageWatch::TReplaceStageWatch(std::function<void(TReplaceStage)> watcher)
{
    Watcher() = std::move(watcher);
}

TReplaceStageWatch::~TReplaceStageWatch()
{
    Watcher() = nullptr;
}

void ReportReplaceStage(TReplaceStage stage)
{
    if (const auto& watcher = Watcher()) {
        watcher(stage);
    }
}
