// The check behind both preview windows: the verdict under the label boxes, the findings dialog
// it opens, and a picture that stays the drawing's own.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <stdexcept>

#include "gml/GmlWriter.h"
#include "preview/GmlFixtures.h"
#include "preview/ImageSurface.h"
#include "preview/MultiPreview.h"
#include "preview/SinglePreview.h"
#include "support/ProjectSchema.h"
#include "support/ScratchSettings.h"
#include "support/ScriptedDialogs.h"
#include "ui/UComprobacion.h"
#include "ui/ULinderia.h"
#include "ui/UVPrev.h"
#include "ui/UVPrevMulti.h"
#include "ui/UiTestSupport.h"

using namespace linderia;

// QtTest keeps table columns as meta-types, so addColumn and QFETCH can carry a CheckOutcome only
// once it is declared. The macro specialises a Qt template and has to stand at global scope,
// outside the namespace below.
Q_DECLARE_METATYPE(linderia::CheckOutcome)

namespace {

// The same settings go to the writer, to the previews and to the pictures drawn for comparison, so
// both sides of a comparison read the numbers alike.
const NumberSettings kPoint{"."};

// A 40 m square in zone 30 with its area declared: what the cadastre takes without a word.
ParcelEntry cleanSquare(std::string area = "1600", double east = 435000)
{
    // Fixed notation without decimals: 435020.0 becomes "435020", and a fraction of a metre would
    // be rounded away.
    const auto at = [](double value) { return QString::number(value, 'f', 0).toStdString(); };
    ParcelEntry entry;
    entry.ERefCatas = "9872023VH5797S";
    entry.kind = ReferenceKind::Cadastral;
    entry.ESup = std::move(area);
    entry.CBHuso = "30";
    // Eastings and northings pair up by index, and the fifth vertex repeats the first to close the
    // ring. The sides are 40 m, so the polygon measures 40 x 40 = 1600, the default declared area;
    // another area makes the entry disagree with its own polygon.
    entry.MX = {at(east), at(east + 40), at(east + 40), at(east), at(east)};
    entry.MY = {"4471000", "4471000", "4471040", "4471040", "4471000"};
    return entry;
}

xml::Document loadedTemplate()
{
    xml::Document plantilla;
    // The path is joined from adjacent literals, so LINDERIA_DATA_DIR has to be a string literal
    // set by the build.
    plantilla.loadFile(LINDERIA_DATA_DIR "/BASE_PARCELAS.XML");
    return plantilla;
}

// What "Crear GML" would save for `entry`, to stand for a file the user made earlier.
std::string writtenBy(const ParcelEntry& entry, const xml::Document& plantilla)
{
    // A refused draft tests false and holds the reason in problem(), so it must be tested before
    // it is dereferenced. Throwing stops the test at the fixture instead of letting it check a
    // file that was never properly written.
    const GmlDraft draft = borradorGML(entry, plantilla, kPoint);
    if (!draft)
        throw std::runtime_error("the fixture entry does not write: " + draft.problem().text);
    return *draft;
}

QImage shown(const PreviewDialog& window)
{
    // QImage equality looks at the format as well as the pixels, so the pixmap is brought to RGB32
    // before it is compared with a surface's image.
    return window.IDibujo->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
}

// The picture area of the window as the user sees it, siblings painted over it included.
QImage onScreen(PreviewDialog& window)
{
    // geometry() is in the parent's coordinates and grab() takes the window's own; the two agree
    // because the picture sits directly in the window. Unlike shown(), this would catch a label or
    // button drawn over the picture.
    return window.grab(window.IDibujo->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
}

// Gives a failed verdict something to explain it: the reason nothing was checked, or one line for
// each finding.
QString describe(const PreviewCheck& result)
{
    if (result.notRun)
        return QStringLiteral("not run: ") + QString::fromStdString(*result.notRun);
    QString text;
    for (const check::Finding& f : result.findings)
        text += QString::fromStdString(std::string(check::severityLabel(f.severity)) + " | " +
                                       f.file + " | " + f.message + "\n");
    return text.isEmpty() ? QStringLiteral("(no findings)") : text;
}

// The text of every cell of a row of the findings table.
QStringList rowOf(const QAbstractItemModel& model, int row)
{
    // The tests read the cells by position: 0 severity, 1 file, 2 parcel, 3 place and 4 message.
    // Moving a column in the table breaks them.
    QStringList cells;
    for (int c = 0; c < model.columnCount(); ++c)
        cells << model.index(row, c).data().toString();
    return cells;
}

}  // namespace

// Each test builds its own windows and scripted dialogs, so they can run in any order or singly.
// Only quiet_ is shared, and it lasts from before the first test until after the last.
class PreviewCheckTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::QuietPlatformNotices> quiet_;

private slots:
    void initTestCase() { quiet_ = std::make_unique<test::QuietPlatformNotices>(); }
    void cleanupTestCase() { quiet_.reset(); }

    // QtTest pairs this slot with the next by the _data suffix and runs the test once for each
    // row, so the two names must change together.
    void singleVerdictTellsHowTheWrittenParcelFares_data();
    void singleVerdictTellsHowTheWrittenParcelFares();
    void verdictOpensItsFindingsModal();
    void checkRunsOnOpeningNotOnLabelBoxes();
    void mainWindowLendsItsTemplate();
    void multiVerdictFindsTheOverlapAcrossFiles();
    void unreadableFileIsAFindingAndTheRestIsChecked();
    void verdictKeepsClearOfEveryDesignedControl();
    void picturesStayTheDrawingsOwn();
};

// The rows start from the clean square and vary the area, the reference, the shape of the ring or
// the template. An empty reason means the check is expected to run; any other is the beginning of
// the text expected in notRun.
void PreviewCheckTest::singleVerdictTellsHowTheWrittenParcelFares_data()
{
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<bool>("collinear");
    QTest::addColumn<bool>("withTemplate");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<CheckOutcome>("outcome");
    QTest::addColumn<QString>("reason");  // the start of why nothing was checked

    const QString ref = QStringLiteral("9872023VH5797S");
    // Taken from the constant of the code under test, so a new wording for the unchecked verdict
    // needs no change in the rows.
    const QString notChecked = QString::fromUtf8(kNotCheckedVerdict);
    QTest::newRow("clean square") << "1600" << ref << false << true << "Sin problemas"
                                  << CheckOutcome::Clean << QString();
    // A comma is accepted as the decimal sign, and a decimal part of zero does not earn the
    // warning that 1600.3 gets.
    QTest::newRow("area comma read as the writer reads it")
        << "1600,0" << ref << false << true << "Sin problemas" << CheckOutcome::Clean << QString();
    // 1700 declared against the 1600 the ring measures: 100 too many, which counts as an error.
    QTest::newRow("declared area off the polygon")
        << "1700" << ref << false << true << "1 error" << CheckOutcome::Errors << QString();
    // Being 0.3 away from the polygon is no error; only the decimals are remarked on, as a
    // warning.
    QTest::newRow("area with decimals")
        << "1600.3" << ref << false << true << "1 aviso" << CheckOutcome::Warnings << QString();
    // Both rules speak at once. The verdict counts each severity apart, while the outcome takes
    // the worse of the two.
    QTest::newRow("area off and with decimals")
        << "1700.3" << ref << false << true << "1 error, 1 aviso" << CheckOutcome::Errors
        << QString();
    // Without an area the writer refuses the entry, so there is no written parcel to check and its
    // message becomes the reason.
    QTest::newRow("writer stops: no area")
        << "" << ref << false << true << notChecked << CheckOutcome::NotRun
        << "Error. Debe rellenar la superficie con el área del polígono";
    QTest::newRow("writer stops: blank in the reference")
        << "1600"
        << "9872023 VH5797S" << false << true << notChecked << CheckOutcome::NotRun
        << "Error. No puede haber espacios o caracteres especiales en la referencia.";
    // A ring of no area has no centre to write: the check says why, as an error of the ring.
    QTest::newRow("writer fails: no area to centre on")
        << "1600" << ref << true << true << "1 error" << CheckOutcome::Errors << QString();
    // The entry is the clean one, so the missing template alone accounts for the refusal.
    QTest::newRow("no template") << "1600" << ref << false << false << notChecked
                                 << CheckOutcome::NotRun << "No se ha cargado la plantilla";
}

void PreviewCheckTest::singleVerdictTellsHowTheWrittenParcelFares()
{
    QFETCH(QString, area);
    QFETCH(QString, reference);
    QFETCH(bool, collinear);
    QFETCH(bool, withTemplate);
    QFETCH(QString, verdict);
    QFETCH(CheckOutcome, outcome);
    QFETCH(QString, reason);

    // Both documents are declared before the window, which is handed only an address, so they
    // outlive it.
    const xml::Document plantilla = loadedTemplate();
    const xml::Document unloaded;
    ParcelEntry entry = cleanSquare(area.toStdString());
    entry.ERefCatas = reference.toStdString();
    // Equal northings flatten the square to a line of zero area while the eastings and the closing
    // vertex stay as they were.
    if (collinear)
        entry.MY = {"4471000", "4471000", "4471000", "4471000", "4471000"};
    TFVPrev window;
    // The template has to be lent before preparaVista, because the check runs inside that call.
    window.setPlantilla(withTemplate ? &plantilla : &unloaded);
    test::ScriptedDialogs dialogs;
    window.preparaVista(entry, kPoint, dialogs);

    const PreviewCheck& result = window.comprobacion();
    // QVERIFY2 rather than QCOMPARE, so a wrong verdict prints the findings behind it.
    QVERIFY2(window.LVeredicto->verdict() == verdict, qPrintable(describe(result)));
    QCOMPARE(window.LVeredicto->outcome(), outcome);
    // isVisibleTo tells whether the label would show along with its window, so it does not depend
    // on the window being on screen.
    QVERIFY(window.LVeredicto->isVisibleTo(&window));
    QVERIFY(window.LVeredicto->text().contains(outcomeColor(outcome).name()));
    // notRun must be set exactly when the row gives a reason; a check that ran must leave it
    // empty.
    QCOMPARE(result.notRun.has_value(), !reason.isEmpty());
    if (result.notRun)
        QVERIFY2(QString::fromStdString(*result.notRun).startsWith(reason), result.notRun->c_str());
    // The parcel comes from the entry and not from a file on disk, so its findings carry this
    // fixed name instead of a file name.
    for (const check::Finding& finding : result.findings)
        QCOMPARE(QString::fromStdString(finding.file), QStringLiteral("(parcela actual)"));
    // The check talks to nobody and leaves the entry as the drawing left it.
    QVERIFY(dialogs.messages.empty());
    // The "1600,0" row matters here: the comma must still be in the entry after the check has read
    // it as a number.
    QCOMPARE(entry.ESup, area.toStdString());
}

// The verdict, clicked or from the keyboard, opens the dialog without a loop of its own; the
// dialog shows the writer's message when nothing was checked, and one row per finding otherwise.
void PreviewCheckTest::verdictOpensItsFindingsModal()
{
    const xml::Document plantilla = loadedTemplate();
    TFVPrev window;
    window.setPlantilla(&plantilla);
    test::ScriptedDialogs dialogs;
    // The empty area makes the writer stop, which is the case with a message and no findings to
    // list.
    ParcelEntry stopped = cleanSquare("");
    window.preparaVista(stopped, kPoint, dialogs);
    // Were the dialog run with exec(), this click would not return until it closed and the lines
    // below would never see it open.
    QTest::mouseClick(window.LVeredicto, Qt::LeftButton);
    // The reference is kept for the second half of the test, so the window must reuse this one
    // dialog for later parcels.
    TFComprobacion& found = *window.FComprobacion;
    QVERIFY(found.isVisible());
    QVERIFY(found.isModal());
    QCOMPARE(found.windowModality(), Qt::ApplicationModal);
    QCOMPARE(found.windowTitle(), QStringLiteral("Comprobación"));
    QVERIFY(found.LResumen->text().contains(QStringLiteral("No se puede comprobar")));
    QVERIFY(found.LResumen->text().contains(QStringLiteral("Error. Debe rellenar la superficie")));
    // isHidden asks whether the table itself was hidden, whereas !isVisible would also hold for a
    // table in a closed dialog.
    QVERIFY(found.SGHallazgos->isHidden());
    QTest::mouseClick(found.BBCerrar, Qt::LeftButton);
    QVERIFY(!found.isVisible());

    // 1700.3 is both off the 1600 of the polygon and written with decimals, which gives the two
    // rows needed below.
    ParcelEntry offArea = cleanSquare("1700.3");
    window.preparaVista(offArea, kPoint, dialogs);
    // Tab reaches the verdict, but a mouse click does not move the focus to it.
    QCOMPARE(window.LVeredicto->focusPolicy(), Qt::TabFocus);
    QTest::keyClick(window.LVeredicto, Qt::Key_Space);
    QVERIFY(found.isVisible());
    QVERIFY(found.LResumen->text().contains(QStringLiteral("1 error, 1 aviso")));
    QVERIFY(!found.SGHallazgos->isHidden());
    const QAbstractItemModel& model = *found.SGHallazgos->model();
    QCOMPARE(model.rowCount(), 2);
    // Pins column 4 as the message, which the comparisons with the detail label rely on.
    QCOMPARE(model.headerData(4, Qt::Horizontal).toString(), QStringLiteral("Mensaje"));
    QStringList severities;
    for (int r = 0; r < model.rowCount(); ++r) {
        const QStringList row = rowOf(model, r);
        severities << row[0];
        QCOMPARE(row[1], QStringLiteral("(parcela actual)"));
        // The identifier is the prefix ES.SDGC.CP. followed by the entry's reference.
        QCOMPARE(row[2], QStringLiteral("ES.SDGC.CP.9872023VH5797S"));
        QVERIFY(!row[4].isEmpty());
    }
    // Sorted so that the test holds whichever of the two findings is listed first.
    severities.sort();
    QCOMPARE(severities, (QStringList{"Aviso", "Error"}));
    // A cell cuts a long message short; the current row's message shows in full below.
    QCOMPARE(found.LDetalle->text(), rowOf(model, 0)[4]);
    // Column 2 is chosen on purpose: the detail follows the current row, whichever of its cells is
    // selected.
    found.SGHallazgos->setCurrentIndex(model.index(1, 2));
    QCOMPARE(found.LDetalle->text(), rowOf(model, 1)[4]);
    found.close();
}

// The label boxes redraw from the entry but leave the verdict of the opening alone.
void PreviewCheckTest::checkRunsOnOpeningNotOnLabelBoxes()
{
    const xml::Document plantilla = loadedTemplate();
    TFVPrev window;
    window.setPlantilla(&plantilla);
    test::ScriptedDialogs dialogs;
    ParcelEntry entry = cleanSquare();
    window.preparaVista(entry, kPoint, dialogs);
    QCOMPARE(window.LVeredicto->verdict(), QStringLiteral("Sin problemas"));

    // The entry is changed behind the window's back: 1700 against 1600 would turn the verdict into
    // an error if a label box ran the check again.
    entry.ESup = "1700";
    // setChecked signals only a change of state, so the box goes on and off to run its handler
    // both ways.
    window.CBSup->setChecked(true);
    window.CBSup->setChecked(false);
    window.CBPuntos->setChecked(true);
    QCOMPARE(window.LVeredicto->verdict(), QStringLiteral("Sin problemas"));

    // The same entry in the same window, opened again: now the changed area is seen.
    window.preparaVista(entry, kPoint, dialogs);
    QCOMPARE(window.LVeredicto->verdict(), QStringLiteral("1 error"));
}

// The program hands the preview the template it loaded at start-up.
void PreviewCheckTest::mainWindowLendsItsTemplate()
{
    // Declared before inStart, so the folder is removed only after the working directory guard is
    // gone.
    QTemporaryDir start;
    const test::WorkingDirectory inStart(start.path());
    test::ScriptedDialogs dialogs;
    TFLinderia main(dialogs, {QStringLiteral(LINDERIA_DATA_DIR), QLocale::c()});
    QVERIFY(main.XMLDocument1.isActive());
    // The main window is its parent and deletes it, so nothing here does.
    auto* preview = new TFVPrev(&main);
    // Nothing in this test calls setPlantilla, so the preview can only get its template through
    // this call. Without one the verdict would say that nothing was checked.
    main.setCompanions(nullptr, preview, nullptr);
    ParcelEntry entry = cleanSquare();
    preview->preparaVista(entry, main.numberSettings(), dialogs);
    QVERIFY2(preview->LVeredicto->verdict() == QStringLiteral("Sin problemas"),
             qPrintable(describe(preview->comprobacion())));
}

void PreviewCheckTest::multiVerdictFindsTheOverlapAcrossFiles()
{
    const xml::Document plantilla = loadedTemplate();
    // Shifted 20 m east, this square runs from 435020 to 435060 and shares a strip 20 m wide and
    // 40 m high with the first, 800 square metres in all.
    ParcelEntry second = cleanSquare("1600", 435020);
    // A reference of its own lets the finding tell which parcel overlaps which.
    second.ERefCatas = "9872024VH5797S";
    test::FixtureFolder folder;
    folder.write("a.gml", writtenBy(cleanSquare(), plantilla));
    folder.write("b.gml", writtenBy(second, plantilla));
    TFVPrevMulti window;
    test::ScriptedDialogs dialogs;

    // One file alone gives no finding, so the error that follows comes from the two files
    // together.
    QVERIFY(window.preparaVista({folder.path("a.gml")}, kPoint, dialogs));
    QCOMPARE(window.LVeredicto->verdict(), QStringLiteral("Sin problemas"));

    QVERIFY(window.preparaVista({folder.path("a.gml"), folder.path("b.gml")}, kPoint, dialogs));
    const PreviewCheck& result = window.comprobacion();
    QVERIFY2(window.LVeredicto->verdict() == QStringLiteral("1 error"),
             qPrintable(describe(result)));
    QCOMPARE(window.LVeredicto->outcome(), CheckOutcome::Errors);

    QTest::mouseClick(window.LVeredicto, Qt::LeftButton);
    QVERIFY(window.FComprobacion->isVisible());
    const QAbstractItemModel& model = *window.FComprobacion->SGHallazgos->model();
    // The pair is reported once, under the later file, and not again under the first.
    QCOMPARE(model.rowCount(), 1);
    const QStringList row = rowOf(model, 0);
    QCOMPARE(row[0], QStringLiteral("Error"));
    QCOMPARE(row[1], QStringLiteral("b.gml"));
    QCOMPARE(row[2], QStringLiteral("ES.SDGC.CP.9872024VH5797S"));
    // The comparison stops at the "m" of the unit; what the message says after it is left open.
    QVERIFY2(row[4].startsWith(
                 QStringLiteral("Se solapa con la parcela ES.SDGC.CP.9872023VH5797S de a.gml "
                                "en 800.00 m")),
             qPrintable(row[4]));
    QVERIFY(!row[3].isEmpty());
    // The detail label adds the place on a second line when the finding has one, so the place must
    // not be empty for this comparison to mean anything.
    QCOMPARE(window.FComprobacion->LDetalle->text(), row[4] + QStringLiteral("\nLugar: ") + row[3]);
    window.FComprobacion->close();
    QVERIFY(dialogs.messages.empty());
}

void PreviewCheckTest::unreadableFileIsAFindingAndTheRestIsChecked()
{
    const xml::Document plantilla = loadedTemplate();
    test::FixtureFolder folder;
    // 1700 on a square of 1600 gives the readable file one error of its own, which proves it was
    // still checked beside the missing one.
    const std::string good = folder.write("a.gml", writtenBy(cleanSquare("1700"), plantilla));
    const PreviewCheck result = checkFiles({good, folder.path("falta.gml")});

    // A file that cannot be read counts as a finding; notRun is kept for when nothing could be
    // checked.
    QVERIFY(!result.notRun);
    QCOMPARE(result.findings.size(), std::size_t(2));
    // File by file in the order given, as "linderia-cli comprobar" gives them.
    QCOMPARE(result.findings[0].file, std::string("a.gml"));
    const check::Finding& missing = result.findings[1];
    QCOMPARE(missing.severity, check::Severity::Error);
    QCOMPARE(missing.file, std::string("falta.gml"));
    QVERIFY2(QString::fromStdString(missing.message)
                 .startsWith(QStringLiteral("No se puede leer el archivo")),
             missing.message.c_str());
    // One error for the area and one for the missing file, which also exercises the plural.
    QCOMPARE(verdictOf(result), std::string("2 errores"));
}

// The verdict lives in the free column below the boxes: every designed control keeps its place,
// and the verdict reaches into none of them nor past the window's edge.
void PreviewCheckTest::verdictKeepsClearOfEveryDesignedControl()
{
    // Neither window is prepared or shown, so these are the places given at construction.
    TFVPrev single;
    TFVPrevMulti multi;
    for (PreviewDialog* window :
         {static_cast<PreviewDialog*>(&single), static_cast<PreviewDialog*>(&multi)}) {
        const QRect verdict = window->LVeredicto->geometry();
        // Position and size: the picture covers 8 to 397 both ways, and the column of controls
        // starts at 404.
        QCOMPARE(window->IDibujo->geometry(), QRect(8, 8, 390, 390));
        QCOMPARE(window->BBCopiar->geometry(), QRect(404, 8, 92, 25));
        QCOMPARE(window->CBSup->geometry(), QRect(404, 92, 97, 17));
        for (QWidget* designed :
             {static_cast<QWidget*>(window->IDibujo), static_cast<QWidget*>(window->BBCopiar),
              static_cast<QWidget*>(window->CBPuntos), static_cast<QWidget*>(window->CBRef),
              static_cast<QWidget*>(window->CBSup)})
            QVERIFY2(!verdict.intersects(designed->geometry()), qPrintable(designed->objectName()));
        QVERIFY(verdict.left() >= 404);
        // CBSup starts at 92 and is 17 high, so 109 is the first free row beneath it.
        QVERIFY(verdict.top() >= 92 + 17);
        // right() is left + width - 1, so a strict comparison keeps the last pixel inside the
        // window.
        QVERIFY(verdict.right() < window->width());
        // 398 is 8 + 390, the first row below the picture.
        QVERIFY(verdict.bottom() < 398);
    }
    // ERef is tested apart from the loop, on the single window alone.
    QVERIFY(!single.LVeredicto->geometry().intersects(single.ERef->geometry()));
}

// With the check on, each window shows and copies exactly what the drawing module draws for the
// same data, with the marks of the overlaps the check found, and nothing else.
void PreviewCheckTest::picturesStayTheDrawingsOwn()
{
    const xml::Document plantilla = loadedTemplate();
    test::ScriptedDialogs dialogs;

    ParcelEntry entry = cleanSquare("1700");
    // This entry goes in without its closing vertex while drawnEntry below keeps it, so the
    // pictures match only if the preview shows the ring closed. The verdict of one error, for the
    // area, shows that the open ring adds no finding.
    entry.MX.pop_back();
    entry.MY.pop_back();
    TFVPrev single;
    single.setPlantilla(&plantilla);
    single.preparaVista(entry, kPoint, dialogs);
    QCOMPARE(single.LVeredicto->verdict(), QStringLiteral("1 error"));
    ParcelEntry drawnEntry = cleanSquare("1700");
    ImageSurface singleDrawn;
    // The reference is drawn straight onto a surface with no window or check involved, so anything
    // the preview added would show up as a difference.
    DibujaGML(drawnEntry, kPoint, dialogs, singleDrawn);
    // Three stages are compared: the picture the window holds, the pixmap in its label and the
    // pixels as the window paints them.
    QCOMPARE(single.picture(), singleDrawn.image());
    QCOMPARE(shown(single), singleDrawn.image());
    QCOMPARE(onScreen(single), singleDrawn.image());

    ParcelEntry second = cleanSquare("1600", 435020);
    second.ERefCatas = "9872024VH5797S";
    test::FixtureFolder folder;
    folder.write("a.gml", writtenBy(cleanSquare(), plantilla));
    folder.write("b.gml", writtenBy(second, plantilla));
    TFVPrevMulti multi;
    QVERIFY(multi.preparaVista({folder.path("a.gml"), folder.path("b.gml")}, kPoint, dialogs));
    QCOMPARE(multi.LVeredicto->outcome(), CheckOutcome::Errors);
    // The overlap of both is marked, beneath the outlines, where the check found it.
    std::vector<FaultMark> marks;
    for (const check::Finding& finding : multi.comprobacion().findings) {
        // Both fields are optional, and the position must be known to be there before its
        // coordinates are read.
        if (finding.area && finding.position)
            marks.push_back({finding.position->x, finding.position->y, true});
    }
    // Without this count, a check that gave no place would let two unmarked pictures match and
    // pass.
    QCOMPARE(marks.size(), std::size_t(1));
    MultiTable table;
    xml::Document scratch;
    ImageSurface multiDrawn;
    // The files go in the same order as in the window, so the reference is loaded and drawn alike.
    cargaArchivos(table, scratch, {folder.path("a.gml"), folder.path("b.gml")}, kPoint);
    // The null pointer stands for no neighbours' map; the marks alone lie under the outlines.
    dibujaTodos(table, multiDrawn, neighbourUnderlay(nullptr, marks));
    QCOMPARE(multi.picture(), multiDrawn.image());
    QCOMPARE(shown(multi), multiDrawn.image());
    QCOMPARE(onScreen(multi), multiDrawn.image());
}

// ScratchSettings is made before the application and any window, and being declared first it is
// also the last to go. The fixed style keeps the look of the controls from depending on the
// desktop. The exit code is the one qExec returns, non-zero when a test fails.
int main(int argc, char** argv)
{
    // The windows remember folders and the neighbours' map in the user's settings.
    const linderia::test::ScratchSettings settings;
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    PreviewCheckTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "PreviewCheckTest.moc"
