/*
 * Turns a finished try's miss count into the line written over the board; zero and any negative
 * count both give the praise.
 */
#include "texts/GameTexts.h"

#include <QCoreApplication>

std::string ResultText(int missCount)
{
    if (missCount <= 0) {
        return QCoreApplication::translate("GameTexts", "Good!!").toStdString();
    }
    return QCoreApplication::translate("GameTexts", "Miss: %1").arg(missCount).toStdString();
}
