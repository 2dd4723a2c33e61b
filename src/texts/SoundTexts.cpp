#include "texts/SoundTexts.h"

#include <QCoreApplication>

#include "texts/StartupTexts.h"

std::string SoundLibraryMissingText(const std::string& libraryName, const std::string& why)
{
    // Translating is safe off the main thread, where the audio library is loaded.
    const QString problem = QCoreApplication::translate("SoundTexts", "no sound: cannot load %1 (%2)")
                                .arg(QString::fromStdString(libraryName), QString::fromStdString(why));
    return ErrorLine(problem.toStdString());
}
