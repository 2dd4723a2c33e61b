#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QUrl>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "support/GameFormFixture.h"

namespace {

// The game's own opener, with an xdg-open of the test's making first on PATH: it notes its
// arguments, waits until the test lets it go when asked to, and ends with a given status.
class GameFormHelpTest : public GameFormFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(std::filesystem::create_directories(Folder.Native("game dir/Help")));
        Folder.Write("game dir/Help/index.html", "<html></html>");
        ASSERT_TRUE(std::filesystem::create_directories(Folder.Native("bin")));
        Open(Folder.PathOf("game dir/"));
        UseRealOpener();
        SavedPath = qgetenv("PATH");
        qputenv("PATH", QByteArray::fromStdString(Folder.PathOf("bin")) + ":" + SavedPath);
    }
    void TearDown() override { qputenv("PATH", SavedPath); }

    void FakeOpener(int status, bool waits)
    {
        const std::string script = "#!/bin/sh\n"
                                   "printf '%s|' \"$#\" \"$@\" > '" + Folder.PathOf("arguments") + "'\n" +
                                   (waits ? "while [ ! -e '" + Folder.PathOf("go") + "' ]; do sleep 0.05; done\n" : "") +
                                   "exit " + std::to_string(status) + "\n";
        Folder.Write("bin/xdg-open", script);
        std::filesystem::permissions(Folder.Native("bin/xdg-open"), std::filesystem::perms::owner_all);
    }

    std::string HelpUrl(const std::string& page = "index.html") const
    {
        return QUrl::fromLocalFile(QString::fromStdString(Folder.PathOf("game dir/Help/" + page)))
            .toString(QUrl::FullyEncoded)
            .toStdString();
    }

    // The opener's process is dropped once its end has been handled.
    static bool OpenersDone() { return QCoreApplication::instance()->findChildren<QProcess*>().isEmpty(); }

    QByteArray SavedPath;
};

// The player's language settings for one test, and back to what they were after it.
class TLanguageEnvironment {
public:
    explicit TLanguageEnvironment(const std::map<std::string, std::string>& values)
    {
        for (const char* name : Names) {
            if (const char* value = std::getenv(name)) {
                FSaved[name] = value;
            }
            unsetenv(name);
        }
        for (const auto& [name, value] : values) {
            setenv(name.c_str(), value.c_str(), 1);
        }
    }
    ~TLanguageEnvironment()
    {
        for (const char* name : Names) {
            unsetenv(name);
        }
        for (const auto& [name, value] : FSaved) {
            setenv(name.c_str(), value.c_str(), 1);
        }
    }

private:
    static constexpr const char* Names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::map<std::string, std::string> FSaved;
};

} // namespace

TEST_F(GameFormHelpTest, TheOpenersVerdictDecides)
{
    const std::string failure = "Failed to open help file: " + Folder.PathOf("game dir/Help/index.html");
    struct Case {
        int status;
        bool failureShown;
    } cases[] = {{0, false}, {3, true}, {4, true}};
    for (const Case& c : cases) {
        FakeOpener(c.status, false);
        std::filesystem::remove(Folder.Native("arguments"));
        Prompter.Messages.clear();
        Prompter.Results = {mrOk};
        Click("Help2_MenuItem");
        // The opener's end is known only through the event loop.
        EXPECT_TRUE(QTest::qWaitFor(OpenersDone)) << c.status;
        const size_t expected = c.failureShown ? 2 : 1;
        ASSERT_EQ(Prompter.Messages.size(), expected) << c.status;
        if (c.failureShown) {
            EXPECT_EQ(Prompter.Messages[1].Text, failure);
            EXPECT_EQ(Prompter.Messages[1].Caption, "Quillory");
            EXPECT_EQ(Prompter.Messages[1].Icon, TMessageIcon::miWarning);
        }
        // One argument, the file's URL, spaces and all.
        EXPECT_EQ(Folder.Read("arguments"), "1|" + HelpUrl() + "|") << c.status;
    }
}

TEST_F(GameFormHelpTest, TheGameDoesNotWaitForTheOpener)
{
    FakeOpener(3, true);
    Prompter.Results = {mrOk};
    Click("Help2_MenuItem");
    // Back here while the opener still waits for the go-ahead that only this test can give.
    EXPECT_EQ(Prompter.Messages.size(), 1u);
    EXPECT_FALSE(Folder.Exists("go"));
    Click("New_MenuItem");
    EXPECT_EQ(State(), gsNewGame);
    Folder.Write("go", "");
    EXPECT_TRUE(QTest::qWaitFor([&] { return Prompter.Messages.size() == 2; }));
    ASSERT_EQ(Prompter.Messages.size(), 2u);
    EXPECT_EQ(Prompter.Messages[1].Caption, "Quillory");
}

TEST_F(GameFormHelpTest, AnOpenerThatCannotRunIsAFailure)
{
    Folder.Write("bin/xdg-open", "#!/nonexistent/interpreter\n");
    std::filesystem::permissions(Folder.Native("bin/xdg-open"), std::filesystem::perms::owner_all);
    Prompter.Results = {mrOk};
    Click("Help2_MenuItem");
    EXPECT_TRUE(QTest::qWaitFor([&] { return Prompter.Messages.size() == 2; }));
    ASSERT_EQ(Prompter.Messages.size(), 2u);
    EXPECT_EQ(Prompter.Messages[1].Icon, TMessageIcon::miWarning);
}

TEST_F(GameFormHelpTest, AWindowGoneBeforeTheVerdictHearsNothing)
{
    FakeOpener(3, true);
    Prompter.Results = {mrOk};
    Click("Help2_MenuItem");
    Form.reset();
    Folder.Write("go", "");
    EXPECT_TRUE(QTest::qWaitFor(OpenersDone));
    EXPECT_EQ(Prompter.Messages.size(), 1u);
}

// The game folder has a German page and no French one: a German player gets the German
// page, a French player the English one rather than a failure, and so does a German player
// whose messages are set to C.
TEST_F(GameFormHelpTest, ThePageInThePlayersLanguageElseEnglish)
{
    Folder.Write("game dir/Help/index.de.html", "<html lang=\"de\"></html>");
    struct Case {
        std::map<std::string, std::string> environment;
        std::string page;
    } cases[] = {
        {{{"LANG", "de_DE.UTF-8"}}, "index.de.html"},
        {{{"LANGUAGE", "fr:de"}, {"LANG", "fr_FR.UTF-8"}}, "index.de.html"},
        {{{"LANG", "fr_FR.UTF-8"}}, "index.html"},
        {{{"LC_ALL", "C"}, {"LANG", "de_DE.UTF-8"}}, "index.html"},
    };
    FakeOpener(0, false);
    for (const Case& c : cases) {
        const TLanguageEnvironment environment(c.environment);
        std::filesystem::remove(Folder.Native("arguments"));
        Prompter.Messages.clear();
        Prompter.Results = {mrOk};
        Click("Help2_MenuItem");
        EXPECT_TRUE(QTest::qWaitFor(OpenersDone)) << c.page;
        EXPECT_EQ(Prompter.Messages.size(), 1u) << c.page;
        EXPECT_EQ(Folder.Read("arguments"), "1|" + HelpUrl(c.page) + "|") << c.page;
    }
}

