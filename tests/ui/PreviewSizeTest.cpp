// The two preview windows made larger, headless: the picture takes the window's size and the
// drawing, its labels and the vertex tables follow; the designed size draws as before.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QWheelEvent>
#include <memory>
#include <vector>

#include "preview/GmlFixtures.h"
#include "preview/ImageSurface.h"
#include "preview/MultiLabels.h"
#include "preview/MultiPreview.h"
#include "preview/SingleLabels.h"
#include "preview/SinglePreview.h"
#include "support/ScratchSettings.h"
#include "support/ScriptedDialogs.h"
#include "ui/UVPrev.h"
#include "ui/UVPrevMulti.h"

using namespace linderia;

namespace {

ParcelEntry square()
{
    ParcelEntry entry;
    entry.ERefCatas = "9872023VH5797S";
    entry.ESup = "10000";
    entry.MX = {"0", "100", "100", "0", "0"};
    entry.MY = {"0", "0", "100", "100", "0"};
    return entry;
}

QImage shown(const PreviewDialog& window)
{
    return window.IDibujo->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
}

QPoint vertex(const TFVPrev& window, int row)
{
    return {window.SGAux->item(row, 1)->text().toInt(), window.SGAux->item(row, 2)->text().toInt()};
}

// Shows the window and gives it `grown` pixels more than its designed size; true once the
// picture has been drawn again at the new size.
bool enlarge(PreviewDialog& window, QSize grown)
{
    if (!window.isVisible()) {
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return false;
    }
    window.resize(window.minimumSize() + grown);
    const QSize picture = QSize(ImageSurface::kPictureSize, ImageSurface::kPictureSize) + grown;
    return QTest::qWaitFor([&] { return window.picture().size() == picture; });
}

bool isWhite(const QImage& image, QPoint at)
{
    return image.pixel(at) == qRgb(255, 255, 255);
}

// True when the box `size` pixels wide and tall from `from` holds a pixel that is not white.
bool inkIn(const QImage& image, QPoint from, QSize size)
{
    for (int y = from.y(); y < from.y() + size.height(); ++y) {
        for (int x = from.x(); x < from.x() + size.width(); ++x) {
            if (!isWhite(image, {x, y}))
                return true;
        }
    }
    return false;
}

const std::string kSquareA = "0 0 100 0 100 100 0 100 0 0";
const std::string kSquareB = "200 0 300 0 300 100 200 100 200 0";

}  // namespace

class PreviewSizeTest : public QObject {
    Q_OBJECT

private slots:
    void designedSizeIsTheSmallest();
    void singleRedrawsAtTheWindowSize_data();
    void singleRedrawsAtTheWindowSize();
    void multiRedrawsAtTheWindowSize();
    void backAtTheDesignedSizeTheDrawingIsTheFirst();
    void copyTakesThePictureAsShown();
    void closedRightAfterAResizeDrawsNothingMore();
    void zoomPanAndVerTodoAtAnySize();
};

void PreviewSizeTest::designedSizeIsTheSmallest()
{
    TFVPrev single;
    TFVPrevMulti multi;
    for (PreviewDialog* window :
         {static_cast<PreviewDialog*>(&single), static_cast<PreviewDialog*>(&multi)}) {
        const QSize designed = window->size();
        QCOMPARE(window->minimumSize(), designed);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->resize(designed - QSize(100, 100));
        QCOMPARE(window->size(), window->minimumSize());
        QCOMPARE(window->IDibujo->geometry(), QRect(8, 8, 390, 390));
        window->hide();
    }
}

// The square of 100 m fills the picture between its margins, as the placement puts it, and the
// labels are written at the vertices and centre of the picture shown.
void PreviewSizeTest::singleRedrawsAtTheWindowSize_data()
{
    QTest::addColumn<QSize>("grown");
    QTest::addColumn<std::vector<QPoint>>("corners");
    QTest::addColumn<QPoint>("centre");
    // 780 × 780: margins of 40, the square spans 700 pixels.
    QTest::newRow("Doubled") << QSize(390, 390)
                             << std::vector<QPoint>{{40, 740}, {740, 740}, {740, 40}, {40, 40}}
                             << QPoint(390, 390);
    // 800 × 500: margins of 26, the square spans the 448 rows and is centred across.
    QTest::newRow("Wide") << QSize(410, 110)
                          << std::vector<QPoint>{{176, 474}, {624, 474}, {624, 26}, {176, 26}}
                          << QPoint(400, 250);
}

void PreviewSizeTest::singleRedrawsAtTheWindowSize()
{
    QFETCH(QSize, grown);
    QFETCH(std::vector<QPoint>, corners);
    QFETCH(QPoint, centre);
    TFVPrev window;
    const int columnFromRight = window.width() - window.BBCopiar->x();
    ParcelEntry entry = square();
    NumberSettings settings;
    test::ScriptedDialogs dialogs;
    window.preparaVista(entry, settings, dialogs);
    QVERIFY(enlarge(window, grown));

    const QSize picture = QSize(390, 390) + grown;
    QCOMPARE(window.IDibujo->geometry(), QRect(QPoint(8, 8), picture));
    for (QWidget* control :
         {static_cast<QWidget*>(window.BBCopiar), static_cast<QWidget*>(window.CBSup),
          static_cast<QWidget*>(window.BBTodo), static_cast<QWidget*>(window.ETecnico)})
        QCOMPARE(window.width() - control->x(), columnFromRight);
    QCOMPARE(window.CBSup->y(), 92);

    QCOMPARE(window.SGAux->rowCount(), 5);
    const QImage plain = window.picture();
    for (int r = 0; r < 5; ++r) {
        const QPoint expected = corners[static_cast<std::size_t>(r % 4)];
        QCOMPARE(vertex(window, r), expected);
        QCOMPARE(window.SGAux->item(r, 3)->text().toInt(), expected.x() + 2);
        QCOMPARE(window.SGAux->item(r, 4)->text().toInt(), expected.y() + 2);
        QVERIFY(!isWhite(plain, expected));
    }
    QVERIFY(isWhite(plain, corners[0] - QPoint(1, 0)));
    QVERIFY(isWhite(plain, corners[0] + QPoint(0, 1)));
    QCOMPARE(window.ECentroX->text().toInt(), centre.x());
    QCOMPARE(window.ECentroY->text().toInt(), centre.y());

    window.CBPuntos->setChecked(true);
    window.CBRef->setChecked(true);
    window.CBSup->setChecked(true);
    const QImage labelled = window.picture();
    QCOMPARE(shown(window), labelled);
    // Vertex 2's number right of and below it, the reference above the centre, the area below.
    QVERIFY(inkIn(labelled, corners[1] + QPoint(2, 2), {8, 10}));
    QVERIFY(!inkIn(plain, corners[1] + QPoint(2, 2), {8, 10}));
    QVERIFY(inkIn(labelled, centre + QPoint(-20, -10), {40, 10}));
    QVERIFY(inkIn(labelled, centre + QPoint(-20, 10), {40, 10}));

    // What the drawing module draws on a picture of that size, pixel for pixel.
    ParcelEntry again = square();
    ImageSurface expected(picture.width(), picture.height());
    const SingleDrawing drawing = DibujaGML(again, settings, dialogs, expected);
    drawVertexNumbers(expected, drawing);
    drawReferenceLabel(expected, drawing);
    drawAreaLabel(expected, drawing);
    QCOMPARE(labelled, expected.image());
    QVERIFY(dialogs.messages.empty());
}

void PreviewSizeTest::multiRedrawsAtTheWindowSize()
{
    test::FixtureFolder folder;
    folder.write("a.gml", test::gmlOf({{"A", "100", {kSquareA}}}));
    folder.write("b.gml", test::gmlOf({{"B", "200", {kSquareB}}}));
    const std::vector<std::string> paths{folder.path("a.gml"), folder.path("b.gml")};
    TFVPrevMulti window;
    const int columnFromRight = window.width() - window.BBCopiar->x();
    NumberSettings settings;
    test::ScriptedDialogs dialogs;
    QVERIFY(window.preparaVista(paths, settings, dialogs));
    const QSize grown(410, 110);
    QVERIFY(enlarge(window, grown));
    QCOMPARE(window.width() - window.BBCopiar->x(), columnFromRight);

    // The 300 m of both squares span the 748 columns between the margins of 26.
    int left = 800;
    int right = 0;
    for (const Pixel& pixel : window.vertexTable().pixels) {
        left = std::min(left, pixel.x);
        right = std::max(right, pixel.x);
    }
    QCOMPARE(left, 26);
    QCOMPARE(right, 774);

    window.CBPuntos->setChecked(true);
    window.CBRef->setChecked(true);
    window.CBSup->setChecked(true);
    MultiTable table;
    xml::Document document;
    cargaArchivos(table, document, paths, settings);
    ImageSurface expected(800, 500);
    dibujaTodos(table, expected);
    drawPolygonVertexNumbers(expected, table);
    MultiLabelSpace labels;
    drawReferenceLabels(expected, table, labels);
    drawAreaLabels(expected, table, labels);
    QCOMPARE(window.picture(), expected.image());
    QCOMPARE(shown(window), expected.image());
    // The anchors the labels are centred on are those of the picture shown.
    for (std::size_t r = 0; r < table.vertices.size(); ++r) {
        for (const MultiColumn column : {kPixelX, kPixelY, kAnchorX, kAnchorY})
            QCOMPARE(multiCellText(window.vertexTable(), r, column),
                     multiCellText(table, r, column));
    }
}

// Enlarged and brought back, or opened again, the window draws what it drew at first.
void PreviewSizeTest::backAtTheDesignedSizeTheDrawingIsTheFirst()
{
    TFVPrev window;
    ParcelEntry entry = square();
    NumberSettings settings;
    test::ScriptedDialogs dialogs;
    window.preparaVista(entry, settings, dialogs);
    const QImage first = window.picture();
    QCOMPARE(first.size(), QSize(390, 390));
    const QPoint firstVertex = vertex(window, 0);
    QCOMPARE(firstVertex, QPoint(20, 370));

    QVERIFY(enlarge(window, {300, 200}));
    QVERIFY(window.picture() != first);
    QVERIFY(enlarge(window, {0, 0}));
    QCOMPARE(window.picture(), first);
    QCOMPARE(vertex(window, 0), firstVertex);

    QVERIFY(enlarge(window, {300, 200}));
    window.hide();
    window.preparaVista(entry, settings, dialogs);
    QCOMPARE(window.picture(), first);
    QCOMPARE(vertex(window, 0), firstVertex);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.IDibujo->size(), QSize(390, 390));
    QCOMPARE(shown(window), first);
}

// "Copiar" right after a resize copies the picture drawn at the new size, not the one before.
void PreviewSizeTest::copyTakesThePictureAsShown()
{
    TFVPrev window;
    ParcelEntry entry = square();
    NumberSettings settings;
    test::ScriptedDialogs dialogs;
    window.preparaVista(entry, settings, dialogs);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.resize(window.size() + QSize(200, 100));
    window.BBCopiar->click();
    const QImage copied =
        QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(copied.size(), QSize(590, 490));
    QCOMPARE(copied, window.picture());
    QCOMPARE(shown(window), copied);
}

// The parcel a window was showing may be gone once the window is closed: a drawing a resize left
// due is not made.
void PreviewSizeTest::closedRightAfterAResizeDrawsNothingMore()
{
    TFVPrev window;
    NumberSettings settings;
    test::ScriptedDialogs dialogs;
    {
        auto entry = std::make_unique<ParcelEntry>(square());
        window.preparaVista(*entry, settings, dialogs);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.resize(window.size() + QSize(200, 100));
        window.hide();
    }
    QTest::qWait(50);
    QCOMPARE(window.picture().size(), QSize(390, 390));
}

// On an enlarged picture the wheel still zooms about the pointer, a drag still pans, and
// "Ver todo" goes back to the whole drawing at that size.
void PreviewSizeTest::zoomPanAndVerTodoAtAnySize()
{
    TFVPrev window;
    ParcelEntry entry;
    entry.MX = {"435000", "435040", "435040", "435000", "435000"};
    entry.MY = {"4471000", "4471000", "4471040", "4471040", "4471000"};
    NumberSettings settings;
    test::ScriptedDialogs dialogs;
    window.preparaVista(entry, settings, dialogs);
    QVERIFY(enlarge(window, {410, 110}));
    const QImage whole = window.picture();
    const QPoint first = vertex(window, 0);
    const int side = vertex(window, 1).x() - first.x();
    QCOMPARE(side, 448);

    const QPointF at(first);
    QWheelEvent wheel(at, window.IDibujo->mapToGlobal(at), QPoint(), QPoint(0, 240), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(window.IDibujo, &wheel);
    QVERIFY((vertex(window, 0) - first).manhattanLength() <= 2);
    QVERIFY(std::abs(vertex(window, 1).x() - vertex(window, 0).x() - side * 1.5625) <= 2);
    QCOMPARE(window.picture().size(), QSize(800, 500));

    const QPoint before = vertex(window, 2);
    QTest::mousePress(window.IDibujo, Qt::LeftButton, Qt::NoModifier, QPoint(600, 400));
    QTest::mouseMove(window.IDibujo, QPoint(630, 410));
    QTest::mouseRelease(window.IDibujo, Qt::LeftButton, Qt::NoModifier, QPoint(630, 410));
    QVERIFY((vertex(window, 2) - before - QPoint(30, 10)).manhattanLength() <= 2);

    QTest::mouseClick(window.BBTodo, Qt::LeftButton);
    QCOMPARE(window.picture(), whole);
    QCOMPARE(vertex(window, 0), first);
}

// The preview windows read the remembered map from the user's settings.
static const linderia::test::ScratchSettings scratchSettings;

QTEST_MAIN(PreviewSizeTest)
#include "PreviewSizeTest.moc"
