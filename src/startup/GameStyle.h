#pragma once

#include <QProxyStyle>

// The style the desktop chose for the game, unchanged in every pixel, except that the arrow
// a menu bar or tool bar shows when its items do not fit is read only when it is first
// drawn. Every menu bar makes that arrow when it is made, and reading its image there had
// Qt load every image-format plugin before the window could show; the game's menu bar
// always fits.
class TGameStyle : public QProxyStyle {
public:
    // `key` names the style to show the game in, as QStyleFactory knows it; without one, the
    // style is the one the application would have chosen (an override, else the desktop's),
    // made only when first needed.
    explicit TGameStyle(const QString& key = {});

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};
