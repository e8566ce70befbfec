// The municipality's map in both preview windows: chosen once and remembered, drawn in grey
// beneath the parcels, taken into the verdict, forgotten on request, and a map that cannot be
// read told by the verdict instead of stopping the preview.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#ifndef Q_OS_WIN
#include <stdexcept>

#include <sys/stat.h>
#endif

#include "gml/GmlWriter.h"
#include "support/ScratchSettings.h"
#include "support/ScriptedDialogs.h"
#include "ui/NeighbourChoice.h"
#include "ui/UComprobacion.h"
#include "ui/UVPrev.h"
#include "ui/UVPrevMulti.h"
#include "ui/UiTestSupport.h"

using namespace linderia;

namespace {

const NumberSettings kPoint{"."};
// The colours are written with full alpha because QImage::pixel reports FF for an opaque pixel;
// without it the exact comparisons below would fail.
constexpr QRgb kGrey = 0xFFC8C8C8;
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kOverlapRed = 0xFFDC0000;
constexpr QRgb kGapOrange = 0xFFFF8C00;

// Looks for an exact match and stops at the first one. A shade blended by smoothing does not
// count, so a mark needs at least one pixel of its pure colour.
bool hasColour(const QImage& picture, QRgb colour)
{
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y) == colour)
                return true;
        }
    }
    return false;
}
const char* const kMap = LINDERIA_TESTS_DIR "/check/data/municipio.gml";

// The map's 9872023VH5797S redrawn as a 20 m square: 0.5 m over its western neighbour and 0.3 m
// short of its northern one; the square's right side lands on pixel 370.
ParcelEntry redrawnParcel()
{
    ParcelEntry entry;
    entry.ERefCatas = "9872023VH5797S";
    entry.kind = ReferenceKind::Cadastral;
    // 20 x 20 = 400, so the parcel has no fault of its own and whatever the verdict reports comes
    // from the map.
    entry.ESup = "400";
    entry.CBHuso = "30";
    entry.MX = {"500000", "500020", "500020", "500000", "500000"};
    entry.MY = {"4400000", "4400000", "4400020", "4400020", "4400000"};
    return entry;
}

xml::Document loadedTemplate()
{
    xml::Document plantilla;
    plantilla.loadFile(LINDERIA_DATA_DIR "/BASE_PARCELAS.XML");
    return plantilla;
}

// Writes `bytes` to `path`, for a file the test puts in place.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // open() is tried first and write() only if it succeeds; a write cut short or failed returns
    // another count and throws too, so no test goes on with half a file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return file.readAll();
}

QString rememberedMap()
{
    // Reads the stored setting and not the window, so it proves what a later session would find. A
    // missing key reads as an empty string.
    return QSettings().value(QString::fromLatin1(NeighbourChoice::kNeighbourMapKey)).toString();
}

}  // namespace

// The windows share one NeighbourChoice, kept in the settings as well. That is the state these
// tests change, through a window or directly, and look for in another window.
class PreviewNeighboursTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls init before each test function, so a map chosen in one test never reaches the
    // next.
    void init() { NeighbourChoice::shared().forget(); }

    void chosenMapIsDrawnCheckedRememberedAndForgotten();
    void cancelledChoiceChangesNothing();
    void unreadableMapIsAWarningNotAStop();
    void controlsKeepClearOfTheDesignedLayout();
    void cancelledReadingKeepsTheMapBefore();
};

// A map still being read (here a pipe nobody writes yet) shows its progress; cancelling it keeps
// the map chosen before, and the picture and the check stay as they were.
void PreviewNeighboursTest::cancelledReadingKeepsTheMapBefore()
{
#ifdef Q_OS_WIN
    QSKIP("A map still being read is a FIFO nobody writes yet, which Windows has not.");
#else
    // Chosen directly, without a dialog, so the window opens with a map already in place to fall
    // back on.
    NeighbourChoice::shared().choose(kMap);
    const xml::Document plantilla = loadedTemplate();
    ParcelEntry entry = redrawnParcel();
    TFVPrev single;
    single.setPlantilla(&plantilla);
    test::ScriptedDialogs dialogs;
    single.preparaVista(entry, kPoint, dialogs);
    // Kept to show later that the cancelled reading left not a single pixel changed.
    const QImage before = single.picture();
    QCOMPARE(single.LVeredicto->verdict(), QStringLiteral("1 error, 2 avisos"));

    const QTemporaryDir folder;
    const QByteArray pipe = QFile::encodeName(folder.filePath(QStringLiteral("lento.gml")));
    // Opening a FIFO to read waits until somebody opens it to write, so the reading stays
    // unfinished for as long as the test needs.
    QCOMPARE(::mkfifo(pipe.constData(), 0600), 0);
    // The answer must be queued before eligeVecinas, which asks for the file and takes it from
    // here.
    dialogs.fileAnswers.push_back(pipe.toStdString());
    // The index equals the number of progress notices shown so far, so the next one is cancelled:
    // after two, numbered 0 and 1, that is number 2.
    dialogs.cancelAtProgress = dialogs.progressShown.size();
    single.eligeVecinas();
    // back() on an empty list is undefined, so this comes before the name is looked up.
    QVERIFY(!dialogs.progressShown.empty());
    QVERIFY2(dialogs.progressShown.back().what.find("lento.gml") != std::string::npos,
             dialogs.progressShown.back().what.c_str());
    QCOMPARE(rememberedMap(), QString::fromUtf8(kMap));
    QCOMPARE(single.LVecinas->text(), QStringLiteral("Vecinas:\nmunicipio.gml"));
    QCOMPARE(single.picture(), before);
    QCOMPARE(single.LVeredicto->verdict(), QStringLiteral("1 error, 2 avisos"));
    QVERIFY(dialogs.messages.empty());
    // The reading left behind ends once the pipe closes.
    QFile writer(QString::fromLocal8Bit(pipe));
    // Opening the pipe to write releases the waiting reader, and closing it without a byte gives
    // it the end of the file. Left out, that reader would go on waiting.
    QVERIFY(writer.open(QIODevice::WriteOnly));
    writer.close();
#endif
}

void PreviewNeighboursTest::chosenMapIsDrawnCheckedRememberedAndForgotten()
{
    const xml::Document plantilla = loadedTemplate();
    ParcelEntry entry = redrawnParcel();
    TFVPrev single;
    single.setPlantilla(&plantilla);
    test::ScriptedDialogs dialogs;
    single.preparaVista(entry, kPoint, dialogs);
    QCOMPARE(single.LVeredicto->verdict(), QStringLiteral("Sin problemas"));
    // The parcel's right side is at column 370, so column 380 lies outside it: white now, and grey
    // once the neighbour is drawn there.
    QCOMPARE(single.picture().pixel(380, 195), kWhite);
    QVERIFY(!hasColour(single.picture(), kOverlapRed));
    QCOMPARE(single.LVecinas->text(), QStringLiteral("Sin mapa de\nvecinas"));
    // The label breaks at the newline, so each line is measured by itself against its width.
    for (const QString& line : single.LVecinas->text().split(QLatin1Char('\n')))
        QVERIFY2(single.LVecinas->fontMetrics().horizontalAdvance(line) <= single.LVecinas->width(),
                 qPrintable(line));

    // Switched on before the map is chosen, so the redraw that follows has to keep the labels.
    single.CBPuntos->setChecked(true);
    dialogs.fileAnswers.push_back(std::string(kMap));
    single.eligeVecinas();
    QCOMPARE(dialogs.fileDialogsShown.back(), FileDialog::OpenMap);
    QCOMPARE(rememberedMap(), QString::fromUtf8(kMap));
    QCOMPARE(single.LVecinas->text(), QStringLiteral("Vecinas:\nmunicipio.gml"));
    // The eastern neighbour's top edge, in grey beside the parcel; the labels stay on.
    QCOMPARE(single.picture().pixel(380, 195), kGrey);
    QVERIFY(single.CBPuntos->isChecked());
    // Taken with the numbers on; if switching them off gives the same picture, the map had covered
    // them.
    const QImage numbered = single.picture();
    single.CBPuntos->setChecked(false);
    QVERIFY2(single.picture() != numbered, "the vertex numbers were drawn over the neighbours");
    QCOMPARE(single.picture().pixel(380, 195), kGrey);
    // The former shape, the overlap with the western neighbour and the strip below the northern.
    QCOMPARE(single.LVeredicto->verdict(), QStringLiteral("1 error, 2 avisos"));
    // The overlap and the strip are marked on the picture, each in a colour of its own.
    QVERIFY(hasColour(single.picture(), kOverlapRed));
    QVERIFY(hasColour(single.picture(), kGapOrange));

    // The other window opens with the map remembered.
    const QTemporaryDir folder;
    // The entry has already passed the check, so the draft is dereferenced without a test. Written
    // to a file, the same parcel should get the same verdict in the other window.
    writeFile(folder.filePath(QStringLiteral("parcela.gml")),
              QByteArray::fromStdString(*borradorGML(entry, plantilla, kPoint)));
    // No map is chosen for this window; it can only come from the shared choice.
    TFVPrevMulti multi;
    multi.preparaVista({folder.filePath(QStringLiteral("parcela.gml")).toStdString()}, kPoint,
                       dialogs);
    QCOMPARE(multi.LVecinas->text(), QStringLiteral("Vecinas:\nmunicipio.gml"));
    QCOMPARE(multi.LVeredicto->verdict(), QStringLiteral("1 error, 2 avisos"));
    QCOMPARE(multi.picture().pixel(380, 195), kGrey);
    QVERIFY(hasColour(multi.picture(), kOverlapRed));

    // preparaVista is not called again, so taking the map away must by itself redraw the picture
    // and renew the verdict.
    multi.quitaVecinas();
    QVERIFY(rememberedMap().isEmpty());
    QCOMPARE(multi.LVeredicto->verdict(), QStringLiteral("Sin problemas"));
    QCOMPARE(multi.picture().pixel(380, 195), kWhite);
    QVERIFY(!hasColour(multi.picture(), kOverlapRed));
    QVERIFY(dialogs.messages.empty());
}

void PreviewNeighboursTest::cancelledChoiceChangesNothing()
{
    NeighbourChoice::shared().choose(kMap);
    const xml::Document plantilla = loadedTemplate();
    ParcelEntry entry = redrawnParcel();
    TFVPrev single;
    single.setPlantilla(&plantilla);
    test::ScriptedDialogs dialogs;
    single.preparaVista(entry, kPoint, dialogs);
    const QImage before = single.picture();
    // An empty answer stands for a file dialog closed without choosing.
    dialogs.fileAnswers.push_back(std::nullopt);
    single.eligeVecinas();
    QCOMPARE(rememberedMap(), QString::fromUtf8(kMap));
    QCOMPARE(single.picture(), before);
    QCOMPARE(single.LVeredicto->verdict(), QStringLiteral("1 error, 2 avisos"));
}

void PreviewNeighboursTest::unreadableMapIsAWarningNotAStop()
{
    const QTemporaryDir folder;
    const QString moved = folder.filePath(QStringLiteral("movido.gml"));
    // Nothing has been written at this path yet, so the choice names a file that does not exist.
    NeighbourChoice::shared().choose(moved.toStdString());
    const xml::Document plantilla = loadedTemplate();
    ParcelEntry entry = redrawnParcel();
    TFVPrev single;
    single.setPlantilla(&plantilla);
    test::ScriptedDialogs dialogs;
    single.preparaVista(entry, kPoint, dialogs);
    // The parcel is clean by itself, so the one warning is about the map and the rest of the check
    // still ran.
    QCOMPARE(single.LVeredicto->verdict(), QStringLiteral("1 aviso"));
    // front() needs a finding to be there; the verdict just compared guarantees one, since
    // QCOMPARE leaves the test when it fails.
    const check::Finding& finding = single.comprobacion().findings.front();
    QVERIFY2(finding.message.starts_with("No se compara con las parcelas vecinas: "),
             finding.message.c_str());
    QVERIFY2(finding.message.find("movido.gml") != std::string::npos, finding.message.c_str());
    QCOMPARE(single.LVecinas->text(), QStringLiteral("No se puede leer:\nmovido.gml"));
    // The label has room for the file name only, so the full path goes in the tooltip with the
    // platform's separators.
    QCOMPARE(single.LVecinas->toolTip(), QDir::toNativeSeparators(moved));
    QVERIFY(dialogs.messages.empty());
    // The file put back is read at the next opening.
    writeFile(moved, readFile(QString::fromUtf8(kMap)));
    single.preparaVista(entry, kPoint, dialogs);
    QCOMPARE(single.LVeredicto->verdict(), QStringLiteral("1 error, 2 avisos"));
}

void PreviewNeighboursTest::controlsKeepClearOfTheDesignedLayout()
{
    TFVPrev single;
    TFVPrevMulti multi;
    for (PreviewDialog* window :
         {static_cast<PreviewDialog*>(&single), static_cast<PreviewDialog*>(&multi)}) {
        QCOMPARE(window->IDibujo->geometry(), QRect(8, 8, 390, 390));
        QCOMPARE(window->BBCopiar->geometry(), QRect(404, 8, 92, 25));
        QCOMPARE(window->CBSup->geometry(), QRect(404, 92, 97, 17));
        // The two map controls are held against the designed ones and against the verdict, which
        // shares the free column with them.
        for (QWidget* added :
             {static_cast<QWidget*>(window->BBVecinas), static_cast<QWidget*>(window->LVecinas)}) {
            for (QWidget* designed :
                 {static_cast<QWidget*>(window->IDibujo), static_cast<QWidget*>(window->BBCopiar),
                  static_cast<QWidget*>(window->CBPuntos), static_cast<QWidget*>(window->CBRef),
                  static_cast<QWidget*>(window->CBSup), static_cast<QWidget*>(window->LVeredicto)})
                QVERIFY2(!added->geometry().intersects(designed->geometry()),
                         qPrintable(added->objectName() + " over " + designed->objectName()));
            // Strict, as right() and bottom() name the last pixel inside; 398 is the first row
            // below the picture, 8 + 390.
            QVERIFY(added->geometry().right() < window->width());
            QVERIFY(added->geometry().bottom() < 398);
        }
    }
}

int main(int argc, char** argv)
{
    // Made before the application and the windows, so the tests choose and forget maps in scratch
    // settings and leave the user's own choice alone.
    const test::ScratchSettings settings;
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    const test::QuietPlatformNotices quiet;
    PreviewNeighboursTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "PreviewNeighboursTest.moc"
