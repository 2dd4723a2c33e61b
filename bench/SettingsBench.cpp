#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <fstream>
#include <string>

#include "storage/SettingsFile.h"

// Reading the settings file as the game does at start: a file of the usual few lines, and
// one padded with other sections to the given size.
static void BM_ReadSettingsFile(benchmark::State& state)
{
    QTemporaryDir folder;
    const std::string path = folder.filePath("Settings.ini").toStdString();
    std::string text = "[Settings]\r\nValues=6,-1,-1,-1,120,80,\r\n\r\n";
    if (state.range(0) > static_cast<int64_t>(text.size())) {
        text += "[Other]\r\nPadding=" + std::string(static_cast<size_t>(state.range(0)) - text.size(), 'p') + "\r\n";
    }
    std::ofstream(path, std::ios::binary) << text;
    for (auto _ : state) {
        TSettings settings;
        benchmark::DoNotOptimize(ReadSettingsFile(path, settings));
    }
}
BENCHMARK(BM_ReadSettingsFile)->Arg(0)->Arg(64 * 1024);

// Saving the settings as the game does at its end: the file read, its value replaced and the
// file replaced whole, flushed to the disk. The argument is how many other files share the
// folder, as beside an executable, since a save looks through the folder for leftovers of
// interrupted saves.
static void BM_WriteSettingsFile(benchmark::State& state)
{
    QTemporaryDir folder;
    for (int64_t i = 0; i < state.range(0); ++i) {
        std::ofstream(folder.filePath(QString("Other%1.dat").arg(i)).toStdString(), std::ios::binary) << "x";
    }
    const std::string path = folder.filePath("Settings.ini").toStdString();
    std::ofstream(path, std::ios::binary) << "[Settings]\r\nValues=6,-1,-1,-1,120,80,\r\n\r\n";
    TSettings settings;
    settings.Values.Left = 120;
    settings.Values.Top = 80;
    for (auto _ : state) {
        settings.Values.Count = settings.Values.Count % 12 + 1;
        if (!SaveSettingsFile(path, settings)) {
            state.SkipWithError("the settings were not saved");
            break;
        }
    }
}
BENCHMARK(BM_WriteSettingsFile)->Arg(0)->Arg(200)->UseRealTime();
