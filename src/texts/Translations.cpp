/*
 * Picks the translation the environment asks for among the game's .qm files in the :/i18n resource
 * folder and loads it together with Qt's matching qtbase file. SpokenLanguages lists the built-in
 * codes, ChosenLanguage walks PreferredLanguages against that list, and a TTranslations built from
 * the result owns the loaded translators. Install only registers them with the application, so the
 * TTranslations must stay alive as long as the translated texts are wanted.
 */
#include "texts/Translations.h"

#include <algorithm>
#include <cstdlib>

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#include "texts/PreferredLanguages.h"

namespace {

const QString TranslationFolder = QStringLiteral(":/i18n");
const QString GamePrefix = QStringLiteral("quillory_");

bool Speaks(const std::vector<std::string>& spoken, const std::string& language)
{
    return std::find(spoken.begin(), spoken.end(), language) != spoken.end();
}

// Gives nullptr when the file cannot be loaded, so callers only test the pointer.
std::unique_ptr<QTranslator> LoadedTranslator(const QString& file, const QString& folder)
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(file, folder)) {
        return nullptr;
    }
    return translator;
}

} // namespace

std::vector<std::string> SpokenLanguages()
{
    std::vector<std::string> languages;
    // Only files named quillory_<code>.qm count: "quillory_de.qm" yields "de" once the prefix is
    // cut and the 3 characters of ".qm" are chopped.
    const QStringList files = QDir(TranslationFolder).entryList({ GamePrefix + QStringLiteral("*.qm") }, QDir::Files);
    for (const QString& file : files) {
        languages.push_back(file.mid(GamePrefix.size()).chopped(3).toStdString());
    }
    return languages;
}

std::string ChosenLanguage(const TEnvironmentLookup& environment)
{
    // The first wanted language the game speaks decides; English, asked for before any of
    // them, means no translation.
    const std::vector<std::string> spoken = SpokenLanguages();
    for (const std::string& language : PreferredLanguages(environment)) {
        // An "en" ahead of every spoken language ends the search with no translation: with German
        // built in, "en:de" plays in English and "de:en" in German.
        if (language == "en") {
            return {};
        }
        if (Speaks(spoken, language)) {
            return language;
        }
    }
    return {};
}

std::string ChosenLanguage()
{
    return ChosenLanguage([](const char* name) -> const char* { return std::getenv(name); });
}

TTranslations::TTranslations(const std::string& language)
{
    if (language.empty()) {
        return;
    }
    const QString code = QString::fromStdString(language);
    // No game translation means Qt's is not loaded either, and Loaded then reports false.
    FGame = LoadedTranslator(GamePrefix + code, TranslationFolder);
    if (FGame) {
        // Qt's own only beside the game's: a game in English with German buttons would be worse
        // than either.
        FQt = LoadedTranslator(QStringLiteral("qtbase_") + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    }
}

// Defined here, where QTranslator is complete, since the header only declares it for the
// unique_ptr members.
TTranslations::~TTranslations() = default;

void TTranslations::Install() const
{
    // Qt's translator is installed first: Qt searches the most recently installed translator
    // first, so the game's own wins where both translate the same text in the same context.
    for (QTranslator* translator : { FQt.get(), FGame.get() }) {
        if (translator != nullptr) {
            QCoreApplication::installTranslator(translator);
        }
    }
}
