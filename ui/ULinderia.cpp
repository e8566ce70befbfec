/*
 * Builds the main window and runs its commands on one parcel entry, which lives in the controls.
 * runOnEntry reads the boxes into a ParcelEntry, lets a command change that copy and writes it
 * back with showEntry. Commands that replace data go inside runUndoable, which keeps one snapshot
 * for Ctrl+Z and raises replacing_ so that its own writes do not count as typing. The grouping
 * page works apart from it on two stored file lists. The controls must be built before they are
 * anchored and connected, and setCompanions must run before the preview and about buttons open
 * anything.
 */
#include "ui/ULinderia.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSettings>
#include <QShortcut>
#include <QStyle>
#include <QTabWidget>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <exception>

#include "gml/BuildInfo.h"
#include "gml/DataFiles.h"
#include "gml/GmlMerge.h"
#include "gml/GmlReader.h"
#include "gml/GmlWriter.h"
#include "io/CoordCommands.h"
#include "io/CoordTable.h"
#include "parcel/EntryOps.h"
#include "parcel/Errors.h"
#include "parcel/Importing.h"
#include "preview/StdText.h"
#include "ui/CommandDialogs.h"
#include "ui/CoordinateBox.h"
#include "ui/DesktopOpen.h"
#include "ui/GmlLoad.h"
#include "ui/GroupingLists.h"
#include "ui/LogoImage.h"
#include "ui/Pictures.h"
#include "ui/PreviewCheck.h"
#include "ui/ReferenceHint.h"
#include "ui/UAcercade.h"
#include "ui/UContorno.h"
#include "ui/UParcelas.h"
#include "ui/UVPrev.h"
#include "ui/UVPrevMulti.h"
#include "ui/UiFonts.h"
#include "ui/WaitCursor.h"
#include "ui/WindowPrint.h"

namespace linderia {

namespace {

// The client size the constructor starts from; with the status line the minimum height is 574 + 22
// = 596. resizeEvent measures growth in height from that minimum, so the y positions and heights
// given below hold at 596.
constexpr int kDesignedClientWidth = 497;
constexpr int kDesignedClientHeight = 574;
constexpr int kStatusHeight = 22;  // the status line below the tab control
// Frame included, unlike the two sizes above. With a frame of 16 pixels the client is 432 wide,
// and the tab control, which ends at 16 + 409 = 425, still fits.
constexpr int kNarrowedOuterWidth = 448;

// Where the grouping lists are kept between runs.
const QString kOrigenKey = QStringLiteral("agrupar/origen");
const QString kDestinoKey = QStringLiteral("agrupar/destino");

// Gives the widget back with its own type, so that one expression can create it, place it and
// store it. The position counts from the parent's corner, and the name is what anchorControls
// looks some groups up by.
template <typename Widget>
Widget* placed(Widget* widget, const char* name, int x, int y, int width, int height)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(x, y, width, height);
    return widget;
}

// A label sized to its text with its top-left corner at (x, y).
QLabel* label(QWidget* parent, const char* name, const QString& text, int x, int y)
{
    auto* result = new QLabel(text, parent);
    result->setObjectName(QString::fromLatin1(name));
    result->move(x, y);
    result->adjustSize();
    return result;
}

QGroupBox* group(QWidget* parent, const char* name, int x, int y, int width, int height)
{
    return placed(new QGroupBox(parent), name, x, y, width, height);
}

// A captioned button with its picture beside the caption (a bitmap button).
QPushButton* bitButton(QWidget* parent, const char* name, const QString& caption,
                       const QString& hint, const QIcon& icon, QRect geometry)
{
    auto* button = new QPushButton(icon, caption, parent);
    button->setToolTip(hint);
    button->setIconSize(QSize(16, 16));
    return placed(button, name, geometry.x(), geometry.y(), geometry.width(), geometry.height());
}

// A picture-only button that does not take the focus (a speed button).
QToolButton* speedButton(QWidget* parent, const char* name, const QIcon& icon, QRect geometry)
{
    auto* button = new QToolButton(parent);
    button->setIcon(icon);
    button->setIconSize(QSize(16, 16));
    button->setFocusPolicy(Qt::NoFocus);
    return placed(button, name, geometry.x(), geometry.y(), geometry.width(), geometry.height());
}

// Without wrapping, a line of text is one row on screen, so the same scroll value shows the same
// vertex in both boxes; connectCommands relies on this when it ties their scroll bars. Tab moves
// to the next control instead of typing a tab among the numbers.
CoordinateBox* coordinateBox(QWidget* parent, const char* name, QRect geometry)
{
    auto* box = new CoordinateBox(parent);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setTabChangesFocus(true);
    return placed(box, name, geometry.x(), geometry.y(), geometry.width(), geometry.height());
}

// With `sorted` the list orders its items itself; without it they stay in the order they were
// added, which the destination list needs because its order is the order of grouping.
QListWidget* groupingList(QWidget* parent, const char* name, bool sorted, QRect geometry)
{
    auto* list = new QListWidget(parent);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setSortingEnabled(sorted);
    list->setUniformItemSizes(true);
    return placed(list, name, geometry.x(), geometry.y(), geometry.width(), geometry.height());
}

// Sets a text box only when its text differs, so that an unchanged box keeps its cursor and
// scroll position.
void setIfChanged(QLineEdit* box, const QString& text)
{
    if (box->text() != text)
        box->setText(text);
}

// setPlainText also resets the box's own undo history. showEntry runs after commands that may have
// changed nothing, and this test lets the box keep that history then.
void setIfChanged(QPlainTextEdit* box, const QString& text)
{
    if (box->toPlainText() != text)
        box->setPlainText(text);
}

// Laying out a box of hundreds of thousands of lines takes seconds: the pointer says so meanwhile.
class BusyWhileLarge {
public:
    // Both lists count together: 25,000 vertices give 25,000 + 25,000 lines and reach the limit.
    // busy_ is settled here once, so the destructor restores the cursor exactly when this
    // constructor set it, even if the entry changes in between.
    explicit BusyWhileLarge(const ParcelEntry& entry)
        : busy_(entry.MX.size() + entry.MY.size() >= kLargeLines)
    {
        if (busy_)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~BusyWhileLarge()
    {
        if (busy_)
            QGuiApplication::restoreOverrideCursor();
    }
    // Qt keeps override cursors on a stack; a copy would take off one cursor more than was put on.
    BusyWhileLarge(const BusyWhileLarge&) = delete;
    BusyWhileLarge& operator=(const BusyWhileLarge&) = delete;

private:
    static constexpr std::size_t kLargeLines = 50'000;
    bool busy_;
};

}  // namespace

TFLinderia::TFLinderia(Dialogs& dialogs, const StartupEnvironment& environment, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      dialogs_(dialogs)
{
    setObjectName(QStringLiteral("FLinderia"));
    setWindowTitle(QStringLiteral("Linderia "));
    setFont(tahomaFont(11));
    setMinimumSize(kDesignedClientWidth, kDesignedClientHeight + kStatusHeight);
    resize(minimumSize());

    buildHeading();
    PageControl1 = placed(new QTabWidget(this), "PageControl1", 16, 82, 409, 490);
    buildGmlPage();
    buildGroupingPage();
    PageControl1->setCurrentWidget(TSGML);
    LEstado = placed(new QLabel(this), "LEstado", 16, kDesignedClientHeight + 2, 409, 18);
    LEstado->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The anchors take the geometry the widgets have at this moment as their base, so both pages
    // and the status line must be in place by now.
    anchorControls();
    connectCommands();
    // The commands reach these choosers through members, and each call makes a dialog that lives
    // for that one question.
    eligeContorno = [this](const std::vector<geo::BoundaryCandidate>& candidates) {
        TFContorno dialog(this);
        return dialog.elige(candidates);
    };
    abreDocumento = abreConEscritorio;
    eligeParcela = [this](const std::string& file, const std::vector<ParcelChoice>& parcels) {
        TFParcelas dialog(this);
        return dialog.elige(file, parcels);
    };

    // These dialogs are a member because the preview window goes on using them while it is open,
    // after the command that drew the picture has returned. Their hook puts previewEntry_ into the
    // controls, not the local copy runOnEntry works on.
    previewDialogs_ = std::make_unique<CommandDialogs>(dialogs_);
    previewDialogs_->beforeShowing = [this] { showEntry(previewEntry_); };

    FormCreate(environment);
    // QSettings without arguments finds its place by the application's organisation and name, so
    // these have to be set before this window is constructed.
    restoreGroupingLists();
    setAcceptDrops(true);
}

TFLinderia::~TFLinderia() = default;

// Any of the three may be null: the commands that open them test for it and then do nothing. The
// windows are not deleted here. The template is handed over by address, and that address is a
// member of this window, valid only as long as the window exists.
void TFLinderia::setCompanions(TFAcercade* about, TFVPrev* preview, TFVPrevMulti* multiPreview)
{
    FAcercade_ = about;
    FVPrev_ = preview;
    FVPrevMulti_ = multiPreview;
    // The preview checks the parcel as "Crear GML" would write it, with the same template.
    if (FVPrev_)
        FVPrev_->setPlantilla(&XMLDocument1);
}

void TFLinderia::buildHeading()
{
    Image1 = placed(new LogoImage(this), "Image1", 15, 12, 65, 63);

    Label9 = placed(new QLabel(QStringLiteral("Linderia"), this), "Label9", 103, 12, 266, 23);
    Label9->setFont(verdanaFont(19));
    Label1 = placed(new QLabel(QStringLiteral("Oficina Técnica Linderia"), this), "Label1", 99, 38,
                    274, 18);
    Label1->setFont(verdanaFont(16));
    Label10 = placed(new QLabel(QStringLiteral("Topografía y Catastro"), this), "Label10", 105, 57,
                     263, 18);
    Label10->setFont(verdanaFont(16));
    for (QLabel* heading : {Label9, Label1, Label10})
        heading->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
}

void TFLinderia::buildGmlPage()
{
    TSGML = new QWidget;
    TSGML->setObjectName(QStringLiteral("TSGML"));
    PageControl1->addTab(TSGML, QStringLiteral("GML"));
    QStyle* look = style();

    QGroupBox* upper = group(TSGML, "upperGroup", 8, 6, 385, 132);
    QGroupBox* reference = group(upper, "referenceGroup", 8, 5, 288, 55);
    Label3 = label(reference, "Label3", QStringLiteral("Referencia"), 13, 9);
    ERefCatas = placed(new QLineEdit(reference), "ERefCatas", 116, 4, 169, 21);
    ERefCatas->setToolTip(QStringLiteral(
        "Esta es la Referencia Catastral de la finca si ya tiene o bien alguna Referencia Local si "
        "todavía no está inscrita o es resultado de una segregación."));
    RBRefCatas = placed(new QRadioButton(QStringLiteral("Referencia Catastral"), reference),
                        "RBRefCatas", 13, 31, 121, 17);
    RBRefCatas->setChecked(true);
    RBRefOtra = placed(new QRadioButton(QStringLiteral("Nueva/Otra Referencia"), reference),
                       "RBRefOtra", 148, 31, 134, 17);

    QGroupBox* area = group(upper, "areaGroup", 7, 66, 289, 59);
    Label4 = label(area, "Label4", QStringLiteral("Superficie (m2)"), 13, 8);
    ESup = placed(new QLineEdit(area), "ESup", 115, 5, 81, 21);
    ESup->setToolTip(QStringLiteral("Superficie con número entero, (redondear)"));
    Label5 = label(area, "Label5", QStringLiteral("Huso"), 13, 35);
    CBHuso = placed(new QComboBox(area), "CBHuso", 115, 32, 81, 21);
    // The zone may be typed freely. Enter does not add the typed text to the list, and without a
    // completer the box does not finish the typing with a listed zone.
    CBHuso->setEditable(true);
    CBHuso->setInsertPolicy(QComboBox::NoInsert);
    CBHuso->setCompleter(nullptr);
    CBHuso->addItems(
        {QStringLiteral("28"), QStringLiteral("29"), QStringLiteral("30"), QStringLiteral("31")});
    // Index 2 is "30", the zone BBLimpiarTodoClick also puts back.
    CBHuso->setCurrentIndex(2);
    CBHuso->setToolTip(QStringLiteral("Huso Geográfico"));

    BBgml = bitButton(upper, "BBgml", QStringLiteral("Crear GML"),
                      QStringLiteral("Crea el archivo GML"), parcelFileIcon(), {302, 5, 80, 25});
    BBCargarXML = bitButton(upper, "BBCargarXML", QStringLiteral("Cargar GML"),
                            QStringLiteral("Rellenar los datos desde un GML ya creado"),
                            look->standardIcon(QStyle::SP_DialogOpenButton), {302, 36, 80, 25});
    // The one caption that would not fit beside a full-size picture.
    BBCargarXML->setIconSize(QSize(12, 12));
    BBImprimir = bitButton(upper, "BBImprimir", QStringLiteral("Imprimir"),
                           QStringLiteral("Imprime la pantalla"), printerIcon(), {302, 68, 80, 25});
    BBLimpiarTodo = bitButton(upper, "BBLimpiarTodo", QStringLiteral("Limpiar"),
                              QStringLiteral("Borra TODOS los datos"),
                              look->standardIcon(QStyle::SP_DialogResetButton), {302, 100, 80, 25});

    QGroupBox* lower = group(TSGML, "lowerGroup", 8, 143, 385, 316);
    Label2 = label(lower, "Label2", QStringLiteral("Coordenadas"), 13, 8);
    Label2->setFont(verdanaFont(13, true));
    // label measured the text in the inherited font; the larger bold one needs measuring again or
    // the caption would be cut.
    Label2->adjustSize();
    Label6 = label(lower, "Label6", QStringLiteral("Cargar Puntos desde DXF"), 13, 33);
    EArchivoDXF = placed(new QLineEdit(lower), "EArchivoDXF", 146, 30, 199, 21);
    EArchivoDXF->setToolTip(QStringLiteral("Ruta y nombre del Fichero DXF cargado"));
    SBCargarDXF = speedButton(lower, "SBCargarDXF", look->standardIcon(QStyle::SP_DialogOpenButton),
                              {351, 30, 23, 21});
    SBCargarDXF->setToolTip(QStringLiteral("Cargar Coordenadas desde un Fichero DXF"));

    QGroupBox* coordinates = group(lower, "coordinatesGroup", 8, 61, 369, 247);
    Label7 = label(coordinates, "Label7", QStringLiteral("Coord. X"), 13, 11);
    Label8 = label(coordinates, "Label8", QStringLiteral("Coord. Y"), 145, 11);
    MX = coordinateBox(coordinates, "MX", {13, 27, 116, 217});
    MY = coordinateBox(coordinates, "MY", {145, 27, 120, 217});
    BBGuardar = bitButton(coordinates, "BBGuardar", QStringLiteral("Guardar"),
                          QStringLiteral("Guardar las coordenadas"),
                          look->standardIcon(QStyle::SP_DialogSaveButton), {280, 32, 75, 25});
    BBCargar = bitButton(coordinates, "BBCargar", QStringLiteral("Cargar"),
                         QStringLiteral("Cargar las coordenadas"),
                         look->standardIcon(QStyle::SP_DialogOpenButton), {280, 63, 75, 25});
    BBLimpiar = bitButton(coordinates, "BBLimpiar", QStringLiteral("Limpiar"),
                          QStringLiteral("Borrar las Coordenadas"),
                          look->standardIcon(QStyle::SP_DialogDiscardButton), {280, 94, 75, 25});
    BBCalcular =
        bitButton(coordinates, "BBCalcular", QStringLiteral("Cal. Área"),
                  QStringLiteral("Calcular área del polígono definido por las coordenadas."),
                  areaIcon(), {280, 125, 75, 25});
    BBVista = bitButton(coordinates, "BBVista", QStringLiteral("Vista Prev."),
                        QStringLiteral("Visualiza la representación gráfica del polígono definido "
                                       "por las coordenadas."),
                        previewIcon(), {280, 156, 75, 25});
    BBAyuda = bitButton(coordinates, "BBAyuda", QStringLiteral("Ayuda"),
                        QStringLiteral("¡No me entero! ¡Ayúdame!"),
                        look->standardIcon(QStyle::SP_DialogHelpButton), {280, 188, 75, 25});
    BBAcercade = bitButton(coordinates, "BBAcercade", QStringLiteral("® Acerca de"), QString(),
                           QIcon(), {280, 219, 75, 25});

    // Lets eventFilter see the box lose the focus, which is when the reference hint may be due.
    ERefCatas->installEventFilter(this);
}

void TFLinderia::buildGroupingPage()
{
    TSAgrupar = new QWidget;
    TSAgrupar->setObjectName(QStringLiteral("TSAgrupar"));
    PageControl1->addTab(TSAgrupar, QStringLiteral("Agrupar GMLs"));
    QStyle* look = style();

    BitBtn1 = bitButton(TSAgrupar, "BitBtn1", QStringLiteral("Cargar GMLs"),
                        QStringLiteral("Añade GMLs a la lista para poder unirlos o visualizarlos"),
                        look->standardIcon(QStyle::SP_DialogOpenButton), {5, 17, 105, 25});
    BitBtn2 = bitButton(TSAgrupar, "BitBtn2", QStringLiteral("Agrupar GMLs"),
                        QStringLiteral("Guarda todos los GMLs de la lista de la derecha como un "
                                       "solo archivo."),
                        stackedPagesIcon(), {297, 17, 97, 25});
    LBOrigen = groupingList(TSAgrupar, "LBOrigen", true, {5, 48, 177, 377});
    LBOrigen->setToolTip(QStringLiteral("Archivos cargados. Pase a la lista de la derecha, con la "
                                        "flecha, los que va a agrupar o ver."));
    LOrigen = label(TSAgrupar, "LOrigen", QStringLiteral("Archivos cargados"), 5, 2);
    LDestino =
        label(TSAgrupar, "LDestino", QStringLiteral("A agrupar o ver, en este orden"), 217, 2);
    SpeedButton1 = speedButton(TSAgrupar, "SpeedButton1", look->standardIcon(QStyle::SP_ArrowRight),
                               {188, 112, 23, 22});
    SpeedButton2 = speedButton(TSAgrupar, "SpeedButton2", look->standardIcon(QStyle::SP_ArrowLeft),
                               {188, 152, 23, 22});
    SpeedButton3 = speedButton(TSAgrupar, "SpeedButton3", look->standardIcon(QStyle::SP_TrashIcon),
                               {188, 192, 23, 22});
    LBDestino = groupingList(TSAgrupar, "LBDestino", false, {217, 48, 177, 377});
    LBDestino->setToolTip(QStringLiteral("Archivos que «Agrupar GMLs» une y «Vista Prev.» "
                                         "muestra, en este orden."));
    BBVPrevMulti = bitButton(TSAgrupar, "BBVPrevMulti", QStringLiteral("Vista Prev."),
                             QStringLiteral("Visualiza la representación gráfica de los GMLs de la "
                                            "columna derecha."),
                             previewIcon(), {308, 431, 86, 25});

    // Each call puts its second widget right after its first, so the chain has to be built from
    // the front. The speed buttons take no focus and are left out.
    setTabOrder(BitBtn1, BitBtn2);
    setTabOrder(BitBtn2, LBOrigen);
    setTabOrder(LBOrigen, LBDestino);
    setTabOrder(LBDestino, BBVPrevMulti);
}

// The four numbers are the shares of the window's extra width and height a widget takes: move
// across, widen, move down, heighten. The groups around a control grow by the whole extra size, so
// the same shares work inside them. In a window 100 pixels wider MX widens by 50, MY moves by 50
// and widens by 50, and the buttons beside them move by 100.
void TFLinderia::anchorControls()
{
    // An unknown name gives null, and anchor reads the geometry at once: the names asked for here
    // must be those given in buildGmlPage.
    const auto find = [this](const char* name) {
        return findChild<QWidget*>(QString::fromLatin1(name));
    };
    anchor(PageControl1, 0, 1, 0, 1);
    anchor(LEstado, 0, 1, 1, 0);
    anchor(find("upperGroup"), 0, 1, 0, 0);
    for (QWidget* button : {BBgml, BBCargarXML, BBImprimir, BBLimpiarTodo})
        anchor(button, 1, 0, 0, 0);
    anchor(find("lowerGroup"), 0, 1, 0, 1);
    anchor(EArchivoDXF, 0, 1, 0, 0);
    anchor(SBCargarDXF, 1, 0, 0, 0);
    anchor(find("coordinatesGroup"), 0, 1, 0, 1);
    anchor(Label8, 0.5, 0, 0, 0);
    anchor(MX, 0, 0.5, 0, 1);
    anchor(MY, 0.5, 0.5, 0, 1);
    for (QWidget* button :
         {BBGuardar, BBCargar, BBLimpiar, BBCalcular, BBVista, BBAyuda, BBAcercade})
        anchor(button, 1, 0, 0, 0);
    anchor(LDestino, 0.5, 0, 0, 0);
    anchor(LBOrigen, 0, 0.5, 0, 1);
    for (QWidget* button : {SpeedButton1, SpeedButton2, SpeedButton3})
        anchor(button, 0.5, 0, 0, 0);
    anchor(LBDestino, 0.5, 0.5, 0, 1);
    anchor(BitBtn2, 1, 0, 0, 0);
    anchor(BBVPrevMulti, 1, 0, 1, 0);
}

void TFLinderia::connectCommands()
{
    connect(BBgml, &QPushButton::clicked, this, &TFLinderia::BBgmlClick);
    connect(BBCargarXML, &QPushButton::clicked, this, &TFLinderia::BBCargarXMLClick);
    connect(BBImprimir, &QPushButton::clicked, this, &TFLinderia::BBImprimirClick);
    connect(BBLimpiarTodo, &QPushButton::clicked, this, &TFLinderia::BBLimpiarTodoClick);
    connect(SBCargarDXF, &QToolButton::clicked, this, &TFLinderia::SBCargarDXFClick);
    connect(BBGuardar, &QPushButton::clicked, this, &TFLinderia::BBGuardarClick);
    connect(BBCargar, &QPushButton::clicked, this, &TFLinderia::BBCargarClick);
    connect(BBLimpiar, &QPushButton::clicked, this, &TFLinderia::BBLimpiarClick);
    connect(BBCalcular, &QPushButton::clicked, this, &TFLinderia::BBCalcularClick);
    connect(BBVista, &QPushButton::clicked, this, &TFLinderia::BBVistaClick);
    connect(BBAyuda, &QPushButton::clicked, this, &TFLinderia::BBAyudaClick);
    connect(BBAcercade, &QPushButton::clicked, this, &TFLinderia::BBAcercadeClick);
    connect(Image1, &LogoImage::doubleClicked, this, &TFLinderia::Image1DblClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TFLinderia::BitBtn1Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFLinderia::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TFLinderia::SpeedButton2Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TFLinderia::SpeedButton3Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFLinderia::BitBtn2Click);
    connect(BBVPrevMulti, &QPushButton::clicked, this, &TFLinderia::BBVPrevMultiClick);

    // A box that handles Ctrl+Z itself (an edit box with something to undo) keeps it.
    auto* undo = new QShortcut(QKeySequence::Undo, this);
    connect(undo, &QShortcut::activated, this, &TFLinderia::deshaz);
    // Typing after a change makes it final: undoing it then would throw the typing away.
    const auto typed = [this] {
        if (!replacing_)
            undo_.reset();
    };
    for (QLineEdit* box : {ERefCatas, ESup, EArchivoDXF})
        connect(box, &QLineEdit::textChanged, this, typed);
    connect(CBHuso, &QComboBox::editTextChanged, this, typed);
    for (QPlainTextEdit* box : {MX, MY})
        connect(box, &QPlainTextEdit::textChanged, this, typed);

    // Line i of both lists is vertex i: they scroll together, and pairs pasted into either
    // fill both.
    for (auto [one, other] : {std::pair{MX, MY}, std::pair{MY, MX}}) {
        QScrollBar* target = other->verticalScrollBar();
        // The two bars are tied both ways. This does not run in circles, because setValue with the
        // value a bar already has emits nothing.
        connect(one->verticalScrollBar(), &QScrollBar::valueChanged, target, &QScrollBar::setValue);
        // The box is captured by value: `one` is gone when the loop moves on, while the handler
        // stays with the box.
        one->onPaste = [this, box = one](const QString& text) { return pegaPares(box, text); };
    }
}

// Inserts pasted coordinate pairs as whole rows into both lists, whichever box received them, as
// one undoable change. Returns true when the paste has been dealt with, which includes text
// refused with a message, and false when the text holds no pairs and nothing has been touched.
bool TFLinderia::pegaPares(CoordinateBox* box, const QString& text)
{
    std::optional<CoordPairs> pairs;
    try {
        pairs = pastedPairs(toStd(text), "texto pegado");
    } catch (const std::exception& error) {
        reportError(error);
        return true;  // nothing pasted, as the message says
    }
    if (!pairs)
        return false;
    const QTextCursor cursor = box->textCursor();
    const bool onEmptyLine = cursor.block().text().trimmed().isEmpty();
    const std::size_t line = static_cast<std::size_t>(cursor.blockNumber());
    runUndoable([&] {
        ParcelEntry entry = entryFromControls();
        const std::size_t at = onEmptyLine ? line : line + 1;
        const auto blank = [&](const Lines& lines) {
            return lineAt(lines, at).find_first_not_of(" \t") == std::string::npos;
        };
        // A row gives way to the pairs only if it is blank in both lists; a row with an X and no Y
        // still holds data and is pushed down instead. This is worked out before the loop, because
        // the loop changes the lists it looks at.
        const bool replacesEmptyLine = blank(entry.MX) && blank(entry.MY);
        for (auto [lines, values] :
             {std::pair{&entry.MX, &pairs->x}, std::pair{&entry.MY, &pairs->y}}) {
            // A shorter list is filled up with empty lines so that X and Y of a pair land on the
            // same row. With 4 lines in MX, 2 in MY and the pairs going in at row 4, MY first gets
            // two empty lines.
            if (lines->size() < at)
                lines->resize(at);
            // The blank row goes before the insertion; afterwards the first new value would stand
            // at that position and be erased in its place. The size test covers a row past the
            // end, which counts as blank but has nothing to erase.
            if (replacesEmptyLine && at < lines->size())
                lines->erase(lines->begin() + static_cast<std::ptrdiff_t>(at));
            lines->insert(lines->begin() + static_cast<std::ptrdiff_t>(at), values->begin(),
                          values->end());
        }
        showEntry(entry);
    });
    return true;
}

// Loads what the commands need from disk and the regional settings. The steps share one try: the
// first that fails is reported and those after it are skipped, so helpPath_, startupDir_ and
// outerWidth_ can be left unset. BBAyudaClick and keepOuterWidth test for that.
void TFLinderia::FormCreate(const StartupEnvironment& environment)
{
    try {
        loadTemplate(kSingleTemplateName, environment.exeDir, XMLDocument1);
        groupTemplatePath_ = loadTemplate(kGroupTemplateName, environment.exeDir, XMLMultiple);
        // The grouping template is kept as text as well as parsed: BitBtn2Click hands the raw text
        // to the merge.
        QFile groupTemplate(groupTemplatePath_);
        if (groupTemplate.open(QIODevice::ReadOnly))
            groupTemplateText_ = groupTemplate.readAll().toStdString();
        startupDir_ = QDir::currentPath();
        // The path is made absolute now, while a relative one still refers to the folder the
        // program started in.
        if (const auto help = findDataFile(kHelpDocumentName, toStd(environment.exeDir)))
            helpPath_ = QFileInfo(fromStd(*help)).absoluteFilePath();
        numberSettings_.decimalSeparator = toStd(QString(environment.regional.decimalPoint()));
        setOuterWidth(kNarrowedOuterWidth);
    } catch (const std::exception& error) {
        reportError(error);
    }
}

// Fills `document` from the named data file and returns that file's absolute path. A file that is
// not found throws PlatformError with the folders searched, which FormCreate turns into a message.
QString TFLinderia::loadTemplate(const char* name, const QString& exeDir, xml::Document& document)
{
    const auto path = findDataFile(name, toStd(exeDir));
    if (!path)
        throw PlatformError(std::string("No se encuentra la plantilla ") + name + " en " +
                            dataFileFolderList(toStd(exeDir)) + ".");
    document.loadFile(*path);
    return QFileInfo(fromStd(*path)).absoluteFilePath();
}

// `width` includes the frame, while Qt's minimum and resize count the client area: 448 with a
// frame of 16 gives 432. The minimum has to change first, because resize cannot go below it and
// the constructor's 497 would hold the window wide. Before the window is shown the frame measures
// 0.
void TFLinderia::setOuterWidth(int width)
{
    outerWidth_ = width;
    const int frame = frameGeometry().width() - geometry().width();
    setMinimumWidth(width - frame);
    resize(width - frame, height());
}

// Compares the minimum, not the current width, so a window the user has widened is left alone
// unless the frame has changed. Until the frame is known the minimum is 448; once it measures 16
// the two differ and setOuterWidth brings it to 432. An outerWidth_ of 0 means there is no width
// to keep.
void TFLinderia::keepOuterWidth()
{
    const int frame = frameGeometry().width() - geometry().width();
    if (outerWidth_ > 0 && minimumWidth() != outerWidth_ - frame)
        setOuterWidth(outerWidth_);
}

// The frame is known only once the window is on screen, and a window manager may add it later
// (it moves the window when it does): the narrowest the window goes, and the width it opens at,
// is the outer width FormCreate set. The user may widen it.
void TFLinderia::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    keepOuterWidth();
}

void TFLinderia::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    keepOuterWidth();
}

// Stores the geometry of this moment as the base. resizeEvent works each new geometry out from
// that base and not from the last one, so rounding does not pile up over many resizes.
void TFLinderia::anchor(QWidget* widget, double moveX, double growWidth, double moveY,
                        double growHeight)
{
    anchors_.push_back({widget, widget->geometry(), moveX, growWidth, moveY, growHeight});
}

// The tab control, the lists and the coordinates grow with the window; the buttons on their right
// and below them keep their place beside them.
void TFLinderia::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The extra size counts from the current minimum, the one setOuterWidth has set, and not from
    // the designed width. It is never negative, so a window below its minimum leaves the widgets
    // at their base geometry.
    const int dw = std::max(0, width() - minimumWidth());
    const int dh = std::max(0, height() - minimumHeight());
    for (const Anchor& a : anchors_) {
        const int moveX = static_cast<int>(a.moveX * dw);
        const int moveY = static_cast<int>(a.moveY * dh);
        // A widget that grows by half the width, beside one that moves by half, ends where the
        // other starts: both round the same half down.
        const int growW = static_cast<int>(a.growWidth * dw);
        const int growH = static_cast<int>(a.growHeight * dh);
        a.widget->setGeometry(a.base.x() + moveX, a.base.y() + moveY, a.base.width() + growW,
                              a.base.height() + growH);
    }
}

// Takes the texts as they stand, without checking or trimming them; that is left to the commands.
// Each call reads the boxes afresh, both coordinate lists included, so callers that need the entry
// more than once do better to keep the copy.
ParcelEntry TFLinderia::entryFromControls() const
{
    ParcelEntry entry;
    entry.ERefCatas = toStd(ERefCatas->text());
    entry.kind = RBRefCatas->isChecked() ? ReferenceKind::Cadastral : ReferenceKind::Local;
    entry.ESup = toStd(ESup->text());
    entry.CBHuso = toStd(CBHuso->currentText());
    entry.MX = splitLines(toStd(MX->toPlainText()));
    entry.MY = splitLines(toStd(MY->toPlainText()));
    return entry;
}

// Writes to the controls that differ and leaves the others untouched. The two radio buttons share
// a parent and exclude each other, so checking one clears the other. The DXF path is not part of a
// ParcelEntry: cargaDXFCon and deshaz set that box themselves.
void TFLinderia::showEntry(const ParcelEntry& entry)
{
    const BusyWhileLarge busy(entry);
    setIfChanged(ERefCatas, fromStd(entry.ERefCatas));
    if (entry.kind == ReferenceKind::Cadastral)
        RBRefCatas->setChecked(true);
    else
        RBRefOtra->setChecked(true);
    setIfChanged(ESup, fromStd(entry.ESup));
    if (CBHuso->currentText() != fromStd(entry.CBHuso))
        CBHuso->setEditText(fromStd(entry.CBHuso));
    setIfChanged(MX, fromStd(joinLines(entry.MX)));
    setIfChanged(MY, fromStd(joinLines(entry.MY)));
}

// Runs `command` on a copy of the entry and shows the copy afterwards, whatever the result. What a
// command wrote before it failed therefore reaches the controls; one that must change all or
// nothing has to work on a copy of its own, as cargaGMLCon does. `showAlso` updates what lies
// outside the entry.
void TFLinderia::runOnEntry(CommandDialogs& dialogs,
                            const std::function<void(ParcelEntry&)>& command,
                            const std::function<void()>& showAlso)
{
    ParcelEntry entry = entryFromControls();
    const auto show = [&] {
        showEntry(entry);
        if (showAlso)
            showAlso();
    };
    // The hook refers to locals of this call, while `dialogs` belongs to the caller and outlives
    // it. It is therefore cleared on each way out before the result is shown.
    dialogs.beforeShowing = show;
    try {
        command(entry);
    } catch (const WorkCancelled&) {
        dialogs.beforeShowing = nullptr;
        show();
        return;
    } catch (const std::exception& error) {
        dialogs.beforeShowing = nullptr;
        // The controls are brought up to date before the message opens, so the user reads it over
        // the data it speaks of.
        show();
        reportError(error);
        return;
    }
    dialogs.beforeShowing = nullptr;
    show();
}

// For commands that do not go through runOnEntry. Qt does not support exceptions passing through
// its event loop, so a slot that may throw has to stop them here.
void TFLinderia::runGuarded(const std::function<void()>& command)
{
    try {
        command();
    } catch (const WorkCancelled&) {
        // The user stopped it: nothing was changed, nothing more to say.
    } catch (const std::exception& error) {
        reportError(error);
    }
}

void TFLinderia::reportError(const std::exception& error)
{
    dialogs_.message(failureText(error));
}

// Does two jobs: it notices when the focus leaves the reference box and, after a mouse press has
// taken it away, waits for the button's release. For the second it is installed on the whole
// application, from the press until the first release that reaches a widget.
bool TFLinderia::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ERefCatas && event->type() == QEvent::FocusOut) {
        // Only a move to another control of this window leaves the box; the window losing the
        // activation (a message box, another program, a menu) does not.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
        // A click moves the focus on the press; the control it went to already has the focus.
        if (reason == Qt::MouseFocusReason && QGuiApplication::mouseButtons() != Qt::NoButton) {
            QWidget* clicked = QApplication::focusWidget();
            // Choosing "Nueva/Otra Referencia" is answering the hint before it is asked.
            if (clicked == RBRefOtra || !needsReferenceHint(entryFromControls()))
                return false;
            // A box shown on the press would take the release, and with it the click: the hint
            // waits for the release, and the click it held back follows once it is confirmed.
            hintOnRelease_ = true;
            // Null when the control clicked is not a button; the hint then comes on the release,
            // which goes on to its widget as usual.
            hintButton_ = qobject_cast<QAbstractButton*>(clicked);
            qApp->installEventFilter(this);
            return false;
        }
        ERefCatasExit();
        return false;
    }
    // Seen from the application, the same release also passes through the window object beneath
    // the widgets. Only its delivery to a widget counts.
    if (hintOnRelease_ && event->type() == QEvent::MouseButtonRelease && watched->isWidgetType()) {
        hintOnRelease_ = false;
        qApp->removeEventFilter(this);
        // The waiting state is cleared before the hint is shown, because events that arrive while
        // the message is open may come through this filter too. QPointer turns null if the button
        // is destroyed meanwhile, which is why it is tested again below.
        const QPointer<QAbstractButton> button = hintButton_;
        hintButton_ = nullptr;
        if (!button || watched != button) {
            ERefCatasExit();
            return false;
        }
        // The button takes the release from here: up again, the hint, then its click if the
        // release was still on it.
        const bool onButton =
            button->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint());
        // Returning true keeps the release from the button, so it has to be raised by hand or it
        // would stay drawn as pressed. click() then does what the release would have done,
        // provided the hint has not left the button disabled.
        button->setDown(false);
        ERefCatasExit();
        if (onButton && button && button->isEnabled())
            button->click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Goes from check to question, writing and a second check of the file written. A ring that cannot
// be written stops the command with no choice offered; other findings may lead to a question, and
// declining it leaves everything as it was.
void TFLinderia::BBgmlClick()
{
    // The parcel is checked as it would be written before the user picks a file: a GML the
    // cadastre would refuse is written only when the user says so.
    PreviewCheck before;
    {
        // The inner block ends the wait cursor before a message or question can appear.
        const WaitCursor wait;
        before = checkEntry(entryFromControls(), &XMLDocument1, numberSettings_);
    }
    if (writerCannotWrite(before)) {
        dialogs_.message(std::string("Error. ") + kZeroAreaRing);
        return;
    }
    if (const std::optional<std::string> question = writeAnywayQuestion(before)) {
        if (!dialogs_.askYesNo(*question))
            return;
    }
    CommandDialogs dialogs(dialogs_);
    // If creaGML throws, runOnEntry reports it and this value stays, so a file that was not
    // finished is not checked as saved.
    Outcome outcome = Outcome::Stopped;
    runOnEntry(dialogs, [&](ParcelEntry& entry) {
        outcome = creaGML(entry, XMLDocument1, numberSettings_, dialogs);
    });
    // Errors already found before the writing are not listed a second time; the status line still
    // tells them.
    if (outcome == Outcome::Done && dialogs.savedGml())
        compruebaGuardado(*dialogs.savedGml(), outcomeOf(before) != CheckOutcome::Errors);
}

// Reads the saved file back from disk, so the verdict is about what was written and not about the
// entry in memory. The verdict goes to the status line in any case, and the findings open only for
// errors and when `listRefusal` asks for them.
void TFLinderia::compruebaGuardado(const std::string& path, bool listRefusal)
{
    PreviewCheck result;
    {
        const WaitCursor wait;
        result = checkFiles({path});
    }
    // Both values go into one arg call, which replaces the two marks in a single pass: a path that
    // happens to contain %2 is not filled in.
    LEstado->setText(QStringLiteral("Guardado en %1 · %2")
                         .arg(QDir::toNativeSeparators(fromStd(path)), fromStd(verdictOf(result))));
    LEstado->setToolTip(QDir::toNativeSeparators(fromStd(path)));
    if (listRefusal && outcomeOf(result) == CheckOutcome::Errors)
        dialogs_.showFindings(result.findings);
}

void TFLinderia::BBCargarXMLClick()
{
    CommandDialogs dialogs(dialogs_);
    cargaGMLCon(dialogs);
}

// Shared by the button and by abreArchivo, which differ only in how `dialogs` comes to the file
// name.
void TFLinderia::cargaGMLCon(CommandDialogs& dialogs)
{
    // The file is read into a copy, which replaces the entry only once it is read whole: a file
    // that fails changes nothing.
    runUndoable([&] {
        runOnEntry(dialogs, [&](ParcelEntry& entry) {
            ParcelEntry read = entry;
            cargaParcelaGML(read, dialogs, eligeParcela);
            entry = std::move(read);
        });
    });
}

void TFLinderia::BBImprimirClick()
{
    runGuarded([this] {
        QPrinter printer(QPrinter::HighResolution);
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        printWindowImage(*this, printer);
    });
}

// Empties the boxes as one undoable change. The kind of reference stays as chosen, and the zone
// goes back to 30 instead of empty.
void TFLinderia::BBLimpiarTodoClick()
{
    runUndoable([this] {
        ERefCatas->clear();
        ESup->clear();
        CBHuso->setEditText(QStringLiteral("30"));
        EArchivoDXF->clear();
        MX->clear();
        MY->clear();
    });
}

TFLinderia::Snapshot TFLinderia::snapshot() const
{
    return {entryFromControls(), EArchivoDXF->text()};
}

// Keeps the state from before `command` as the one step Ctrl+Z can take back; a new change
// replaces the older snapshot. `command` must deal with its own exceptions: one that got out would
// leave replacing_ true, and typing would no longer drop the snapshot.
void TFLinderia::runUndoable(const std::function<void()>& command)
{
    Snapshot before = snapshot();
    replacing_ = true;
    command();
    replacing_ = false;
    const Snapshot after = snapshot();
    // Compares field by field. A field added to ParcelEntry must be added here too, or a command
    // that changes only that field could not be undone.
    const auto same = [](const Snapshot& a, const Snapshot& b) {
        return a.archivoDXF == b.archivoDXF && a.entry.ERefCatas == b.entry.ERefCatas &&
               a.entry.kind == b.entry.kind && a.entry.ESup == b.entry.ESup &&
               a.entry.CBHuso == b.entry.CBHuso && a.entry.MX == b.entry.MX &&
               a.entry.MY == b.entry.MY;
    };
    // A command that was cancelled or refused changed nothing, and the change before it can
    // still be undone.
    if (!same(before, after))
        undo_ = std::move(before);
}

// Goes back one step and uses the snapshot up: a second Ctrl+Z finds nothing here, and the undoing
// itself cannot be undone.
void TFLinderia::deshaz()
{
    if (!undo_)
        return;
    const Snapshot previous = std::move(*undo_);
    undo_.reset();
    replacing_ = true;
    showEntry(previous.entry);
    EArchivoDXF->setText(previous.archivoDXF);
    replacing_ = false;
}

void TFLinderia::ERefCatasExit()
{
    runGuarded([this] {
        if (needsReferenceHint(entryFromControls()))
            dialogs_.message(referenceHint(entryFromControls()));
    });
}

void TFLinderia::SBCargarDXFClick()
{
    CommandDialogs dialogs(dialogs_);
    cargaDXFCon(dialogs);
}

// archivoDXF lives outside the command because the hook at the end shows it each time runOnEntry
// shows the entry. The loader receives it by reference; a cancelled import puts the old path back,
// while any other failure leaves it as the loader set it.
void TFLinderia::cargaDXFCon(CommandDialogs& dialogs)
{
    const std::string before = toStd(EArchivoDXF->text());
    std::string archivoDXF = before;
    // A drawing with a hatch keeps the hatch import; without one, or a GIS file, its closed rings.
    // The path chosen shows, unless the user then kept the lists as they were.
    runUndoable([&] {
        runOnEntry(
            dialogs,
            [&](ParcelEntry& entry) {
                Outcome outcome = Outcome::Cancelled;
                try {
                    outcome = importaCoordenadas(entry, dialogs, [&](ParcelEntry& into) {
                        return geo::cargaContorno(into, archivoDXF, dialogs, eligeContorno);
                    });
                } catch (const WorkCancelled&) {
                    // The path goes back before the exception travels on, since runOnEntry shows
                    // the box as soon as it catches it.
                    archivoDXF = before;
                    throw;
                }
                if (outcome == Outcome::Cancelled)
                    archivoDXF = before;
            },
            [this, &archivoDXF] { setIfChanged(EArchivoDXF, fromStd(archivoDXF)); });
    });
}

void TFLinderia::BBGuardarClick()
{
    CommandDialogs dialogs(dialogs_);
    runOnEntry(dialogs, [&](ParcelEntry& entry) { guardaCoordenadas(entry, dialogs); });
}

void TFLinderia::BBCargarClick()
{
    CommandDialogs dialogs(dialogs_);
    cargaCoordenadasCon(dialogs);
}

void TFLinderia::cargaCoordenadasCon(CommandDialogs& dialogs)
{
    runUndoable([&] {
        runOnEntry(dialogs, [&](ParcelEntry& entry) {
            importaCoordenadas(entry, dialogs,
                               [&](ParcelEntry& into) { return cargaCoordenadas(into, dialogs); });
        });
    });
}

// Clears the coordinates and the file they came from; reference, area and zone stay.
void TFLinderia::BBLimpiarClick()
{
    runUndoable([this] {
        EArchivoDXF->clear();
        MX->clear();
        MY->clear();
    });
}

// Runs outside runUndoable, so a new figure in the area box counts as typing and drops the
// snapshot Ctrl+Z would have used.
void TFLinderia::BBCalcularClick()
{
    CommandDialogs dialogs(dialogs_);
    runOnEntry(dialogs, [&](ParcelEntry& entry) { fillAreaBox(entry, numberSettings_, dialogs); });
}

void TFLinderia::BBVistaClick()
{
    if (!FVPrev_)
        return;
    bool drawn = false;
    // The picture is drawn, and a ring closed by it shown in the lists, before the window
    // opens; the window's label boxes redraw from previewEntry_ while it is open.
    CommandDialogs dialogs(dialogs_);
    runOnEntry(dialogs, [&](ParcelEntry& entry) {
        // The drawing works on the member, which the open window needs later. Copying it back lets
        // runOnEntry show what the drawing changed. If preparaVista throws, `drawn` stays false
        // and the window does not open.
        previewEntry_ = entry;
        FVPrev_->preparaVista(previewEntry_, numberSettings_, *previewDialogs_);
        entry = previewEntry_;
        drawn = true;
    });
    if (drawn)
        FVPrev_->exec();
}

void TFLinderia::BBAyudaClick()
{
    if (helpPath_.isEmpty()) {
        // startupDir_ is empty when FormCreate stopped before setting it; the current folder then
        // stands in for it in the message.
        const QString folder = startupDir_.isEmpty() ? QDir::currentPath() : startupDir_;
        dialogs_.message(
            toStd(QStringLiteral("No se encuentra la ayuda «%1», ni junto al programa "
                                 "ni en %2.")
                      .arg(QDir::toNativeSeparators(QDir(folder).filePath(kHelpDocumentName)),
                           QString::fromUtf8(configuredDataFolder()))));
        return;
    }
    if (!abreDocumento(helpPath_))
        dialogs_.message(toStd(QStringLiteral("No se puede abrir la ayuda «%1»: no hay ningún "
                                              "programa para ver documentos PDF. Ábrala desde esa "
                                              "carpeta con el que use.")
                                   .arg(QDir::toNativeSeparators(helpPath_))));
}

void TFLinderia::BBAcercadeClick()
{
    if (FAcercade_)
        FAcercade_->exec();
}

void TFLinderia::Image1DblClick()
{
    BBAcercadeClick();
}

void TFLinderia::BitBtn1Click()
{
    runGuarded([this] {
        const auto files = dialogs_.chooseFiles(FileDialog::OpenMany);
        if (!files || files->empty())
            return;
        for (const std::string& file : *files)
            addGroupingFile(*LBOrigen, QFileInfo(fromStd(file)).absoluteFilePath());
        // Once after the loop, so that the names and the settings are brought up to date a single
        // time for the whole choice.
        groupingListsChanged();
    });
}

void TFLinderia::SpeedButton1Click()
{
    moveSelectedNames(*LBOrigen, *LBDestino);
    groupingListsChanged();
}

void TFLinderia::SpeedButton2Click()
{
    moveSelectedNames(*LBDestino, *LBOrigen);
    groupingListsChanged();
}

void TFLinderia::SpeedButton3Click()
{
    LBOrigen->clear();
    LBDestino->clear();
    groupingListsChanged();
}

// To be called after each change to either list: it renews the names shown, which are worked out
// over both lists together, and stores the paths for the next run.
void TFLinderia::groupingListsChanged()
{
    showGroupingNames(*LBOrigen, *LBDestino);
    storeGroupingLists();
}

void TFLinderia::storeGroupingLists() const
{
    QSettings settings;
    settings.setValue(kOrigenKey, groupingPaths(*LBOrigen));
    settings.setValue(kDestinoKey, groupingPaths(*LBDestino));
}

// A key that is not there gives an empty list, so a first run starts with both lists empty. The
// paths are not written back, as nothing has changed.
void TFLinderia::restoreGroupingLists()
{
    const QSettings settings;
    for (const QString& path : settings.value(kOrigenKey).toStringList())
        addGroupingFile(*LBOrigen, path);
    for (const QString& path : settings.value(kDestinoKey).toStringList())
        addGroupingFile(*LBDestino, path);
    showGroupingNames(*LBOrigen, *LBDestino);
}

// The files a drop could open on the page now showing, told by suffix without regard to case. With
// A.GML and b.dxf the GML page takes both and the grouping page only A.GML; an empty result
// refuses the drop.
QStringList TFLinderia::openableFiles(const QMimeData* dropped) const
{
    QStringList files;
    if (!dropped || !dropped->hasUrls())
        return files;
    const bool grouping = PageControl1->currentWidget() == TSAgrupar;
    for (const QUrl& url : dropped->urls()) {
        if (!url.isLocalFile())
            continue;
        const QString suffix = QFileInfo(url.toLocalFile()).suffix().toLower();
        if (suffix == QLatin1String("gml") ||
            (!grouping && (suffix == QLatin1String("txt") || suffix == QLatin1String("csv") ||
                           suffix == QLatin1String("dxf"))))
            files << url.toLocalFile();
    }
    return files;
}

void TFLinderia::dragEnterEvent(QDragEnterEvent* event)
{
    if (!openableFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TFLinderia::dropEvent(QDropEvent* event)
{
    const QStringList files = openableFiles(event->mimeData());
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    // The files open once the drop is over, so that the program they came from is not kept
    // waiting while a message is read.
    QTimer::singleShot(0, this, [this, files] {
        for (const QString& file : files)
            abreArchivo(file);
    });
}

// Opens a file by its suffix with the command behind the matching button. False means the page
// does not take that suffix; true means the file was handed on, not that it loaded, since the
// command reports its own failures.
bool TFLinderia::abreArchivo(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (PageControl1->currentWidget() == TSAgrupar) {
        if (suffix != QLatin1String("gml"))
            return false;
        addGroupingFile(*LBOrigen, QFileInfo(path).absoluteFilePath());
        groupingListsChanged();
        return true;
    }
    CommandDialogs dialogs(dialogs_);
    dialogs.answerNextFile(toStd(path));
    if (suffix == QLatin1String("gml"))
        cargaGMLCon(dialogs);
    else if (suffix == QLatin1String("txt") || suffix == QLatin1String("csv"))
        cargaCoordenadasCon(dialogs);
    else if (suffix == QLatin1String("dxf"))
        cargaDXFCon(dialogs);
    else
        return false;
    return true;
}

// Merges the files of the right-hand list into one GML and checks the result as BBgmlClick does.
// The hooks refer to locals of this method, which outlive the merge that calls them.
void TFLinderia::BitBtn2Click()
{
    const std::vector<std::string> paths = destinationPaths();
    CommandDialogs dialogs(dialogs_);
    // The save dialog starts at a new file beside the first one, never at one being grouped.
    dialogs.proposeSavedGml = [&]() -> std::optional<std::string> {
        return groupingFileProposal(paths, dialogs.typedName());
    };
    // Each file read is a step of the progress; the dialog goes before the save dialog comes.
    const MergeProgress progress = [&dialogs](std::size_t done, std::size_t total) {
        // A false answer means the user stopped the work. The exception leaves the merge from
        // inside and runGuarded ends it without a message.
        if (!dialogs.progress("Agrupando el archivo " + std::to_string(done) + " de " +
                                  std::to_string(total) + "…",
                              done, total))
            throw WorkCancelled();
        if (done == total)
            dialogs.progressDone();
    };
    Outcome outcome = Outcome::Stopped;
    runGuarded([&] {
        outcome = agrupaGMLs(paths, groupTemplateText_, numberSettings_, dialogs, progress);
    });
    // A merge that failed or was stopped did not reach the last file, so its progress may still be
    // open here.
    dialogs.progressDone();
    if (outcome == Outcome::Done && dialogs.savedGml())
        compruebaGuardado(*dialogs.savedGml(), true);
}

void TFLinderia::BBVPrevMultiClick()
{
    if (!FVPrevMulti_)
        return;
    runGuarded([this] { FVPrevMulti_->muestra(destinationPaths(), numberSettings_, dialogs_); });
}

std::vector<std::string> TFLinderia::destinationPaths() const
{
    std::vector<std::string> paths;
    for (const QString& path : groupingPaths(*LBDestino))
        paths.push_back(toStd(path));
    return paths;
}

}  // namespace linderia
