#include "texts/Translations.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

const QString TranslationFolder = QStringLiteral(":/i18n");
const QString GamePrefix = QStringLiteral("quillory_");

// "de_DE.UTF-8@euro" -> "de"; "C", "POSIX" and "C.UTF-8" -> "C".
std::string LanguageOf(std::string_view locale)
{
    const size_t end = locale.find_first_of("_.@");
    return std::string(locale.substr(0, end));
}

bool Speaks(const std::vector<std::string>& spoken, const std::string& language)
{
    return std::find(spoken.begin(), spoken.end(), language) != spoken.end();
}

// A LANGUAGE entry decides when the game speaks it or it is English; others are passed over,
// as gettext does.
std::string FromLanguageList(std::string_view list, const std::vector<std::string>& spoken, bool& decided)
{
    while (!list.empty()) {
        const size_t colon = list.find(':');
        const std::string language = LanguageOf(list.substr(0, colon));
        if (language == "en" || Speaks(spoken, language)) {
            decided = true;
            return language == "en" ? std::string() : language;
        }
        list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
    return {};
}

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
    const QStringList files = QDir(TranslationFolder).entryList({ GamePrefix + QStringLiteral("*.qm") }, QDir::Files);
    for (const QString& file : files) {
        languages.push_back(file.mid(GamePrefix.size()).chopped(3).toStdString());
    }
    return languages;
}

std::string ChosenLanguage(const TEnvironmentReader& environment)
{
    const std::vector<std::string> spoken = SpokenLanguages();
    if (const char* list = environment("LANGUAGE"); list != nullptr) {
        bool decided = false;
        std::string language = FromLanguageList(list, spoken, decided);
        if (decided) {
            return language;
        }
    }
    for (const char* name : { "LC_ALL", "LC_MESSAGES", "LANG" }) {
        const char* value = environment(name);
        if (value != nullptr && *value != '\0') {
            const std::string language = LanguageOf(value);
            return Speaks(spoken, language) ? language : std::string();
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
    FGame = LoadedTranslator(GamePrefix + code, TranslationFolder);
    if (FGame) {
        // Qt's own only beside the game's: a game in English with German buttons would be worse
        // than either.
        FQt = LoadedTranslator(QStringLiteral("qtbase_") + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    }
}

TTranslations::~TTranslations() = default;

void TTranslations::Install() const
{
    for (QTranslator* translator : { FQt.get(), FGame.get() }) {
        if (translator != nullptr) {
            QCoreApplication::installTranslator(translator);
        }
    }
}
