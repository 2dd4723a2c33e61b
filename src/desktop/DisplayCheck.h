#pragma once

#include <string>

struct xcb_connection_t;

// Whether the window system that Qt is about to use can be reached. Asked before Qt starts,
// because Qt aborts the process when its platform cannot start. Only window systems that
// need a server (X11 and Wayland) are checked; QT_QPA_PLATFORM naming another one
// (offscreen, say) passes.
//
// The X connection that found the server there stays open until Release. An X server
// resets when its last client leaves, so on a server with no other client (Xvfb, a kiosk, a
// session started with the game alone) closing it before Qt had its own would have Qt
// connect to a server in the middle of a reset, and fail. A Wayland compositor does not
// reset when a client leaves; its socket is closed at once.
class TWindowSystemCheck {
public:
    TWindowSystemCheck();
    ~TWindowSystemCheck();
    TWindowSystemCheck(const TWindowSystemCheck&) = delete;
    TWindowSystemCheck& operator=(const TWindowSystemCheck&) = delete;

    // Why the window system cannot be reached, as one sentence for the player; empty when
    // it can.
    const std::string& Problem() const { return FProblem; }

    // Closes the connection kept since the check; for once Qt has opened its own.
    void Release();

private:
    std::string FProblem;
    xcb_connection_t* FConnection = nullptr;
};
