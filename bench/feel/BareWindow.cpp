// quillory_bare_window WIDTH HEIGHT: an empty Qt Widgets window of the given size and nothing
// else, built with the game's flags; what the game's start-up is measured against.

#include <QApplication>
#include <QWidget>

#include <cstdlib>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.setFixedSize(arguments.value(1, QStringLiteral("448")).toInt(),
                        arguments.value(2, QStringLiteral("368")).toInt());
    window.show();
    return QApplication::exec();
}
