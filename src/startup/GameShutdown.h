#pragma once

class QWidget;

// Ends the game on a request from outside (a termination signal, the window system taking
// the window away) the way Exit does: questions and menus still open
// are dismissed, counting as cancelled, and the main window closes, which saves the options.
void CloseGameWindow(QWidget& mainWindow);
