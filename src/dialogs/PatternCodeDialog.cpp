#include "dialogs/PatternCodeDialog.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

#include "dialogs/PatternLink.h"
#include "texts/DialogTexts.h"
#include "ui_patterncodedialog.h"

namespace {

// A control character or one byte of a longer UTF-8 character cannot be shown alone.
bool Showable(char c)
{
    return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F;
}

} // namespace

std::string PatternCodeReason(const TPatternCodeResult& result)
{
    switch (result.Error) {
    case TPatternCodeError::pcNone:
        return {};
    case TPatternCodeError::pcEmpty:
        return PatternCodeEmptyText();
    case TPatternCodeError::pcBadCharacter:
        return Showable(result.BadCharacter) ? PatternCodeBadCharacterText(result.BadCharacter)
                                             : PatternCodeUnshownCharacterText();
    case TPatternCodeError::pcBadCount:
        return PatternCodeBadCountText();
    case TPatternCodeError::pcBadLength:
        return PatternCodeBadLengthText();
    case TPatternCodeError::pcBadCheck:
        return PatternCodeBadCheckText();
    case TPatternCodeError::pcNoPattern:
        return PatternCodeNoPatternText();
    case TPatternCodeError::pcEqualAreas:
        return PatternCodeEqualAreasText();
    }
    return {};
}

TPatternCodeDialog::TPatternCodeDialog(QWidget* parent)
    : QDialog(parent), FUi(std::make_unique<Ui::PatternCodeDialog>())
{
    FUi->setupUi(this);
    FReasonPolicy = FUi->ReasonLabel->sizePolicy();
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Room for the longest code with its dashes, in whatever font the box has.
    FUi->CodeEdit->setMinimumWidth(FUi->CodeEdit->fontMetrics().horizontalAdvance(QString(34, QLatin1Char('W'))));
    connect(FUi->PlayButton, &QPushButton::clicked, this, [this] { Play(); });
    connect(FUi->CopyButton, &QPushButton::clicked, this, [this] { Copy(); });
}

TPatternCodeDialog::~TPatternCodeDialog() = default;

std::optional<std::vector<TRect>> TPatternCodeDialog::Execute(const std::string& code)
{
    return Run(code, code, {});
}

std::optional<std::vector<TRect>> TPatternCodeDialog::Execute(const std::string& code, const std::string& given)
{
    return Run(code, given, PatternCodeReason(ReadPatternCode(given)));
}

std::optional<std::vector<TRect>> TPatternCodeDialog::Run(const std::string& code, const std::string& given,
                                                      const std::string& reason)
{
    FBoardCode = code;
    FUi->CopyButton->setEnabled(!code.empty());
    FUi->CodeEdit->setText(QString::fromStdString(given));
    FUi->CodeEdit->selectAll();
    FUi->CodeEdit->setFocus(Qt::OtherFocusReason);
    // A label that held wrapped text goes on asking for a height by its width, and once
    // emptied it asks for none: the box would open a line shorter than a new one does.
    FUi->ReasonLabel->setSizePolicy(FReasonPolicy);
    FUi->ReasonLabel->setText(QString::fromStdString(reason));
    FChosen.clear();
    if (exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return FChosen;
}

void TPatternCodeDialog::Play()
{
    TPatternCodeResult result = ReadPatternCode(FUi->CodeEdit->text().toStdString());
    if (result.Error != TPatternCodeError::pcNone) {
        FUi->ReasonLabel->setText(QString::fromStdString(PatternCodeReason(result)));
        FUi->CodeEdit->setFocus(Qt::OtherFocusReason);
        return;
    }
    FChosen = std::move(result.Rectangles);
    accept();
}

// The code as text for the chat line it is pasted into, and as a link for whatever takes
// links (text/uri-list), so that a friend's desktop can open it in the game.
void TPatternCodeDialog::Copy()
{
    auto* data = new QMimeData;
    data->setUrls({QUrl(QString::fromStdString(PatternLink(FBoardCode)))});
    data->setText(QString::fromStdString(FBoardCode));
    QGuiApplication::clipboard()->setMimeData(data);
}
