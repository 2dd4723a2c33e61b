#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <QMenuBar>
#include <QStyleFactory>
#include <QStyleOption>

#include "startup/GameStyle.h"
#include "support/QtApp.h"

namespace {

bool ImageFormatPluginLoaded()
{
    std::ifstream maps("/proc/self/maps");
    std::stringstream text;
    text << maps.rdbuf();
    return text.str().find("/imageformats/") != std::string::npos;
}

QImage Pixels(const QIcon& icon, int size)
{
    return icon.pixmap(size).toImage();
}

// The arrows come from the chosen style, in either direction and at any size; every other
// icon is the chosen style's as it stands.
TEST(GameStyleTest, IconsAreTheChosenStylesOwn)
{
    TestApplication();
    const QString key = QStringLiteral("Fusion");
    const TGameStyle style(key);
    const std::unique_ptr<QStyle> chosen(QStyleFactory::create(key));
    ASSERT_NE(chosen, nullptr);
    for (const QStyle::StandardPixmap icon :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton,
          QStyle::SP_MessageBoxWarning, QStyle::SP_DialogOkButton, QStyle::SP_ArrowBack}) {
        for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            SCOPED_TRACE(testing::Message() << "icon " << icon << ", direction " << direction);
            QStyleOption option;
            option.direction = direction;
            const QIcon ours = style.standardIcon(icon, &option);
            const QIcon theirs = chosen->standardIcon(icon, &option);
            for (const int size : {8, 16, 32}) {
                EXPECT_EQ(Pixels(ours, size), Pixels(theirs, size)) << "at " << size;
            }
        }
    }
}

// The arrows point the way the application's text ran when they were asked for, though it
// may run the other way by the time they are first drawn.
TEST(GameStyleTest, ArrowsKeepTheDirectionTheyWereAskedIn)
{
    TestApplication();
    const TGameStyle style(QStringLiteral("Fusion"));
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        SCOPED_TRACE(testing::Message() << "direction " << direction);
        QApplication::setLayoutDirection(direction);
        QWidget widget;
        const QIcon made = style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, nullptr, &widget);
        const QIcon expected = style.baseStyle()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, nullptr, &widget);
        const QImage expectedPixels = Pixels(expected, 16);
        QApplication::setLayoutDirection(direction == Qt::LeftToRight ? Qt::RightToLeft : Qt::LeftToRight);
        EXPECT_EQ(Pixels(made, 16), expectedPixels);
    }
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

// What the style is for: a window with a menu bar shows without any image-format plugin.
TEST(GameStyleTest, AMenuBarLoadsNoImagePlugin)
{
    TestApplication();
    ASSERT_FALSE(ImageFormatPluginLoaded()) << "loaded before the menu bar: this case shows nothing";
    QApplication::setStyle(new TGameStyle);
    QMenuBar bar;
    bar.addMenu(QStringLiteral("&Game"));
    bar.adjustSize();
    EXPECT_FALSE(ImageFormatPluginLoaded());
}

} // namespace
