#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <map>

#include "parcel/Dialogs.h"

class QFileDialog;
class QProgressDialog;
class QWidget;

namespace linderia {

class TFRef;

// Turns a filter written as "description|pattern|description|pattern" into Qt's name filters
// ("description (pattern)"); a trailing description without a pattern is dropped.
QStringList qtNameFilters(const QString& pipeFilter);

// Sets up `dialog` as the main window's dialog `kind`: open or save, single or several files,
// its filter with the first entry selected, its default suffix, and, for a save dialog, the
// toolkit's question before an existing file is replaced.
void configureFileDialog(QFileDialog& dialog, FileDialog kind);

// The program's dialogs with real Qt windows: message boxes without an icon captioned
// "Linderia", the Sí/No question, the file dialogs (each remembers the file chosen last, and
// its folder from one run to the next in the program's settings), the name prompt FRef and the
// findings dialog. All are modal.
class QtDialogs : public Dialogs {
public:
    // The window the boxes and dialogs belong to (the main window once it exists).
    void setOwner(QWidget* owner) { owner_ = owner; }
    // The name prompt that askName shows.
    void setNamePrompt(TFRef* prompt) { namePrompt_ = prompt; }

    void message(const std::string& text) override;
    bool askYesNo(const std::string& question) override;
    std::optional<bool> askYesNoCancel(const std::string& question) override;
    std::optional<std::size_t> askChoice(const std::string& question,
                                         const std::vector<std::string>& answers,
                                         std::size_t preferred) override;
    std::optional<ColumnAnswer> askColumns(const ColumnQuestion& question) override;
    bool progress(const std::string& what, std::size_t done, std::size_t total) override;
    void progressDone() override;
    std::optional<std::string> chooseFile(FileDialog dialog) override;
    std::optional<std::vector<std::string>> chooseFiles(FileDialog dialog) override;
    std::optional<std::string> askName() override;
    void proposeFile(FileDialog dialog, const std::string& path) override;
    void showFindings(const std::vector<check::Finding>& findings) override;

    // The file last confirmed in a dialog (the first one for several), empty before that.
    QString lastChoice(FileDialog dialog) const;

private:
    std::optional<QStringList> runFileDialog(FileDialog kind);

    QWidget* owner_ = nullptr;
    TFRef* namePrompt_ = nullptr;
    std::map<FileDialog, QString> lastChoice_;
    std::map<FileDialog, QString> proposal_;  // used once, by the next showing
    QPointer<QProgressDialog> progress_;      // the work's, while it reports
};

}  // namespace linderia
