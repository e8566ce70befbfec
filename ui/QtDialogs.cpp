/*
 * Puts the program's questions to the user in modal Qt dialogs and turns the answers into standard
 * C++ values, with nullopt where the user cancels a choice. The file dialogs share
 * runFileDialog(), which sets the dialog up by its kind and picks where it opens from a one-time
 * proposal, the last choice of this run or the folder kept in the settings. An accepted choice
 * updates the last two for the next dialog of that kind. progress() and progressDone() share one
 * progress dialog, made at the first call and dropped at the end.
 */
#include "ui/QtDialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <algorithm>

#include "check/Finding.h"
#include "preview/StdText.h"
#include "ui/UColumnas.h"
#include "ui/UComprobacion.h"
#include "ui/URef.h"

namespace linderia {

namespace {

const QString kCaption = QStringLiteral("Linderia");

// The settings key under which a dialog's folder is remembered between runs.
QString folderKey(FileDialog kind)
{
    // Each kind keeps a folder of its own. Changing one of these strings loses the folder saved
    // under the old one.
    switch (kind) {
    case FileDialog::OpenGml:
        return QStringLiteral("carpetas/ODArchivoGML");
    case FileDialog::SaveGml:
        return QStringLiteral("carpetas/SDArchivoGML");
    case FileDialog::OpenCoord:
        return QStringLiteral("carpetas/ODCoord");
    case FileDialog::SaveCoord:
        return QStringLiteral("carpetas/SDCoord");
    case FileDialog::OpenDxf:
        return QStringLiteral("carpetas/ODArchivoDXF");
    case FileDialog::OpenMany:
        return QStringLiteral("carpetas/ODAbrir");
    case FileDialog::OpenMap:
        return QStringLiteral("carpetas/ODVecinas");
    case FileDialog::SaveMap:
        return QStringLiteral("carpetas/SDExportar");
    case FileDialog::SavePdf:
        return QStringLiteral("carpetas/SDInforme");
    }
    return {};
}

// How a file dialog of one kind is set up. `filter` alternates captions and patterns, separated by
// bars, and qtNameFilters() turns it into Qt's form; `suffix` has no dot.
struct DialogSettings {
    QFileDialog::AcceptMode accept;
    QFileDialog::FileMode mode;
    const char* filter;
    const char* suffix;  // empty: none
};

DialogSettings settingsOf(FileDialog kind)
{
    switch (kind) {
    case FileDialog::OpenGml:
        return {QFileDialog::AcceptOpen, QFileDialog::ExistingFile, "Archivos GML|*.gml", ""};
    case FileDialog::SaveGml:
        return {QFileDialog::AcceptSave, QFileDialog::AnyFile, "Archivos GML|*.gml", "gml"};
    case FileDialog::OpenCoord:
        return {QFileDialog::AcceptOpen, QFileDialog::ExistingFile,
                "Archivos de Texto|*.txt|Archivos CSV|*.csv|Todos los archivos|*.*", ""};
    case FileDialog::SaveCoord:
        return {QFileDialog::AcceptSave, QFileDialog::AnyFile, "Archivos de Texto|*.txt", "txt"};
    case FileDialog::OpenDxf:
        return {QFileDialog::AcceptOpen, QFileDialog::ExistingFile,
                "Archivos DXF|*.dxf|Archivos SIG (shapefile, GeoJSON, KML, GeoPackage)|"
                "*.shp *.geojson *.json *.kml *.gpkg|Todos los archivos|*.*",
                ""};
    case FileDialog::OpenMany:
        // The one kind that accepts several files at once; with the others the list from
        // runFileDialog() holds a single name.
        return {QFileDialog::AcceptOpen, QFileDialog::ExistingFiles,
                "Archivos GML|*.gml|Todos los archivos|*.*", "gml"};
    case FileDialog::OpenMap:
        return {QFileDialog::AcceptOpen, QFileDialog::ExistingFile,
                "Archivos GML|*.gml|Todos los archivos|*.*", ""};
    case FileDialog::SaveMap:
        return {QFileDialog::AcceptSave, QFileDialog::AnyFile,
                "Archivos KML|*.kml|Archivos GeoJSON|*.geojson", "kml"};
    case FileDialog::SavePdf:
        return {QFileDialog::AcceptSave, QFileDialog::AnyFile, "Documentos PDF|*.pdf", "pdf"};
    }
    return {QFileDialog::AcceptOpen, QFileDialog::ExistingFile, "", ""};
}

}  // namespace

QStringList qtNameFilters(const QString& pipeFilter)
{
    const QStringList parts = pipeFilter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << QStringLiteral("%1 (%2)").arg(parts[i], parts[i + 1]);
    return filters;
}

void configureFileDialog(QFileDialog& dialog, FileDialog kind)
{
    const DialogSettings settings = settingsOf(kind);
    dialog.setAcceptMode(settings.accept);
    dialog.setFileMode(settings.mode);
    dialog.setNameFilters(qtNameFilters(QString::fromUtf8(settings.filter)));
    dialog.setDefaultSuffix(QString::fromLatin1(settings.suffix));
    // Replacing a file the user already filed loses it: a save dialog asks first.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    // This kind offers two formats, so the suffix added to a name typed without one has to follow
    // the filter picked. It starts as "kml", like the first filter. The test finds "geojson" in
    // the pattern "*.geojson", as the caption spells it with capitals.
    if (kind == FileDialog::SaveMap) {
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                         [&dialog](const QString& filter) {
                             dialog.setDefaultSuffix(filter.contains(QLatin1String("geojson"))
                                                         ? QStringLiteral("geojson")
                                                         : QStringLiteral("kml"));
                         });
    }
    dialog.setOption(QFileDialog::ReadOnly, false);
}

void QtDialogs::message(const std::string& text)
{
    QMessageBox box(QMessageBox::NoIcon, kCaption, QString::fromStdString(text), QMessageBox::Ok,
                    owner_);
    box.exec();
}

bool QtDialogs::askYesNo(const std::string& question)
{
    QMessageBox box(QMessageBox::Question, kCaption, QString::fromStdString(question),
                    QMessageBox::Yes | QMessageBox::No, owner_);
    // Anything but Yes counts as no, closing the box included.
    return box.exec() == QMessageBox::Yes;
}

std::optional<bool> QtDialogs::askYesNoCancel(const std::string& question)
{
    QMessageBox box(QMessageBox::Question, kCaption, QString::fromStdString(question),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, owner_);
    // The captions are set here, so they are Spanish even when Qt's own translation could not be
    // loaded.
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Sí"));
    box.button(QMessageBox::No)->setText(QStringLiteral("No"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Cancelar"));
    // Escape and closing the box must act as Cancelar, giving nullopt: a false would tell the
    // caller that the user answered No.
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return true;
    case QMessageBox::No:
        return false;
    default:
        return std::nullopt;
    }
}

std::optional<std::size_t> QtDialogs::askChoice(const std::string& question,
                                                const std::vector<std::string>& answers,
                                                std::size_t preferred)
{
    QMessageBox box(QMessageBox::Question, kCaption, QString::fromStdString(question),
                    QMessageBox::NoButton, owner_);
    // Kept in the order of `answers`, so that a button's position is the index to return.
    std::vector<QAbstractButton*> buttons;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        QPushButton* button =
            box.addButton(QString::fromStdString(answers[i]), QMessageBox::AcceptRole);
        // A `preferred` beyond the last answer matches no button, and none is made the default
        // here.
        if (i == preferred)
            box.setDefaultButton(button);
        buttons.push_back(button);
    }
    QPushButton* cancel = box.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
    box.setEscapeButton(cancel);
    box.exec();
    // Cancelar is not in `buttons`, so pressing it or Escape finds nothing and gives nullopt. With
    // three answers, the second button gives 1.
    const auto pressed = std::find(buttons.begin(), buttons.end(), box.clickedButton());
    if (pressed == buttons.end())
        return std::nullopt;
    return static_cast<std::size_t>(pressed - buttons.begin());
}

std::optional<ColumnAnswer> QtDialogs::askColumns(const ColumnQuestion& question)
{
    TFColumnas dialog(owner_);
    return dialog.elige(question);
}

bool QtDialogs::progress(const std::string& what, std::size_t done, std::size_t total)
{
    if (!progress_) {
        progress_ = new QProgressDialog(owner_);
        progress_->setWindowTitle(kCaption);
        progress_->setCancelButtonText(QStringLiteral("Cancelar"));
        progress_->setWindowModality(Qt::WindowModal);
        // Work expected to end within half a second shows no dialog at all.
        progress_->setMinimumDuration(500);
        // Reaching the maximum would otherwise hide and reset the dialog; this way a later call
        // with another text or total goes on in the same one until progressDone().
        progress_->setAutoClose(false);
        progress_->setAutoReset(false);
    }
    progress_->setLabelText(QString::fromStdString(what));
    // A total of 0 shows a busy bar.
    progress_->setMaximum(static_cast<int>(std::min<std::size_t>(total, 1'000'000'000)));
    progress_->setValue(static_cast<int>(std::min(done, total)));
    // Lets waiting clicks and repaints through while the caller is busy, so that a press of
    // Cancelar is seen by the return below.
    QCoreApplication::processEvents();
    return !progress_->wasCanceled();
}

void QtDialogs::progressDone()
{
    if (progress_)
        progress_->deleteLater();
    // Cleared at once although Qt deletes the dialog later, so the next progress() makes a new
    // one, not yet cancelled.
    progress_ = nullptr;
}

std::optional<std::string> QtDialogs::chooseFile(FileDialog dialog)
{
    const std::optional<QStringList> files = runFileDialog(dialog);
    if (!files)
        return std::nullopt;
    // front() needs no test: runFileDialog() gives nullopt rather than an empty list.
    return toStd(files->front());
}

std::optional<std::vector<std::string>> QtDialogs::chooseFiles(FileDialog dialog)
{
    const std::optional<QStringList> files = runFileDialog(dialog);
    if (!files)
        return std::nullopt;
    std::vector<std::string> names;
    for (const QString& file : *files)
        names.push_back(toStd(file));
    return names;
}

std::optional<std::string> QtDialogs::askName()
{
    // Without a prompt set the answer is the same as for a cancelled one. An accepted prompt gives
    // its text as it stands, even if empty.
    if (!namePrompt_ || namePrompt_->exec() != QDialog::Accepted)
        return std::nullopt;
    return toStd(namePrompt_->ERef->text());
}

void QtDialogs::proposeFile(FileDialog dialog, const std::string& path)
{
    // A second proposal for the same kind replaces the first; runFileDialog() uses it once.
    proposal_[dialog] = QString::fromStdString(path);
}

void QtDialogs::showFindings(const std::vector<check::Finding>& findings)
{
    TFComprobacion dialog(owner_);
    dialog.prepara({findings, std::nullopt});
    dialog.exec();
}

QString QtDialogs::lastChoice(FileDialog dialog) const
{
    const auto found = lastChoice_.find(dialog);
    return found == lastChoice_.end() ? QString() : found->second;
}

std::optional<QStringList> QtDialogs::runFileDialog(FileDialog kind)
{
    QFileDialog dialog(owner_);
    configureFileDialog(dialog, kind);
    // Without arguments QSettings goes by the organisation and application names, which main()
    // sets before any dialog opens.
    QSettings settings;
    QString start = lastChoice(kind);
    if (const auto proposed = proposal_.find(kind); proposed != proposal_.end()) {
        start = proposed->second;
        // Erased before the dialog is shown, so a cancelled dialog uses the proposal up too. The
        // path is copied to `start` first, because erasing invalidates `proposed`.
        proposal_.erase(proposed);
    }
    if (!start.isEmpty()) {
        dialog.setDirectory(QFileInfo(start).absolutePath());
        // A proposal or an earlier choice fills in the file name as well; the folder from the
        // settings, below, gives just the place to start, and is passed over if it no longer
        // exists.
        dialog.selectFile(QFileInfo(start).fileName());
    } else if (const QString folder = settings.value(folderKey(kind)).toString();
               !folder.isEmpty() && QDir(folder).exists()) {
        dialog.setDirectory(folder);
    }
    // Leaving here keeps the last choice and the saved folder as they were.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    // Of several files the first one stands for the choice: its full name serves for this run, its
    // folder alone for later runs.
    lastChoice_[kind] = files.front();
    settings.setValue(folderKey(kind), QFileInfo(files.front()).absolutePath());
    return files;
}

}  // namespace linderia
