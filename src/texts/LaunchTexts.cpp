/*
 * Builds, in the "LaunchTexts" context, the question and caption shown before a handed pattern
 * code replaces the try in play, and the line a second start ends with when the running game does
 * not answer.
 */
#include "texts/LaunchTexts.h"

#include <QCoreApplication>

std::string LeaveTryQuestionText(const std::string& code)
{
    // The \r\n pairs give the same blank-line layout as the window's own questions; the code goes
    // into %1 after translation.
    return QCoreApplication::translate("LaunchTexts", "A game is in play.\r\n\r\nLeave it and play the pattern %1?")
        .arg(QString::fromStdString(code))
        .toStdString();
}

std::string LeaveTryCaption()
{
    return QCoreApplication::translate("LaunchTexts", "Pattern Code").toStdString();
}

std::string NoAnswerText()
{
    return QCoreApplication::translate("LaunchTexts",
                                       "Quillory is running already but does not answer. Close it, then start "
                                       "the game again.")
        .toStdString();
}
