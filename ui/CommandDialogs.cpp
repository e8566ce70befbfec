/*
 * Passes each dialog call on to the wrapped Dialogs object, running prepare() first so that the
 * window can catch up before anything shows. Only chooseFile can answer without asking, and
 * proposeFile goes straight through. The chosen GML file and the typed name stay stored until the
 * next such dialog replaces them.
 */
#include "ui/CommandDialogs.h"

namespace linderia {

void CommandDialogs::prepare()
{
    if (beforeShowing)
        beforeShowing();
}

void CommandDialogs::message(const std::string& text)
{
    prepare();
    inner_.message(text);
}

bool CommandDialogs::askYesNo(const std::string& question)
{
    prepare();
    return inner_.askYesNo(question);
}

std::optional<bool> CommandDialogs::askYesNoCancel(const std::string& question)
{
    prepare();
    return inner_.askYesNoCancel(question);
}

std::optional<std::size_t> CommandDialogs::askChoice(const std::string& question,
                                                     const std::vector<std::string>& answers,
                                                     std::size_t preferred)
{
    prepare();
    return inner_.askChoice(question, answers, preferred);
}

std::optional<ColumnAnswer> CommandDialogs::askColumns(const ColumnQuestion& question)
{
    prepare();
    return inner_.askColumns(question);
}

std::optional<std::string> CommandDialogs::chooseFile(FileDialog dialog)
{
    // A file given in advance answers whatever kind of dialog comes next, and leaves savedGml_ as
    // it was.
    if (nextFile_) {
        std::optional<std::string> file = std::move(nextFile_);
        // A moved-from optional still counts as holding a value, so without reset() the next call
        // would be answered too.
        nextFile_.reset();
        return file;
    }
    prepare();
    if (dialog == FileDialog::SaveGml && proposeSavedGml) {
        if (const std::optional<std::string> proposal = proposeSavedGml())
            inner_.proposeFile(dialog, *proposal);
    }
    std::optional<std::string> file = inner_.chooseFile(dialog);
    // Cancelling stores nullopt, which clears an earlier choice.
    if (dialog == FileDialog::SaveGml)
        savedGml_ = file;
    return file;
}

std::optional<std::vector<std::string>> CommandDialogs::chooseFiles(FileDialog dialog)
{
    prepare();
    return inner_.chooseFiles(dialog);
}

std::optional<std::string> CommandDialogs::askName()
{
    prepare();
    typedName_ = inner_.askName();
    return typedName_;
}

void CommandDialogs::proposeFile(FileDialog dialog, const std::string& path)
{
    inner_.proposeFile(dialog, path);
}

void CommandDialogs::showFindings(const std::vector<check::Finding>& findings)
{
    prepare();
    inner_.showFindings(findings);
}

}  // namespace linderia
