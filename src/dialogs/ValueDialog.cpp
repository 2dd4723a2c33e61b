/*
 * Runs the one-line value dialog. Execute sets the caption, prompt and text, centres the window,
 * runs it modally and copies the edit's text back only when it was accepted. Every show selects
 * the text and puts the focus in the box.
 */
#include "dialogs/ValueDialog.h"

#include <QScreen>

#include "ui_valuedialog.h"

namespace {

QString FromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

TValueDialog::TValueDialog(QWidget* parent) : QDialog(parent), FUi(std::make_unique<Ui::ValueDialog>())
{
    FUi->setupUi(this);
    // A dialog frame: caption and Close only, no help, minimise or maximise buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The size from the form is fixed, so the window cannot be resized.
    setFixedSize(size());
    setSizeGripEnabled(false);
}

TValueDialog::~TValueDialog() = default;

bool TValueDialog::Execute(std::string caption, std::string prompt, std::string& text)
{
    setWindowTitle(FromUtf8(caption));
    FUi->Label1->setText(FromUtf8(prompt));
    FUi->Edit1->setText(FromUtf8(text));
    CentreOnScreen();
    if (exec() != QDialog::Accepted) {
        return false;
    }
    text = FUi->Edit1->text().toStdString();
    return true;
}

void TValueDialog::FormShow()
{
    FUi->Edit1->selectAll();
    FUi->Edit1->setFocus(Qt::OtherFocusReason);
}

void TValueDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TValueDialog::CentreOnScreen()
{
    // Centres on the parent's screen when there is a parent, and on the dialog's own otherwise;
    // with no screen, the position stays as it was.
    const QScreen* target = parentWidget() != nullptr ? parentWidget()->screen() : screen();
    if (target == nullptr) {
        return;
    }
    QRect frame = frameGeometry();
    frame.moveCenter(target->availableGeometry().center());
    move(frame.topLeft());
}
