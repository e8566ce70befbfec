#pragma once

#include <QLocale>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "geo/BoundaryCommand.h"
#include "gml/XmlDocument.h"
#include "parcel/Dialogs.h"
#include "parcel/NumberSettings.h"
#include "parcel/ParcelEntry.h"
#include "ui/CoordinateBox.h"
#include "ui/GmlLoad.h"

class QAbstractButton;
class QComboBox;
class QScrollBar;
class QDragEnterEvent;
class QDropEvent;
class QMimeData;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace linderia {

class CommandDialogs;

class LogoImage;
class TFAcercade;
class TFVPrev;
class TFVPrevMulti;

// What start-up reads from outside the program: the folder searched for the data files after
// the working directory, and the user's regional settings.
struct StartupEnvironment {
    QString exeDir;    // the running executable's folder
    QLocale regional;  // the user's regional number settings
};

// The main window "Linderia ": the parcel entry on the tab "GML", the grouping lists on the tab
// "Agrupar GMLs", and the commands of their buttons. Every command copies the controls into a
// ParcelEntry, runs one operation and copies the result back; a platform error that ends the
// command is shown once in the error box and the window goes on.
class TFLinderia : public QWidget {
    Q_OBJECT
public:
    // Builds the window and runs FormCreate: loads both templates, remembers the start-up
    // directory, reads the number settings and narrows the window. A template that cannot be
    // loaded is reported and the remaining steps are skipped; the window still opens.
    TFLinderia(Dialogs& dialogs, const StartupEnvironment& environment, QWidget* parent = nullptr);
    ~TFLinderia() override;

    // The windows created after this one, which its commands show.
    void setCompanions(TFAcercade* about, TFVPrev* preview, TFVPrevMulti* multiPreview);

    // The number settings read at start-up (an empty separator when start-up stopped early).
    const NumberSettings& numberSettings() const { return numberSettings_; }
    // The working directory at start-up; empty when start-up stopped early.
    const QString& startupDirectory() const { return startupDir_; }
    // The help document found at start-up; empty when there is none.
    const QString& helpDocument() const { return helpPath_; }
    // The grouping template's file and its text as loaded at start-up (nullopt when it could
    // not be loaded); every grouping starts from a fresh copy of that text.
    const QString& groupTemplatePath() const { return groupTemplatePath_; }
    const std::optional<std::string>& groupTemplateText() const { return groupTemplateText_; }

    // The parcel as the controls hold it, and back.
    ParcelEntry entryFromControls() const;
    void showEntry(const ParcelEntry& entry);

    // Opens a file dropped on the window as the button of the page in front does with a chosen
    // one: on "GML" a .gml loads the parcel, a .txt adds coordinates, a .dxf adds its hatch; on
    // "Agrupar GMLs" a .gml joins the source list. Other files are left alone; false for them.
    bool abreArchivo(const QString& path);

    // Puts back the entry as it was before the latest change that replaced or appended the
    // coordinates ("Cargar GML", "Cargar", the DXF button, a dropped file, either "Limpiar");
    // once, and only while nothing was typed since. Ctrl+Z runs it.
    void deshaz();

    // Heading.
    LogoImage* Image1;
    QLabel* Label9;
    QLabel* Label1;
    QLabel* Label10;
    QTabWidget* PageControl1;
    QLabel* LEstado;  // the status line: where the latest GML went, and its check's verdict
    QWidget* TSGML;
    QWidget* TSAgrupar;

    // Tab "GML": reference, kind, area and zone.
    QLabel* Label3;
    QLineEdit* ERefCatas;
    QRadioButton* RBRefCatas;
    QRadioButton* RBRefOtra;
    QLabel* Label4;
    QLineEdit* ESup;
    QLabel* Label5;
    QComboBox* CBHuso;
    QPushButton* BBgml;
    QPushButton* BBCargarXML;
    QPushButton* BBImprimir;
    QPushButton* BBLimpiarTodo;

    // Tab "GML": coordinates.
    QLabel* Label2;
    QLabel* Label6;
    QLineEdit* EArchivoDXF;
    QToolButton* SBCargarDXF;
    QLabel* Label7;
    QLabel* Label8;
    CoordinateBox* MX;
    CoordinateBox* MY;
    QPushButton* BBGuardar;
    QPushButton* BBCargar;
    QPushButton* BBLimpiar;
    QPushButton* BBCalcular;
    QPushButton* BBVista;
    QPushButton* BBAyuda;
    QPushButton* BBAcercade;

    // Tab "Agrupar GMLs".
    QPushButton* BitBtn1;  // "Cargar GMLs": adds GML files to the source list
    QPushButton* BitBtn2;  // "Agrupar GMLs": groups the destination list into one GML
    QLabel* LOrigen;       // caption of LBOrigen
    QLabel* LDestino;      // caption of LBDestino
    QListWidget* LBOrigen;
    QToolButton* SpeedButton1;  // picture only: moves the selected files to the destination
    QToolButton* SpeedButton2;  // picture only: moves the selected files back to the source
    QToolButton* SpeedButton3;  // picture only: empties both lists
    QListWidget* LBDestino;
    QPushButton* BBVPrevMulti;

    // Picks one of the closed rings of a file for the DXF button; a modal "Elegir contorno"
    // unless replaced (the tests script it).
    geo::BoundaryChooser eligeContorno;
    // Picks one parcel of a GML file of several for "Cargar GML"; a modal "Elegir parcela"
    // unless replaced (the tests script it).
    ParcelChooser eligeParcela;
    // Opens the help document with the desktop's program; false when there is none. Replaceable,
    // so that the tests open nothing.
    std::function<bool(const QString& path)> abreDocumento;

    // Documents that live as long as the window.
    xml::Document XMLDocument1;  // single-parcel template
    xml::Document XMLMultiple;   // grouping template
    xml::Document XMLCarga;      // scratch document for reading GML files

public slots:
    void BBgmlClick();
    void BBCargarXMLClick();
    void BBImprimirClick();
    void BBLimpiarTodoClick();
    void ERefCatasExit();
    void SBCargarDXFClick();
    void BBGuardarClick();
    void BBCargarClick();
    void BBLimpiarClick();
    void BBCalcularClick();
    void BBVistaClick();
    void BBAyudaClick();
    void BBAcercadeClick();
    void Image1DblClick();
    void BitBtn1Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void BitBtn2Click();
    void BBVPrevMultiClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildHeading();
    void buildGmlPage();
    void buildGroupingPage();
    void anchorControls();
    void connectCommands();
    // Makes `widget` follow the window's growth beyond its smallest size: moved by `moveX` and
    // `moveY` of it, grown by `growWidth` and `growHeight` of it.
    void anchor(QWidget* widget, double moveX, double growWidth, double moveY, double growHeight);
    void FormCreate(const StartupEnvironment& environment);
    QString loadTemplate(const char* name, const QString& exeDir, xml::Document& document);
    void setOuterWidth(int width);
    void keepOuterWidth();

    // Runs one command on the entry with `dialogs`: copies the controls in, runs, copies the
    // entry back (and whatever `showAlso` puts back) before anything is shown to the user and
    // at the end, also when the command failed, then shows a failure in the error box.
    void runOnEntry(CommandDialogs& dialogs, const std::function<void(ParcelEntry&)>& command,
                    const std::function<void()>& showAlso = {});
    // Runs a command that does not touch the entry, showing a failure in the error box.
    void runGuarded(const std::function<void()>& command);
    void reportError(const std::exception& error);
    // The dropped files the window can open, in the order dropped.
    QStringList openableFiles(const QMimeData* dropped) const;
    // "Cargar Puntos desde DXF" with `dialogs`, the path shown in EArchivoDXF.
    void cargaDXFCon(CommandDialogs& dialogs);
    // "Cargar GML" with `dialogs`.
    void cargaGMLCon(CommandDialogs& dialogs);
    // "Cargar" with `dialogs`.
    void cargaCoordenadasCon(CommandDialogs& dialogs);
    // A text pasted into `box`: pairs (a tab, ";" or a blank between X and Y) fill both lists
    // from the cursor's line; true when it took the text, false for one value a line.
    bool pegaPares(CoordinateBox* box, const QString& text);
    // Runs a command that may replace or append the coordinates; when it changed the entry,
    // what the entry was before becomes what deshaz puts back.
    void runUndoable(const std::function<void()>& command);
    // Runs the checker on a GML file just written, says in the status line where it went and
    // the check's verdict, and, with `listRefusal`, lists what it finds when the cadastre would
    // refuse it.
    void compruebaGuardado(const std::string& path, bool listRefusal);
    // The grouping lists as stored between runs, and back.
    void storeGroupingLists() const;
    void restoreGroupingLists();

    // The full paths of LBDestino's files, in list order.
    std::vector<std::string> destinationPaths() const;
    // After a change of the grouping lists: names that look alike show their folders.
    void groupingListsChanged();

    Dialogs& dialogs_;
    TFAcercade* FAcercade_ = nullptr;
    TFVPrev* FVPrev_ = nullptr;
    TFVPrevMulti* FVPrevMulti_ = nullptr;

    NumberSettings numberSettings_{""};
    QString startupDir_;
    QString helpPath_;
    QString groupTemplatePath_;
    std::optional<std::string> groupTemplateText_;
    ParcelEntry previewEntry_;  // the entry the open single-parcel preview draws from
    // The preview's dialogs: the lists show previewEntry_ before the preview says anything.
    std::unique_ptr<CommandDialogs> previewDialogs_;
    struct Anchor {
        QWidget* widget;
        QRect base;  // its place at the window's smallest size
        double moveX, growWidth, moveY, growHeight;
    };
    std::vector<Anchor> anchors_;
    int outerWidth_ = 0;          // the outer width FormCreate set, 0 when it stopped early
    bool hintOnRelease_ = false;  // the reference hint waits for the click that left the box
    QAbstractButton* hintButton_ = nullptr;  // the button that click went to, if any
    // The entry before the latest change of the coordinates, until it is put back or something
    // is typed.
    struct Snapshot {
        ParcelEntry entry;
        QString archivoDXF;
    };
    Snapshot snapshot() const;
    std::optional<Snapshot> undo_;
    bool replacing_ = false;  // a command or its undo is changing the boxes
};

}  // namespace linderia
