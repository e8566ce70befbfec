// The main window driven headless: its start-up, its layout, the reference hint, the clears,
// "Cal. Área", "Crear GML", a template that cannot be loaded, and the help document.
#include <QAbstractButton>
#include <QComboBox>
#include <QDesktopServices>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <algorithm>
#include <memory>

#include "UiTestSuites.h"
#include "UiTestSupport.h"
#include "check/Finding.h"
#include "gml/BuildInfo.h"
#include "gml/XmlDocument.h"
#include "parcel/Messages.h"
#include "support/ScriptedDialogs.h"
#include "support/XmlValues.h"
#include "ui/GroupingLists.h"
#include "ui/PreviewCheck.h"
#include "ui/QtDialogs.h"
#include "ui/ReferenceHint.h"
#include "ui/ULinderia.h"
#include "ui/UVPrev.h"
#include "ui/UVPrevMulti.h"

using linderia::FileDialog;
using linderia::StartupEnvironment;
using linderia::TFLinderia;
using linderia::test::ScriptedDialogs;
using linderia::test::WorkingDirectory;

using Messages = std::vector<std::string>;

namespace {

// Folder passed to the window as its "executable" folder unless a test gives another one.
// LINDERIA_DATA_DIR comes from the build and has to expand to a string literal, because
// QStringLiteral works on the literal itself at compile time.
const QString kDataDir = QStringLiteral(LINDERIA_DATA_DIR);

// Receives what the window hands to the desktop to open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Stays empty when nothing was handed over; helpMissingSaysWhereItWasLookedFor relies on that
    // to prove that no attempt was made to open the absent document.
    QList<QUrl> urls;
public slots:
    // setUrlHandler finds this slot by the text "open", so renaming it means changing that string
    // too; the compiler does not notice a mismatch.
    void open(const QUrl& url) { urls << url; }
};

QString attributeOf(const linderia::xml::Document& doc, const char* element, const char* attribute)
{
    const auto node = linderia::buscaNodo(element, doc);
    if (!node)
        return QStringLiteral("<no %1>").arg(QLatin1String(element));
    return QString::fromStdString(
        linderia::test::readAttribute(node, attribute).value_or("<none>"));
}

// Like attributeOf, but for the element's text. An element that is present without a value gives
// the empty string, so only an element that is absent shows up as "<no ...>".
QString textOf(const linderia::xml::Document& doc, const char* element)
{
    const auto node = linderia::buscaNodo(element, doc);
    if (!node)
        return QStringLiteral("<no %1>").arg(QLatin1String(element));
    return QString::fromStdString(linderia::test::readValue(node).value_or(""));
}

// The hint for a cadastral reference of `length` characters, fewer than 14.
std::string shortHint(int length)
{
    // Only the number varies: shortHint(13) ends in "la escrita tiene 13." and shortHint(0) in
    // "tiene 0.". The text is compared whole with the message the window shows, so a change of
    // wording there has to be repeated here.
    return "Si va a rellenar la Referencia Catastral real para validar el GML en catastro, "
           "recuerde que tiene 14 caracteres; la escrita tiene " +
           std::to_string(length) + ".";
}

}  // namespace

// Drives a real TFLinderia through its public widgets and reads the outcome from those widgets,
// the files written and the recorded dialogs. Qt Test calls init before each test and each data
// row, which gives it cleared settings and a new ScriptedDialogs; the test then builds its window
// with makeWindow, queues the answers a command will ask for, and clicks. Answers have to be
// queued before the click, because the dialogs are answered while the click is being handled.
// Messages pile up in dialogs_ until a test clears them, so their number and order are part of
// what is checked.
class MainWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir workFolder_;  // the working directory: no data files in it
    // Set up once for the whole suite. Declared after workFolder_, so it is destroyed before the
    // folder it refers to.
    std::unique_ptr<WorkingDirectory> cwd_;
    std::unique_ptr<linderia::test::QuietPlatformNotices> quiet_;
    // Replaced before each test and data row, so no queued answer or recorded message passes from
    // one to the next.
    std::unique_ptr<ScriptedDialogs> dialogs_;
    // The window works with the object in dialogs_ for as long as it lives. It is declared after
    // it, and reset in cleanup before init replaces the dialogs, so the window goes first in both
    // cases.
    std::unique_ptr<TFLinderia> window_;

    // The window as the program makes it, its data files found beside the "executable".
    TFLinderia& makeWindow(const QLocale& regional = QLocale::c(), const QString& exeDir = kDataDir)
    {
        // An empty exeDir is how the template and help tests make the window find its files in the
        // working directory; the default takes them from kDataDir. The object is kept in window_,
        // so the reference returned stays valid until cleanup or until the next call.
        window_ = std::make_unique<TFLinderia>(*dialogs_, StartupEnvironment{exeDir, regional});
        return *window_;
    }

    // Needed by tests that depend on keyboard focus or on final geometry: a widget reports
    // hasFocus only in the active window, and the layouts have their final sizes only after the
    // window is shown. Tests that just click and read texts go without it.
    void showActive(TFLinderia& window)
    {
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }

    // Sets the four boxes from code, without moving the focus, so filling them does not bring up
    // the reference hint. The lists take one number per line, and line n of mx belongs with line n
    // of my. The zone, the kind of reference and the DXF path are left as they are, so a test that
    // needs other values sets them itself.
    void fillEntry(TFLinderia& w, const QString& reference, const QString& area, const QString& mx,
                   const QString& my)
    {
        w.ERefCatas->setText(reference);
        w.ESup->setText(area);
        w.MX->setPlainText(mx);
        w.MY->setPlainText(my);
    }

private slots:
    // Qt Test runs this once before the first test. The folder is checked before it becomes the
    // working directory; if it could not be created, the suite stops here.
    void initTestCase()
    {
        QVERIFY(workFolder_.isValid());
        cwd_ = std::make_unique<WorkingDirectory>(workFolder_.path());
        quiet_ = std::make_unique<linderia::test::QuietPlatformNotices>();
    }
    // Undoes initTestCase in reverse order, while workFolder_ still exists.
    void cleanupTestCase()
    {
        quiet_.reset();
        cwd_.reset();
    }
    // Runs before each data row as well as each test. Clearing the settings keeps what one window
    // stored from changing how the next one starts.
    void init()
    {
        linderia::test::ScratchSettings::clear();
        dialogs_ = std::make_unique<ScriptedDialogs>();
    }
    // Destroys the window while its dialogs are still there; the following init replaces them.
    void cleanup() { window_.reset(); }

    void startsEmptyOnTheGmlTabAt448Pixels()
    {
        TFLinderia& w = makeWindow();
        // No message at start-up means that both templates were found and could be read; the
        // isActive checks further down confirm it for each of them.
        QCOMPARE(dialogs_->messages, Messages{});
        QCOMPARE(w.windowTitle(), QStringLiteral("Linderia "));
        QVERIFY(w.ERefCatas->text().isEmpty());
        QVERIFY(w.RBRefCatas->isChecked());
        QVERIFY(!w.RBRefOtra->isChecked());
        QVERIFY(w.ESup->text().isEmpty());
        QVERIFY(w.CBHuso->isEditable());
        QCOMPARE(w.CBHuso->currentText(), QStringLiteral("30"));
        QStringList zones;
        for (int i = 0; i < w.CBHuso->count(); ++i)
            zones << w.CBHuso->itemText(i);
        // The order matters as well as the content, because the items are collected from first to
        // last. The box is editable, so other zones can be typed;
        // createGmlRefusesATypedZoneOutsideTwentyEightToThirtyOne covers those.
        QCOMPARE(zones, (QStringList{"28", "29", "30", "31"}));
        QVERIFY(w.MX->toPlainText().isEmpty());
        QVERIFY(w.MY->toPlainText().isEmpty());
        QVERIFY(w.EArchivoDXF->text().isEmpty());
        QCOMPARE(w.LBOrigen->count(), 0);
        QCOMPARE(w.LBDestino->count(), 0);
        QCOMPARE(w.PageControl1->currentWidget(), w.TSGML);
        QCOMPARE(w.PageControl1->tabText(0), QStringLiteral("GML"));
        QCOMPARE(w.PageControl1->tabText(1), QStringLiteral("Agrupar GMLs"));
        QVERIFY(w.XMLDocument1.isActive());
        QVERIFY(w.XMLMultiple.isActive());
        QVERIFY(w.groupTemplateText().has_value());
        // The start-up directory is the working directory and not the "executable" folder: here
        // the data files come from kDataDir, while the working directory is the empty workFolder_.
        QCOMPARE(w.startupDirectory(), QDir::currentPath());

        // The sizes are read after showing. 448 is the width after a start-up that went well; when
        // a template fails the window keeps 497, as
        // templateThatCannotBeLoadedIsReportedAndTheWindowOpens checks.
        showActive(w);
        QCOMPARE(w.frameGeometry().width(), 448);
        QCOMPARE(w.height(), 574 + 22);  // the status line below the tab control
        // The opening size is also the smallest one: the window can grow but not shrink below the
        // size at which its controls were placed.
        QCOMPARE(w.minimumSize(), w.size());
    }

    // Wider and taller, the tab control, the coordinate lists and the grouping lists grow with
    // the window; the buttons beside them keep their place on their right.
    void listsGrowWithTheWindow()
    {
        TFLinderia& w = makeWindow();
        showActive(w);
        // The geometries are copied before the resize, so what follows is checked as differences
        // from them and not as fixed positions.
        const QRect mx = w.MX->geometry();
        const QRect my = w.MY->geometry();
        const QRect calcular = w.BBCalcular->geometry();
        const QRect destino = w.LBDestino->geometry();
        const QRect estado = w.LEstado->geometry();
        w.resize(w.width() + 200, w.height() + 100);
        // Resizing reaches the nested layouts through events, so this first comparison retries
        // until the height has arrived. Once it has, the others can be compared directly.
        QTRY_COMPARE(w.MX->height(), mx.height() + 100);
        QCOMPARE(w.MX->width(), mx.width() + 100);
        // The 200 extra pixels of width are shared by the two lists. MX grows by 100, so MY starts
        // 100 further right, and its right edge moves by 200, which leaves it 100 wider. Both grow
        // by the full 100 in height. The grouping list below follows the same sum.
        QCOMPARE(w.MY->geometry(), my.adjusted(100, 0, 200, 100));
        QCOMPARE(w.BBCalcular->geometry(), calcular.translated(200, 0));
        QCOMPARE(w.LBDestino->geometry(), destino.adjusted(100, 0, 200, 100));
        // The status line moves down by 100 and widens by 200 but keeps its height: its top and
        // bottom edges move by the same amount.
        QCOMPARE(w.LEstado->geometry(), estado.adjusted(0, 100, 200, 100));
        // 424 is the right edge before the resize: x 16 plus width 409 minus 1, since
        // QRect::right() is the last pixel inside the rectangle.
        QCOMPARE(w.PageControl1->geometry().right(), 424 + 200);
    }

    // The locale is passed in through StartupEnvironment, so the rows give the same result
    // whatever the regional settings of the machine running them.
    void readsTheDecimalSeparatorOfTheRegionalSettings_data()
    {
        QTest::addColumn<QLocale>("regional");
        QTest::addColumn<QString>("separator");
        QTest::newRow("C") << QLocale::c() << ".";
        QTest::newRow("Spanish") << QLocale(QLocale::Spanish, QLocale::Spain) << ",";
        QTest::newRow("English (US)") << QLocale(QLocale::English, QLocale::UnitedStates) << ".";
    }
    void readsTheDecimalSeparatorOfTheRegionalSettings()
    {
        QFETCH(QLocale, regional);
        QFETCH(QString, separator);
        const TFLinderia& w = makeWindow(regional);
        QCOMPARE(QString::fromStdString(w.numberSettings().decimalSeparator), separator);
    }

    // One row per control. The row name is also the control's object name, which
    // placesEveryControl uses to look it up, so a renamed control needs its row renamed. Positions
    // are relative to the named parent and not to the window.
    void placesEveryControl_data()
    {
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("geometry");  // a label's width and height are -1: its text's
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<bool>("picture");
        // Fills in the columns a row leaves out: no caption, no hint, no picture. Captions and
        // hints go through fromUtf8 because they hold accented letters; the object names are plain
        // ASCII.
        const auto row = [](const char* name, const char* parent, QRect geometry,
                            const char* caption = "", const char* hint = "", bool picture = false) {
            QTest::newRow(name) << QString::fromLatin1(parent) << geometry
                                << QString::fromUtf8(caption) << QString::fromUtf8(hint) << picture;
        };
        // For labels that size themselves to their text, which depends on the font. The width of
        // -1 tells placesEveryControl to check the position and skip the size.
        const auto at = [](int x, int y) { return QRect(x, y, -1, -1); };
        row("Image1", "FLinderia", {15, 12, 65, 63});
        row("Label9", "FLinderia", {103, 12, 266, 23}, "Linderia");
        row("Label1", "FLinderia", {99, 38, 274, 18}, "Oficina Técnica Linderia");
        row("Label10", "FLinderia", {105, 57, 263, 18}, "Topografía y Catastro");
        row("PageControl1", "FLinderia", {16, 82, 409, 490});
        row("upperGroup", "TSGML", {8, 6, 385, 132});
        row("referenceGroup", "upperGroup", {8, 5, 288, 55});
        row("Label3", "referenceGroup", at(13, 9), "Referencia");
        row("ERefCatas", "referenceGroup", {116, 4, 169, 21}, "",
            "Esta es la Referencia Catastral de la finca si ya tiene o bien alguna Referencia "
            "Local "
            "si todavía no está inscrita o es resultado de una segregación.");
        row("RBRefCatas", "referenceGroup", {13, 31, 121, 17}, "Referencia Catastral");
        row("RBRefOtra", "referenceGroup", {148, 31, 134, 17}, "Nueva/Otra Referencia");
        row("areaGroup", "upperGroup", {7, 66, 289, 59});
        row("Label4", "areaGroup", at(13, 8), "Superficie (m2)");
        row("ESup", "areaGroup", {115, 5, 81, 21}, "", "Superficie con número entero, (redondear)");
        row("Label5", "areaGroup", at(13, 35), "Huso");
        row("CBHuso", "areaGroup", {115, 32, 81, 21}, "", "Huso Geográfico");
        row("BBgml", "upperGroup", {302, 5, 80, 25}, "Crear GML", "Crea el archivo GML", true);
        row("BBCargarXML", "upperGroup", {302, 36, 80, 25}, "Cargar GML",
            "Rellenar los datos desde un GML ya creado", true);
        row("BBImprimir", "upperGroup", {302, 68, 80, 25}, "Imprimir", "Imprime la pantalla", true);
        row("BBLimpiarTodo", "upperGroup", {302, 100, 80, 25}, "Limpiar", "Borra TODOS los datos",
            true);
        row("lowerGroup", "TSGML", {8, 143, 385, 316});
        row("Label2", "lowerGroup", at(13, 8), "Coordenadas");
        row("Label6", "lowerGroup", at(13, 33), "Cargar Puntos desde DXF");
        row("EArchivoDXF", "lowerGroup", {146, 30, 199, 21}, "",
            "Ruta y nombre del Fichero DXF cargado");
        row("SBCargarDXF", "lowerGroup", {351, 30, 23, 21}, "",
            "Cargar Coordenadas desde un Fichero DXF", true);
        row("coordinatesGroup", "lowerGroup", {8, 61, 369, 247});
        row("Label7", "coordinatesGroup", at(13, 11), "Coord. X");
        row("Label8", "coordinatesGroup", at(145, 11), "Coord. Y");
        row("MX", "coordinatesGroup", {13, 27, 116, 217});
        row("MY", "coordinatesGroup", {145, 27, 120, 217});
        row("BBGuardar", "coordinatesGroup", {280, 32, 75, 25}, "Guardar",
            "Guardar las coordenadas", true);
        row("BBCargar", "coordinatesGroup", {280, 63, 75, 25}, "Cargar", "Cargar las coordenadas",
            true);
        row("BBLimpiar", "coordinatesGroup", {280, 94, 75, 25}, "Limpiar", "Borrar las Coordenadas",
            true);
        row("BBCalcular", "coordinatesGroup", {280, 125, 75, 25}, "Cal. Área",
            "Calcular área del polígono definido por las coordenadas.", true);
        row("BBVista", "coordinatesGroup", {280, 156, 75, 25}, "Vista Prev.",
            "Visualiza la representación gráfica del polígono definido por las coordenadas.", true);
        row("BBAyuda", "coordinatesGroup", {280, 188, 75, 25}, "Ayuda", "¡No me entero! ¡Ayúdame!",
            true);
        row("BBAcercade", "coordinatesGroup", {280, 219, 75, 25}, "® Acerca de");
        row("BitBtn1", "TSAgrupar", {5, 17, 105, 25}, "Cargar GMLs",
            "Añade GMLs a la lista para poder unirlos o visualizarlos", true);
        row("BitBtn2", "TSAgrupar", {297, 17, 97, 25}, "Agrupar GMLs",
            "Guarda todos los GMLs de la lista de la derecha como un solo archivo.", true);
        // Each grouping list says which it is, in a caption above it and in its hint.
        row("LOrigen", "TSAgrupar", at(5, 2), "Archivos cargados");
        row("LBOrigen", "TSAgrupar", {5, 48, 177, 377}, "",
            "Archivos cargados. Pase a la lista de la derecha, con la flecha, los que va a "
            "agrupar o ver.");
        // The arrow buttons carry a picture and neither caption nor hint. With an empty caption,
        // the check that caption and picture fit is skipped for them.
        row("SpeedButton1", "TSAgrupar", {188, 112, 23, 22}, "", "", true);
        row("SpeedButton2", "TSAgrupar", {188, 152, 23, 22}, "", "", true);
        row("SpeedButton3", "TSAgrupar", {188, 192, 23, 22}, "", "", true);
        row("LDestino", "TSAgrupar", at(217, 2), "A agrupar o ver, en este orden");
        row("LBDestino", "TSAgrupar", {217, 48, 177, 377}, "",
            "Archivos que «Agrupar GMLs» une y «Vista Prev.» muestra, en este orden.");
        row("BBVPrevMulti", "TSAgrupar", {308, 431, 86, 25}, "Vista Prev.",
            "Visualiza la representación gráfica de los GMLs de la columna derecha.", true);
    }
    void placesEveryControl()
    {
        QFETCH(QString, parent);
        QFETCH(QRect, geometry);
        QFETCH(QString, caption);
        QFETCH(QString, hint);
        QFETCH(bool, picture);
        TFLinderia& w = makeWindow();
        showActive(w);
        // A tab page that has not been shown may not have its final geometry, and the rows include
        // controls of both pages. Going back to the first page leaves the window as it opened.
        w.PageControl1->setCurrentWidget(w.TSAgrupar);  // lays out the second page too
        w.PageControl1->setCurrentWidget(w.TSGML);

        const QString name = QString::fromLatin1(QTest::currentDataTag());
        // Searches the whole tree below the window, at any depth. The parent's name is compared
        // next, so a control that moved to another group fails even if its coordinates still
        // match.
        auto* control = w.findChild<QWidget*>(name);
        QVERIFY2(control, qPrintable(name));
        QCOMPARE(control->parentWidget()->objectName(), parent);
        QCOMPARE(control->pos(), geometry.topLeft());
        if (geometry.width() >= 0)
            QCOMPARE(control->size(), geometry.size());
        QCOMPARE(control->toolTip(), hint);
        // Nothing reaches beyond its parent, the tab pages included.
        QVERIFY2(control->parentWidget()->rect().contains(control->geometry()),
                 qPrintable(QStringLiteral("%1 outside %2 of %3 x %4")
                                .arg(name, parent)
                                .arg(control->parentWidget()->width())
                                .arg(control->parentWidget()->height())));

        // Measured with the control's own font, so the check follows the font that is really in
        // use on the machine running the test.
        const QFontMetrics metrics(control->font());
        if (auto* label = qobject_cast<QLabel*>(control)) {
            QCOMPARE(label->text(), caption);
            // Compares the text's width with the label's. A label of fixed size cuts its text
            // silently when the font is wider than expected, and comparing text() alone would not
            // show it.
            QVERIFY2(metrics.horizontalAdvance(caption) <= label->width(), "caption cut");
        } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            QCOMPARE(button->text(), caption);
            QCOMPARE(!button->icon().isNull(), picture);
            if (!caption.isEmpty()) {
                // The caption, and the picture beside it, inside the part of the control that
                // the style draws them in.
                QStyleOptionButton option;
                // Copies the button's state, size and font into the option, because the style
                // works out the contents rectangle from the option.
                option.initFrom(button);
                option.text = caption;
                const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
                // A radio button loses room to its round indicator and a push button to its frame,
                // so each asks the style for its own contents rectangle. Using the full width of
                // the control would let a cut caption through.
                const QRect room = button->style()->subElementRect(
                    radio ? QStyle::SE_RadioButtonContents : QStyle::SE_PushButtonContents, &option,
                    button);
                // With a picture, its width and a gap of 4 pixels are added. For example, a
                // caption of 50 pixels beside a picture of 16 needs 70.
                const int content = metrics.horizontalAdvance(caption) +
                                    (picture ? button->iconSize().width() + 4 : 0);
                QVERIFY2(content <= room.width(),
                         qPrintable(QStringLiteral("caption needs %1 of %2 pixels")
                                        .arg(content)
                                        .arg(room.width())));
            }
        }
    }

    // The rows fix three rules. Length is counted in characters, so 14 with an Ñ passes although
    // it takes 15 bytes in UTF-8. Nothing is trimmed, so 14 blanks pass too. Fewer than 14 gives
    // the hint with the count, even for an empty box, while more than 14 gives the fixed
    // kReferenceHint. The other kind of reference has no length rule at all.
    void hintsAtTheReferenceLengthOnlyForCadastralReferences_data()
    {
        QTest::addColumn<bool>("cadastral");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<Messages>("hint");
        const Messages none;
        QTest::newRow("cadastral, 14") << true << "1234567AB1234N" << none;
        QTest::newRow("cadastral, 14 with Ñ") << true << "1234567AB1234Ñ" << none;
        QTest::newRow("cadastral, 13") << true << "1234567AB1234" << Messages{shortHint(13)};
        QTest::newRow("cadastral, 12") << true << "1234567AB123" << Messages{shortHint(12)};
        QTest::newRow("cadastral, 20")
            << true << "1234567AB1234N0001AB" << Messages{linderia::kReferenceHint};
        QTest::newRow("cadastral, empty") << true << "" << Messages{shortHint(0)};
        QTest::newRow("cadastral, 14 blanks") << true << "              " << none;
        QTest::newRow("other, 13") << false << "1234567AB1234" << none;
        QTest::newRow("other, 20") << false << "1234567AB1234N0001AB" << none;
        QTest::newRow("other, empty") << false << "" << none;
    }
    // Follows the user's path: into the box, type, leave with Tab. The hint comes from the box
    // losing the focus and not from the text changing.
    void hintsAtTheReferenceLengthOnlyForCadastralReferences()
    {
        QFETCH(bool, cadastral);
        QFETCH(QString, reference);
        QFETCH(Messages, hint);
        TFLinderia& w = makeWindow();
        showActive(w);
        (cadastral ? w.RBRefCatas : w.RBRefOtra)->setChecked(true);
        w.ERefCatas->setFocus(Qt::MouseFocusReason);
        // Leaving can only be tested once the box really has the focus; otherwise setFocus on the
        // area box would send no focus-out event to the reference box.
        QTRY_VERIFY(w.ERefCatas->hasFocus());
        w.ERefCatas->setText(reference);
        w.ESup->setFocus(Qt::TabFocusReason);

        QCOMPARE(dialogs_->messages, hint);
        // The hint only informs: the text is neither corrected nor emptied.
        QCOMPARE(w.ERefCatas->text(), reference);
    }

    // The focus-out events are sent by hand, each with its reason, so the window need not be shown
    // or active. "123" is short enough to earn a hint, so silence after the first two events comes
    // from their reason and not from the text.
    void hintWaitsForAMoveWithinTheWindow()
    {
        TFLinderia& w = makeWindow();
        w.ERefCatas->setText(QStringLiteral("123"));
        // Another window or a menu taking the activation is not leaving the box.
        for (const Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
            QFocusEvent out(QEvent::FocusOut, reason);
            QApplication::sendEvent(w.ERefCatas, &out);
        }
        QCOMPARE(dialogs_->messages, Messages{});
        // Shift+Tab, a move to another control of the same window. The same event with this reason
        // does bring the hint, with the count 3.
        QFocusEvent out(QEvent::FocusOut, Qt::BacktabFocusReason);
        QApplication::sendEvent(w.ERefCatas, &out);
        QCOMPARE(dialogs_->messages, Messages{shortHint(3)});
    }

    void clickThatLeavesTheBoxShowsTheHintOnceAndReleasesTheButton()
    {
        TFLinderia& w = makeWindow();
        showActive(w);
        w.ERefCatas->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(w.ERefCatas->hasFocus());
        w.ERefCatas->setText(QStringLiteral("123"));
        // A single click does two things: it takes the focus from the reference box, which brings
        // the hint, and it presses the button. The test makes sure the hint in between neither
        // repeats nor leaves the button drawn as pressed.
        QTest::mouseClick(w.BBLimpiarTodo, Qt::LeftButton);

        QCOMPARE(dialogs_->messages, Messages{shortHint(3)});
        QVERIFY(!w.BBLimpiarTodo->isDown());
        // By now the reference box has lost the focus, so a click elsewhere is not another move
        // out of it.
        QTest::mouseClick(w.ESup, Qt::LeftButton);  // a later click shows nothing more
        QCOMPARE(dialogs_->messages, Messages{shortHint(3)});
    }

    // With the real message box: the click that left the reference box is held back by the
    // hint and takes effect once the hint is confirmed; choosing "Nueva/Otra Referencia" is no
    // reason for the hint.
    void clickHeldBackByTheHintTakesEffect_data()
    {
        // "clicked" is the object name of the button pressed. Choosing the cadastral kind still
        // brings the hint, since the length rule goes on applying; choosing the other kind lifts
        // the rule, so no hint is due.
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<bool>("hint");
        QTest::newRow("Limpiar") << "BBLimpiarTodo" << true;
        QTest::newRow("Nueva/Otra Referencia") << "RBRefOtra" << false;
        QTest::newRow("Referencia Catastral, already chosen") << "RBRefCatas" << true;
    }
    void clickHeldBackByTheHintTakesEffect()
    {
        QFETCH(QString, clicked);
        QFETCH(bool, hint);
        // Local dialogs and a local window replace the scripted ones here. The dialogs are
        // declared first, so they outlive the window that uses them, and setOwner can be called
        // only once the window exists.
        linderia::QtDialogs dialogs;
        TFLinderia w(dialogs, StartupEnvironment{kDataDir, QLocale::c()});
        dialogs.setOwner(&w);
        showActive(w);
        w.ESup->setText(QStringLiteral("250"));
        w.ERefCatas->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(w.ERefCatas->hasFocus());
        w.ERefCatas->setText(QStringLiteral("1234567AB1234"));
        // Has to be in place before the click, because the message box opens while the click is
        // still being handled.
        linderia::test::MessageBoxReader reader;
        auto* button = w.findChild<QAbstractButton*>(clicked);
        QTest::mouseClick(button, Qt::LeftButton);

        // "1234567AB1234" has 13 characters, one short of 14, so the hint carries the count 13.
        QCOMPARE(reader.texts, hint ? Messages{shortHint(13)} : Messages{});
        QVERIFY(!button->isDown());
        // Shows that the click took effect after the hint. "Limpiar" has emptied the boxes; for a
        // radio button the choice is made and the area of 250 stays.
        if (clicked == QLatin1String("BBLimpiarTodo")) {
            QVERIFY(w.ESup->text().isEmpty());
            QVERIFY(w.ERefCatas->text().isEmpty());
        } else {
            QVERIFY(button->isChecked());
            QCOMPARE(w.ESup->text(), QStringLiteral("250"));
        }
    }

    // The DXF button must not take the focus when clicked. If it did, a short reference would
    // bring up the hint on the way to the file dialog.
    void dxfButtonLeavesTheFocusInTheReferenceBox()
    {
        TFLinderia& w = makeWindow();
        showActive(w);
        w.ERefCatas->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(w.ERefCatas->hasFocus());
        w.ERefCatas->setText(QStringLiteral("123"));
        // An empty answer stands for a file dialog closed without choosing, so the command ends
        // there and nothing is loaded.
        dialogs_->fileAnswers.push_back(std::nullopt);
        QTest::mouseClick(w.SBCargarDXF, Qt::LeftButton);

        QCOMPARE(dialogs_->fileDialogsShown, std::vector<FileDialog>{FileDialog::OpenDxf});
        QVERIFY(w.ERefCatas->hasFocus());
        QCOMPARE(dialogs_->messages, Messages{});
    }

    // Starts from values other than the defaults, so that each one shows whether it was reset or
    // kept. The zone goes back to 30 instead of becoming empty; the kind of reference and the
    // grouping list are not part of what is cleared.
    void clearAllResetsTheZoneAndKeepsTheKind()
    {
        TFLinderia& w = makeWindow();
        fillEntry(w, "REF", "250", "1\n2\n3", "4\n5\n6");
        w.RBRefOtra->setChecked(true);
        w.CBHuso->setEditText(QStringLiteral("27"));
        w.EArchivoDXF->setText(QStringLiteral("/tmp/plano.dxf"));
        w.LBOrigen->addItem(QStringLiteral("a.gml"));
        QTest::mouseClick(w.BBLimpiarTodo, Qt::LeftButton);

        QVERIFY(w.ERefCatas->text().isEmpty());
        QVERIFY(w.ESup->text().isEmpty());
        QCOMPARE(w.CBHuso->currentText(), QStringLiteral("30"));
        QVERIFY(w.EArchivoDXF->text().isEmpty());
        QVERIFY(w.MX->toPlainText().isEmpty());
        QVERIFY(w.MY->toPlainText().isEmpty());
        QVERIFY(w.RBRefOtra->isChecked());
        QCOMPARE(w.LBOrigen->count(), 1);
        QCOMPARE(dialogs_->messages, Messages{});
    }

    // The "Limpiar" of the coordinates empties both lists and the DXF path, which tells where they
    // came from. The zone is set to 29 so that a reset to 30 would be noticed.
    void clearCoordinatesKeepsReferenceAreaAndZone()
    {
        TFLinderia& w = makeWindow();
        fillEntry(w, "REF", "250", "1\n2\n3", "4\n5\n6");
        w.CBHuso->setEditText(QStringLiteral("29"));
        w.EArchivoDXF->setText(QStringLiteral("/tmp/plano.dxf"));
        QTest::mouseClick(w.BBLimpiar, Qt::LeftButton);

        QCOMPARE(w.ERefCatas->text(), QStringLiteral("REF"));
        QCOMPARE(w.ESup->text(), QStringLiteral("250"));
        QCOMPARE(w.CBHuso->currentText(), QStringLiteral("29"));
        QVERIFY(w.RBRefCatas->isChecked());
        QVERIFY(w.EArchivoDXF->text().isEmpty());
        QVERIFY(w.MX->toPlainText().isEmpty());
        QVERIFY(w.MY->toPlainText().isEmpty());
        QCOMPARE(dialogs_->messages, Messages{});
    }

    // The area is written with at most four decimals and the regional separator: 12.3456789 x 10 =
    // 123.456789 becomes 123.4568, or 123,4568 with the Spanish locale. The coordinates keep the
    // separator they were typed with; only empty lines are removed. On an error the area box keeps
    // "old".
    void calculatesTheAreaIntoTheAreaBox_data()
    {
        QTest::addColumn<QLocale>("regional");
        QTest::addColumn<QString>("mx");
        QTest::addColumn<QString>("my");
        QTest::addColumn<QString>("area");  // ESup afterwards, starting from "old"
        QTest::addColumn<QString>("mxAfter");
        QTest::addColumn<Messages>("messages");
        const QLocale point = QLocale::c();
        const QLocale comma(QLocale::Spanish, QLocale::Spain);
        QTest::newRow("square, point locale") << point << "0\n10\n10\n0"
                                              << "0\n0\n10\n10"
                                              << "100"
                                              << "0\n10\n10\n0" << Messages{};
        QTest::newRow("decimals, point locale") << point << "0\n12.3456789\n12.3456789\n0"
                                                << "0\n0\n10\n10"
                                                << "123.4568"
                                                << "0\n12.3456789\n12.3456789\n0" << Messages{};
        QTest::newRow("decimals, comma locale") << comma << "0\n12.3456789\n12.3456789\n0"
                                                << "0\n0\n10\n10"
                                                << "123,4568"
                                                << "0\n12.3456789\n12.3456789\n0" << Messages{};
        QTest::newRow("typed commas, comma locale") << comma << "0\n12,3456789\n12,3456789\n0"
                                                    << "0\n0\n10\n10"
                                                    << "123,4568"
                                                    << "0\n12,3456789\n12,3456789\n0" << Messages{};
        QTest::newRow("empty lines dropped") << point << "0\n\n10\n10\n\n0"
                                             << "0\n0\n10\n10"
                                             << "100"
                                             << "0\n10\n10\n0" << Messages{};
        // Both rules are broken here, two X lines and five against two. The message about too few
        // coordinates comes, so that check goes before the one for unequal counts.
        QTest::newRow("two X lines, five Y lines")
            << point << "1\n2"
            << "1\n2\n3\n4\n5"
            << "old"
            << "1\n2" << Messages{linderia::msg::kTooFewCoordinates};
        QTest::newRow("three X lines, four Y lines")
            << point << "1\n2\n3"
            << "1\n2\n3\n4"
            << "old"
            << "1\n2\n3" << Messages{linderia::msg::kUnequalCounts};
        // The character after 44009 is the letter l and not the digit 1. The message quotes the
        // entry as typed, with its point, although the locale uses a comma, and gives its line
        // counted from 1.
        QTest::newRow("not a number, comma locale, quoted as typed")
            << comma << "0\n44009l.12\n10"
            << "0\n0\n10"
            << "old"
            << "0\n44009l.12\n10"
            << Messages{"Coord. X, línea 2: «44009l.12» no es un número válido."};
        QTest::newRow("a line that is not a number")
            << point << "0\n1x\n10"
            << "0\n0\n10"
            << "old"
            << "0\n1x\n10" << Messages{"Coord. X, línea 2: «1x» no es un número válido."};
        // The two characters after 44 are the letter O. The message names the list at fault, so a
        // wrong Y is told apart from a wrong X.
        QTest::newRow("a Y line that is not a number")
            << point << "0\n10\n10"
            << "0\n0\n44OO50.20"
            << "old"
            << "0\n10\n10" << Messages{"Coord. Y, línea 3: «44OO50.20» no es un número válido."};
    }
    void calculatesTheAreaIntoTheAreaBox()
    {
        QFETCH(QLocale, regional);
        QFETCH(QString, mx);
        QFETCH(QString, my);
        QFETCH(QString, area);
        QFETCH(QString, mxAfter);
        QFETCH(Messages, messages);
        TFLinderia& w = makeWindow(regional);
        // "old" is in the area box from the start, so a row that expects it afterwards proves that
        // the command left the box alone.
        fillEntry(w, "", "old", mx, my);
        QTest::mouseClick(w.BBCalcular, Qt::LeftButton);

        QCOMPARE(w.ESup->text(), area);
        QCOMPARE(w.MX->toPlainText(), mxAfter);
        QCOMPARE(dialogs_->messages, messages);
    }

    // Large lists show a busy pointer while the boxes are filled; it must never stay behind,
    // whether the command ends well or in an error.
    void largeListsLeaveNoBusyPointerBehind()
    {
        TFLinderia& w = makeWindow();
        QStringList xs;
        QStringList ys;
        // X alternates between two values and Y goes round three, so neighbouring vertices differ
        // and all 30,000 lines are valid numbers. The first click therefore ends well and the
        // second, further down, ends in an error.
        for (int i = 0; i < 30'000; ++i) {
            xs << QString::number(450000 + i % 2);
            ys << QString::number(4480000 + i % 3);
        }
        fillEntry(w, "", "", xs.join('\n'), ys.join('\n'));
        QTest::mouseClick(w.BBCalcular, Qt::LeftButton);
        QVERIFY(!w.ESup->text().isEmpty());
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

        w.MX->setPlainText(xs.join('\n') + QStringLiteral("\n1x"));
        w.MY->setPlainText(ys.join('\n') + QStringLiteral("\n1"));
        QTest::mouseClick(w.BBCalcular, Qt::LeftButton);
        QCOMPARE(dialogs_->messages.back(),
                 std::string("Coord. X, línea 30001: «1x» no es un número válido."));
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    // The triangle (10,10), (20,10), (20,20) has area 10 x 10 / 2 = 50, the area typed, and the
    // reference has 14 characters, so no question comes up. The ring is left open on purpose: the
    // command closes it by repeating the first vertex in both lists and says so.
    void createsTheGmlFileEndToEnd()
    {
        QTemporaryDir out;
        const QString target = QDir(out.path()).filePath(QStringLiteral("parcela.gml"));
        TFLinderia& w = makeWindow();
        fillEntry(w, "1234567AB1234N", "50", "10\n20\n20", "10\n10\n20");
        dialogs_->fileAnswers.push_back(target.toStdString());
        QTest::mouseClick(w.BBgml, Qt::LeftButton);

        QCOMPARE(dialogs_->messages, Messages{linderia::msg::kRingClosed});
        QCOMPARE(dialogs_->fileDialogsShown, std::vector<FileDialog>{FileDialog::SaveGml});
        QCOMPARE(w.MX->toPlainText(), QStringLiteral("10\n20\n20\n10"));
        QCOMPARE(w.MY->toPlainText(), QStringLiteral("10\n10\n20\n10"));

        // Read back from disk, so the checks cover what was really written and not the document
        // the window holds.
        linderia::xml::Document saved;
        saved.loadFile(target.toStdString());
        // The code is 25800 plus the zone: 25830 for zone 30, which the box holds from the start.
        const QString srs = QStringLiteral("http://www.opengis.net/def/crs/EPSG/0/25830");
        QCOMPARE(attributeOf(saved, "cp:CadastralParcel", "gml:id"),
                 QStringLiteral("ES.SDGC.CP.1234567AB1234N"));
        QCOMPARE(attributeOf(saved, "gml:MultiSurface", "gml:id"),
                 QStringLiteral("Multisurface_ES.SDGC.CP.1234567AB1234N"));
        QCOMPARE(attributeOf(saved, "gml:Surface", "gml:id"),
                 QStringLiteral("Surface_ES.SDGC.CP.1234567AB1234N"));
        QCOMPARE(attributeOf(saved, "gml:Surface", "srsName"), srs);
        QCOMPARE(attributeOf(saved, "gml:Point", "srsName"), srs);
        QCOMPARE(textOf(saved, "cp:areaValue"), QStringLiteral("50"));
        // The reference point is the centre of the triangle: (10 + 20 + 20) / 3 = 16.67 and (10 +
        // 10 + 20) / 3 = 13.33. The closing vertex is not counted a second time.
        QCOMPARE(textOf(saved, "gml:pos"), QStringLiteral("16.6666666666667 13.3333333333333"));
        // X and Y of each vertex in turn, each number with a blank before it, which is why the
        // text starts with one. The first vertex is repeated at the end.
        QCOMPARE(textOf(saved, "gml:posList"), QStringLiteral(" 10 10 20 10 20 20 10 10"));
        QCOMPARE(textOf(saved, "localId"), QStringLiteral("1234567AB1234N"));
        QCOMPARE(textOf(saved, "namespace"), QStringLiteral("ES.SDGC.CP"));
    }

    // Shows the order of the steps. Separators, decimals and empty lines are put right first:
    // 123,56789 becomes 123.5679 and the blank X line goes. Then the reference "REF 1" is refused.
    // The ring is still open afterwards, so closing it comes later, and so does asking for the
    // file.
    void createGmlStoppedByACheckKeepsTheNormalisedEntry()
    {
        TFLinderia& w = makeWindow(QLocale(QLocale::Spanish, QLocale::Spain));
        fillEntry(w, "REF 1", "123,56789", "10,5\n\n20\n20", "10\n10\n20");
        QTest::mouseClick(w.BBgml, Qt::LeftButton);

        QCOMPARE(dialogs_->messages,
                 (Messages{linderia::msg::kCommasReplaced, linderia::msg::kBadReference}));
        QCOMPARE(w.ESup->text(), QStringLiteral("123.5679"));
        QCOMPARE(w.MX->toPlainText(), QStringLiteral("10.5\n20\n20"));
        QCOMPARE(dialogs_->fileDialogsShown, std::vector<FileDialog>{});
    }

    // A zone typed into the box that the cadastre does not take is refused by name, where it
    // was written as zone 30; nothing is asked or saved, and the box keeps what was typed.
    void createGmlRefusesATypedZoneOutsideTwentyEightToThirtyOne()
    {
        QTemporaryDir out;
        const QString target = QDir(out.path()).filePath(QStringLiteral("parcela.gml"));
        TFLinderia& w = makeWindow();
        // The ring is closed already and the area is right, so the zone is the only thing that can
        // stop the command and its message is the only one.
        fillEntry(w, "1234567AB1234N", "50", "10\n20\n20\n10", "10\n10\n20\n10");
        w.CBHuso->setEditText(QStringLiteral("27"));
        // Queued although it must not be used: if the zone were let through, the file would be
        // written and the checks below would fail.
        dialogs_->fileAnswers.push_back(target.toStdString());
        QTest::mouseClick(w.BBgml, Qt::LeftButton);

        QCOMPARE(dialogs_->messages,
                 Messages{"Error. El huso «27» no es uno de los que admite el Catastro: indique "
                          "28, 29, 30 o 31."});
        QCOMPARE(dialogs_->fileDialogsShown, std::vector<FileDialog>{});
        QVERIFY(!QFile::exists(target));
        QCOMPARE(w.CBHuso->currentText(), QStringLiteral("27"));
    }

    void createGmlFailureIsShownAndTheWindowGoesOn()
    {
        QTemporaryDir out;
        const QString target = QDir(out.path()).filePath(QStringLiteral("parcela.gml"));
        TFLinderia& w = makeWindow();
        // The second X is a 2 followed by the letter O. The ring is closed before the numbers are
        // read, so the message about closing comes first and the added vertex stays in the lists.
        fillEntry(w, "R1", "50", "10\n2O\n20", "10\n10\n20");
        QTest::mouseClick(w.BBgml, Qt::LeftButton);

        QCOMPARE(dialogs_->messages,
                 (Messages{linderia::msg::kRingClosed, "«2O» no es un número válido."}));
        QCOMPARE(w.MX->toPlainText(), QStringLiteral("10\n2O\n20\n10"));
        QVERIFY(!QFile::exists(target));

        dialogs_->messages.clear();
        // Only X is set again. Y still has the four lines from the first attempt, its closing 10
        // included, so X needs four lines too. With the ring closed already, the second attempt
        // gives no message.
        w.MX->setPlainText(QStringLiteral("10\n20\n20\n10"));
        dialogs_->yesNoAnswers.push_back(true);  // "R1" is no cadastral reference: write anyway
        dialogs_->fileAnswers.push_back(target.toStdString());
        QTest::mouseClick(w.BBgml, Qt::LeftButton);
        QCOMPARE(dialogs_->messages, Messages{});
        QCOMPARE(dialogs_->questions.size(), std::size_t(1));
        QVERIFY(QFile::exists(target));
    }

    void gmlWrittenForALocalReferenceLoadsBack()
    {
        QTemporaryDir out;
        const QString target = QDir(out.path()).filePath(QStringLiteral("local.gml"));
        TFLinderia& w = makeWindow();
        // The ring is a triangle of 99.5 x 10.25 / 2 = 509.94, far from the 75 typed, which is
        // what the question is about. The reference has characters beyond letters and digits, and
        // the coordinates have decimals, to see that they come back unchanged.
        fillEntry(w, "SEG-2_b", "75", "100.5\n200\n200\n100.5", "10\n10\n20.25\n10");
        w.RBRefOtra->setChecked(true);
        w.CBHuso->setEditText(QStringLiteral("31"));
        dialogs_->yesNoAnswers.push_back(true);  // the area typed is not the ring's: write anyway
        dialogs_->fileAnswers.push_back(target.toStdString());
        QTest::mouseClick(w.BBgml, Qt::LeftButton);
        QTest::mouseClick(w.BBLimpiarTodo, Qt::LeftButton);
        // Sets the opposite kind before loading, so finding RBRefOtra chosen afterwards proves
        // that loading chose it. The clear before it has likewise put the zone back to 30, so the
        // 31 has to come from the file.
        w.RBRefCatas->setChecked(true);

        dialogs_->fileAnswers.push_back(target.toStdString());
        QTest::mouseClick(w.BBCargarXML, Qt::LeftButton);
        QCOMPARE(dialogs_->messages, Messages{});
        QCOMPARE(w.ERefCatas->text(), QStringLiteral("SEG-2_b"));
        QVERIFY(w.RBRefOtra->isChecked());
        // The area comes from the file as it was typed, 75, and is not worked out again from the
        // ring.
        QCOMPARE(w.ESup->text(), QStringLiteral("75"));
        QCOMPARE(w.CBHuso->currentText(), QStringLiteral("31"));
        QCOMPARE(w.MX->toPlainText(), QStringLiteral("100.5\n200\n200\n100.5"));
        QCOMPARE(w.MY->toPlainText(), QStringLiteral("10\n10\n20.25\n10"));
    }

    void coordinatesSaveAndLoadBackThroughTheWindow()
    {
        QTemporaryDir out;
        const QString file = QDir(out.path()).filePath(QStringLiteral("puntos.txt"));
        TFLinderia& w = makeWindow();
        // Two vertices are enough to save, unlike for calculating the area, which needs more. The
        // comma is turned into a point before writing, even though this window has the C locale,
        // and the list shows the change.
        fillEntry(w, "", "", "1,5\n2", "3\n4");
        dialogs_->fileAnswers.push_back(file.toStdString());
        QTest::mouseClick(w.BBGuardar, Qt::LeftButton);
        QCOMPARE(dialogs_->messages, Messages{linderia::msg::kCommasReplaced});
        QCOMPARE(w.MX->toPlainText(), QStringLiteral("1.5\n2"));

        // Over vertices already there "Cargar" asks: "Añadir" appends after them.
        w.MY->setPlainText(QStringLiteral("9"));
        w.MX->setPlainText(QStringLiteral("8"));
        dialogs_->fileAnswers.push_back(file.toStdString());
        // The answer is the index of the button chosen: 1 is "Añadir", which keeps the 8 and 9
        // already in the lists and puts the vertices of the file after them.
        dialogs_->choiceAnswers.push_back(1);
        QTest::mouseClick(w.BBCargar, Qt::LeftButton);
        QCOMPARE(w.MX->toPlainText(), QStringLiteral("8\n1.5\n2"));
        QCOMPARE(w.MY->toPlainText(), QStringLiteral("9\n3\n4"));
    }

    void dxfHatchFillsTheListsAndShowsThePath()
    {
        QTemporaryDir out;
        // The hatch has one boundary path of two vertices. The other points in the drawing are
        // there to be ignored: the elevation point at 0,0, the seed point after code 98 and the
        // ends of the LINE. Taking any of them would add lines to the lists compared below.
        const QString drawing = linderia::test::writeFile(
            out.path(), "plano.dxf",
            "  0\nSECTION\n  2\nENTITIES\n  0\nHATCH\n100\nAcDbHatch\n 10\n0.0\n 20\n0.0\n"
            " 30\n0.0\n 91\n        1\n 92\n        7\n 72\n     0\n 73\n     1\n 93\n        2\n"
            " 10\n452310.251234\n 20\n4478120.501267\n 10\n452340.10\n 20\n4478125.75\n"
            " 98\n        1\n 10\n452320.0\n 20\n4478122.0\n"
            "  0\nLINE\n 10\n452000.0\n 20\n4478000.0\n  0\nENDSEC\n  0\nEOF\n");
        TFLinderia& w = makeWindow();
        w.MX->setPlainText(QStringLiteral("1"));
        w.MY->setPlainText(QStringLiteral("2"));
        dialogs_->fileAnswers.push_back(drawing.toStdString());
        dialogs_->choiceAnswers.push_back(1);  // "Añadir"
        QTest::mouseClick(w.SBCargarDXF, Qt::LeftButton);
        QCOMPARE(w.EArchivoDXF->text(), QDir::toNativeSeparators(drawing));
        // More than four decimals are rounded, so 452310.251234 becomes 452310.2512, while
        // 452340.10 keeps its final zero. The 1 that was in the list stays first because of
        // "Añadir".
        QCOMPARE(w.MX->toPlainText(), QStringLiteral("1\n452310.2512\n452340.10"));
        QCOMPARE(w.MY->toPlainText(), QStringLiteral("2\n4478120.5013\n4478125.75"));

        // A drawing that cannot be opened: its message, the path shown, the lists kept.
        const QString missing = QDir(out.path()).filePath(QStringLiteral("no.dxf"));
        // No choice is queued this time: with nothing read from the drawing there is nothing to
        // replace or append.
        dialogs_->fileAnswers.push_back(missing.toStdString());
        QTest::mouseClick(w.SBCargarDXF, Qt::LeftButton);
        QCOMPARE(dialogs_->messages.size(), std::size_t(1));
        QVERIFY(QString::fromStdString(dialogs_->messages[0])
                    .startsWith("Error al cargar el fichero."));
        QCOMPARE(w.EArchivoDXF->text(), QDir::toNativeSeparators(missing));
        QCOMPARE(w.MX->toPlainText(), QStringLiteral("1\n452310.2512\n452340.10"));

        // A drawing without a hatch or a closed polyline says so and changes nothing but the
        // path shown.
        const QString lines = linderia::test::writeFile(
            out.path(), "lineas.dxf",
            "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10\n452000.0\n 20\n4478000.0\n"
            "  0\nENDSEC\n  0\nEOF\n");
        dialogs_->fileAnswers.push_back(lines.toStdString());
        QTest::mouseClick(w.SBCargarDXF, Qt::LeftButton);
        // The count includes the message about the missing drawing, since the messages were not
        // cleared in between.
        QCOMPARE(dialogs_->messages.size(), std::size_t(2));
        QCOMPARE(QString::fromStdString(dialogs_->messages[1]),
                 QStringLiteral("No se ha encontrado ningún contorno cerrado (polilínea cerrada, "
                                "sombreado o polígono) en el archivo."));
        QCOMPARE(w.EArchivoDXF->text(), QDir::toNativeSeparators(lines));
        QCOMPARE(w.MX->toPlainText(), QStringLiteral("1\n452310.2512\n452340.10"));
        QCOMPARE(w.MY->toPlainText(), QStringLiteral("2\n4478120.5013\n4478125.75"));
    }

    void dxfWithoutHatchOffersItsClosedPolylines()
    {
        QTemporaryDir out;
        // Two closed triangles on different layers and no hatch. Code 70 with value 1 marks each
        // polyline as closed, which is what makes it a candidate.
        const QString drawing =
            linderia::test::writeFile(out.path(), "lindes.dxf",
                                      "  0\nSECTION\n  2\nENTITIES\n"
                                      "  0\nLWPOLYLINE\n  8\nPARCELA\n 90\n3\n 70\n1\n 10\n10.0\n "
                                      "20\n10.0\n 10\n20.0\n 20\n10.0\n"
                                      " 10\n20.0\n 20\n20.0\n"
                                      "  0\nLWPOLYLINE\n  8\nEDIFICIO\n 90\n3\n 70\n1\n 10\n12.0\n "
                                      "20\n12.0\n 10\n14.0\n 20\n12.0\n"
                                      " 10\n14.0\n 20\n14.0\n  0\nENDSEC\n  0\nEOF\n");
        TFLinderia& w = makeWindow();
        std::vector<std::string> offered;
        // Stands in for the user's choice of boundary. It notes the layer of each candidate in the
        // order offered and picks index 1, the second one; an index other than 0 shows that the
        // answer is really followed.
        w.eligeContorno =
            [&offered](const std::vector<linderia::geo::BoundaryCandidate>& candidates) {
                for (const auto& candidate : candidates)
                    offered.push_back(candidate.capa);
                return std::optional<std::size_t>(1);
            };
        dialogs_->fileAnswers.push_back(drawing.toStdString());
        QTest::mouseClick(w.SBCargarDXF, Qt::LeftButton);
        QCOMPARE(offered, (std::vector<std::string>{"PARCELA", "EDIFICIO"}));
        QCOMPARE(w.EArchivoDXF->text(), QDir::toNativeSeparators(drawing));
        // The vertices of EDIFICIO, (12,12), (14,12), (14,14). The lists were empty, so there is
        // no question about replacing or appending.
        QCOMPARE(w.MX->toPlainText(), QStringLiteral("12\n14\n14"));
        QCOMPARE(w.MY->toPlainText(), QStringLiteral("12\n12\n14"));
        QCOMPARE(dialogs_->messages, Messages{});
    }

    void previewsReportWhatStopsThemWithoutOpening()
    {
        TFLinderia& w = makeWindow();
        // The previews are attached through setCompanions, so the buttons have windows they could
        // open. Without them, their staying hidden would prove nothing.
        auto* preview = new linderia::TFVPrev(&w);
        auto* multiPreview = new linderia::TFVPrevMulti(&w);
        w.setCompanions(nullptr, preview, multiPreview);
        // The third X is no number, which stops the single preview, and the right-hand list is
        // empty, which stops the multiple one. Each click gives its own message, in the order of
        // the clicks.
        fillEntry(w, "", "", "0\n10\nx\n0", "0\n0\n10\n10");
        QTest::mouseClick(w.BBVista, Qt::LeftButton);
        QTest::mouseClick(w.BBVPrevMulti, Qt::LeftButton);

        QCOMPARE(dialogs_->messages,
                 (Messages{"«x» no es un número válido.",
                           "Error. Debe haber al menos un archivo en la columna de la derecha para "
                           "poder visualizarlo."}));
        QVERIFY(!preview->isVisible());
        QVERIFY(!multiPreview->isVisible());
        QCOMPARE(w.MX->toPlainText(), QStringLiteral("0\n10\nx\n0"));
    }

    // "singleLoaded" is true only when the grouping template is the bad one: the single-parcel
    // template is loaded first, and a failure there leaves the grouping template unloaded as well.
    void templateThatCannotBeLoadedIsReportedAndTheWindowOpens_data()
    {
        QTest::addColumn<QString>("broken");
        QTest::addColumn<bool>("missing");  // absent rather than not well-formed
        QTest::addColumn<bool>("singleLoaded");
        QTest::newRow("single-parcel template not XML") << "BASE_PARCELAS.XML" << false << false;
        QTest::newRow("grouping template not XML") << "BASE_MULTIPLE.XML" << false << true;
        QTest::newRow("single-parcel template missing") << "BASE_PARCELAS.XML" << true << false;
    }
    void templateThatCannotBeLoadedIsReportedAndTheWindowOpens()
    {
        QFETCH(QString, broken);
        QFETCH(bool, missing);
        QFETCH(bool, singleLoaded);
        // The configured data folder is searched too, so a template installed there would be found
        // although it was removed from the start folder, and the row could not test what it is
        // for.
        if (missing && QFile::exists(QDir(linderia::configuredDataFolder()).filePath(broken)))
            QSKIP("the templates are installed on this machine, so they are never missing");
        QTemporaryDir start;
        // Both templates are copied in good condition and then one is spoiled, so the failure can
        // come from that one alone. The text written in its place opens an element and never
        // closes it, which is not well-formed XML.
        linderia::test::copyDataFile(QStringLiteral("BASE_PARCELAS.XML"), start.path());
        linderia::test::copyDataFile(QStringLiteral("BASE_MULTIPLE.XML"), start.path());
        if (missing)
            QFile::remove(QDir(start.path()).filePath(broken));
        else
            linderia::test::writeFile(start.path(), broken, "<gml:FeatureCollection>\n");
        const WorkingDirectory inStart(start.path());

        // The empty folder name makes the window look in the working directory, which is the
        // prepared folder for as long as inStart lives.
        TFLinderia& w = makeWindow(QLocale(QLocale::Spanish, QLocale::Spain), QString());
        QCOMPARE(dialogs_->messages.size(), std::size_t(1));
        QVERIFY2(QString::fromStdString(dialogs_->messages[0]).contains(broken),
                 dialogs_->messages[0].c_str());
        QCOMPARE(w.XMLDocument1.isActive(), singleLoaded);
        QVERIFY(!w.XMLMultiple.isActive());
        // The steps after the templates are not reached: the separator stays empty in spite of the
        // Spanish locale, the start-up directory is not noted and the window is not narrowed. One
        // failed template therefore gives one message and ends the start-up work, yet the window
        // still opens.
        QVERIFY(w.numberSettings().decimalSeparator.empty());
        QVERIFY(w.startupDirectory().isEmpty());
        showActive(w);
        QCOMPARE(w.width(), 497);  // the designed client width, not narrowed

        // The commands that need no template still work; "Crear GML" reports what it misses.
        dialogs_->messages.clear();
        fillEntry(w, "R1", "50", "10\n20\n20", "10\n10\n20");
        QTest::mouseClick(w.BBCalcular, Qt::LeftButton);
        QCOMPARE(w.ESup->text(), QStringLiteral("50"));
        // With no single-parcel template the command stops at once. The ring is open here, but no
        // message about closing it comes, so the template is checked before the entry is touched.
        if (!singleLoaded) {
            QTest::mouseClick(w.BBgml, Qt::LeftButton);
            QCOMPARE(dialogs_->messages, Messages{"No hay ningún documento XML cargado."});
        }
    }

    void helpOpensTheDocumentOfTheStartupDirectory()
    {
        QTemporaryDir start;
        QTemporaryDir elsewhere;
        linderia::test::copyDataFile(QStringLiteral("BASE_PARCELAS.XML"), start.path());
        linderia::test::copyDataFile(QStringLiteral("BASE_MULTIPLE.XML"), start.path());
        const QString help = linderia::test::writeFile(start.path(), "ayuda.pdf", "%PDF-1.4\n");
        {
            // The working directory is the start folder only while the window is built. That is
            // when the window notes where its help document is.
            const WorkingDirectory inStart(start.path());
            makeWindow(QLocale::c(), QString());
        }
        QStringList opened;
        bool viewer = true;
        // Takes the place of the program that opens the document. It returns "viewer" by
        // reference, so the second click can be made to fail without setting the function again.
        window_->abreDocumento = [&](const QString& path) {
            opened << path;
            return viewer;
        };
        // A file dialog may move the working directory; the help stays where it was found.
        const WorkingDirectory moved(elsewhere.path());
        QTest::mouseClick(window_->BBAyuda, Qt::LeftButton);
        // The full path in the start folder, handed over once.
        QCOMPARE(opened, QStringList{help});
        QCOMPARE(dialogs_->messages, Messages{});

        // Without a program for PDF documents, the message the help promises names the file.
        viewer = false;
        QTest::mouseClick(window_->BBAyuda, Qt::LeftButton);
        QCOMPARE(dialogs_->messages.size(), std::size_t(1));
        QVERIFY2(QString::fromStdString(dialogs_->messages[0])
                     .startsWith("No se puede abrir la ayuda «" + QDir::toNativeSeparators(help)),
                 dialogs_->messages[0].c_str());
    }

    void helpMissingSaysWhereItWasLookedFor()
    {
        // Skipped for the same reason as a missing template: an installed copy would be found.
        if (QFile::exists(QDir(linderia::configuredDataFolder()).filePath("ayuda.pdf")))
            QSKIP("the help document is installed on this machine, so it is never missing");
        QTemporaryDir start;
        linderia::test::copyDataFile(QStringLiteral("BASE_PARCELAS.XML"), start.path());
        linderia::test::copyDataFile(QStringLiteral("BASE_MULTIPLE.XML"), start.path());
        UrlCatcher catcher;
        // Catches file URLs for the whole process while it is set, so a document opened by mistake
        // would be recorded here and not shown on the desktop.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
        const WorkingDirectory inStart(start.path());
        TFLinderia& w = makeWindow(QLocale::c(), QString());
        QTest::mouseClick(w.BBAyuda, Qt::LeftButton);
        // Taken off before the checks. A failed QVERIFY returns from the test at once, and the
        // handler would then still point to the destroyed catcher.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));

        QVERIFY(catcher.urls.isEmpty());
        QCOMPARE(dialogs_->messages.size(), std::size_t(1));
        // The message has to give the full path, with the platform's separators, so the user can
        // see where the document is expected.
        const QString expected =
            QDir::toNativeSeparators(QDir(start.path()).filePath(QStringLiteral("ayuda.pdf")));
        QVERIFY2(QString::fromStdString(dialogs_->messages[0]).contains(expected),
                 dialogs_->messages[0].c_str());
    }

    // With no program to open the document, the message names the document.
    void helpWithoutAViewerSaysSo()
    {
        QTemporaryDir start;
        linderia::test::copyDataFile(QStringLiteral("BASE_PARCELAS.XML"), start.path());
        linderia::test::copyDataFile(QStringLiteral("BASE_MULTIPLE.XML"), start.path());
        const QString help = linderia::test::writeFile(start.path(), "ayuda.pdf", "%PDF-1.4\n");
        const WorkingDirectory inStart(start.path());
        TFLinderia& w = makeWindow(QLocale::c(), QString());
        // The document is there this time and only opening it fails, which separates this case
        // from the missing document of the test before.
        w.abreDocumento = [](const QString&) { return false; };
        QTest::mouseClick(w.BBAyuda, Qt::LeftButton);

        QCOMPARE(dialogs_->messages.size(), std::size_t(1));
        QVERIFY2(
            QString::fromStdString(dialogs_->messages[0]).contains(QDir::toNativeSeparators(help)),
            dialogs_->messages[0].c_str());
    }

    // A message about the lists comes once the lists show what it tells.
    void messagesAboutTheListsComeAfterTheListsShowIt_data()
    {
        // "message" is the one whose moment is checked, and "mxShown" is what the X list has to
        // hold at that moment: 10,5 already turned into 10.5, or the closing 10 already added.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("mx");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("mxShown");
        QTest::newRow("Guardar, commas replaced")
            << "BBGuardar"
            << "10,5\n20\n20"
            << "puntos.txt" << linderia::msg::kCommasReplaced << "10.5\n20\n20";
        QTest::newRow("Crear GML, ring closed")
            << "BBgml"
            << "10\n20\n20"
            << "parcela.gml" << QString::fromUtf8(linderia::msg::kRingClosed) << "10\n20\n20\n10";
    }
    void messagesAboutTheListsComeAfterTheListsShowIt()
    {
        QFETCH(QString, button);
        QFETCH(QString, mx);
        QFETCH(QString, file);
        QFETCH(QString, message);
        QFETCH(QString, mxShown);
        QTemporaryDir out;
        TFLinderia& w = makeWindow();
        fillEntry(w, "1234567AB1234N", "50", mx, "10\n10\n20");
        QString shown;
        // Called while the command is still running, at the moment the message would be on the
        // screen. Reading the list after the click would not tell whether it was updated before
        // the message or after it.
        dialogs_->onMessage = [&](const std::string& text) {
            if (QString::fromStdString(text) == message)
                shown = w.MX->toPlainText();
        };
        dialogs_->fileAnswers.push_back(QDir(out.path()).filePath(file).toStdString());
        QTest::mouseClick(w.findChild<QAbstractButton*>(button), Qt::LeftButton);

        // If the message never came, "shown" would just be empty; this check gives the clearer
        // reason for the failure.
        QVERIFY2(std::find(dialogs_->messages.begin(), dialogs_->messages.end(),
                           message.toStdString()) != dialogs_->messages.end(),
                 qPrintable(message));
        QCOMPARE(shown, mxShown);
    }

    // Files dropped on the window do what the page's button does with a chosen file.
    void droppedFilesOpenAsTheButtonsOpenThem()
    {
        QTemporaryDir out;
        const QString gml = QDir(out.path()).filePath(QStringLiteral("finca.gml"));
        const QString coords =
            linderia::test::writeFile(out.path(), "puntos.txt", "100 200\n300 400\n");
        const QString drawing = linderia::test::writeFile(
            out.path(), "plano.dxf",
            "  0\nSECTION\n  2\nENTITIES\n  0\nHATCH\n100\nAcDbHatch\n 10\n0.0\n 20\n0.0\n"
            " 30\n0.0\n 91\n1\n 92\n7\n 72\n0\n 73\n1\n 93\n1\n 10\n452310.25\n 20\n4478120.5\n"
            "  0\nENDSEC\n  0\nEOF\n");
        const QString other = linderia::test::writeFile(out.path(), "nota.pdf", "%PDF\n");
        TFLinderia& w = makeWindow();
        // Writes a good GML file with the program's own command, to be dropped later, and then
        // empties the boxes. The ring is closed and its area is 50, so no question needs an
        // answer.
        fillEntry(w, "SEG-2", "50", "10\n20\n20\n10", "10\n10\n20\n10");
        w.RBRefOtra->setChecked(true);
        dialogs_->fileAnswers.push_back(gml.toStdString());
        QTest::mouseClick(w.BBgml, Qt::LeftButton);
        QTest::mouseClick(w.BBLimpiarTodo, Qt::LeftButton);

        // Acts like a real drag: a window that refuses the drag on entry gets no drop, and the
        // function returns false. The data object lives through both events, which only point to
        // it. Pending events are processed at the end, so work the window put off until after the
        // drop is done before the checks.
        const auto drop = [&w](const QStringList& files) {
            QMimeData data;
            QList<QUrl> urls;
            for (const QString& file : files)
                urls << QUrl::fromLocalFile(file);
            data.setUrls(urls);
            QDragEnterEvent enter(QPoint(200, 300), Qt::CopyAction, &data, Qt::LeftButton,
                                  Qt::NoModifier);
            QApplication::sendEvent(&w, &enter);
            if (!enter.isAccepted())
                return false;
            QDropEvent dropped(QPointF(200, 300), Qt::CopyAction, &data, Qt::LeftButton,
                               Qt::NoModifier);
            QApplication::sendEvent(&w, &dropped);
            QCoreApplication::processEvents();
            return true;
        };
        // A PDF is refused on entry, before any drop.
        QVERIFY(!drop({other}));
        QVERIFY(drop({gml}));
        QCOMPARE(w.ERefCatas->text(), QStringLiteral("SEG-2"));
        QCOMPARE(w.ESup->text(), QStringLiteral("50"));
        QCOMPARE(w.MX->toPlainText(), QStringLiteral("10\n20\n20\n10"));
        // One answer for each file. The lists are not empty when the coordinates arrive, nor when
        // the drawing arrives after them, so each file asks.
        dialogs_->choiceAnswers = {1, 1};  // "Añadir", twice
        QVERIFY(drop({coords, drawing}));
        QCOMPARE(w.MX->toPlainText(), QStringLiteral("10\n20\n20\n10\n100\n300\n452310.25"));
        QCOMPARE(w.MY->toPlainText(), QStringLiteral("10\n10\n20\n10\n200\n400\n4478120.5"));
        QCOMPARE(w.EArchivoDXF->text(), QDir::toNativeSeparators(drawing));
        // The one file dialog is from "Crear GML" above; the dropped files opened without asking
        // for a name.
        QCOMPARE(dialogs_->fileDialogsShown, std::vector<FileDialog>{FileDialog::SaveGml});

        // On "Agrupar GMLs" GML files join the source list; nothing else is taken.
        w.PageControl1->setCurrentWidget(w.TSAgrupar);
        // The same coordinates file was taken on the first page, so what is accepted depends on
        // the page being shown.
        QVERIFY(!drop({coords}));
        // The same file twice gives two entries: the list keeps duplicates.
        QVERIFY(drop({gml, gml}));
        QCOMPARE(linderia::groupingPaths(*w.LBOrigen), (QStringList{gml, gml}));
        QCOMPARE(dialogs_->messages, Messages{});
    }

    // Either "Limpiar" can be undone once with Ctrl+Z, until something is typed.
    void clearsUndoOnceWithCtrlZ_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("Limpiar, upper group") << "BBLimpiarTodo";
        QTest::newRow("Limpiar, coordinates") << "BBLimpiar";
    }
    void clearsUndoOnceWithCtrlZ()
    {
        QFETCH(QString, button);
        TFLinderia& w = makeWindow();
        showActive(w);
        fillEntry(w, "REF", "250", "1\n2\n3", "4\n5\n6");
        w.CBHuso->setEditText(QStringLiteral("29"));
        w.EArchivoDXF->setText(QStringLiteral("/tmp/plano.dxf"));
        auto* clear = w.findChild<QAbstractButton*>(button);
        // Sends the keys to whatever has the focus, as the keyboard would. The window has to be
        // active for this, since focusWidget() is null otherwise.
        const auto ctrlZ = [] {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        };
        QTest::mouseClick(clear, Qt::LeftButton);
        QVERIFY(w.MX->toPlainText().isEmpty());
        // One undo brings back all the boxes together, the zone and the DXF path included. For the
        // coordinates button, the reference, area and zone are checked to show that the undo
        // leaves them right.
        ctrlZ();
        QCOMPARE(w.ERefCatas->text(), QStringLiteral("REF"));
        QCOMPARE(w.ESup->text(), QStringLiteral("250"));
        QCOMPARE(w.CBHuso->currentText(), QStringLiteral("29"));
        QCOMPARE(w.EArchivoDXF->text(), QStringLiteral("/tmp/plano.dxf"));
        QCOMPARE(w.MX->toPlainText(), QStringLiteral("1\n2\n3"));
        QCOMPARE(w.MY->toPlainText(), QStringLiteral("4\n5\n6"));

        // Cleared again and typed into: the typing stays.
        QTest::mouseClick(clear, Qt::LeftButton);
        // A change after the clear ends the chance to undo it, so the old lists must not come back
        // over the new entry.
        w.MX->setPlainText(QStringLiteral("7"));
        // Moves the focus out of the text boxes, so Ctrl+Z reaches the window's undo and not the
        // editing history of a box.
        clear->setFocus();
        ctrlZ();
        QCOMPARE(w.MX->toPlainText(), QStringLiteral("7"));
        QVERIFY(w.MY->toPlainText().isEmpty());
    }

    // "Crear GML" checks the parcel before asking for the file: an error is named and the user
    // says whether to write anyway; a ring of no area, which has no centre, is not written. The
    // status line then says where the file went and how its check came out.
    void checksBeforeWritingAndTellsTheVerdict_data()
    {
        // The square is 40 x 40 = 1600, the area the test types. The crossed ring encloses 200 by
        // the signed sum, so it has a centre and may be written after a question. In the symmetric
        // bow tie the two halves, 1600 and -1600 in that sum, cancel out, so there is no centre
        // and it is refused outright.
        QTest::addColumn<QString>("mx");
        QTest::addColumn<QString>("my");
        QTest::addColumn<std::optional<bool>>("writeAnyway");  // nullopt: no question
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("verdict");  // empty: nothing written
        const QString square = "435000\n435040\n435040\n435000\n435000";
        const QString crossedY = "4471000\n4471030\n4471000\n4471040\n4471000";
        QTest::newRow("square") << square << "4471000\n4471000\n4471040\n4471040\n4471000"
                                << std::optional<bool>() << QString() << "Sin problemas";
        QTest::newRow("crossed ring, not written")
            << square << crossedY << std::optional<bool>(false) << QString() << QString();
        QTest::newRow("crossed ring, written anyway")
            << square << crossedY << std::optional<bool>(true) << QString() << "error";
        QTest::newRow("symmetric bow tie")
            << "435000\n435040\n435000\n435040\n435000"
            << "4471000\n4471040\n4471040\n4471000\n4471000" << std::optional<bool>()
            << QString::fromUtf8("Error. ") + QString::fromUtf8(linderia::kZeroAreaRing)
            << QString();
    }
    void checksBeforeWritingAndTellsTheVerdict()
    {
        QFETCH(QString, mx);
        QFETCH(QString, my);
        QFETCH(std::optional<bool>, writeAnyway);
        QFETCH(QString, message);
        QFETCH(QString, verdict);
        QTemporaryDir out;
        const QString target = QDir(out.path()).filePath("parcela.gml");
        TFLinderia& w = makeWindow();
        fillEntry(w, "1234567AB1234N", "1600", mx, my);
        // Tests whether there is an answer and not what it is: with false the question still comes
        // and has to be answered with no.
        if (writeAnyway)
            dialogs_->yesNoAnswers.push_back(*writeAnyway);
        // A file name is queued only when one should be asked for. The rows that write nothing
        // check below that no file dialog appeared.
        if (!verdict.isEmpty())
            dialogs_->fileAnswers.push_back(target.toStdString());
        QTest::mouseClick(w.BBgml, Qt::LeftButton);

        QCOMPARE(dialogs_->messages,
                 message.isEmpty() ? Messages{} : Messages{message.toStdString()});
        QCOMPARE(dialogs_->questions.size(), std::size_t(writeAnyway ? 1 : 0));
        if (writeAnyway) {
            const QString question = QString::fromStdString(dialogs_->questions[0]);
            QVERIFY2(question.startsWith("El Catastro rechazaría este GML"), qPrintable(question));
            // Where the first and third sides cross. Measured from the corner, y = 0.75x meets y =
            // 40 - x at x = 22.86, y = 17.14, which gives 435022.86 4471017.14.
            QVERIFY2(question.contains("se corta a sí mismo. (en 435022.86 4471017.14)"),
                     qPrintable(question));
            QVERIFY(question.endsWith("¿Quiere guardarlo de todos modos?"));
        }
        QCOMPARE(QFile::exists(target), !verdict.isEmpty());
        if (verdict.isEmpty()) {
            // The refusal comes before the file dialog, and the status line stays empty, so it
            // does not speak of a file that was not written.
            QVERIFY(dialogs_->fileDialogsShown.empty());
            QVERIFY(w.LEstado->text().isEmpty());
            return;
        }
        QVERIFY2(w.LEstado->text().startsWith("Guardado en " + QDir::toNativeSeparators(target)),
                 qPrintable(w.LEstado->text()));
        // The verdict is that of the file just written: "Sin problemas" for the square, and a
        // mention of the error for the crossed ring, even though the user agreed to write it.
        QVERIFY2(w.LEstado->text().contains(verdict), qPrintable(w.LEstado->text()));
        // Errors the user chose to write are not listed a second time.
        QVERIFY(dialogs_->findingsShown.empty());
    }
};

// Creates no application object, unlike QTEST_MAIN, so the caller needs a QApplication before
// calling it. The result is that of qExec: 0 when all tests passed, another value otherwise.
int runMainWindowTest(int argc, char** argv)
{
    MainWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "MainWindowTest.moc"
