/*
 * Checks that an exception escaping an event handler is reported and does not stop event delivery,
 * and that ShowExceptionBox opens a plain-text critical message box. The fixture swaps the
 * application's FShowMessage hook for one that collects each message in Shown, and restores the
 * saved hook when the test ends. One case throws each kind of fault, from a runtime_error to a
 * thrown int, both from a direct send and from two posted events.
 */
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QTest>
#include <functional>
#include <stdexcept>

#include "startup/GameApplication.h"
#include "support/ModalDriver.h"
#include "support/QtApp.h"

namespace {

// Throws from its handler of user events, as a faulty menu command or key handler would.
class TThrowingObject : public QObject {
public:
    explicit TThrowingObject(std::function<void()> fault) : FFault(std::move(fault)) {}
    int Handled = 0;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::User) {
            ++Handled;
            FFault();
        }
        return QObject::event(event);
    }

private:
    std::function<void()> FFault;
};

class GameApplicationTest : public ::testing::Test {
protected:
    // The cast yields null when the test program's application is not a TGameApplication; the test
    // body then fails on its assertion instead of the fixture crashing.
    GameApplicationTest() : App(dynamic_cast<TGameApplication*>(&TestApplication()))
    {
        if (App != nullptr) {
            Saved = App->FShowMessage;
            App->FShowMessage = [this](const std::string& message) { Shown.push_back(message); };
        }
    }
    ~GameApplicationTest() override
    {
        if (App != nullptr) {
            App->FShowMessage = Saved;
        }
    }

    TGameApplication* App;
    std::function<void(const std::string&)> Saved;
    std::vector<std::string> Shown;
};

} // namespace

TEST_F(GameApplicationTest, AnExceptionEscapingAnEventIsShownAndTheLoopGoesOn)
{
    ASSERT_NE(App, nullptr) << "the test program runs under the game's application object";
    struct Case {
        const char* what;
        std::function<void()> fault;
        std::string message;
    } cases[] = {
        {"runtime_error", [] { throw std::runtime_error("The board broke."); }, "The board broke."},
        {"bad_alloc", [] { throw std::bad_alloc(); }, std::bad_alloc().what()},
        {"not a std::exception", [] { throw 42; }, ""},
    };
    for (const Case& c : cases) {
        Shown.clear();
        TThrowingObject object(c.fault);
        QEvent direct(QEvent::User);
        // The fault is expected to be caught inside the send, so the call returns false instead of
        // letting the exception reach the test.
        EXPECT_FALSE(QCoreApplication::sendEvent(&object, &direct)) << c.what;
        // Two posted events: the first one's fault does not keep the second from its turn.
        QCoreApplication::postEvent(&object, new QEvent(QEvent::User));
        QCoreApplication::postEvent(&object, new QEvent(QEvent::User));
        // Both queued events are delivered here, so the count below does not depend on when the
        // loop runs.
        QCoreApplication::sendPostedEvents(&object, QEvent::User);
        // Three is one direct event plus two posted ones, each counted before its fault is thrown.
        EXPECT_EQ(object.Handled, 3) << c.what;
        EXPECT_EQ(Shown, std::vector<std::string>(3, c.message)) << c.what;
    }
}

TEST(ExceptionBoxTest, StandardBoxShowsTheMessagePlainUnderTheTitle)
{
    TestApplication();
    WhenModalShown([](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), "Quillory");
        // The markup must show as literal text, which the PlainText check below confirms.
        EXPECT_EQ(box->text(), "Cannot read <b>board</b>.");
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
        QTest::keyClick(box, Qt::Key_Return);
    });
    // The box is modal, so the handler registered above inspects it and closes it with Return,
    // which lets this call return.
    ShowExceptionBox("Cannot read <b>board</b>.");
}
