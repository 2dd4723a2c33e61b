// Reports what the real game says on screen, for the end-to-end tests to read: loaded into
// the game through Qt's own plugin variables,
//
//   QT_PLUGIN_PATH=<build>/test-plugins  QT_QPA_GENERIC_PLUGINS=quillorytextreport
//
// it writes to standard error, once the main window is on screen, a line for every item of
// every menu, and then one for every message box as it appears:
//
//   item <menu object name>\t<item text>\t<shortcut as the menu shows it>
//   menus reported
//   box <caption>\t<text>\t<button texts joined by |>
//   shown <menu object name>          (each time a menu opens)
//
// with line breaks inside a text written as \n and \r. The game knows nothing of it.

#include <cstdio>
#include <set>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGenericPlugin>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>

namespace {

QString OneLine(QString text)
{
    return text.replace(QLatin1Char('\r'), QStringLiteral("\\r")).replace(QLatin1Char('\n'), QStringLiteral("\\n"));
}

void Report(const QString& line)
{
    std::fprintf(stderr, "%s\n", line.toUtf8().constData());
    std::fflush(stderr);
}

bool OnScreen(const QWidget& window)
{
    return window.isVisible() && window.windowHandle() != nullptr && window.windowHandle()->isExposed();
}

class TTextReport : public QObject {
public:
    TTextReport()
    {
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this] { Look(); });
        timer->start(50);
    }

private:
    void Look()
    {
        LookForMenus();
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!OnScreen(*window)) {
                continue;
            }
            if (auto* main = qobject_cast<QMainWindow*>(window); main != nullptr && !FMenusReported) {
                ReportMenus(*main);
            }
            if (auto* box = qobject_cast<QMessageBox*>(window); box != nullptr && FBoxes.insert(box).second) {
                ReportBox(*box);
            }
        }
    }

    // Reports each menu that has opened since the last look.
    void LookForMenus()
    {
        std::set<const QMenu*> open;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* menu = qobject_cast<QMenu*>(window); menu != nullptr && OnScreen(*menu)) {
                open.insert(menu);
                if (FOpenMenus.count(menu) == 0) {
                    Report(QStringLiteral("shown ") + menu->objectName());
                }
            }
        }
        FOpenMenus = open;
    }

    void ReportMenus(const QMainWindow& window)
    {
        for (const QMenu* menu : window.findChildren<QMenu*>()) {
            for (const QAction* item : menu->actions()) {
                if (!item->isSeparator()) {
                    Report(QStringLiteral("item %1\t%2\t%3")
                               .arg(menu->objectName(), item->text(),
                                    item->shortcut().toString(QKeySequence::NativeText)));
                }
            }
        }
        Report(QStringLiteral("menus reported"));
        FMenusReported = true;
    }

    static void ReportBox(const QMessageBox& box)
    {
        QStringList buttons;
        for (const QAbstractButton* button : box.buttons()) {
            buttons.append(button->text());
        }
        Report(QStringLiteral("box %1\t%2\t%3")
                   .arg(box.windowTitle(), OneLine(box.text()), buttons.join(QLatin1Char('|'))));
    }

    bool FMenusReported = false;
    // Boxes already reported; a pointer is only compared, never followed.
    std::set<const QMessageBox*> FBoxes;
    std::set<const QMenu*> FOpenMenus;
};

} // namespace

class TTextReportPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "TextReportPlugin.json")

public:
    QObject* create(const QString& key, const QString& /*parameters*/) override
    {
        return key == QLatin1String("quillorytextreport") ? new TTextReport : nullptr;
    }
};

#include "TextReportPlugin.moc"
