#pragma once

#include <QDialog>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "geo/MapExport.h"
#include "parcel/Dialogs.h"
#include "parcel/NumberSettings.h"
#include "parcel/ParcelEntry.h"
#include "preview/ImageSurface.h"
#include "preview/LabelBoxes.h"
#include "preview/Placement.h"
#include "preview/SinglePreview.h"
#include "report/SheetParcel.h"
#include "ui/PreviewCheck.h"

class QCheckBox;
class QLabel;
class QMenu;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;

namespace linderia {

class NeighbourChoice;
class TFComprobacion;
class VerdictLabel;

// What both preview windows share: the picture IDibujo, "Copiar" and the three label boxes, laid
// out alike, with the hidden controls below the picture out of view; below the boxes, the verdict
// of the check made on opening, which opens its findings. The window opens at its designed size,
// with a 390 × 390 picture, and goes no smaller; made larger, the picture takes what it grows by,
// the column of controls keeps to the right edge, and the drawing is placed again for the
// picture's new size.
class PreviewDialog : public QDialog {
    Q_OBJECT
public:
    QLabel* IDibujo;                // the picture: at (8, 8), 390 × 390 at the designed size
    QPushButton* BBCopiar;          // "Copiar"
    QCheckBox* CBPuntos;            // "Puntos": vertex numbers
    QCheckBox* CBRef;               // "Referencia": the reference
    QCheckBox* CBSup;               // "Superficie": the area
    VerdictLabel* LVeredicto;       // the check's verdict, in the free space below the boxes
    TFComprobacion* FComprobacion;  // the findings behind the verdict
    QPushButton* BBVecinas;         // "Vecinas": chooses or forgets the municipality's map
    QLabel* LVecinas;               // the map in use, below BBVecinas

    // "Elegir el mapa del municipio…": asks for the map file and remembers it for both windows,
    // then draws the neighbours and checks again. A cancelled dialog changes nothing.
    void eligeVecinas();

    // "Quitar el mapa": forgets the map; the picture and the check go back to the parcels alone.
    void quitaVecinas();

    // The remembered map both windows share; the program's own unless a test gives another.
    void setNeighbourChoice(NeighbourChoice* choice) { neighbourChoice_ = choice; }

    // The check made when the window was last prepared.
    const PreviewCheck& comprobacion() const { return check_; }

    // LVeredictoClick: opens the findings of the last check, modal, without waiting for it.
    void LVeredictoClick();

    // The picture as drawn now, labels included.
    const QImage& picture() { return surface_.image(); }

    // The label boxes' handlers, run on every change of the box's state: each follows the change
    // with the window's steps and repaints the picture. A failure is shown in the error box
    // instead of crossing the event loop.
    void CBPuntosClick();
    void CBRefClick();
    void CBSupClick();

    // BBCopiarClick: puts the picture, with the labels drawn on it, on the clipboard at the size
    // it is shown (a drawing still due after a resize is made first).
    void BBCopiarClick();

    QPushButton* BBExportar;  // "Exportar…": the parcels drawn, to a KML or GeoJSON file
    QPushButton* BBMapa;      // "Ver en mapa": the parcels drawn, opened as KML by the desktop
    QPushButton* BBInforme;   // "Informe PDF…": the parcel sheet of the parcels drawn
    QLineEdit* ETecnico;      // the technician the sheet names, remembered between runs

    // BBInformeClick: asks for a file (SavePdf, which asks before replacing one) and writes there
    // the sheet of the parcels drawn, with the verdict of the check shown, the neighbours' map
    // in use and the technician of ETecnico. A failure is shown in the error box.
    void BBInformeClick();

    QPushButton* BBTodo;  // "Ver todo": back to the whole drawing after a zoom or a pan

    // The wheel over the picture zooms about the pointer: `steps` notches, in for positive;
    // dragging pans by the pixels moved. "Ver todo" (verTodo) goes back to the whole drawing.
    void zoomAt(QPoint pixel, double steps);
    void pan(QPoint moved);
    void verTodo();

    // BBExportarClick: asks for a file (SaveMap, which asks before replacing one) and writes the
    // parcels drawn there, as GeoJSON for a name ending in .geojson or .json, else as KML. A
    // failure is shown in the error box.
    void BBExportarClick();

    // BBMapaClick: writes the parcels drawn as KML to a new temporary file and asks the desktop
    // to open it (Google Earth, QGIS or a browser, whatever the user has); says where the file is
    // when nothing opens it. A failure is shown in the error box.
    void BBMapaClick();

    // Opens a file with the desktop's program for it; true when one took it. Replaceable, so
    // that the tests open nothing.
    std::function<bool(const QString& path)> abreMapa;

protected:
    // Lays the shared controls out on a client area `clientWidth` pixels wide and sets the
    // outer height to 440 pixels (FormCreate).
    PreviewDialog(int clientWidth, QWidget* parent);

    LabelStates labelStates() const;

    // Unchecks "Puntos", "Referencia" and "Superficie" in this order; each box that was checked
    // runs its handler, which draws the picture again, so the window opens without labels.
    void uncheckLabelBoxes();

    // The window's drawing and its three labels, which the boxes follow.
    virtual LabelSteps steps() = 0;

    // Shows the picture's current state in IDibujo at once.
    void repaintPicture();

    // The parcels drawn now, in their own reference system. Throws PlatformError when they
    // cannot be read.
    virtual std::vector<geo::MapParcel> parcelasMapa() const = 0;

    // The parcels drawn now, as their sheet shows them. Throws PlatformError when they cannot
    // be read.
    virtual std::vector<report::SheetParcel> parcelasInforme() const = 0;

    // Keeps `result` as the window's check and shows its verdict. A map that could not be read
    // is one more warning, so that the verdict tells it. The overlaps and strips it found become
    // the marks the picture draws; true when they changed, and the picture must be drawn again.
    bool showCheck(PreviewCheck result);

    // What the picture draws beneath the parcels: the map's neighbours and the check's marks. It
    // also keeps the placement of the drawing, which the zoom and the pan start from.
    Underlay underlay();

    // The world box the picture shows instead of the whole drawing, null for the whole.
    const BoundingBox* view() const { return view_ ? &*view_ : nullptr; }

    // Every opening shows the whole drawing, at the designed size.
    void resetView();

    // Draws the picture with `draw` at IDibujo's size. Notes how long it took: resizing the
    // window waits for the user to stop before drawing a slow picture again. Fails as `draw`.
    void drawPicture(const std::function<void()>& draw);

    // Takes the remembered map again (reading it when it changed) and names it below BBVecinas.
    void refreshNeighbours();

    // The map the picture draws beneath the parcels and the check compares them with; null
    // without one or when it could not be read.
    const check::NeighbourMap* neighbours() const { return neighbours_; }
    check::NeighbourOptions neighbourOptions() const
    {
        return {neighbours_, check::kDefaultGapTolerance};
    }

    // Draws the picture again with the labels of the boxes checked.
    void redrawWithLabels();

    // True once the window has been prepared with what it draws.
    virtual bool hasDrawing() const = 0;

    // The check of what the window draws, as made on opening, with the map in use.
    virtual PreviewCheck checkDrawing() const = 0;

    // Checks what the window draws with the wait cursor, shows the verdict and draws the picture
    // again when the check's marks changed.
    void checkAndRedraw();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    ImageSurface surface_;
    Dialogs* dialogs_ = nullptr;

    void moveEvent(QMoveEvent* event) override;

private:
    void followBox(LabelBox box);

    // Draws the picture again, with its labels, after the view changed.
    void viewChanged();

    // Draws and checks again after the map changed.
    void neighboursChanged();

    // Runs `work`, showing a failure in the error box instead of letting it cross the event loop.
    void showingFailure(const std::function<void()>& work);

    // Gives the window its designed size, also its smallest: the client width, and the outer
    // height of 440 pixels once the frame is known.
    void setDesignedSize();

    // The designed size for the frame known now, also the smallest the window goes.
    void takeDesignedSize();

    // Once the window manager's frame is known, takes the designed size for it.
    void takeFrame();

    // Gives IDibujo what the window has grown by past its designed size, keeps the column of
    // controls beside it, and has the picture drawn again when its size changed.
    void layOut();

    // Draws the picture again at IDibujo's size when a resize left that to do.
    void redrawIfPending();

    int clientWidth_;
    bool frameAwaited_ = false;  // shown, and the window manager's frame not known yet
    QSize designed_;             // the client size the window opens at
    std::vector<std::pair<QWidget*, int>> column_;  // the controls right of the picture, their x
    QTimer* redrawTimer_;                           // a drawing due after a resize
    bool slowDrawing_ = false;                      // the latest drawing took a while

    PreviewCheck check_;
    QMenu* menuVecinas_;
    NeighbourChoice* neighbourChoice_;
    const check::NeighbourMap* neighbours_ = nullptr;
    std::vector<FaultMark> marks_;        // the overlaps and strips of the latest check
    std::optional<BoundingBox> view_;     // the zoomed view; nullopt for the whole drawing
    std::optional<Placement> placement_;  // the latest drawing's
    std::optional<QPoint> dragFrom_;      // where a drag of the picture last was
    double wholeScale_ = 0;               // the whole drawing's metres per pixel, once zoomed
    std::optional<std::string> neighbourProblem_;  // why the remembered map could not be read
};

// The single-parcel preview "Vista Previa": the polygon of the main window's coordinate lists,
// with optional vertex numbers, reference and area.
class TFVPrev : public PreviewDialog {
    Q_OBJECT
public:
    explicit TFVPrev(QWidget* parent = nullptr);

    // "Vista Prev." of the tab "GML": draws the parcel (DibujaGML), unchecks the label boxes,
    // checks the parcel and shows the window modally until the user closes it. The ring closing
    // may append the first vertex to MX and MY of `entry` (after telling the user), which the
    // caller copies back to its lists. `entry`, `settings` and `dialogs` must outlive the call.
    // Throws PlatformError, with the window not shown and the lists unchanged, when a line is not
    // a number or all vertices coincide.
    void muestra(ParcelEntry& entry, const NumberSettings& settings, Dialogs& dialogs);

    // muestra without showing the window: draws, unchecks, and then checks the parcel as "Crear
    // GML" would write it after the drawing. Fails as muestra; the check itself never fails.
    void preparaVista(ParcelEntry& entry, const NumberSettings& settings, Dialogs& dialogs);

    // The single-parcel template the check writes the parcel with, which must outlive the
    // window; with none, or one not loaded, the verdict says the parcel cannot be checked.
    void setPlantilla(const xml::Document* plantilla) { plantilla_ = plantilla; }

    // The hidden controls DibujaGML fills and the labels read.
    QTableWidget* SGAux;
    QLineEdit* ERef;
    QLineEdit* ESup;
    QLineEdit* ECentroX;
    QLineEdit* ECentroY;

protected:
    std::vector<geo::MapParcel> parcelasMapa() const override;
    std::vector<report::SheetParcel> parcelasInforme() const override;
    LabelSteps steps() override;
    bool hasDrawing() const override { return entry_ != nullptr; }
    PreviewCheck checkDrawing() const override;

private:
    // Draws the parcel again from the entry last shown and fills the hidden controls.
    void DibujaGML();
    void showHiddenValues();

    ParcelEntry* entry_ = nullptr;
    const NumberSettings* settings_ = nullptr;
    const xml::Document* plantilla_ = nullptr;
    SingleDrawing drawing_;
};

}  // namespace linderia
