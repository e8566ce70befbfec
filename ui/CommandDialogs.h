#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "parcel/Dialogs.h"

namespace linderia {

// The dialogs of one command of the main window: hands everything to the window's dialogs and
// adds what the window needs around them. Before anything is shown, `beforeShowing` lets the
// window show what the command has changed so far, so that a message about the lists comes
// after the lists show it. A file given with `answerNextFile` answers the next file dialog
// without showing it (a file dropped on the window). The file chosen in the save dialog of a
// GML and the name typed at the prompt are kept for after the command.
class CommandDialogs : public Dialogs {
public:
    explicit CommandDialogs(Dialogs& inner) : inner_(inner) {}

    std::function<void()> beforeShowing;
    // Asked for the file to propose before the save dialog of a GML shows; nullopt proposes
    // nothing.
    std::function<std::optional<std::string>()> proposeSavedGml;

    // The next chooseFile is answered with `path` instead of asking.
    void answerNextFile(std::string path) { nextFile_ = std::move(path); }

    // The file chosen in the save dialog of a GML, nullopt when none was.
    const std::optional<std::string>& savedGml() const { return savedGml_; }
    // The text confirmed at the name prompt, nullopt when none was.
    const std::optional<std::string>& typedName() const { return typedName_; }

    void message(const std::string& text) override;
    bool askYesNo(const std::string& question) override;
    std::optional<bool> askYesNoCancel(const std::string& question) override;
    std::optional<std::size_t> askChoice(const std::string& question,
                                         const std::vector<std::string>& answers,
                                         std::size_t preferred) override;
    std::optional<ColumnAnswer> askColumns(const ColumnQuestion& question) override;
    bool progress(const std::string& what, std::size_t done, std::size_t total) override
    {
        return inner_.progress(what, done, total);
    }
    void progressDone() override { inner_.progressDone(); }
    std::optional<std::string> chooseFile(FileDialog dialog) override;
    std::optional<std::vector<std::string>> chooseFiles(FileDialog dialog) override;
    std::optional<std::string> askName() override;
    void proposeFile(FileDialog dialog, const std::string& path) override;
    void showFindings(const std::vector<check::Finding>& findings) override;

private:
    void prepare();

    Dialogs& inner_;
    std::optional<std::string> nextFile_;
    std::optional<std::string> savedGml_;
    std::optional<std::string> typedName_;
};

}  // namespace linderia
