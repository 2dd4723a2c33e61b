/*
 * Holds player-facing texts from several modules to their exact English, and shows each is looked
 * up in the installed translators when called. A marking translator puts its context in front of
 * every source text. The expected strings therefore show which context each function uses. They
 * also show which parts, such as figures, file names and the game's name, stay outside the
 * translation.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <QTranslator>

#include "support/QtApp.h"
#include "texts/AppTexts.h"
#include "texts/GameTexts.h"
#include "texts/SoundTexts.h"
#include "texts/StartupTexts.h"
#include "texts/WindowTexts.h"

namespace {

struct TTextCase {
    const char* name;
    std::function<std::string()> text;
    std::string english;
};

// Texts that no other test pins to the byte; their English is what players have always read.
const std::vector<TTextCase>& TextCases()
{
    // Built once, on first use. Paths and reasons holding %1 show that an argument comes out as
    // given rather than being read again as a place marker.
    static const std::vector<TTextCase> cases = {
        {"result without a miss", [] { return ResultText(0); }, "Good!!"},
        {"result with misses", [] { return ResultText(12); }, "Miss: 12"},
        {"try count", [] { return TryCountText(1234567); }, "Try Count: 1234567"},
        {"help failed", [] { return HelpFailedText("/a %1 b/Help/index.html"); },
         "Failed to open help file: /a %1 b/Help/index.html"},
        {"count prompt", [] { return RectangleCountPrompt(1, 12); }, "Enter rectangle count. (1-12)"},
        {"count caption", [] { return RectangleCountCaption(); }, "Rectangle Count"},
        {"zoom menu", [] { return ZoomMenuText(); }, "&Zoom"},
        {"zoom item", [] { return ZoomItemText(3); }, "&3\u00D7"},
        {"version", [] { return VersionText(); }, "Quillory " QUILLORY_VERSION "\n"},
        {"error line", [] { return ErrorLine("cannot save settings: x"); }, "Quillory: cannot save settings: x\n"},
        {"sound library missing", [] { return SoundLibraryMissingText("libx.so.0", "not found %1"); },
         "Quillory: no sound: cannot load libx.so.0 (not found %1)\n"},
    };
    return cases;
}

// Stands for a loaded translation: every text comes back marked, its place markers kept.
class TMarkingTranslator : public QTranslator {
public:
    QString translate(const char* context, const char* source, const char* /*disambiguation*/ = nullptr,
                      int /*n*/ = -1) const override
    {
        // The source is kept whole after the context, so its %1 markers are still there for the
        // caller's arg to fill.
        return QStringLiteral("<%1>").arg(QLatin1String(context)) + QString::fromUtf8(source);
    }
    bool isEmpty() const override { return false; }
};

} // namespace

TEST(TranslatedTextsTest, EnglishWithoutATranslation)
{
    TestApplication();
    for (const TTextCase& c : TextCases()) {
        EXPECT_EQ(c.text(), c.english) << c.name;
    }
}

TEST(TranslatedTextsTest, EachTextIsLookedUpWhenAskedFor)
{
    TestApplication();
    TMarkingTranslator translator;
    ASSERT_TRUE(QCoreApplication::installTranslator(&translator));
    EXPECT_EQ(ResultText(2), "<GameTexts>Miss: 2");
    EXPECT_EQ(TryCountText(7), "<WindowTexts>Try Count: 7");
    EXPECT_EQ(ZoomItemText(4), "<WindowTexts>&4\u00D7");
    // rfind at position 0 is a prefix test: only the start of the long tips text is checked.
    EXPECT_EQ(TipsText().rfind("<AppTexts>[Rules]\r\n", 0), 0u);
    EXPECT_EQ(NoWindowSystemText(), "<StartupTexts>Quillory could not start its window system.");
    // Only the message is translated. The name in front, the library name and the loader's reason
    // stay as passed.
    EXPECT_EQ(SoundLibraryMissingText("libx.so.0", "gone"), "Quillory: <SoundTexts>no sound: cannot load libx.so.0 (gone)\n");
    // The game's name is the same in every language.
    EXPECT_EQ(TitleText(), "Quillory");
    // After removal the same call is English again, so no text was kept from the time the
    // translator was in.
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(ResultText(2), "Miss: 2");
}
