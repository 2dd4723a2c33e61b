#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QLabel>

#include "dialogs/PatternCodeDialog.h"
#include "dialogs/StatisticsDialog.h"
#include "dialogs/ValueDialog.h"
#include "game/GameStatistics.h"
#include "support/GameFormFixture.h"
#include "texts/Translations.h"

namespace {

// The character after a lone &, lower-cased; none for a text without an access key.
QChar AccessKey(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            if (text[i + 1] != QLatin1Char('&')) {
                return text[i + 1].toLower();
            }
            ++i;
        }
    }
    return {};
}

// "<language> <place>: <key> in <text>, <text>" for every key two texts of one place share.
std::vector<std::string> Clashes(const std::string& place, const QStringList& texts)
{
    std::map<QChar, QStringList> users;
    for (const QString& text : texts) {
        if (const QChar key = AccessKey(text); !key.isNull()) {
            users[key].append(text);
        }
    }
    std::vector<std::string> clashes;
    for (const auto& [key, shared] : users) {
        if (shared.size() > 1) {
            clashes.push_back(place + ": " + QString(key).toStdString() + " in " +
                              shared.join(QStringLiteral(", ")).toStdString());
        }
    }
    return clashes;
}

QStringList ItemTexts(const QWidget& menu)
{
    QStringList texts;
    for (const QAction* item : menu.actions()) {
        if (!item->isSeparator()) {
            texts.append(item->text());
        }
    }
    return texts;
}

// What a dialog's keys reach: its buttons and the labels that name a field.
QStringList ControlTexts(const QWidget& dialog)
{
    QStringList texts;
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        texts.append(button->text());
    }
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->buddy() != nullptr) {
            texts.append(label->text());
        }
    }
    return texts;
}

void Append(std::vector<std::string>& all, const std::vector<std::string>& more)
{
    all.insert(all.end(), more.begin(), more.end());
}

class AccessKeyTest : public GameFormFixture {
protected:
    // Every menu of the main window (the menu bar, its menus, the zoom items, the board's
    // pop-up menu) and every dialog, as built under the translation installed.
    std::vector<std::string> AllClashes()
    {
        Open();
        std::vector<std::string> clashes = Clashes("menu bar", ItemTexts(*Form->menuBar()));
        for (const QMenu* menu : Form->findChildren<QMenu*>()) {
            Append(clashes, Clashes("menu " + menu->objectName().toStdString(), ItemTexts(*menu)));
        }
        {
            // Gone before the window that owns them.
            TValueDialog value(Form.get());
            Append(clashes, Clashes("ValueDialog", ControlTexts(value)));
            TPatternCodeDialog code(Form.get());
            Append(clashes, Clashes("PatternCodeDialog", ControlTexts(code)));
            const TGameStatistics statistics;
            TStatisticsDialog figures(Form.get(), statistics, nullptr);
            Append(clashes, Clashes("StatisticsDialog", ControlTexts(figures)));
        }
        Form.reset();
        return clashes;
    }
};

} // namespace

TEST_F(AccessKeyTest, NoTwoItemsOfAMenuOrDialogShareAKeyInAnyLanguage)
{
    for (const std::string& language : SpokenLanguages()) {
        const TTranslations translations(language);
        ASSERT_TRUE(translations.Loaded()) << language;
        translations.Install();
        for (const std::string& clash : AllClashes()) {
            ADD_FAILURE() << language << " " << clash;
        }
    }
}

TEST_F(AccessKeyTest, NoTwoItemsOfAMenuOrDialogShareAKeyInEnglish)
{
    for (const std::string& clash : AllClashes()) {
        ADD_FAILURE() << clash;
    }
}
