#include "startup/GameStyle.h"

#include <QGuiApplication>
#include <QPointer>
#include <QStyleOption>

#include "drawing/DeferredIconEngine.h"

namespace {

bool IsExtensionArrow(QStyle::StandardPixmap icon)
{
    return icon == QStyle::SP_ToolBarHorizontalExtensionButton || icon == QStyle::SP_ToolBarVerticalExtensionButton;
}

// The arrow points the other way for right-to-left text, as the chosen style reads it when
// the icon is asked for: from the option, or else from the application. By the time the
// icon is made, both may have changed.
Qt::LayoutDirection DirectionOf(const QStyleOption* option)
{
    return option != nullptr ? option->direction : QGuiApplication::layoutDirection();
}

} // namespace

TGameStyle::TGameStyle(const QString& key) : QProxyStyle(key) {}

QIcon TGameStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option, const QWidget* widget) const
{
    if (!IsExtensionArrow(standardIcon)) {
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    }
    // An icon may be kept longer than the style that made it; then there is nothing to draw.
    const QPointer<QStyle> base = baseStyle();
    return QIcon(new TDeferredIconEngine([base, standardIcon, direction = DirectionOf(option)] {
        if (base.isNull()) {
            return QIcon();
        }
        QStyleOption made;
        made.direction = direction;
        return base->standardIcon(standardIcon, &made, nullptr);
    }));
}
