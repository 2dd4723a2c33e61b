#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include "drawing/DeferredIconEngine.h"
#include "support/QtApp.h"

namespace {

// A two-size icon with a different picture at each size, so that a query answered from the
// wrong size, or from no icon at all, shows.
QIcon TwoSizeIcon()
{
    QIcon icon;
    QPixmap small(16, 16);
    small.fill(Qt::red);
    QPixmap large(32, 32);
    large.fill(Qt::blue);
    icon.addPixmap(small);
    icon.addPixmap(large);
    icon.addPixmap(small, QIcon::Active);
    return icon;
}

QImage Painted(const QIcon& icon, const QRect& rect)
{
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.paint(&painter, rect);
    return image;
}

struct TQueryCase {
    const char* name;
    // Asks the deferred icon and the icon it stands for the same question; true when the
    // answers agree.
    std::function<bool(const QIcon& deferred, const QIcon& made)> agrees;
};

// Nothing is made until the first question, whatever it is; then exactly once, and every
// answer is the icon's own.
TEST(DeferredIconEngineTest, MadeAtTheFirstQuestionAndAnsweredFromIt)
{
    TestApplication();
    const TQueryCase cases[] = {
        {"pixmap, small", [](const QIcon& d, const QIcon& m) { return d.pixmap(16).toImage() == m.pixmap(16).toImage(); }},
        {"pixmap, large", [](const QIcon& d, const QIcon& m) { return d.pixmap(32).toImage() == m.pixmap(32).toImage(); }},
        {"pixmap, active", [](const QIcon& d, const QIcon& m) {
             return d.pixmap(QSize(16, 16), QIcon::Active).toImage() == m.pixmap(QSize(16, 16), QIcon::Active).toImage();
         }},
        {"actual size", [](const QIcon& d, const QIcon& m) { return d.actualSize(QSize(24, 24)) == m.actualSize(QSize(24, 24)); }},
        {"available sizes", [](const QIcon& d, const QIcon& m) { return d.availableSizes() == m.availableSizes(); }},
        {"null", [](const QIcon& d, const QIcon& m) { return d.isNull() == m.isNull(); }},
        {"painted", [](const QIcon& d, const QIcon& m) {
             return Painted(d, QRect(4, 4, 32, 32)) == Painted(m, QRect(4, 4, 32, 32));
         }},
    };
    for (const TQueryCase& c : cases) {
        SCOPED_TRACE(c.name);
        int made = 0;
        auto* engine = new TDeferredIconEngine([&made] {
            ++made;
            return TwoSizeIcon();
        });
        const QIcon deferred(engine);
        const QIcon copy = deferred;
        EXPECT_EQ(made, 0);
        EXPECT_TRUE(c.agrees(copy, TwoSizeIcon()));
        EXPECT_TRUE(c.agrees(copy, TwoSizeIcon()));
        EXPECT_EQ(made, 1);
    }
}

TEST(DeferredIconEngineTest, WithNothingToMakeItIsANullIcon)
{
    TestApplication();
    const QIcon deferred(new TDeferredIconEngine([] { return QIcon(); }));
    EXPECT_TRUE(deferred.pixmap(16).isNull());
    EXPECT_TRUE(deferred.availableSizes().isEmpty());
}

// A copy taken before the icon was made makes its own, from the same recipe.
TEST(DeferredIconEngineTest, CloneBeforeMakingMakesTheSameIcon)
{
    TestApplication();
    int made = 0;
    TDeferredIconEngine engine([&made] {
        ++made;
        return TwoSizeIcon();
    });
    const std::unique_ptr<QIconEngine> clone(engine.clone());
    EXPECT_FALSE(engine.Made());
    EXPECT_EQ(clone->pixmap(QSize(32, 32), QIcon::Normal, QIcon::Off).toImage(), TwoSizeIcon().pixmap(32).toImage());
    EXPECT_EQ(made, 1);
    EXPECT_FALSE(engine.Made());
}

} // namespace
