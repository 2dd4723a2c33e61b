#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QDialog>

#include "game/GamePatternCode.h"

namespace Ui {
class PatternCodeDialog;
}

// Shows the code of the pattern on the board and takes a code to play. Its controls, from
// res/patterncodedialog.ui, carry the object names CodeEdit, ReasonLabel, PlayButton (the
// default), CopyButton and CloseButton.
//
// Made once and shown again: each showing starts as a new dialog would, whatever the last one
// left behind.
class TPatternCodeDialog : public QDialog {
public:
    explicit TPatternCodeDialog(QWidget* parent = nullptr);
    ~TPatternCodeDialog() override;

    // Shows the dialog modally with `code` selected in the box. The pattern of the code in
    // the box when the player chose Play; nothing when the dialog was closed.
    std::optional<std::vector<TRect>> Execute(const std::string& code);

private:
    void Play();
    void Copy();

    std::unique_ptr<Ui::PatternCodeDialog> FUi;
    std::vector<TRect> FChosen;
    QSizePolicy FReasonPolicy; // the reason line's, as made
};

// Why a code was refused, as one plain sentence for the player.
std::string PatternCodeReason(const TPatternCodeResult& result);
