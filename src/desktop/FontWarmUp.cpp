/*
 * One worker thread shares FLock and FChanged with the main thread. The worker sets FConfigured
 * after FcInit and waits for FHandedOver. Prepare fills FFonts, sets FHandedOver and waits for
 * FConfigured. Finish sets FHandedOver without fonts, so a worker still waiting wakes, returns
 * early and is joined.
 */
#include "desktop/FontWarmUp.h"

#include <QFontDatabase>
#include <QStringList>
#include <QFontMetrics>

#if defined(QUILLORY_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#endif

TFontWarmUp::~TFontWarmUp()
{
    Finish();
}

void TFontWarmUp::Start()
{
    if (!FThread.joinable()) {
        FThread = std::thread([this] { Run(); });
    }
}

void TFontWarmUp::Prepare(const std::vector<QFont>& fonts)
{
    std::unique_lock lock(FLock);
    // FHandedOver stops a second call, and after Finish has joined, the thread is no longer
    // joinable.
    if (!FThread.joinable() || FHandedOver) {
        return;
    }
    for (const QFont& font : fonts) {
        FFonts.push_back(font.toString());
    }
    FHandedOver = true;
    FChanged.notify_all();
    FChanged.wait(lock, [this] { return FConfigured; });
}

void TFontWarmUp::Finish()
{
    if (!FThread.joinable()) {
        return;
    }
    {
        const std::lock_guard lock(FLock);
        FHandedOver = true;
    }
    FChanged.notify_all();
    FThread.join();
}

void TFontWarmUp::Run()
{
#if defined(QUILLORY_FONTCONFIG)
    FcInit();
#endif
    std::vector<QString> fonts;
    {
        std::unique_lock lock(FLock);
        FConfigured = true;
        FChanged.notify_all();
        FChanged.wait(lock, [this] { return FHandedOver; });
        // The list is copied so that the lookups below run without holding the lock.
        fonts = FFonts;
    }
    if (fonts.empty()) {
        return;
    }
    // Qt's font list and its fallbacks for each family are the process's; the fonts loaded
    // here are this thread's own and go with it.
    QFontDatabase::families();
    for (const QString& description : fonts) {
        QFont font;
        font.fromString(description);
        QFontMetrics(font).height();
    }
}
