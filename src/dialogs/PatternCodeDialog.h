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

    // Shows the dialog modally with `code`, the code of the board, selected in the box. The
    // pattern of the code in the box when the player chose Play; nothing when the dialog was
    // closed. Copy takes the board's code, whatever the box holds then; without one it is off.
    std::optional<std::vector<TRect>> Execute(const std::string& code);
    // The same with `given` in the box instead, and under it why that is refused, as if the
    // player had typed it and chosen Play: a code that came from outside the dialog.
    std::optional<std::vector<TRect>> Execute(const std::string& code, const std::string& given);

private:
    std::optional<std::vector<TRect>> Run(const std::string& code, const std::string& given,
                                          const std::string& reason);
    void Play();
    void Copy();

    std::unique_ptr<Ui::PatternCodeDialog> FUi;
    std::vector<TRect> FChosen;
    std::string FBoardCode;
    QSizePolicy FReasonPolicy; // the reason line's, as made
};

// Why a code was refused, as one plain sentence for the player.
std::string PatternCodeReason(const TPatternCodeResult& result);
