#include "startup/GameApplication.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>

#include <QMessageBox>
#include <QSessionManager>
#include <QTimer>

#include "desktop/DisplayCheck.h"
#include "desktop/FontWarmUp.h"
#include "desktop/NativeWindowWatch.h"
#include "desktop/PixelRatioPolicy.h"
#include "dialogs/QtPrompter.h"
#include "dialogs/ValueDialog.h"
#include "files/Paths.h"
#include "process/ExitHook.h"
#include "process/TerminationSignals.h"
#include "process/WaylandLossHook.h"
#include "startup/CommandLine.h"
#include "startup/GameShutdown.h"
#include "startup/GameStyle.h"
#include "startup/SingleInstance.h"
#include "storage/SettingsLocation.h"
#include "texts/AppTexts.h"
#include "texts/LaunchTexts.h"
#include "texts/StartupTexts.h"
#include "texts/Translations.h"
#include "window/GameForm.h"

std::string ExceptionMessage(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        // Not one of ours: shown with an empty message.
    }
    return {};
}

void ShowExceptionBox(const std::string& message)
{
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(TitleText()), QString::fromStdString(message),
                    QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

TGameApplication::TGameApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    // The menu bar is the window's own on every desktop, where the board's layout counts on
    // it; a desktop's global menu would also be looked for over the session bus before the
    // window could show.
    setAttribute(Qt::AA_DontUseNativeMenuBar);
    setStyle(new TGameStyle);
    setApplicationName(QString::fromStdString(TitleText()));
    // Lets desktops that match windows to their entry by name find our icon and entry.
    setDesktopFileName(QStringLiteral("io.github.quillory.Quillory"));
}

bool TGameApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowException(std::current_exception());
        return false;
    }
}

void TGameApplication::ShowException(const std::exception_ptr& error) const
{
    if (FShowMessage) {
        FShowMessage(ExceptionMessage(error));
    }
}

namespace {

using namespace std::chrono_literals;

// How long a start waits for the game that runs already: one that is still starting on a
// busy machine answers within it; one that is hung or stopped does not, and the start ends.
constexpr auto HandOverPatience = 10s;

// Later starts find no game once the window is gone, however it went.
class TListeningWhilePlaying {
public:
    explicit TListeningWhilePlaying(TSingleInstance& instance) : FInstance(instance) {}
    ~TListeningWhilePlaying() { FInstance.StopListening(); }
    TListeningWhilePlaying(const TListeningWhilePlaying&) = delete;
    TListeningWhilePlaying& operator=(const TListeningWhilePlaying&) = delete;

private:
    TSingleInstance& FInstance;
};

// The window and the dialog it asks through, for one run of the game; `code` from the
// command line is played once the window shows, and later starts' requests as they come.
void PlayUntilClosed(TGameApplication& app, const TSettingsLocation& settings, TSingleInstance& instance,
                     const std::optional<std::string>& code, TFontWarmUp& fonts)
{
    fonts.Prepare(TGameForm::FontsShownFirst());
    TGameForm GameForm(nullptr, ExecutableFolder(), settings);
    TValueDialog ValueDialog(&GameForm);
    TQtPrompter prompter(&GameForm, ValueDialog);
    GameForm.FPrompter = &prompter;
    TTerminationSignals endOnSignal([&GameForm](int /*signal*/) { CloseGameWindow(GameForm); });
    // Logging out may take the window system away before the window closes: save first.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &GameForm,
                     [&GameForm](QSessionManager& /*manager*/) { GameForm.SaveSettings(); });
    TExitHook lastWords([&GameForm] { GameForm.SaveSettings(); });
    TWaylandLossHook lastWordsOnWayland([&GameForm] { GameForm.SaveSettings(); });
    TNativeWindowWatch watch([&GameForm] { return static_cast<uintptr_t>(GameForm.internalWinId()); },
                             [&GameForm] { CloseGameWindow(GameForm); });
    const TListeningWhilePlaying listening(instance);
    instance.OnRequest([&GameForm](const TLaunchRequest& request) {
        GameForm.BringToFront();
        if (request.Code) {
            GameForm.PlayGivenCode(*request.Code);
        }
    });
    GameForm.show();
    fonts.Finish();
    if (code) {
        QTimer::singleShot(0, &GameForm, [&GameForm, given = *code] { GameForm.PlayGivenCode(given); });
    }
    app.exec();
    GameForm.FPrompter = nullptr;
}

// Whether this start is the game of its settings folder; when another is, the request goes
// there and the status this start ends with comes back.
std::optional<int> MeetRunningGame(TSingleInstance& instance, const std::optional<std::string>& code)
{
    switch (instance.Claim(TLaunchRequest{code}, HandOverPatience)) {
    case TStartRole::srPlay:
        return std::nullopt;
    case TStartRole::srHandedOver:
        return 0;
    case TStartRole::srNoAnswer:
        break;
    }
    std::fputs(ErrorLine(NoAnswerText()).c_str(), stderr);
    ShowExceptionBox(NoAnswerText());
    return 1;
}

// What the game says before its window system opens: the command line's answer, or why the
// window system cannot be reached. Returns the exit status when the game ends there;
// otherwise leaves the check's connection open for the game.
std::optional<int> AnswerBeforeStart(TCommand command, std::optional<TWindowSystemCheck>& windowSystem)
{
    switch (command) {
    case TCommand::Help:
        std::fputs(UsageText(ExecutableFolder()).c_str(), stdout);
        return 0;
    case TCommand::Version:
        std::fputs(VersionText().c_str(), stdout);
        return 0;
    case TCommand::Play:
        break;
    }
    windowSystem.emplace();
    if (!windowSystem->Problem().empty()) {
        std::fputs(ErrorLine(windowSystem->Problem()).c_str(), stderr);
        return 1;
    }
    return std::nullopt;
}

} // namespace

int RunGame(int argc, char** argv)
{
    const TCommand command = ParseCommandLine(argc, argv);
    const std::optional<std::string> code = PatternCodeArgument(argc, argv);
    // Qt's own arguments (-reverse, -platform, ...) must not change the game.
    char programName[] = "quillory";
    int qtArgc = 1;
    char* qtArgv[] = {argc > 0 && argv[0] != nullptr ? argv[0] : programName, nullptr};
    const TTranslations translations(ChosenLanguage());
    // Declared first so that it goes last: the font work must end before the application does.
    std::unique_ptr<TGameApplication> app;
    TFontWarmUp fonts;
    if (command == TCommand::Play) {
        fonts.Start();
    }
    std::optional<TWindowSystemCheck> windowSystem;
    std::string noWindowSystem;
    {
        // These texts are translated too, and a translation needs an application object: one
        // without a window system, gone before the game's own is made.
        QCoreApplication textsOnly(qtArgc, qtArgv);
        translations.Install();
        if (const std::optional<int> status = AnswerBeforeStart(command, windowSystem)) {
            return *status;
        }
        // For when Qt cannot open the window system after all, with no application object left.
        noWindowSystem = NoWindowSystemText() + "\n";
    }
    UseWholeDevicePixelRatios();
    try {
        app = std::make_unique<TGameApplication>(qtArgc, qtArgv);
        translations.Install();
        // Only now: the check's connection kept an X server with no other client from
        // resetting while Qt opened its own.
        windowSystem->Release();
        const TSettingsLocation settings = ChooseSettingsLocation(ExecutableFolder());
        TSingleInstance instance(InstancePlaceIn(GameRuntimeFolder(), settings.Folder));
        if (const std::optional<int> status = MeetRunningGame(instance, code)) {
            return *status;
        }
        PlayUntilClosed(*app, settings, instance, code, fonts);
    } catch (...) {
        if (app) {
            app->ShowException(std::current_exception());
        } else {
            std::fputs(noWindowSystem.c_str(), stderr);
        }
    }
    return 0;
}
