#pragma once

#include <string>

class TDailyRecorder;
class TStatisticsRecorder;

// The views of the two recorders that share the statistics file `fileName`, kept in step
// with it by one reading between them: the file is no quicker to read for the second.

// At the start: both views as the file holds them.
void LoadRecordViews(const std::string& fileName, TStatisticsRecorder& statistics, TDailyRecorder& daily);

// Before the records are shown: each recorder stores what waits, which gives its view the file
// as it wrote it; a recorder that had nothing to store, or could not, takes the file as it is
// now, which other copies of the game may have changed. The file is read at most once here,
// besides the stores' own readings under the lock.
void RefreshRecordViews(const std::string& fileName, TStatisticsRecorder& statistics, TDailyRecorder& daily);
