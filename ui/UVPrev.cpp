/*
 * Draws the preview windows' picture and keeps it in step with the label boxes, the zoom, the
 * window's size, the neighbours' map and the check. The base class holds the surface, the view and
 * the marks, while the derived window supplies the drawing through steps(), hasDrawing() and
 * checkDrawing(). A zoom, a pan or a resize ends in viewChanged, which draws the parcels and then
 * the checked labels; that drawing stores the placement from which the next zoom or pan is worked
 * out. Check results flow back the same way: showCheck turns findings into marks, and changed
 * marks call for another drawing. preparaVista has to run before there is anything to draw, check
 * or export.
 */
#include "ui/UVPrev.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <exception>

#include "parcel/Errors.h"
#include "preview/SingleLabels.h"
#include "preview/ViewBox.h"
#include "report/ParcelSheet.h"
#include "ui/DesktopOpen.h"
#include "ui/NeighbourChoice.h"
#include "ui/UComprobacion.h"
#include "ui/UiFonts.h"
#include "ui/WaitCursor.h"

namespace linderia {

namespace {

constexpr int kOuterHeight = 440;
// Leaves 504 - 404 - 8 = 92 pixels for the verdict and the map's name, the same width as the
// buttons of that column.
constexpr int kSingleClientWidth = 504;
// The verdict sits in the free column of the boxes, below "Superficie", as wide as "Copiar"
// leaves room for on its right.
constexpr int kVerdictX = 404;
constexpr int kVerdictY = 124;
constexpr int kVerdictHeight = 52;
constexpr int kVerdictRightMargin = 8;
// The map's button and its name below the verdict, in the same free column.
constexpr int kNeighboursY = kVerdictY + kVerdictHeight + 8;
constexpr int kNeighboursNameY = kNeighboursY + 29;
constexpr int kNeighboursNameHeight = 34;

// The export buttons below the map's name, in the same column as "Copiar".
constexpr int kExportarY = kNeighboursNameY + kNeighboursNameHeight + 8;
constexpr int kMapaY = kExportarY + 29;
constexpr int kTodoY = kMapaY + 29;
// The sheet's button and the technician it names, below them.
constexpr int kInformeY = kTodoY + 29;
// The chain of offsets from kVerdictY puts this field at 369, so with its height of 21 the column
// ends at 390, above the picture's lower edge at 398. Raising any height further up pushes
// everything below it down.
constexpr int kTecnicoY = kInformeY + 27;

// Where the technician's name is remembered, beside the folders.
constexpr const char* kTecnicoKey = "informe/tecnico";

// Each notch of the wheel zooms by this factor; the view goes no further out than this many
// times the whole drawing, nor further in than a centimetre across.
constexpr double kZoomStep = 1.25;
constexpr double kWidestView = 8;
constexpr double kNarrowestView = 0.01;

// The picture's place in the window; the column of controls starts at kColumnX.
constexpr int kPictureX = 8;
constexpr int kPictureY = 8;
constexpr int kColumnX = 404;

// A drawing that takes longer than this is made again only once the user has stopped resizing
// the window for kSettleMs; a quicker one follows the window at once.
constexpr qint64 kQuickDrawingMs = 40;
constexpr int kSettleMs = 150;

// Hands the widget back with its own type, so that the constructors can create, name and place a
// control in a single initialiser.
template <typename Widget>
Widget* placed(Widget* widget, const char* name, int x, int y, int width, int height)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(x, y, width, height);
    return widget;
}

QCheckBox* labelBox(QWidget* parent, const char* name, const QString& caption, int y)
{
    return placed(new QCheckBox(caption, parent), name, 404, y, 97, 17);
}

// Two overlapping pages: the picture of "Copiar".
QIcon copyIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(QColor(90, 90, 90), 1));
    painter.setBrush(Qt::white);
    painter.drawRect(1, 1, 9, 11);
    painter.drawRect(5, 4, 9, 11);
    painter.setPen(QPen(QColor(70, 110, 170), 1));
    for (int y = 7; y <= 12; y += 2)
        painter.drawLine(7, y, 12, y);
    painter.end();
    return QIcon(pixmap);
}

QLineEdit* hiddenEdit(QWidget* parent, const char* name, int y)
{
    auto* edit = placed(new QLineEdit(parent), name, 420, y, 121, 21);
    edit->setVisible(false);
    return edit;
}

}  // namespace

// The widths are worked out from the parameter clientWidth and not from clientWidth_, because
// members are initialised in the order of their declaration and clientWidth_ is declared after
// these controls.
PreviewDialog::PreviewDialog(int clientWidth, QWidget* parent)
    : QDialog(parent), IDibujo(placed(new QLabel(this), "IDibujo", kPictureX, kPictureY,
                                      ImageSurface::kPictureSize, ImageSurface::kPictureSize)),
      BBCopiar(placed(new QPushButton(copyIcon(), QStringLiteral("Copiar"), this), "BBCopiar",
                      kColumnX, 8, 92, 25)),
      CBPuntos(labelBox(this, "CBPuntos", QStringLiteral("Puntos"), 46)),
      CBRef(labelBox(this, "CBRef", QStringLiteral("Referencia"), 69)),
      CBSup(labelBox(this, "CBSup", QStringLiteral("Superficie"), 92)),
      LVeredicto(placed(new VerdictLabel(this), "LVeredicto", kVerdictX, kVerdictY,
                        clientWidth - kVerdictX - kVerdictRightMargin, kVerdictHeight)),
      FComprobacion(new TFComprobacion(this)),
      BBVecinas(placed(new QPushButton(QStringLiteral("Vecinas"), this), "BBVecinas", kVerdictX,
                       kNeighboursY, 92, 25)),
      LVecinas(placed(new QLabel(this), "LVecinas", kVerdictX, kNeighboursNameY,
                      clientWidth - kVerdictX - kVerdictRightMargin, kNeighboursNameHeight)),
      BBExportar(placed(new QPushButton(QStringLiteral("Exportar…"), this), "BBExportar", 404,
                        kExportarY, 92, 25)),
      BBMapa(placed(new QPushButton(QStringLiteral("Ver en mapa"), this), "BBMapa", 404, kMapaY, 92,
                    25)),
      BBInforme(placed(new QPushButton(QStringLiteral("Informe PDF…"), this), "BBInforme", 404,
                       kInformeY, 92, 25)),
      ETecnico(placed(new QLineEdit(this), "ETecnico", 404, kTecnicoY, 92, 21)),
      BBTodo(
          placed(new QPushButton(QStringLiteral("Ver todo"), this), "BBTodo", 404, kTodoY, 92, 25)),
      abreMapa(abreConEscritorio), clientWidth_(clientWidth), redrawTimer_(new QTimer(this)),
      menuVecinas_(new QMenu(this)), neighbourChoice_(&NeighbourChoice::shared())
{
    setWindowTitle(QStringLiteral("Vista Previa"));
    setFont(tahomaFont(11));
    BBCopiar->setToolTip(
        QStringLiteral("Copia el dibujo al portapapeles para poder pegarlo en otro programa"));
    BBCopiar->setIconSize(QSize(16, 16));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter typed in
    // ETecnico would then click one of them. The same call is repeated for the other buttons.
    BBCopiar->setAutoDefault(false);
    // The window carries the hint but does not show hints.
    BBCopiar->installEventFilter(this);
    connect(BBCopiar, &QPushButton::clicked, this, &PreviewDialog::BBCopiarClick);
    connect(LVeredicto, &VerdictLabel::clicked, this, &PreviewDialog::LVeredictoClick);
    BBExportar->setAutoDefault(false);
    BBExportar->setToolTip(
        QStringLiteral("Guarda las parcelas en KML o GeoJSON (WGS 84) para un mapa"));
    BBMapa->setAutoDefault(false);
    BBMapa->setToolTip(QStringLiteral("Abre las parcelas en el programa de mapas del equipo"));
    connect(BBExportar, &QPushButton::clicked, this, &PreviewDialog::BBExportarClick);
    connect(BBMapa, &QPushButton::clicked, this, &PreviewDialog::BBMapaClick);
    BBInforme->setAutoDefault(false);
    BBInforme->setToolTip(QStringLiteral(
        "Guarda la hoja de la parcela en PDF: plano a escala, coordenadas, superficies y "
        "comprobación, para el notario o el registro"));
    connect(BBInforme, &QPushButton::clicked, this, &PreviewDialog::BBInformeClick);
    ETecnico->setPlaceholderText(QStringLiteral("Técnico"));
    ETecnico->setToolTip(
        QStringLiteral("Nombre y nº de colegiado que la hoja PDF pone en su cabecera"));
    // Filled before textChanged is connected, so that loading the remembered name does not write
    // it straight back to the settings.
    ETecnico->setText(QSettings().value(QString::fromLatin1(kTecnicoKey)).toString());
    ETecnico->setCursorPosition(0);  // a long name shows from its start
    // Stores the name at each change of the text, so no closing step is needed. Only the stored
    // copy is trimmed; the field keeps the spaces while the user is typing.
    connect(ETecnico, &QLineEdit::textChanged, this, [](const QString& text) {
        QSettings().setValue(QString::fromLatin1(kTecnicoKey), text.trimmed());
    });
    BBTodo->setAutoDefault(false);
    BBTodo->setEnabled(false);
    BBTodo->setToolTip(QStringLiteral("Vuelve a mostrar el dibujo entero. La rueda del ratón "
                                      "acerca o aleja; arrastrando se mueve el dibujo."));
    connect(BBTodo, &QPushButton::clicked, this, &PreviewDialog::verTodo);
    connect(CBPuntos, &QCheckBox::toggled, this, &PreviewDialog::CBPuntosClick);
    connect(CBRef, &QCheckBox::toggled, this, &PreviewDialog::CBRefClick);
    connect(CBSup, &QCheckBox::toggled, this, &PreviewDialog::CBSupClick);
    // IDibujo is a plain QLabel, so its wheel and mouse events are taken in eventFilter instead of
    // in a subclass.
    IDibujo->installEventFilter(this);
    IDibujo->setCursor(Qt::OpenHandCursor);
    IDibujo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    BBVecinas->setAutoDefault(false);
    menuVecinas_->addAction(QStringLiteral("Elegir el mapa del municipio…"), this,
                            &PreviewDialog::eligeVecinas);
    // This has to stay the second action of the menu: refreshNeighbours enables or disables it as
    // actions().at(1).
    menuVecinas_->addAction(QStringLiteral("Quitar el mapa"), this, &PreviewDialog::quitaVecinas);
    BBVecinas->setMenu(menuVecinas_);
    LVecinas->setWordWrap(false);
    LVecinas->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LVecinas->setStyleSheet(QStringLiteral("color: #606060"));
    LVecinas->setText(QStringLiteral("Sin mapa de\nvecinas"));
    // Records the designed x of each control to the right of the picture, for layOut to move them
    // from. isWindow leaves out children that are windows of their own, such as a dialog or a
    // menu. The loop has to come after the shared controls are made and before setDesignedSize,
    // which calls layOut; controls that a derived constructor adds later are not in the list and
    // stay where they were put.
    for (QWidget* widget : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (widget->x() >= kColumnX && !widget->isWindow())
            column_.emplace_back(widget, widget->x());
    }
    // Single shot, so that restarting it during a run of resizes leads to one drawing after the
    // last of them.
    redrawTimer_->setSingleShot(true);
    connect(redrawTimer_, &QTimer::timeout, this, &PreviewDialog::viewChanged);
    setSizeGripEnabled(true);
    setDesignedSize();
    repaintPicture();
}

void PreviewDialog::BBCopiarClick()
{
    redrawIfPending();
    QGuiApplication::clipboard()->setImage(surface_.image());
}

void PreviewDialog::BBExportarClick()
{
    if (!dialogs_)
        return;
    showingFailure([this] {
        const std::optional<std::string> path = dialogs_->chooseFile(FileDialog::SaveMap);
        if (!path)
            return;
        // Only what follows the last dot counts, in any case: "Finca.GEOJSON" and "finca.v2.json"
        // become GeoJSON, while "finca.txt" or a name without a suffix becomes KML.
        const QString suffix = QFileInfo(QString::fromStdString(*path)).suffix().toLower();
        const geo::MapFormat format =
            suffix == QLatin1String("geojson") || suffix == QLatin1String("json")
                ? geo::MapFormat::GeoJson
                : geo::MapFormat::Kml;
        const WaitCursor wait;
        geo::writeMap(parcelasMapa(), format, *path);
    });
}

void PreviewDialog::BBMapaClick()
{
    if (!dialogs_)
        return;
    showingFailure([this] {
        // A new file each time, in a new folder that only this user can enter, so that no other
        // user of the machine can take its name first; the map is written there as a new file
        // (Windows refuses to write over a temporary file made beforehand) and stays for the
        // program that opens it.
        QTemporaryDir folder(QDir::temp().filePath(QStringLiteral("linderia-mapa-XXXXXX")));
        // The destructor of QTemporaryDir would otherwise delete the folder when this function
        // ends, perhaps before the desktop's program has read the file.
        folder.setAutoRemove(false);
        if (!folder.isValid())
            throw PlatformError("No se puede crear la carpeta temporal del mapa: " +
                                folder.errorString().toStdString() + ".");
        const QString path = folder.filePath(QStringLiteral("parcelas.kml"));
        {
            // Kept in a block of its own so that the wait cursor ends before the desktop is asked
            // to open the file or a message waits for the user.
            const WaitCursor wait;
            geo::writeMap(parcelasMapa(), geo::MapFormat::Kml, path.toStdString());
        }
        if (!abreMapa(path))
            dialogs_->message("No hay ningún programa que abra mapas KML en este equipo. El mapa "
                              "está en el " +
                              namedFile(path.toStdString()) + ".");
    });
}

void PreviewDialog::BBInformeClick()
{
    if (!dialogs_)
        return;
    showingFailure([this] {
        const std::optional<std::string> path = dialogs_->chooseFile(FileDialog::SavePdf);
        if (!path)
            return;
        const WaitCursor wait;
        report::SheetRequest request;
        request.parcels = parcelasInforme();
        request.neighbours = neighbours_;
        // These are the findings as showCheck kept them, so the warning about a map that could not
        // be read reaches the sheet too.
        request.findings = check_.findings;
        request.notChecked = check_.notRun;
        request.technician = ETecnico->text().trimmed().toStdString();
        request.date = QDate::currentDate();
        report::writeParcelSheet(request, *path);
    });
}

void PreviewDialog::LVeredictoClick()
{
    FComprobacion->muestra(check_);
}

bool PreviewDialog::showCheck(PreviewCheck result)
{
    check_ = std::move(result);
    // Added only to a check that did run. It goes in before the verdict is shown, so that the
    // verdict, the list of findings and the PDF sheet all count it.
    if (neighbourProblem_ && !check_.notRun) {
        const std::string name =
            QFileInfo(QString::fromStdString(neighbourChoice_->path())).fileName().toStdString();
        check_.findings.push_back(
            check::makeFinding(check::Severity::Warning, {name, {}},
                               "No se compara con las parcelas vecinas: " + *neighbourProblem_));
    }
    LVeredicto->showVerdict(check_);
    std::vector<FaultMark> marks;
    // The kind of mark is told by a word in the finding's message, so the check's wording matters
    // here: "solapa" makes an overlap and "franja" a strip. "solapa" is looked for first and wins
    // if both appear. A finding without a position or an area leaves no mark.
    for (const check::Finding& finding : check_.findings) {
        if (finding.position && finding.area && finding.message.find("solapa") != std::string::npos)
            marks.push_back({finding.position->x, finding.position->y, true});
        else if (finding.position && finding.area &&
                 finding.message.find("franja") != std::string::npos)
            marks.push_back({finding.position->x, finding.position->y, false});
    }
    const auto same = [](const FaultMark& a, const FaultMark& b) {
        return a.x == b.x && a.y == b.y && a.overlap == b.overlap;
    };
    // Compared before marks_ is replaced. The form of std::equal with both ends returns false for
    // lists of different length, so going from two marks to three counts as a change. Order counts
    // as well: the same marks in another order cause one more drawing.
    const bool changed =
        !std::equal(marks.begin(), marks.end(), marks_.begin(), marks_.end(), same);
    marks_ = std::move(marks);
    return changed;
}

void PreviewDialog::refreshNeighbours()
{
    // Cleared first, so that when map throws the window is left with no neighbours and with only
    // the new reason, never with those of the map before.
    neighbours_ = nullptr;
    neighbourProblem_.reset();
    const std::string path = neighbourChoice_->path();
    try {
        neighbours_ = neighbourChoice_->map(dialogs_);
    } catch (const PlatformError& error) {
        neighbourProblem_ = error.what();
    } catch (const WorkCancelled&) {
        // Worded to follow the colon of the warning that showCheck builds, hence the lower-case
        // start.
        neighbourProblem_ = "se ha cancelado la lectura del mapa.";
    }
    const QString name = QFileInfo(QString::fromStdString(path)).fileName();
    menuVecinas_->actions().at(1)->setEnabled(!path.empty());
    // The map's name on a line of its own, elided in the middle to the label's width (its end
    // tells one municipality's download from another's); the whole path in the tooltip.
    const QString shown =
        LVecinas->fontMetrics().elidedText(name, Qt::ElideMiddle, LVecinas->width());
    LVecinas->setToolTip(QDir::toNativeSeparators(QString::fromStdString(path)));
    if (path.empty())
        LVecinas->setText(QStringLiteral("Sin mapa de\nvecinas"));
    else if (neighbours_)
        LVecinas->setText(QStringLiteral("Vecinas:\n%1").arg(shown));
    else
        LVecinas->setText(QStringLiteral("No se puede leer:\n%1").arg(shown));
}

void PreviewDialog::redrawWithLabels()
{
    const LabelSteps labelSteps = steps();
    showingFailure([&] {
        // The redraw goes first because the labels are painted on top of the finished picture and
        // read the values it leaves. If a step throws, the remaining ones are skipped, the failure
        // is shown, and the picture is still put on screen as far as it got.
        labelSteps.redraw();
        if (CBPuntos->isChecked())
            labelSteps.numbers();
        if (CBRef->isChecked())
            labelSteps.reference();
        if (CBSup->isChecked())
            labelSteps.area();
    });
    repaintPicture();
}

void PreviewDialog::eligeVecinas()
{
    if (!dialogs_)
        return;
    const std::optional<std::string> file = dialogs_->chooseFile(FileDialog::OpenMap);
    if (!file)
        return;
    // Kept so that a cancelled reading can go back to this choice; an empty path means that there
    // was no map.
    const std::string before = neighbourChoice_->path();
    neighbourChoice_->choose(*file);
    // The map is read here before any state of the window changes, so a cancelled reading can
    // return with neighbours_, the label and the picture as they were. A map that cannot be read
    // stays chosen: refreshNeighbours asks for it again and names it as unreadable.
    try {
        neighbourChoice_->map(dialogs_);
    } catch (const WorkCancelled&) {
        // Cancelling the reading of the new map keeps the one before, already read.
        if (before.empty())
            neighbourChoice_->forget();
        else
            neighbourChoice_->choose(before);
        return;
    } catch (const PlatformError&) {
        // refreshNeighbours says why.
    }
    refreshNeighbours();
    neighboursChanged();
}

void PreviewDialog::quitaVecinas()
{
    neighbourChoice_->forget();
    refreshNeighbours();
    neighboursChanged();
}

LabelStates PreviewDialog::labelStates() const
{
    return {CBPuntos->isChecked(), CBRef->isChecked(), CBSup->isChecked()};
}

void PreviewDialog::uncheckLabelBoxes()
{
    CBPuntos->setChecked(false);
    CBRef->setChecked(false);
    CBSup->setChecked(false);
}

void PreviewDialog::checkAndRedraw()
{
    const WaitCursor wait;
    // Drawing does not check again, so there is no loop: a check costs at most one further
    // drawing, and none when the marks stay the same.
    if (showCheck(checkDrawing()))
        redrawWithLabels();
}

void PreviewDialog::viewChanged()
{
    if (hasDrawing())
        redrawWithLabels();
}

void PreviewDialog::neighboursChanged()
{
    if (!hasDrawing())
        return;
    // Drawn before the check so that the new neighbours appear without waiting for it. This first
    // drawing still carries the marks of the previous check; checkAndRedraw replaces them if they
    // differ.
    redrawWithLabels();
    checkAndRedraw();
}

void PreviewDialog::CBPuntosClick()
{
    followBox(LabelBox::Puntos);
}

void PreviewDialog::CBRefClick()
{
    followBox(LabelBox::Referencia);
}

void PreviewDialog::CBSupClick()
{
    followBox(LabelBox::Superficie);
}

void PreviewDialog::followBox(LabelBox box)
{
    const LabelSteps labelSteps = steps();
    // toggled is emitted once the box has its new state, so labelStates already includes the
    // change being followed.
    showingFailure([&] { followLabelBox(box, labelStates(), labelSteps); });
    repaintPicture();
}

void PreviewDialog::showingFailure(const std::function<void()>& work)
{
    // Before the first preparaVista there is no dialogs_ to show a message with, and a failure
    // then ends here silently.
    try {
        work();
    } catch (const std::exception& error) {
        if (dialogs_)
            dialogs_->message(error.what());
    }
}

void PreviewDialog::repaintPicture()
{
    IDibujo->setPixmap(QPixmap::fromImage(surface_.image()));
    // repaint paints at once instead of queueing an update, so the new picture is visible while a
    // check that follows in the same call, as in neighboursChanged, is still running.
    IDibujo->repaint();
}

Underlay PreviewDialog::underlay()
{
    const Underlay layers = neighbourUnderlay(neighbours_, marks_);
    return [this, layers](Surface& picture, const Placement& placement) {
        // This is the one place where placement_ is set, so a drawing has to call its underlay for
        // the zoom and the pan to start from what is on screen.
        placement_ = placement;
        layers(picture, placement);
    };
}

void PreviewDialog::zoomAt(QPoint pixel, double steps)
{
    // The pixel refers to the picture at its present size. Making an overdue drawing first brings
    // placement_ into line with that size; otherwise the zoom would start from the placement of
    // the old one.
    redrawIfPending();
    if (!placement_)
        return;
    const Placement& p = *placement_;
    // Taken only when leaving the whole drawing. Taken at each zoom, the widest limit would move
    // along with the view. If the whole drawing shows 0.5 metres per pixel, the limit stays at 0.5
    // × 8 = 4.
    if (!view_)
        wholeScale_ = metresPerPixel(p);
    // Notches multiply: two inwards give 1.25² = 1.5625, and one outwards gives 1 / 1.25 = 0.8.
    view_ = zoomedView(p, {pixel.x(), pixel.y()}, std::pow(kZoomStep, steps), kNarrowestView / p.S,
                       wholeScale_ * kWidestView);
    BBTodo->setEnabled(true);
    viewChanged();
}

void PreviewDialog::pan(QPoint moved)
{
    redrawIfPending();
    if (!placement_ || moved.isNull())
        return;
    // A pan can be the first step away from the whole drawing. A later zoom finds view_ already
    // set and does not take the scale itself, so it has to be taken here.
    if (!view_)
        wholeScale_ = metresPerPixel(*placement_);
    view_ = pannedView(*placement_, {moved.x(), moved.y()});
    BBTodo->setEnabled(true);
    viewChanged();
}

void PreviewDialog::resetView()
{
    // Unlike verTodo, this draws nothing, since the caller is about to draw what the window will
    // show.
    view_.reset();
    BBTodo->setEnabled(false);
    setDesignedSize();
}

void PreviewDialog::verTodo()
{
    view_.reset();
    BBTodo->setEnabled(false);
    viewChanged();
}

void PreviewDialog::drawPicture(const std::function<void()>& draw)
{
    // This drawing is made at IDibujo's present size, so it also settles one still due after a
    // resize.
    redrawTimer_->stop();
    const QSize size = IDibujo->size();
    if (surface_.width() != size.width() || surface_.height() != size.height())
        surface_.resize(size.width(), size.height());
    QElapsedTimer clock;
    clock.start();
    draw();
    // Not reached when draw throws, so after a failure the speed noted for the last successful
    // drawing still holds.
    slowDrawing_ = clock.elapsed() > kQuickDrawingMs;
}

void PreviewDialog::redrawIfPending()
{
    if (!redrawTimer_->isActive())
        return;
    redrawTimer_->stop();
    viewChanged();
}

bool PreviewDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == BBCopiar && event->type() == QEvent::ToolTip)
        return true;
    if (watched == IDibujo) {
        switch (event->type()) {
        case QEvent::Wheel: {
            const auto* wheel = static_cast<QWheelEvent*>(event);
            // Qt gives 120 units for a notch of an ordinary wheel. Finer devices send less and
            // zoom in proportion: 60 units make half a step, a factor of about 1.12.
            zoomAt(wheel->position().toPoint(), wheel->angleDelta().y() / 120.0);
            return true;
        }
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                // Having a value is also what marks a drag as under way, for the move and release
                // cases below.
                dragFrom_ = static_cast<QMouseEvent*>(event)->position().toPoint();
                IDibujo->setCursor(Qt::ClosedHandCursor);
                return true;
            }
            break;
        case QEvent::MouseMove:
            if (dragFrom_) {
                const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
                const QPoint moved = at - *dragFrom_;
                // A few pixels at a time: each step draws the picture again.
                if (moved.manhattanLength() >= 4) {
                    // Moved only when a pan is made, so smaller movements add up instead of being
                    // lost: at 3 pixels from the last point nothing happens, and at 4 the whole 4
                    // are panned.
                    dragFrom_ = at;
                    pan(moved);
                }
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            if (dragFrom_) {
                const QPoint moved =
                    static_cast<QMouseEvent*>(event)->position().toPoint() - *dragFrom_;
                dragFrom_.reset();
                IDibujo->setCursor(Qt::OpenHandCursor);
                // Pans what is left below the four-pixel threshold. A click without movement
                // leaves nothing, and pan then returns without drawing.
                pan(moved);
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Every showing opens at the designed size, whatever the user made of the last one. The frame
// is known only once the window is on screen, and a window manager may add it later (it moves
// the window when it does).
void PreviewDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    setDesignedSize();
    // Equal heights mean that no frame is known yet. takeFrame then waits for a move or resize
    // event by which the heights differ.
    frameAwaited_ = frameGeometry().height() == geometry().height();
}

// A closed window draws nothing more: what it drew from may be gone with the command that
// showed it.
void PreviewDialog::hideEvent(QHideEvent* event)
{
    redrawTimer_->stop();
    QDialog::hideEvent(event);
}

void PreviewDialog::moveEvent(QMoveEvent* event)
{
    QDialog::moveEvent(event);
    takeFrame();
}

void PreviewDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // takeFrame comes first because it may change designed_, from which layOut measures how much
    // the window has grown.
    takeFrame();
    layOut();
}

void PreviewDialog::setDesignedSize()
{
    takeDesignedSize();
    resize(designed_);
    // A hidden window has its resize event only when shown; the picture's size is due now.
    layOut();
}

void PreviewDialog::takeDesignedSize()
{
    // With a frame 30 pixels high the client area becomes 440 - 30 = 410; while no frame is known
    // it is the full 440.
    const int frame = frameGeometry().height() - geometry().height();
    designed_ = QSize(clientWidth_, kOuterHeight - frame);
    setMinimumSize(designed_);
}

// The user may have resized the window before the window manager told its frame: that size
// stays, and only the smallest size follows the frame.
void PreviewDialog::takeFrame()
{
    if (!frameAwaited_ || frameGeometry().height() == geometry().height())
        return;
    frameAwaited_ = false;
    // Has to be tested before takeDesignedSize replaces designed_; afterwards the comparison would
    // be with the new size.
    const bool untouched = size() == designed_;
    takeDesignedSize();
    if (untouched)
        resize(designed_);
    layOut();
}

void PreviewDialog::layOut()
{
    // With a designed size of 504 × 410, a window of 604 × 460 has grown by 100 × 50, so the
    // picture becomes 490 × 440 and a control designed at x = 404 moves to 504. A side smaller
    // than designed counts as no growth, so the picture never goes below its designed size.
    const QSize grown = (size() - designed_).expandedTo(QSize(0, 0));
    const QSize picture = QSize(ImageSurface::kPictureSize, ImageSurface::kPictureSize) + grown;
    IDibujo->setGeometry(kPictureX, kPictureY, picture.width(), picture.height());
    // Placed from the recorded x and not from the present one, so repeated calls do not add up.
    for (const auto& [widget, x] : column_)
        widget->move(x + grown.width(), widget->y());
    // Compared with the size last drawn. Starting the timer again restarts its wait, so a slow
    // drawing is put off until the resizing pauses for 150 ms. With 0 the drawing runs as soon as
    // control is back in the event loop.
    if (picture != QSize(surface_.width(), surface_.height()))
        redrawTimer_->start(slowDrawing_ ? kSettleMs : 0);
}

TFVPrev::TFVPrev(QWidget* parent)
    : PreviewDialog(kSingleClientWidth, parent),
      SGAux(placed(new QTableWidget(this), "SGAux", 8, 404, 390, 134)),
      ERef(hiddenEdit(this, "ERef", 404)), ESup(hiddenEdit(this, "ESup", 431)),
      ECentroX(hiddenEdit(this, "ECentroX", 458)), ECentroY(hiddenEdit(this, "ECentroY", 485))
{
    // One column for each value that showHiddenValues writes in a row.
    SGAux->setColumnCount(5);
    SGAux->horizontalHeader()->setVisible(false);
    SGAux->verticalHeader()->setVisible(false);
    SGAux->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SGAux->setVisible(false);
}

void TFVPrev::muestra(ParcelEntry& entry, const NumberSettings& settings, Dialogs& dialogs)
{
    preparaVista(entry, settings, dialogs);
    exec();
}

void TFVPrev::preparaVista(ParcelEntry& entry, const NumberSettings& settings, Dialogs& dialogs)
{
    // These are kept as plain pointers because the handlers that run while the window is open
    // draw, check and export from them.
    entry_ = &entry;
    settings_ = &settings;
    dialogs_ = &dialogs;
    // Both calls have to come before the drawing: the first fixes the picture's size and drops the
    // zoom left from the last parcel, and the second sets the neighbours that underlay passes on.
    resetView();
    refreshNeighbours();
    try {
        // Called directly and not through showingFailure, so that a failure reaches the caller
        // before the window is shown.
        DibujaGML();
    } catch (...) {
        // The window is not shown; no later redraw may reach an entry that is gone.
        entry_ = nullptr;
        throw;
    }
    uncheckLabelBoxes();
    // Needed even after unchecking: with all the boxes already clear no handler has run, and
    // DibujaGML alone changes surface_ but not what IDibujo shows.
    repaintPicture();
    // Comes after the drawing, which may have appended the closing vertex to the entry. It also
    // replaces the marks of the previous parcel, with which the first drawing was made.
    checkAndRedraw();
}

PreviewCheck TFVPrev::checkDrawing() const
{
    return checkEntry(*entry_, plantilla_, *settings_, neighbourOptions());
}

std::vector<geo::MapParcel> TFVPrev::parcelasMapa() const
{
    // entry_ is null before the first preparaVista and after one that failed. The button's handler
    // shows this message.
    if (!entry_)
        throw PlatformError("No hay ninguna parcela dibujada.");
    return {geo::parcelFromEntry(*entry_, *settings_)};
}

std::vector<report::SheetParcel> TFVPrev::parcelasInforme() const
{
    if (!entry_)
        throw PlatformError("No hay ninguna parcela dibujada.");
    return {report::sheetParcelFromEntry(*entry_, *settings_)};
}

void TFVPrev::DibujaGML()
{
    if (!entry_)
        return;
    drawPicture([this] {
        // The namespace is needed because the member of the same name, which takes no arguments,
        // hides the free function here. A null view() asks for the whole drawing.
        drawing_ =
            linderia::DibujaGML(*entry_, *settings_, *dialogs_, surface_, underlay(), view());
    });
    showHiddenValues();
}

void TFVPrev::showHiddenValues()
{
    SGAux->setRowCount(static_cast<int>(drawing_.SGAux.size()));
    for (int r = 0; r < SGAux->rowCount(); ++r) {
        const VertexRow& row = drawing_.SGAux[static_cast<std::size_t>(r)];
        // Fixes the column order of SGAux: the number, the vertex in the picture, then the place
        // of its label. The table owns its items, and setItem deletes the one it replaces.
        const int cells[] = {row.numero, row.px, row.py, row.labelX, row.labelY};
        for (int c = 0; c < 5; ++c)
            SGAux->setItem(r, c, new QTableWidgetItem(QString::number(cells[c])));
    }
    ERef->setText(QString::fromStdString(drawing_.ERef));
    ESup->setText(QString::fromStdString(drawing_.ESup));
    ECentroX->setText(QString::number(drawing_.ECentroX));
    ECentroY->setText(QString::number(drawing_.ECentroY));
}

LabelSteps TFVPrev::steps()
{
    // Nothing is drawn here: each step reads surface_ and drawing_ when it is run. The label steps
    // therefore use the positions left by the latest DibujaGML and go wherever a zoom or a resize
    // has moved the parcel.
    return {[this] { DibujaGML(); }, [this] { drawVertexNumbers(surface_, drawing_); },
            [this] { drawReferenceLabel(surface_, drawing_); },
            [this] { drawAreaLabel(surface_, drawing_); }};
}

}  // namespace linderia
