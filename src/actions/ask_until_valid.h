// The input boxes that ask again until the answer is one the program takes.
#pragma once

#include <functional>
#include <string>

#include "state/platform.h"

namespace nocta {

struct Question {
    std::string prompt, title, defaultText;
};

using AnswerTest = std::function<bool(const std::string& answer)>;

// Asks `again` while `valid` refuses `answer`; the first answer taken.
inline std::string AskAgainUntil(Dialogs& dialogs, std::string answer, const Question& again, const AnswerTest& valid) {
    while (!valid(answer)) answer = dialogs.InputBox(again.prompt, again.title, again.defaultText);
    return answer;
}

// Asks `question` until `valid` takes the answer.
inline std::string AskUntil(Dialogs& dialogs, const Question& question, const AnswerTest& valid) {
    return AskAgainUntil(dialogs, dialogs.InputBox(question.prompt, question.title, question.defaultText), question,
                         valid);
}

}  // namespace nocta
