#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "check/Finding.h"
#include "parcel/Dialogs.h"

namespace linderia::test {

// A Dialogs that records every message and answers from queues the test fills beforehand. An
// unexpected question (an empty queue) fails loudly rather than guessing an answer.
class ScriptedDialogs : public Dialogs {
public:
    std::vector<std::string> messages;
    std::deque<bool> yesNoAnswers;
    std::deque<std::optional<std::string>> fileAnswers;
    std::deque<std::optional<std::vector<std::string>>> filesAnswers;
    std::deque<std::optional<std::string>> nameAnswers;
    std::deque<std::optional<bool>> yesNoCancelAnswers;
    std::deque<std::optional<std::size_t>> choiceAnswers;
    std::deque<std::optional<ColumnAnswer>> columnAnswers;
    // The questions with buttons of their own: the question, its buttons and the preferred one.
    struct Choice {
        std::string question;
        std::vector<std::string> answers;
        std::size_t preferred;
    };
    std::vector<Choice> choicesShown;
    std::vector<ColumnQuestion> columnQuestions;
    // Each progress reported: its text, done and total; cancelled at the report of this index.
    struct Step {
        std::string what;
        std::size_t done;
        std::size_t total;
    };
    std::vector<Step> progressShown;
    std::optional<std::size_t> cancelAtProgress;
    int progressEnded = 0;
    std::vector<std::string> questions;
    std::vector<FileDialog> fileDialogsShown;
    int namePromptsShown = 0;
    std::vector<std::pair<FileDialog, std::string>> proposedFiles;
    std::vector<std::vector<check::Finding>> findingsShown;
    // Runs when a message is shown, before it is recorded: what the window shows at that moment.
    std::function<void(const std::string&)> onMessage;

    void message(const std::string& text) override
    {
        if (onMessage)
            onMessage(text);
        messages.push_back(text);
    }

    bool askYesNo(const std::string& question) override
    {
        questions.push_back(question);
        return pop(yesNoAnswers, "askYesNo");
    }

    std::optional<bool> askYesNoCancel(const std::string& question) override
    {
        questions.push_back(question);
        // A test that only says "Sí" or "No" scripts them as for askYesNo.
        if (yesNoCancelAnswers.empty() && !yesNoAnswers.empty())
            return pop(yesNoAnswers, "askYesNo");
        return pop(yesNoCancelAnswers, "askYesNoCancel");
    }

    std::optional<std::size_t> askChoice(const std::string& question,
                                         const std::vector<std::string>& answers,
                                         std::size_t preferred) override
    {
        choicesShown.push_back({question, answers, preferred});
        return pop(choiceAnswers, "askChoice");
    }

    std::optional<ColumnAnswer> askColumns(const ColumnQuestion& question) override
    {
        columnQuestions.push_back(question);
        return pop(columnAnswers, "askColumns");
    }

    bool progress(const std::string& what, std::size_t done, std::size_t total) override
    {
        progressShown.push_back({what, done, total});
        return !(cancelAtProgress && progressShown.size() - 1 == *cancelAtProgress);
    }

    void progressDone() override { ++progressEnded; }

    std::optional<std::string> chooseFile(FileDialog dialog) override
    {
        fileDialogsShown.push_back(dialog);
        return pop(fileAnswers, "chooseFile");
    }

    std::optional<std::vector<std::string>> chooseFiles(FileDialog dialog) override
    {
        fileDialogsShown.push_back(dialog);
        return pop(filesAnswers, "chooseFiles");
    }

    std::optional<std::string> askName() override
    {
        ++namePromptsShown;
        return pop(nameAnswers, "askName");
    }

    void proposeFile(FileDialog dialog, const std::string& path) override
    {
        proposedFiles.emplace_back(dialog, path);
    }

    void showFindings(const std::vector<check::Finding>& findings) override
    {
        findingsShown.push_back(findings);
    }

private:
    template <typename T>
    static T pop(std::deque<T>& queue, const char* what)
    {
        if (queue.empty())
            throw std::logic_error(std::string("unscripted dialog: ") + what);
        T value = std::move(queue.front());
        queue.pop_front();
        return value;
    }
};

}  // namespace linderia::test
