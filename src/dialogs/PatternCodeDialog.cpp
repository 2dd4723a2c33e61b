#include "dialogs/PatternCodeDialog.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton* Button(const char* text, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(QString::fromLatin1(text), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

std::string Quoted(char c)
{
    // A control character or one byte of a longer UTF-8 character cannot be shown alone.
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) {
        return "a character";
    }
    return std::string("\"") + c + "\"";
}

} // namespace

std::string PatternCodeReason(const TPatternCodeResult& result)
{
    switch (result.Error) {
    case TPatternCodeError::pcNone:
        return {};
    case TPatternCodeError::pcEmpty:
        return "Type or paste a pattern code first.";
    case TPatternCodeError::pcBadCharacter:
        return "The code holds " + Quoted(result.BadCharacter) + ", which no code has: codes are made of " +
               "digits and letters, without U.";
    case TPatternCodeError::pcBadCount:
        return "The code does not start with a rectangle count from 1 to C.";
    case TPatternCodeError::pcBadLength:
        return "The code has too few or too many characters for its rectangle count.";
    case TPatternCodeError::pcBadCheck:
        return "A character of the code is wrong, or two are swapped.";
    case TPatternCodeError::pcNoPattern:
        return "The code does not stand for any pattern.";
    case TPatternCodeError::pcEqualAreas:
        return "The code stands for two rectangles of the same size, which no pattern has.";
    }
    return {};
}

TPatternCodeDialog::TPatternCodeDialog(QWidget* parent)
    : QDialog(parent), FEdit(new QLineEdit(this)), FReason(new QLabel(this)),
      FPlay(Button("&Play", "PlayButton", this))
{
    setWindowTitle(QStringLiteral("Pattern Code"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    FEdit->setObjectName(QStringLiteral("CodeEdit"));
    // Room for the longest code with its dashes.
    FEdit->setMinimumWidth(FEdit->fontMetrics().horizontalAdvance(QString(34, QLatin1Char('W'))));
    FReason->setObjectName(QStringLiteral("ReasonLabel"));
    FReason->setWordWrap(true);
    FReason->setTextFormat(Qt::PlainText);
    auto* prompt = new QLabel(QStringLiteral("&Code:"), this);
    prompt->setBuddy(FEdit);

    QPushButton* copy = Button("&Copy", "CopyButton", this);
    QPushButton* close = Button("Close", "CloseButton", this);
    FPlay->setAutoDefault(true);
    FPlay->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(FPlay);
    buttons->addWidget(copy);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(FEdit);
    layout->addWidget(FReason);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(FPlay, &QPushButton::clicked, this, [this] { Play(); });
    connect(copy, &QPushButton::clicked, this, [this] { Copy(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // An old reason would speak of a code that is no longer there.
    connect(FEdit, &QLineEdit::textEdited, FReason, &QLabel::clear);
}

std::optional<std::vector<TRect>> TPatternCodeDialog::Execute(const std::string& code)
{
    FEdit->setText(QString::fromStdString(code));
    FEdit->selectAll();
    FEdit->setFocus(Qt::OtherFocusReason);
    FReason->clear();
    FChosen.clear();
    if (exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return FChosen;
}

void TPatternCodeDialog::Play()
{
    TPatternCodeResult result = ReadPatternCode(FEdit->text().toStdString());
    if (result.Error != TPatternCodeError::pcNone) {
        FReason->setText(QString::fromStdString(PatternCodeReason(result)));
        FEdit->setFocus(Qt::OtherFocusReason);
        return;
    }
    FChosen = std::move(result.Rectangles);
    accept();
}

void TPatternCodeDialog::Copy()
{
    QGuiApplication::clipboard()->setText(FEdit->text().trimmed());
}
