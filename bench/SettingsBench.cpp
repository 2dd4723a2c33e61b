#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <fstream>
#include <string>

#include "app/Settings.h"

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
        TSettingsValues values;
        benchmark::DoNotOptimize(ReadSettingsFile(path, values));
    }
}
BENCHMARK(BM_ReadSettingsFile)->Arg(0)->Arg(64 * 1024);
