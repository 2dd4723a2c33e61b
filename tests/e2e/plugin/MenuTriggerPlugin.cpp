// Picks menu items of the real game where no input can reach it: a Wayland compositor
// without input devices, where no tool can send keys. The end-to-end tests load it into the
// game through Qt's own plugin variables:
//
//   QT_PLUGIN_PATH=<build>/test-plugins
//   QT_QPA_GENERIC_PLUGINS=quillorymenutrigger:ShowClouds_MenuItem+PlaySound_MenuItem
//
// Once the game's main window is on screen, every item named is triggered, in order, as a
// click would, and "triggered <name>" goes to standard error for the test to wait on. The
// game knows nothing of it.

#include <cstdio>

#include <QAction>
#include <QApplication>
#include <QGenericPlugin>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

class TMenuTrigger : public QObject {
public:
    explicit TMenuTrigger(QStringList names) : FNames(std::move(names))
    {
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this, timer] {
            if (TriggerInShownWindow()) {
                timer->stop();
            }
        });
        timer->start(50);
    }

private:
    static bool OnScreen(const QWidget& window)
    {
        return window.isVisible() && window.windowHandle() != nullptr && window.windowHandle()->isExposed();
    }

    bool TriggerInShownWindow() const
    {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (OnScreen(*window) && HasAll(*window)) {
                TriggerAll(*window);
                return true;
            }
        }
        return false;
    }

    bool HasAll(const QWidget& window) const
    {
        for (const QString& name : FNames) {
            if (window.findChild<QAction*>(name) == nullptr) {
                return false;
            }
        }
        return true;
    }

    void TriggerAll(const QWidget& window) const
    {
        for (const QString& name : FNames) {
            window.findChild<QAction*>(name)->trigger();
            std::fprintf(stderr, "triggered %s\n", qPrintable(name));
        }
        std::fflush(stderr);
    }

    QStringList FNames;
};

} // namespace

class TMenuTriggerPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "MenuTriggerPlugin.json")

public:
    QObject* create(const QString& key, const QString& itemNames) override
    {
        if (key != QLatin1String("quillorymenutrigger")) {
            return nullptr;
        }
        return new TMenuTrigger(itemNames.split(QLatin1Char('+'), Qt::SkipEmptyParts));
    }
};

#include "MenuTriggerPlugin.moc"
