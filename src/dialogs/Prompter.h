#pragma once

#include <string>

// The modal questions of the main window, behind one seam so that tests can answer them
// without a real box waiting for a click.

enum class TMessageButtons { mbOk, mbOkCancel };
enum class TMessageIcon { miInformation, miQuestion, miWarning };

// Results as the message boxes give them; Escape and a box's close button count as Cancel.
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;

class TPrompter {
public:
    virtual ~TPrompter() = default;

    // Shows `text` under `caption` and returns mrOk or mrCancel.
    virtual int MessageBox(const std::string& text, const std::string& caption, TMessageButtons buttons,
                           TMessageIcon icon) = 0;

    // Asks for one line of text as the value dialog does; `text` changes only when accepted.
    virtual bool AskValue(const std::string& caption, const std::string& prompt, std::string& text) = 0;
};
