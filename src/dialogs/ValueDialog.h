#pragma once

#include <QDialog>
#include <memory>
#include <string>

namespace Ui {
class ValueDialog;
}

// A small modal dialog asking for one line of text under a caption and a prompt. It checks
// nothing: the caller decides what the text means. Its controls carry the object names
// Label1 (prompt), Button1 (OK), Button2 (Cancel) and Edit1 (the value).
class TValueDialog : public QDialog {
    Q_OBJECT

public:
    explicit TValueDialog(QWidget* parent = nullptr);
    ~TValueDialog() override;

    // Shows the dialog modally, centred on the screen, with `text` in the edit box. Returns
    // true when it was accepted, and only then replaces `text` with what the box holds.
    // Texts are UTF-8.
    bool Execute(std::string caption, std::string prompt, std::string& text);

    // Selects the whole value with the focus in the edit box, so typing replaces it at once.
    void FormShow();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CentreOnScreen();

    std::unique_ptr<Ui::ValueDialog> FUi;
};
