#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/Prompter.h"

// Answers the main window's questions from a script and records what was asked, so that
// no test waits on a real modal box. Unscripted message boxes answer OK; an unscripted
// value question is cancelled.
class TScriptedPrompter : public TPrompter {
public:
    struct TMessage {
        std::string Text;
        std::string Caption;
        TMessageButtons Buttons;
        TMessageIcon Icon;
    };
    struct TQuestion {
        std::string Caption;
        std::string Prompt;
        std::string Text; // as handed in
    };

    int MessageBox(const std::string& text, const std::string& caption, TMessageButtons buttons,
                   TMessageIcon icon) override
    {
        Messages.push_back({text, caption, buttons, icon});
        if (Results.empty()) {
            return mrOk;
        }
        const int result = Results.front();
        Results.pop_front();
        return result;
    }

    bool AskValue(const std::string& caption, const std::string& prompt, std::string& text) override
    {
        Questions.push_back({caption, prompt, text});
        if (Answers.empty() || !Answers.front()) {
            if (!Answers.empty()) {
                Answers.pop_front();
            }
            return false;
        }
        text = *Answers.front();
        Answers.pop_front();
        return true;
    }

    std::deque<int> Results;                         // for message boxes, in order
    std::deque<std::optional<std::string>> Answers;  // for value questions; nullopt cancels
    std::vector<TMessage> Messages;
    std::vector<TQuestion> Questions;
};
