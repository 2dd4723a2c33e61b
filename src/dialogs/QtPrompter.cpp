/*
 * Implements the prompter with real widgets. MessageBox builds a plain-text, application-modal box
 * with OK, and Cancel when asked for. AskValue passes straight through to the borrowed value
 * dialog.
 */
#include "dialogs/QtPrompter.h"

#include <QMessageBox>
#include <QPushButton>

#include "dialogs/ValueDialog.h"

namespace {

QMessageBox::Icon QtIcon(TMessageIcon icon)
{
    switch (icon) {
    case TMessageIcon::miQuestion:
        return QMessageBox::Question;
    case TMessageIcon::miWarning:
        return QMessageBox::Warning;
    case TMessageIcon::miInformation:
        // Information also falls through to the return below, which catches any value the switch
        // does not list.
        break;
    }
    return QMessageBox::Information;
}

QString FromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

TQtPrompter::TQtPrompter(QWidget* parent, TValueDialog& valueDialog) : FParent(parent), FValueDialog(valueDialog)
{
}

int TQtPrompter::MessageBox(const std::string& text, const std::string& caption, TMessageButtons buttons,
                            TMessageIcon icon)
{
    QMessageBox box(QtIcon(icon), FromUtf8(caption), FromUtf8(text), QMessageBox::NoButton, FParent);
    // Plain text, so characters that look like markup in a message show as typed.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    QPushButton* ok = box.addButton(QMessageBox::Ok);
    if (buttons == TMessageButtons::mbOkCancel) {
        box.setEscapeButton(box.addButton(QMessageBox::Cancel));
    }
    box.setDefaultButton(ok);
    box.exec();
    // The result depends on the button that closed the box: OK gives mrOk, and Cancel or no button
    // gives mrCancel.
    return box.clickedButton() == ok ? mrOk : mrCancel;
}

bool TQtPrompter::AskValue(const std::string& caption, const std::string& prompt, std::string& text)
{
    return FValueDialog.Execute(caption, prompt, text);
}
