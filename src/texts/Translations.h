#pragma once

#include <memory>
#include <string>
#include <vector>

#include "texts/PreferredLanguages.h"

class QTranslator;

// The languages the game speaks besides English, as two-letter codes ("de", "fr", ...): one
// for each translation built into the game.
std::vector<std::string> SpokenLanguages();

// The language the player's environment asks for: the first of PreferredLanguages that the
// game speaks. Empty for English, the C locale, or when it speaks none of them.
std::string ChosenLanguage(const TEnvironmentLookup& environment);
std::string ChosenLanguage();

// The game's translation into one language and Qt's own (its standard buttons, shortcut
// names, the edit box's menu). Nothing is loaded for English. Install puts them into the
// application object that exists when it is called; the texts follow from then on.
class TTranslations {
public:
    explicit TTranslations(const std::string& language);
    ~TTranslations();
    TTranslations(const TTranslations&) = delete;
    TTranslations& operator=(const TTranslations&) = delete;

    void Install() const;
    // Whether the game's own translation was found for the language asked for.
    bool Loaded() const { return FGame != nullptr; }

private:
    std::unique_ptr<QTranslator> FGame;
    std::unique_ptr<QTranslator> FQt;
};
