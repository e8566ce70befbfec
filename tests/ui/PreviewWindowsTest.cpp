// The two preview windows driven headless: layout, drawing, label boxes, copy and failures.
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

#include "parcel/Errors.h"
#include "parcel/Messages.h"
#include "preview/GmlFixtures.h"
#include "preview/PreviewMessages.h"
#include "support/PdfTools.h"
#include "support/ProjectSchema.h"
#include "support/ScratchSettings.h"
#include "support/ScriptedDialogs.h"
#include "ui/UComprobacion.h"
#include "ui/UVPrev.h"
#include "ui/UVPrevMulti.h"

using namespace linderia;

namespace {

// A closed square with sides of 100 m, so its real area is 10000 m². The default declared area of
// 1234 differs on purpose from that, which lets a test tell the declared figure from the
// calculated one in the output.
ParcelEntry square(std::string ref = "9872023VH5797S", std::string area = "1234")
{
    ParcelEntry entry;
    entry.ERefCatas = std::move(ref);
    entry.ESup = std::move(area);
    // The fifth vertex repeats the first, so the ring is already closed: drawing it appends
    // nothing and raises no message. ringClosingIsToldOnceAndStaysInTheLists removes this last
    // vertex to get an open ring.
    entry.MX = {"0", "100", "100", "0", "0"};
    entry.MY = {"0", "0", "100", "100", "0"};
    return entry;
}

// Reads the pixmap on the label, which is what the user sees, not the picture the window holds.
// The conversion to RGB32 matters because QImage comparison also looks at the format: the same
// pixels in another format would count as different.
QImage shown(const PreviewDialog& window)
{
    return window.IDibujo->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
}

// Both rings are written as x y pairs and closed. B starts 100 m to the right of A's right side,
// so together they span 300 m by 100 m and the width decides the scale of the joint drawing.
const std::string kSquareA = "0 0 100 0 100 100 0 100 0 0";
const std::string kSquareB = "200 0 300 0 300 100 200 100 200 0";

}  // namespace

// Qt Test runs the private slots one by one in the order declared. Each test builds its own
// windows, so what can pass from one to another is the stored settings and the clipboard; a test
// that depends on either clears it first.
class PreviewWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void singleWindowIsLaidOutAsDesigned();
    void multiWindowIsWiderWithoutHiddenBoxes();
    void hintIsCarriedButNotShown();
    void everyShowingOpensAtTheDesignedSize();
    void drawingFillsPictureAndHiddenControls();
    void ringClosingIsToldOnceAndStaysInTheLists();
    void openingUnchecksTheBoxesAndShowsNoLabels();
    void uncheckingRemovesOnlyThatLabel();
    void labelOrderChangesTheNumbersFace();
    void copyPutsThePictureOnTheClipboard();
    void coincidingVerticesLeaveTheWindowClosed();
    void multiWithoutFilesSaysSo();
    void multiReadsTheListedFiles();
    void multiLabelsFollowTheBoxes();
    void multiMissingFileFails();
    void mapButtonsWriteWhatIsDrawn();
    void sheetButtonWritesWhatIsShownAndTheTechnicianStays();
};

// Pins the designed coordinates of the single window without showing it. Geometry set on child
// widgets can be read before the first show, so no event loop is needed here.
void PreviewWindowsTest::singleWindowIsLaidOutAsDesigned()
{
    TFVPrev window;
    QCOMPARE(window.windowTitle(), QStringLiteral("Vista Previa"));
    QCOMPARE(window.width(), 504);
    // The hidden table alone would reach row 538 (404 + 134). The upper bound proves that the
    // hidden controls do not stretch the window, the lower one that the picture, which ends at
    // 398, fits whole.
    QVERIFY(window.height() <= 440);
    QVERIFY(window.height() >= 8 + 390);
    QCOMPARE(window.IDibujo->geometry(), QRect(8, 8, 390, 390));
    QCOMPARE(window.BBCopiar->geometry(), QRect(404, 8, 92, 25));
    QCOMPARE(window.BBCopiar->text(), QStringLiteral("Copiar"));
    QVERIFY(!window.BBCopiar->icon().isNull());
    QCOMPARE(window.CBPuntos->geometry(), QRect(404, 46, 97, 17));
    QCOMPARE(window.CBRef->geometry(), QRect(404, 69, 97, 17));
    QCOMPARE(window.CBSup->geometry(), QRect(404, 92, 97, 17));
    QCOMPARE(window.CBPuntos->text(), QStringLiteral("Puntos"));
    QCOMPARE(window.CBRef->text(), QStringLiteral("Referencia"));
    QCOMPARE(window.CBSup->text(), QStringLiteral("Superficie"));
    QCOMPARE(window.SGAux->geometry(), QRect(8, 404, 390, 134));
    QCOMPARE(window.ERef->pos(), QPoint(420, 404));
    QCOMPARE(window.ESup->pos(), QPoint(420, 431));
    QCOMPARE(window.ECentroX->pos(), QPoint(420, 458));
    QCOMPARE(window.ECentroY->pos(), QPoint(420, 485));
    // isHidden is the right question here: it is true for a widget hidden explicitly, whereas
    // isVisible would be false for every child of a window not yet shown and would prove nothing.
    for (QWidget* hidden :
         {static_cast<QWidget*>(window.SGAux), static_cast<QWidget*>(window.ERef),
          static_cast<QWidget*>(window.ESup), static_cast<QWidget*>(window.ECentroX),
          static_cast<QWidget*>(window.ECentroY)})
        QVERIFY(hidden->isHidden());
    QVERIFY(!window.isVisible());
}

// The multi window shares the picture, check box and table positions of the single one and differs
// in its width, 551 against 504.
void PreviewWindowsTest::multiWindowIsWiderWithoutHiddenBoxes()
{
    TFVPrevMulti window;
    QCOMPARE(window.windowTitle(), QStringLiteral("Vista Previa"));
    QCOMPARE(window.width(), 551);
    QVERIFY(window.height() <= 440);
    QCOMPARE(window.IDibujo->geometry(), QRect(8, 8, 390, 390));
    QCOMPARE(window.CBSup->geometry(), QRect(404, 92, 97, 17));
    QCOMPARE(window.SGAux->geometry(), QRect(8, 404, 390, 134));
    QVERIFY(window.SGAux->isHidden());
    // The technician's box is the only edit box: none of the single window's hidden ones.
    QCOMPARE(window.findChildren<QLineEdit*>(), QList<QLineEdit*>{window.ETecnico});
}

// Whatever the user made of a preview window, the next showing opens at the same size.
void PreviewWindowsTest::everyShowingOpensAtTheDesignedSize()
{
    TFVPrev single;
    TFVPrevMulti multi;
    for (QDialog* window : {static_cast<QDialog*>(&single), static_cast<QDialog*>(&multi)}) {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // The size is taken after the first show, so that any adjustment made on showing is
        // already part of the value compared later.
        const QSize designed = window->size();
        window->resize(designed + QSize(150, 120));
        window->hide();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->size(), designed);
        window->hide();
    }
    QCOMPARE(single.width(), 504);
    QCOMPARE(multi.width(), 551);
}

// A hint that fails to appear proves nothing unless hints can appear at all in this environment.
// The test therefore first gets one from an ordinary button in the same window, then asks the copy
// button in the same way.
void PreviewWindowsTest::hintIsCarriedButNotShown()
{
    TFVPrev window;
    QCOMPARE(window.BBCopiar->toolTip(),
             QStringLiteral("Copia el dibujo al portapapeles para poder pegarlo en otro programa"));
    // A button of our own in the same window shows that a hint would appear here.
    auto* control = new QPushButton(QStringLiteral("x"), &window);
    control->setGeometry(404, 200, 40, 20);
    control->setToolTip(QStringLiteral("control"));
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Sends the tooltip event straight to the widget, so the test depends neither on the real
    // pointer nor on the delay before a hint.
    const auto askHint = [](QWidget* widget) {
        QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), widget->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(widget, &help);
    };
    askHint(control);
    QTRY_VERIFY(QToolTip::isVisible());
    // The control's hint has to be gone before the copy button is asked, or the last check would
    // see the old one. Hiding may take a moment, hence the waiting check after it.
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());

    askHint(window.BBCopiar);
    // Gives a hint time to come up; checked at once, its absence could just mean that it was not
    // drawn yet.
    QTest::qWait(50);
    QVERIFY(!QToolTip::isVisible());
    window.hide();
}

// Follows one parcel through preparaVista into the hidden table, the hidden boxes and the picture.
// The picture of 390 pixels has margins of 20, so 100 m take 350 pixels, or 3.5 pixels per metre.
void PreviewWindowsTest::drawingFillsPictureAndHiddenControls()
{
    TFVPrev window;
    ParcelEntry entry = square();
    NumberSettings settings;
    test::ScriptedDialogs dialogs;
    window.preparaVista(entry, settings, dialogs);

    QCOMPARE(window.SGAux->rowCount(), 5);
    QCOMPARE(window.SGAux->columnCount(), 5);
    // Vertex 3 lies at (100, 100) m: x is 20 + 350 = 370, and y is 20 because rows grow downwards
    // while northings grow upwards. The last two columns are the place of its number, 2 pixels
    // right and down.
    const char* row2[] = {"3", "370", "20", "372", "22"};
    for (int c = 0; c < 5; ++c)
        QCOMPARE(window.SGAux->item(2, c)->text(), QString::fromLatin1(row2[c]));
    QCOMPARE(window.ERef->text(), QStringLiteral("9872023VH5797S"));
    QCOMPARE(window.ESup->text(), QStringLiteral("1234 m2"));
    QCOMPARE(window.ECentroX->text(), QStringLiteral("195"));
    QCOMPARE(window.ECentroY->text(), QStringLiteral("195"));

    const QImage image = shown(window);
    QCOMPARE(image.size(), QSize(390, 390));
    // The first two points lie halfway along the bottom and left sides and must be black. The
    // third is the centre, which stays white because the outline is not filled.
    QCOMPARE(image.pixel(195, 370), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(20, 195), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(195, 195), qRgb(255, 255, 255));
    QCOMPARE(image, window.picture());
    QVERIFY(dialogs.messages.empty());
}

// preparaVista closes an open ring in the caller's own lists, so the entry grows from 4 vertices
// to 5. The message belongs to that change: later drawings find the ring closed and say nothing.
void PreviewWindowsTest::ringClosingIsToldOnceAndStaysInTheLists()
{
    TFVPrev window;
    ParcelEntry entry = square();
    entry.MX.pop_back();
    entry.MY.pop_back();
    NumberSettings settings;
    test::ScriptedDialogs dialogs;
    window.preparaVista(entry, settings, dialogs);
    QCOMPARE(dialogs.messages, std::vector<std::string>{msg::kRingClosed});
    QCOMPARE(entry.MX.size(), std::size_t{5});
    // The label boxes redraw from the same lists without telling it again.
    window.CBRef->setChecked(true);
    window.CBRef->setChecked(false);
    window.preparaVista(entry, settings, dialogs);
    QCOMPARE(dialogs.messages.size(), std::size_t{1});
    QCOMPARE(entry.MX.size(), std::size_t{5});
}

// The boxes are left checked on purpose before the second preparaVista. Equality with the first
// picture shows that their labels went too, not just the check marks.
void PreviewWindowsTest::openingUnchecksTheBoxesAndShowsNoLabels()
{
    TFVPrev window;
    ParcelEntry entry = square();
    NumberSettings settings;
    test::ScriptedDialogs dialogs;
    window.preparaVista(entry, settings, dialogs);
    const QImage plain = shown(window);
    window.CBPuntos->setChecked(true);
    window.CBRef->setChecked(true);
    window.CBSup->setChecked(true);
    QVERIFY(shown(window) != plain);

    window.preparaVista(entry, settings, dialogs);
    QVERIFY(!window.CBPuntos->isChecked());
    QVERIFY(!window.CBRef->isChecked());
    QVERIFY(!window.CBSup->isChecked());
    QCOMPARE(shown(window), plain);
}

void PreviewWindowsTest::uncheckingRemovesOnlyThatLabel()
{
    TFVPrev window;
    ParcelEntry entry = square();
    NumberSettings settings;
    test::ScriptedDialogs dialogs;
    window.preparaVista(entry, settings, dialogs);
    const QImage plain = shown(window);

    // The reference's box spans row 185 upwards of the centre; the area's starts at row 205.
    const auto inkInRows = [](const QImage& image, int top, int bottom) {
        // Counts the pixels that are not white, as each comparison adds 0 or 1. Columns 100 to 289
        // keep clear of the square's sides at 20 and 370, so any ink found in these rows comes
        // from a label.
        int ink = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 100; x < 290; ++x)
                ink += image.pixel(x, y) != qRgb(255, 255, 255);
        return ink;
    };
    window.CBRef->setChecked(true);
    QVERIFY(inkInRows(shown(window), 185, 200) > 0);
    QCOMPARE(inkInRows(shown(window), 205, 220), 0);
    window.CBSup->setChecked(true);
    QVERIFY(inkInRows(shown(window), 205, 220) > 0);

    window.CBRef->setChecked(false);
    QCOMPARE(inkInRows(shown(window), 185, 200), 0);
    QVERIFY(inkInRows(shown(window), 205, 220) > 0);
    // With both boxes cleared the picture must equal the first one pixel by pixel, which would
    // fail if a removed label left any trace.
    window.CBSup->setChecked(false);
    QCOMPARE(shown(window), plain);
}

// "Puntos" then "Referencia" writes the numbers in the default face; the other order writes
// them in "Courier New", so the two pictures differ around the vertices.
void PreviewWindowsTest::labelOrderChangesTheNumbersFace()
{
    NumberSettings settings;
    test::ScriptedDialogs dialogs;
    ParcelEntry entry = square();

    TFVPrev numbersFirst;
    numbersFirst.preparaVista(entry, settings, dialogs);
    numbersFirst.CBPuntos->setChecked(true);
    numbersFirst.CBRef->setChecked(true);

    TFVPrev referenceFirst;
    referenceFirst.preparaVista(entry, settings, dialogs);
    referenceFirst.CBRef->setChecked(true);
    referenceFirst.CBPuntos->setChecked(true);

    // Vertex 4 is drawn at (20, 20) and its number starts at (22, 22), so this small patch holds a
    // number and none of the outline.
    const QImage a = shown(numbersFirst).copy(22, 22, 30, 20);
    const QImage b = shown(referenceFirst).copy(22, 22, 30, 20);
    QVERIFY(a != b);
    // The reference itself must look the same in both orders; this strip just above the centre
    // holds it, which limits the difference to the numbers.
    QCOMPARE(shown(numbersFirst).copy(100, 180, 190, 20),
             shown(referenceFirst).copy(100, 180, 190, 20));
}

void PreviewWindowsTest::copyPutsThePictureOnTheClipboard()
{
    TFVPrev window;
    ParcelEntry entry = square();
    NumberSettings settings;
    test::ScriptedDialogs dialogs;
    window.preparaVista(entry, settings, dialogs);
    window.CBRef->setChecked(true);
    // Without this, a picture left on the clipboard by something else could be mistaken for the
    // copy.
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(window.BBCopiar, Qt::LeftButton);
    const QImage copied =
        QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(copied, window.picture());
}

// A parcel with no extent cannot be scaled, so muestra throws before the window opens. "7" and
// "7.0" differ as text but are the same number, which shows that the vertices are compared by
// value.
void PreviewWindowsTest::coincidingVerticesLeaveTheWindowClosed()
{
    TFVPrev window;
    ParcelEntry entry;
    entry.MX = {"5", "5"};
    entry.MY = {"7", "7.0"};
    NumberSettings settings;
    test::ScriptedDialogs dialogs;
    try {
        window.muestra(entry, settings, dialogs);
        QFAIL("no error");
    } catch (const PlatformError& e) {
        QCOMPARE(QString::fromUtf8(e.what()), QString::fromUtf8(msg::kAllVerticesCoincide));
    }
    QVERIFY(!window.isVisible());
    // The failure leaves the caller's lists as they were typed, with no vertex added and no number
    // rewritten.
    QCOMPARE(entry.MY, (Lines{"7", "7.0"}));
    QVERIFY(dialogs.messages.empty());
}

// An empty list is answered with a message through the dialogs, not with an exception as a file
// that cannot be found is.
void PreviewWindowsTest::multiWithoutFilesSaysSo()
{
    TFVPrevMulti window;
    NumberSettings settings;
    test::ScriptedDialogs dialogs;
    window.muestra({}, settings, dialogs);
    QCOMPARE(dialogs.messages, std::vector<std::string>{msg::kNoFileToPreview});
    QVERIFY(!window.isVisible());
}

// The listed files, each read from its own path, drawn in list order.
void PreviewWindowsTest::multiReadsTheListedFiles()
{
    test::FixtureFolder folder;
    folder.write("a.gml", test::gmlOf({{"A", "100", {kSquareA}}}));
    folder.write("b.gml", test::gmlOf({{"B", "200", {kSquareB}}}));
    TFVPrevMulti window;
    NumberSettings settings;
    test::ScriptedDialogs dialogs;
    QVERIFY(window.preparaVista({folder.path("a.gml"), folder.path("b.gml")}, settings, dialogs));

    // Five rows for each closed ring: A takes rows 0 to 4 and B rows 5 to 9, in the order of the
    // paths.
    QCOMPARE(window.SGAux->model()->rowCount(), 10);
    QCOMPARE(window.SGAux->model()->columnCount(), 10);
    QCOMPARE(window.SGAux->model()->index(5, kReference).data().toString(), QStringLiteral("B"));
    // 300 m over 350 pixels give about 1.167 pixels per metre. B's centre is at 250 m, so its
    // anchor is 20 + 291.7, rounded to 312.
    QCOMPARE(window.SGAux->model()->index(9, kAnchorX).data().toString(), QStringLiteral("312"));
    const QImage image = shown(window);
    // Column 20 is A's left side and column 370 is B's right side. The colours differ, so the
    // check also shows that each polygon is drawn in its own.
    QCOMPARE(image.pixel(20, 200), qRgb(170, 136, 0));
    QCOMPARE(image.pixel(370, 200), qRgb(84, 17, 1));
    QVERIFY(dialogs.messages.empty());
}

// Here both parcels come from a single file, unlike the test above. The steps are the same as for
// the single window: take the plain picture, add the labels, then remove them and expect the plain
// picture again.
void PreviewWindowsTest::multiLabelsFollowTheBoxes()
{
    test::FixtureFolder folder;
    folder.write("a.gml", test::gmlOf({{"A", "100", {kSquareA}}, {"B", "200", {kSquareB}}}));
    TFVPrevMulti window;
    NumberSettings settings;
    test::ScriptedDialogs dialogs;
    // Checked before there is anything to draw: the window has to cope with that, and preparaVista
    // must then clear the box.
    window.CBPuntos->setChecked(true);
    QVERIFY(window.preparaVista({folder.path("a.gml")}, settings, dialogs));
    QVERIFY(!window.CBPuntos->isChecked());
    const QImage plain = shown(window);

    window.CBRef->setChecked(true);
    window.CBSup->setChecked(true);
    window.CBPuntos->setChecked(true);
    const QImage labelled = shown(window);
    QVERIFY(labelled != plain);
    // The reference sits above the first polygon's anchor (78, 194), the area below it.
    QVERIFY(labelled.copy(60, 184, 40, 10) != plain.copy(60, 184, 40, 10));
    QVERIFY(labelled.copy(60, 204, 40, 10) != plain.copy(60, 204, 40, 10));

    window.CBPuntos->setChecked(false);
    window.CBRef->setChecked(false);
    window.CBSup->setChecked(false);
    QCOMPARE(shown(window), plain);
}

// The first file exists and the second does not, so the error must name the one at fault and a
// partly read list must not open the window.
void PreviewWindowsTest::multiMissingFileFails()
{
    test::FixtureFolder folder;
    folder.write("a.gml", test::gmlOf({{"A", "100", {kSquareA}}}));
    TFVPrevMulti window;
    NumberSettings settings;
    test::ScriptedDialogs dialogs;
    try {
        window.muestra({folder.path("a.gml"), folder.path("falta.gml")}, settings, dialogs);
        QFAIL("no error");
    } catch (const PlatformError& e) {
        QVERIFY2(QString::fromUtf8(e.what()).contains(QStringLiteral("falta.gml")), e.what());
    }
    QVERIFY(!window.isVisible());
}

namespace {

// What the dialogs said, one message a line after a line break: shown when a check fails.
QString messagesOf(const test::ScriptedDialogs& dialogs)
{
    QString text;
    for (const std::string& message : dialogs.messages)
        text += QLatin1Char('\n') + QString::fromStdString(message);
    return text;
}

// A file that cannot be opened gives an empty array, so the content checks on it fail in the
// ordinary way, with no separate test that the file exists.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// Exports the drawn parcel to a chosen file, then opens it as a map, once with success and once
// with failure, and last exports from the multi window. One ScriptedDialogs serves the whole test,
// so its message count runs on from step to step.
void PreviewWindowsTest::mapButtonsWriteWhatIsDrawn()
{
    QTemporaryDir out;
    TFVPrev window;
    ParcelEntry entry;
    entry.ERefCatas = "FINCA";
    entry.ESup = "400";
    // An easting of 500000 lies on the central meridian of a UTM zone, so the first vertex gets
    // the round longitude of -3.0 checked below. Sides of 20 m agree with the declared 400 m².
    entry.MX = {"500000", "500020", "500020", "500000", "500000"};
    entry.MY = {"4400000", "4400000", "4400020", "4400020", "4400000"};
    NumberSettings settings;
    test::ScriptedDialogs dialogs;
    window.preparaVista(entry, settings, dialogs);

    // Below the verdict and the map's name, clear of everything the window lays out.
    QCOMPARE(window.BBExportar->geometry(), QRect(404, 255, 92, 25));
    QCOMPARE(window.BBMapa->geometry(), QRect(404, 284, 92, 25));
    QCOMPARE(window.BBExportar->text(), QStringLiteral("Exportar…"));
    QCOMPARE(window.BBMapa->text(), QStringLiteral("Ver en mapa"));
    for (const QWidget* neighbour :
         {static_cast<QWidget*>(window.LVeredicto), static_cast<QWidget*>(window.BBVecinas),
          static_cast<QWidget*>(window.LVecinas)})
        QVERIFY(!window.BBExportar->geometry().intersects(neighbour->geometry()));

    // The answer has to be queued before the click, because the click runs the whole export, file
    // dialog included, before it returns.
    dialogs.fileAnswers.push_back(out.filePath("mapa.geojson").toStdString());
    window.BBExportar->click();
    QCOMPARE(dialogs.fileDialogsShown, std::vector<FileDialog>{FileDialog::SaveMap});
    const QByteArray geoJson = bytesOf(out.filePath("mapa.geojson"));
    QVERIFY2(geoJson.contains("\"referencia\": \"FINCA\""), geoJson.constData());
    QVERIFY2(geoJson.contains("[ -3.0, 39.74990752 ]"), geoJson.constData());

    QString opened;
    bool opens = true;
    // Takes the place of the step that opens the map, so no outside program starts. It captures by
    // reference: `opened` keeps the path for the checks, and changing `opens` later changes the
    // result without a new function.
    window.abreMapa = [&](const QString& path) {
        opened = path;
        return opens;
    };
    window.BBMapa->click();
    QVERIFY2(opened.endsWith(QStringLiteral(".kml")), qPrintable(opened + messagesOf(dialogs)));
    QVERIFY(bytesOf(opened).contains("<name>FINCA</name>"));
    QVERIFY(dialogs.messages.empty());
    // Deletes the whole folder that holds the map. The .kml check above must stay before it: with
    // an empty path QDir means the working directory, and that would be deleted instead.
    QVERIFY(QDir(QFileInfo(opened).path()).removeRecursively());

    // When the map cannot be opened the file is still written, and the message gives its path so
    // that the user can find it.
    opens = false;
    window.BBMapa->click();
    QCOMPARE(dialogs.messages.size(), std::size_t(1));
    QVERIFY(QString::fromStdString(dialogs.messages[0]).contains(opened));
    QVERIFY(QDir(QFileInfo(opened).path()).removeRecursively());

    // The multi preview puts every parcel of the files it drew.
    test::FixtureFolder folder;
    folder.write("a.gml", test::gmlOf({{"A", "100", {kSquareA}}}));
    folder.write("b.gml", test::gmlOf({{"B", "200", {kSquareB}}}));
    TFVPrevMulti multi;
    QVERIFY(multi.preparaVista({folder.path("a.gml"), folder.path("b.gml")}, settings, dialogs));
    dialogs.fileAnswers.push_back(out.filePath("todas.kml").toStdString());
    multi.BBExportar->click();
    const QByteArray kml = bytesOf(out.filePath("todas.kml"));
    QVERIFY2(kml.contains("<name>A</name>") && kml.contains("<name>B</name>"), kml.constData());
    // Still the one message from the failed opening: the multi export added none.
    QCOMPARE(dialogs.messages.size(), std::size_t(1));
}

// Writes the PDF sheet from the single window, cancels a second one, then checks that a new window
// recalls the technician and that the multi sheet covers both parcels. The text is read back from
// the PDF files themselves.
void PreviewWindowsTest::sheetButtonWritesWhatIsShownAndTheTechnicianStays()
{
    // kNoPdfTools doubles as the condition and the reason: when it is not null it holds the text
    // shown for the skipped test.
    if (test::kNoPdfTools)
        QSKIP(test::kNoPdfTools);
    // The technician's name is kept in the settings, so an earlier test or window could fill the
    // box that must start empty here.
    test::ScratchSettings::clear();
    QTemporaryDir out;
    NumberSettings settings;
    test::ScriptedDialogs dialogs;
    {
        TFVPrev window;
        QCOMPARE(window.BBInforme->text(), QStringLiteral("Informe PDF…"));
        QCOMPARE(window.BBInforme->geometry(), QRect(404, 342, 92, 25));
        QCOMPARE(window.ETecnico->geometry(), QRect(404, 369, 92, 21));
        QVERIFY(window.ETecnico->text().isEmpty());
        // QRect::bottom is the last row inside the box, 369 + 21 - 1 = 389, just within the 390
        // rows of the picture.
        QVERIFY(window.ETecnico->geometry().bottom() < ImageSurface::kPictureSize);
        ParcelEntry entry = square();
        window.preparaVista(entry, settings, dialogs);
        window.ETecnico->setText(QStringLiteral("Ana Pérez Gil, colegiada nº 1234"));
        dialogs.fileAnswers.push_back(out.filePath("hoja.pdf").toStdString());
        window.BBInforme->click();
        QCOMPARE(dialogs.fileDialogsShown.back(), FileDialog::SavePdf);
        QVERIFY2(dialogs.messages.empty(), joinLines(dialogs.messages).c_str());
        const std::string text = test::pdfText(out.filePath("hoja.pdf").toStdString());
        // The calculated area comes from the vertices and the declared one from the entry, so
        // 10000 and 1234 must both appear, each on its own line.
        for (const char* line :
             {"Referencia Catastral: 9872023VH5797S", "Técnico: Ana Pérez Gil, colegiada nº 1234",
              "Superficie calculada: 10000.0000 m²", "Superficie declarada: 1234 m²",
              // The window's verdict, whatever it was: here the template is missing.
              "No se puede comprobar"})
            QVERIFY2(text.find(line) != std::string::npos,
                     (std::string(line) + "\n" + text).c_str());

        // A cancelled dialog writes nothing and says nothing.
        dialogs.fileAnswers.push_back(std::nullopt);
        window.BBInforme->click();
        QVERIFY(dialogs.messages.empty());
    }
    // The next window, or the next run, offers the same technician.
    TFVPrevMulti multi;
    // The first window has been destroyed by now, so the name can only have come from the stored
    // settings.
    QCOMPARE(multi.ETecnico->text(), QStringLiteral("Ana Pérez Gil, colegiada nº 1234"));

    test::FixtureFolder folder;
    folder.write("a.gml", test::gmlOf({{"A", "100", {kSquareA}}}));
    folder.write("b.gml", test::gmlOf({{"B", "200", {kSquareB}}}));
    QVERIFY(multi.preparaVista({folder.path("a.gml"), folder.path("b.gml")}, settings, dialogs));
    dialogs.fileAnswers.push_back(out.filePath("conjunto.pdf").toStdString());
    multi.BBInforme->click();
    QVERIFY(dialogs.messages.empty());
    const std::string key = test::pdfText(out.filePath("conjunto.pdf").toStdString(), 1);
    QVERIFY2(key.find("Agrupación de 2 parcelas") != std::string::npos, key.c_str());
    QVERIFY2(key.find("Técnico: Ana Pérez Gil") != std::string::npos, key.c_str());

    // A file gone since it was drawn: the message names it, and nothing is written.
    QFile::remove(QString::fromStdString(folder.path("b.gml")));
    dialogs.fileAnswers.push_back(out.filePath("otra.pdf").toStdString());
    multi.BBInforme->click();
    QCOMPARE(dialogs.messages.size(), std::size_t(1));
    QVERIFY2(QString::fromStdString(dialogs.messages[0]).contains(QStringLiteral("b.gml")),
             dialogs.messages[0].c_str());
    // The name is new in this folder, so its absence proves that nothing was written; conjunto.pdf
    // already exists and could not show that.
    QVERIFY(!QFile::exists(out.filePath("otra.pdf")));
}

// The preview windows read the remembered map from the user's settings.
static const linderia::test::ScratchSettings scratchSettings;

// The main function made here runs after the static ScratchSettings above is built, so the scratch
// settings are in place before any window reads them.
QTEST_MAIN(PreviewWindowsTest)
#include "PreviewWindowsTest.moc"
