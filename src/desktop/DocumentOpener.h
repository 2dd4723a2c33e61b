#pragma once

#include <functional>
#include <string>

class QObject;

// Opens a local file with the desktop's default handler and never waits for the viewer.
// `failed` is called on the main thread when the file cannot be opened: at once when it
// cannot be read or no handler can be started, or later, as soon as the desktop's opener
// (xdg-open) ends with a failure, such as no browser being installed. Nothing is called once
// `context` is gone. The path goes to the opener as one argument holding a file URL, never
// through a shell, so no character in it is special.
void OpenDocument(const std::string& path, QObject* context, std::function<void()> failed);
