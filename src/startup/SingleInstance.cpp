#include "startup/SingleInstance.h"

#include <thread>

#include <QFileInfo>

#include "files/FileLock.h"
#include "startup/LaunchClient.h"
#include "startup/LaunchServer.h"

namespace {

using namespace std::chrono_literals;

// Between tries while the lock is held and nobody listens yet (a game starting) or any more
// (a game ending).
constexpr auto RetryPause = 50ms;

// A lock file that cannot be locked for what it is (a folder, a link) would pass for a game
// that never answers.
bool LockFileUsable(const std::string& path)
{
    const QFileInfo info(QString::fromStdString(path));
    return !info.isSymLink() && (info.isFile() || !info.exists());
}

} // namespace

TSingleInstance::TSingleInstance(std::optional<TInstancePlace> place) : FPlace(std::move(place))
{
}

TSingleInstance::~TSingleInstance() = default;

TStartRole TSingleInstance::Claim(const TLaunchRequest& request, std::chrono::milliseconds patience)
{
    if (!FPlace || !LockFileUsable(FPlace->LockPath)) {
        return TStartRole::srPlay;
    }
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        if (TryToLead()) {
            return TStartRole::srPlay;
        }
        switch (HandOver(FPlace->SocketPath, request, deadline)) {
        case THandOver::hoTaken:
            return TStartRole::srHandedOver;
        case THandOver::hoNoAnswer:
            return TStartRole::srNoAnswer;
        case THandOver::hoNoGame:
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return TStartRole::srNoAnswer;
        }
        std::this_thread::sleep_for(RetryPause);
    }
}

// True when this start is to play: the lock was had, whether or not listening then worked.
bool TSingleInstance::TryToLead()
{
    try {
        FLock = std::make_unique<TFileLock>(FPlace->LockPath, 0ms);
    } catch (const EFileLockError&) {
        return false;
    }
    FServer = std::make_unique<TLaunchServer>(FPlace->SocketPath);
    if (!FServer->Listening()) {
        // Nobody could reach this game, so it must not keep later starts from playing.
        FServer.reset();
        FLock.reset();
    }
    return true;
}

void TSingleInstance::OnRequest(std::function<void(const TLaunchRequest& request)> handler)
{
    if (FServer) {
        FServer->OnRequest = std::move(handler);
    }
}

void TSingleInstance::StopListening()
{
    FServer.reset();
}
