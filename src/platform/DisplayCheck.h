#pragma once

#include <string>

// Why the window system that Qt is about to use cannot be reached, as one sentence for the
// player; empty when it looks reachable. Asked before Qt starts, because Qt aborts the
// process when its platform cannot start. Only window systems that need a server (X11 and
// Wayland) are checked; QT_QPA_PLATFORM naming another one (offscreen, say) passes.
std::string WindowSystemProblem();
