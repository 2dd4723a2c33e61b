/*
 * Tests the choice and loading of a language. It checks which languages are built in and how the
 * locale variables pick one of them or English, shown as an empty string. It checks that English,
 * unknown codes and path-like names load nothing. It also checks that an installed translation
 * changes both the game's and Qt's texts and the way figures are written. Where a test brings a
 * translation's object to its end, the English texts are checked to return.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <QKeySequence>
#include <QLocale>

#include "support/QtApp.h"
#include "texts/DialogTexts.h"
#include "texts/GameTexts.h"
#include "texts/Translations.h"
#include "texts/WindowTexts.h"

namespace {

struct TChoiceCase {
    const char* name;
    std::map<std::string, std::string> environment;
    std::string language;
};

// The lookup holds the map by reference, so it must not outlive it. Here it is used at once inside
// the loop body.
TEnvironmentLookup Reader(const std::map<std::string, std::string>& environment)
{
    return [&environment](const char* name) -> const char* {
        const auto found = environment.find(name);
        return found == environment.end() ? nullptr : found->second.c_str();
    };
}

// Sets the locale that %L follows for as long as it lives.
class TDefaultLocale {
public:
    // FBefore is default-constructed before this body runs, so it holds the previous default
    // locale, which the destructor puts back.
    explicit TDefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~TDefaultLocale() { QLocale::setDefault(FBefore); }

private:
    QLocale FBefore;
};

} // namespace

TEST(TranslationsTest, EveryLanguageIsBuiltIn)
{
    EXPECT_EQ(SpokenLanguages(), (std::vector<std::string>{"de", "es", "fr"}));
}

TEST(TranslationsTest, LanguageChosenFromTheEnvironment)
{
    // The first preferred language the game has wins. "nl:pt_BR:es:de" passes nl and pt and stops
    // at es. English met first means no translation, and with nothing known the locale variable
    // decides, or "" results.
    const std::vector<TChoiceCase> cases = {
        {"nothing set", {}, ""},
        {"LANG", {{"LANG", "de_DE.UTF-8"}}, "de"},
        {"LANG without a country", {{"LANG", "fr"}}, "fr"},
        {"LANG with a modifier", {{"LANG", "es_ES@euro"}}, "es"},
        {"LC_MESSAGES over LANG", {{"LC_MESSAGES", "es_ES.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, "es"},
        {"LC_ALL over LC_MESSAGES", {{"LC_ALL", "fr_FR.UTF-8"}, {"LC_MESSAGES", "es_ES.UTF-8"}}, "fr"},
        {"C in LC_ALL keeps English", {{"LC_ALL", "C"}, {"LANG", "de_DE.UTF-8"}}, ""},
        {"C.UTF-8", {{"LANG", "C.UTF-8"}}, ""},
        {"POSIX", {{"LANG", "POSIX"}}, ""},
        {"an empty LC_ALL counts as unset", {{"LC_ALL", ""}, {"LANG", "de_DE.UTF-8"}}, "de"},
        {"a language the game does not speak", {{"LANG", "pt_BR.UTF-8"}}, ""},
        {"English", {{"LANG", "en_GB.UTF-8"}}, ""},
        {"LANGUAGE over the locale", {{"LANGUAGE", "fr"}, {"LANG", "de_DE.UTF-8"}}, "fr"},
        {"LANGUAGE passes over what the game lacks", {{"LANGUAGE", "nl:pt_BR:es:de"}, {"LANG", "fr_FR"}}, "es"},
        {"English in LANGUAGE decides", {{"LANGUAGE", "nl:en_US:de"}, {"LANG", "fr_FR"}}, ""},
        {"LANGUAGE with nothing known", {{"LANGUAGE", "nl:pt"}, {"LANG", "de_DE.UTF-8"}}, "de"},
        {"an empty LANGUAGE", {{"LANGUAGE", ""}, {"LANG", "es_ES.UTF-8"}}, "es"},
        {"empty LANGUAGE entries", {{"LANGUAGE", "::de"}}, "de"},
    };
    for (const TChoiceCase& c : cases) {
        EXPECT_EQ(ChosenLanguage(Reader(c.environment)), c.language) << c.name;
    }
}

TEST(TranslationsTest, NothingLoadedForEnglishOrAnUnknownLanguage)
{
    EXPECT_FALSE(TTranslations("").Loaded());
    EXPECT_FALSE(TTranslations("xx").Loaded());
    EXPECT_FALSE(TTranslations("../quillory_de").Loaded());
}

// The game's texts and Qt's own come in the language installed, and leave with it.
TEST(TranslationsTest, InstalledLanguageIsWhatTheTextsSay)
{
    TestApplication();
    // Qt's own English for Ctrl+A is taken before any translation, to compare against once the
    // German one is gone.
    const QString ctrlA = QKeySequence(Qt::CTRL | Qt::Key_A).toString(QKeySequence::NativeText);
    {
        // The braces end german's life, and the checks after them expect both the game's texts and
        // Qt's to be English again.
        TTranslations german("de");
        ASSERT_TRUE(german.Loaded());
        german.Install();
        EXPECT_EQ(ResultText(3), "Fehler: 3");
        // The German menu text is the same word, so this checks the item is left as it reads
        // rather than changed.
        EXPECT_EQ(ZoomMenuText(), "&Zoom");
        EXPECT_EQ(StatisticsRectanglesText(1), "1 Rechteck");
        EXPECT_EQ(QKeySequence(Qt::CTRL | Qt::Key_A).toString(QKeySequence::NativeText), QStringLiteral("Strg+A"));
    }
    EXPECT_EQ(ResultText(3), "Miss: 3");
    EXPECT_EQ(QKeySequence(Qt::CTRL | Qt::Key_A).toString(QKeySequence::NativeText), ctrlA);
}

// Figures follow the locale where a translation is loaded, and stay plain digits in English
// whatever the locale says.
TEST(TranslationsTest, FiguresFollowTheLocaleOnlyInATranslation)
{
    TestApplication();
    struct TFigureCase {
        const char* language;
        const char* locale;
        std::string share;
        std::string figure;
    };
    // Without a translation, figures stay plain digits even under de_DE. With one, grouping and
    // the space before % follow the locale. French groups with a narrow no-break space, and
    // Spanish groups 12.345 but leaves 1234 as it is.
    const std::vector<TFigureCase> cases = {
        {"", "en_US", "1234 (40%)", "12345"},
        {"", "de_DE", "1234 (40%)", "12345"},
        {"de", "de_DE", "1.234 (40\u00A0%)", "12.345"},
        {"fr", "fr_FR", "1\u202F234 (40\u00A0%)", "12\u202F345"},
        {"es", "es_ES", "1234 (40\u00A0%)", "12.345"},
    };
    for (const TFigureCase& c : cases) {
        // Declared in this order, the translation is destroyed before the locale is set back. Each
        // pass's translation is gone before the next is installed.
        const TDefaultLocale locale{QLocale(QString::fromLatin1(c.locale))};
        const TTranslations translations(c.language);
        translations.Install();
        EXPECT_EQ(StatisticsSolvedShareText(1234, 40), c.share) << c.language << " " << c.locale;
        EXPECT_EQ(StatisticsNumberText(12345), c.figure) << c.language << " " << c.locale;
    }
}
