#pragma once

#include <functional>
#include <memory>
#include <string>

#include "startup/LaunchRequest.h"

class QLocalServer;
class QLocalSocket;

// The running game's ear for later starts: takes their requests from a local socket,
// answers each at once, and hands it on when the event loop next comes round, so that a
// question the request leads to never keeps its sender waiting.
class TLaunchServer {
public:
    // Listens at `socketPath`, in place of any socket there: the caller holds the lock that
    // makes it the one game of that place, so a socket found there is a dead game's.
    explicit TLaunchServer(const std::string& socketPath);
    ~TLaunchServer();

    TLaunchServer(const TLaunchServer&) = delete;
    TLaunchServer& operator=(const TLaunchServer&) = delete;

    bool Listening() const;

    std::function<void(const TLaunchRequest& request)> OnRequest;

private:
    void Accept();
    void Read(QLocalSocket& socket);

    std::unique_ptr<QLocalServer> FServer;
};
