#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLoggingCategory>
#include <QThread>

#include "process/WaylandLossHook.h"
#include "support/QtApp.h"

namespace {

using namespace std::chrono_literals;

const char* const Broke = "The Wayland connection broke. Did the Wayland compositor die?";

std::mutex PassedLock;
std::vector<QString> Passed;

// Stands for whatever handled messages before the hook: Qt's own, which prints them. Only
// the tests' own messages count; Qt may have its say meanwhile.
void Record(QtMsgType /*type*/, const QMessageLogContext& /*context*/, const QString& message)
{
    if (message.startsWith(QLatin1String("The Wayland connection")) || message.startsWith(QLatin1String("test:"))) {
        std::lock_guard guard(PassedLock);
        Passed.push_back(message);
    }
}

class WaylandLossHookTest : public ::testing::Test {
protected:
    WaylandLossHookTest()
    {
        TestApplication();
        Previous = qInstallMessageHandler(Record);
    }
    ~WaylandLossHookTest() override
    {
        QLoggingCategory::setFilterRules(QString());
        qInstallMessageHandler(Previous);
        Passed.clear();
    }

    static std::vector<QString> PassedOn()
    {
        std::lock_guard guard(PassedLock);
        return Passed;
    }

    // Goes round the main thread's event loop until `done`, as the game's loop would.
    static bool SpinUntil(const std::function<bool()>& done)
    {
        const QDeadlineTimer deadline(10000);
        while (!done() && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return done();
    }

    QtMessageHandler Previous = nullptr;
    std::atomic<int> Runs{0};
};

} // namespace

TEST(WaylandLossHookWarningTest, OnlyTheWarningsBeforeTheEndCount)
{
    struct Case {
        QtMsgType type;
        const char* message;
        bool loss;
    } cases[] = {
        {QtWarningMsg, Broke, true},
        {QtWarningMsg, "The Wayland connection experienced a fatal error: Protocol error", true},
        {QtWarningMsg, "The Wayland connection experienced a fatal error: Broken pipe", true},
        {QtCriticalMsg, Broke, false},
        {QtDebugMsg, Broke, false},
        {QtWarningMsg, "Wayland does not support QWindow::requestActivate()", false},
        {QtWarningMsg, "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TWaylandLossHook::IsLossWarning(c.type, QString::fromLatin1(c.message)), c.loss) << c.message;
    }
}

TEST_F(WaylandLossHookTest, OnTheMainThreadTheActionRunsOnceAndTheWarningIsPassedOn)
{
    TWaylandLossHook hook([this] { ++Runs; });
    qWarning("test: something else");
    EXPECT_EQ(Runs, 0);
    qWarning("%s", Broke);
    qWarning("The Wayland connection experienced a fatal error: Protocol error");
    EXPECT_EQ(Runs, 1);
    EXPECT_EQ(PassedOn(), (std::vector<QString>{"test: something else", Broke,
                                                "The Wayland connection experienced a fatal error: Protocol error"}));
}

// Qt's Wayland reader thread logs the warning and ends the process as soon as the logging
// returns: by then the main thread must have run the action.
TEST_F(WaylandLossHookTest, FromAnotherThreadTheMainThreadRunsItWhileThatThreadWaits)
{
    std::atomic<QThread*> ranOn{nullptr};
    TWaylandLossHook hook([&ranOn, this] {
        ranOn = QThread::currentThread();
        ++Runs;
    });
    std::atomic<bool> logged{false};
    std::atomic<int> runsWhenLogged{-1};
    std::thread reader([&] {
        qWarning("%s", Broke);
        runsWhenLogged = Runs.load();
        logged = true;
    });
    EXPECT_TRUE(SpinUntil([&logged] { return logged.load(); }));
    reader.join();
    EXPECT_EQ(runsWhenLogged, 1) << "the logging thread went on before the action had run";
    EXPECT_EQ(ranOn.load(), QCoreApplication::instance()->thread());
    EXPECT_EQ(PassedOn(), std::vector<QString>{Broke});
}

TEST_F(WaylandLossHookTest, AMainThreadThatDoesNotAnswerIsNotWaitedForLong)
{
    TWaylandLossHook hook([this] { ++Runs; }, 50ms);
    std::thread reader([] { qWarning("%s", Broke); });
    reader.join(); // the main thread sits here and runs nothing; waiting for it would hang
    // What the reader asked for arrives too late: the process would be gone, and an action
    // begun while it goes could leave half a file.
    QCoreApplication::processEvents();
    EXPECT_EQ(Runs, 0);
    EXPECT_EQ(PassedOn(), std::vector<QString>{Broke});
}

TEST_F(WaylandLossHookTest, RulesThatSilenceWarningsSilenceThemButNotTheHook)
{
    QLoggingCategory::setFilterRules(QStringLiteral("default.warning=false"));
    TWaylandLossHook hook([this] { ++Runs; });
    qWarning("test: silenced");
    qWarning("%s", Broke);
    EXPECT_EQ(Runs, 1);
    EXPECT_TRUE(PassedOn().empty());

    // Rules changed while the hook lives are followed as well.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    qWarning("test: shown again");
    EXPECT_EQ(PassedOn(), std::vector<QString>{"test: shown again"});
}

TEST_F(WaylandLossHookTest, GoneItLeavesLoggingAsItFoundIt)
{
    QLoggingCategory::setFilterRules(QStringLiteral("default.warning=false"));
    {
        TWaylandLossHook hook([this] { ++Runs; });
    }
    EXPECT_FALSE(QLoggingCategory::defaultCategory()->isWarningEnabled());
    qWarning("%s", Broke);
    EXPECT_EQ(Runs, 0);
    EXPECT_TRUE(PassedOn().empty());
    QLoggingCategory::setFilterRules(QString());
    qWarning("test: ours again");
    EXPECT_EQ(PassedOn(), std::vector<QString>{"test: ours again"}) << "the handler before the hook is back";
}
