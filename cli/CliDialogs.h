#pragma once

#include <optional>
#include <string>
#include <vector>

#include "parcel/Dialogs.h"

namespace linderia::cli {

// The dialogs of a command run from the command line: messages go to standard error, one per
// line, and the answers come from the command's options.
class CliDialogs : public Dialogs {
public:
    std::optional<std::string> fileAnswer;                // every file dialog
    std::optional<std::vector<std::string>> filesAnswer;  // ODAbrir
    bool yesNoAnswer = false;
    std::optional<std::string> nameAnswer;

    void message(const std::string& text) override;
    bool askYesNo(const std::string& question) override;
    std::optional<std::string> chooseFile(FileDialog dialog) override;
    std::optional<std::vector<std::string>> chooseFiles(FileDialog dialog) override;
    std::optional<std::string> askName() override;
};

}  // namespace linderia::cli
