/*
 * Builds the icon on the first query: every QIconEngine override goes through Icon(), which calls
 * the factory once and keeps the result.
 */
#include "drawing/DeferredIconEngine.h"

#include <utility>

TDeferredIconEngine::TDeferredIconEngine(std::function<QIcon()> make) : FMake(std::move(make)) {}

const QIcon& TDeferredIconEngine::Icon()
{
    if (!FIcon) {
        // An empty factory gives a null icon; even that is kept, so the factory runs at most once
        // per engine.
        FIcon = FMake ? FMake() : QIcon();
    }
    return *FIcon;
}

void TDeferredIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
}

QSize TDeferredIconEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return Icon().actualSize(size, mode, state);
}

QPixmap TDeferredIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return Icon().pixmap(size, mode, state);
}

QList<QSize> TDeferredIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    return Icon().availableSizes(mode, state);
}

QString TDeferredIconEngine::iconName()
{
    return Icon().name();
}

bool TDeferredIconEngine::isNull()
{
    return Icon().isNull();
}

QIconEngine* TDeferredIconEngine::clone() const
{
    // The copy takes the factory and any icon already made.
    return new TDeferredIconEngine(*this);
}
