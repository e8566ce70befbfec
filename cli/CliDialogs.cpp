/*
 * Answers the program's dialogs without a window: messages go to standard error, and each question
 * returns the field set beforehand, whatever the question or dialog.
 */
#include "cli/CliDialogs.h"

#include "cli/StandardStreams.h"

namespace linderia::cli {

void CliDialogs::message(const std::string& text)
{
    printErr(text);
}

bool CliDialogs::askYesNo(const std::string&)
{
    return yesNoAnswer;
}

std::optional<std::string> CliDialogs::chooseFile(FileDialog)
{
    return fileAnswer;
}

std::optional<std::vector<std::string>> CliDialogs::chooseFiles(FileDialog)
{
    return filesAnswer;
}

std::optional<std::string> CliDialogs::askName()
{
    return nameAnswer;
}

}  // namespace linderia::cli
