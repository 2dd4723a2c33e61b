#pragma once

#include <functional>
#include <optional>

#include <QIcon>
#include <QIconEngine>

// An icon that is made only when something first asks for its pixels or sizes. Reading an
// icon's image file at once has Qt load every image-format plugin to ask whether it reads
// that format; an icon that is rarely or never drawn need not cost that when it is made.
class TDeferredIconEngine : public QIconEngine {
public:
    explicit TDeferredIconEngine(std::function<QIcon()> make);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QString iconName() override;
    bool isNull() override;
    QIconEngine* clone() const override;

    // Whether the icon has been made yet.
    bool Made() const { return FIcon.has_value(); }

private:
    const QIcon& Icon();

    std::function<QIcon()> FMake;
    std::optional<QIcon> FIcon;
};
