#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "files/FileDescriptor.h"
#include "startup/LaunchRequest.h"

class QObject;
class QSocketNotifier;
class TSocketFile;

// The running game's ear for later starts: takes their requests from a local socket,
// answers each at once, and hands it on when the event loop next comes round, so that a
// question the request leads to never keeps its sender waiting.
class TLaunchServer {
public:
    // Listens at `socketPath`, in place of any socket there: the caller holds the lock that
    // makes it the one game of that place, so a socket found there is a dead game's. Any
    // other file there is left alone, and the server does not listen. A connection that
    // has sent no request after `silenceLimit` is closed.
    explicit TLaunchServer(const std::string& socketPath,
                           std::chrono::milliseconds silenceLimit = std::chrono::seconds(5));
    ~TLaunchServer();

    TLaunchServer(const TLaunchServer&) = delete;
    TLaunchServer& operator=(const TLaunchServer&) = delete;

    bool Listening() const;

    std::function<void(const TLaunchRequest& request)> OnRequest;

private:
    void Listen(const std::string& socketPath);
    void Accept();
    void PauseAccepting();
    void Hand(const TLaunchRequest& request);

    std::chrono::milliseconds FSilenceLimit;
    // In the order they go: the connections first, the socket's file last.
    std::unique_ptr<TSocketFile> FFile;
    TFileDescriptor FListener;
    std::unique_ptr<QSocketNotifier> FNotifier;
    // The connections' parent, and what deferred hand-overs hang on, so that none comes
    // after the server has gone.
    std::unique_ptr<QObject> FConnections;
};
