#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include <QFont>
#include <QString>

// Does the font work of a start on a thread of its own, beside the main thread. Before the
// window can show, its menu bar must be measured and the title written, and the first text
// measured reads the system's font configuration (dozens of files and the font caches, a
// third of all the work of a start) and builds Qt's list of fonts.
//
// Start reads the configuration while the main thread opens the window system; Prepare,
// once the application object exists, has Qt list the fonts and look up the ones the first
// window uses, while the main thread builds the window. Both results are shared by the whole
// process, so the main thread finds them ready. Finish before the application object goes.
class TFontWarmUp {
public:
    TFontWarmUp() = default;
    ~TFontWarmUp();
    TFontWarmUp(const TFontWarmUp&) = delete;
    TFontWarmUp& operator=(const TFontWarmUp&) = delete;

    // Only for a start that opens a window: one that only answers has no use for fonts.
    void Start();
    // Returns once the configuration is read, so that Qt never reads it a second time.
    // Does nothing without Start, or a second time.
    void Prepare(const std::vector<QFont>& fonts);
    void Finish();

private:
    void Run();

    std::thread FThread;
    std::mutex FLock;
    std::condition_variable FChanged;
    bool FConfigured = false;
    bool FHandedOver = false;
    // As QFont::toString: a font shared with the main thread must not be resolved here.
    std::vector<QString> FFonts;
};
