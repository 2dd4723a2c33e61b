/*
 * Opens one empty fixed-size window titled with the game's name and runs the Qt event loop until
 * it closes.
 */
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Quillory"));
    window.setFixedSize(448, 344);
    window.show();
    return app.exec();
}
