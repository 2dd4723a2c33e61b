#pragma once

#include "dialogs/Prompter.h"

class QWidget;
class TValueDialog;

// The real questions: application-modal message boxes and the value dialog.
class TQtPrompter : public TPrompter {
public:
    // `parent` owns the boxes' place on screen and may be null; the dialog is borrowed.
    TQtPrompter(QWidget* parent, TValueDialog& valueDialog);

    int MessageBox(const std::string& text, const std::string& caption, TMessageButtons buttons,
                   TMessageIcon icon) override;
    bool AskValue(const std::string& caption, const std::string& prompt, std::string& text) override;

private:
    QWidget* FParent;
    TValueDialog& FValueDialog;
};
