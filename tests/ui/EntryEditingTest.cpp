// What the user brings into the coordinate lists, through the window: imports over vertices
// already there, the undo of a load, refused files, pasted pairs, lists that scroll together.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QWheelEvent>
#include <memory>

#include "UiTestSuites.h"
#include "UiTestSupport.h"
#include "parcel/Importing.h"
#include "support/ForeignGml.h"
#include "support/ScriptedDialogs.h"
#include "ui/GroupingLists.h"
#include "ui/QtDialogs.h"
#include "ui/UColumnas.h"
#include "ui/ULinderia.h"
#include "ui/UParcelas.h"
#include "ui/UVPrev.h"
#include "ui/UVPrevMulti.h"

using linderia::ParcelChoice;
using linderia::StartupEnvironment;
using linderia::TFLinderia;
using linderia::test::ScriptedDialogs;
using linderia::test::WorkingDirectory;

using Messages = std::vector<std::string>;

namespace {

const QString kDataDir = QStringLiteral(LINDERIA_DATA_DIR);

// A municipality's download of three parcels.
std::string threeParcels()
{
    using linderia::test::wfsSquare;
    // Three different references and areas, with squares starting 100 apart in X, so a test can
    // tell from any of these values which parcel was loaded.
    return linderia::test::wfsDownload(
        {{"0001001VK4700S", "400.00", {{wfsSquare(500000, 4400000)}}},
         {"0001002VK4700S", "900.50", {{wfsSquare(500100, 4400000, 30)}}},
         {"0001003VK4700S", "100.00", {{wfsSquare(500200, 4400000, 10)}}}});
}

// A drawing whose hatch has two vertices.
const QByteArray kHatch =
    "  0\nSECTION\n  2\nENTITIES\n  0\nHATCH\n100\nAcDbHatch\n 10\n0.0\n 20\n0.0\n"
    " 30\n0.0\n 91\n        1\n 92\n        7\n 72\n     0\n 73\n     1\n 93\n        2\n"
    " 10\n452310.25\n 20\n4478120.5\n 10\n452340.10\n 20\n4478125.75\n"
    " 98\n        1\n 10\n452320.0\n 20\n4478122.0\n  0\nENDSEC\n  0\nEOF\n";

}  // namespace

// Drives a real window with scripted dialogs: a test queues the answers in dialogs_, clicks the
// button, and then looks at the boxes, the lists and what the dialogs recorded. The queueing comes
// first because a click returns only when its handler, with the questions it asks, has finished.
// The folder for the files lasts for the whole class, while the dialogs and the window are new for
// a test.
class EntryEditingTest : public QObject {
    Q_OBJECT

    QTemporaryDir workFolder_;
    // Declared after workFolder_, on whose path it is made, so it also goes before the folder
    // does.
    std::unique_ptr<WorkingDirectory> cwd_;
    std::unique_ptr<linderia::test::QuietPlatformNotices> quiet_;
    std::unique_ptr<ScriptedDialogs> dialogs_;
    // Declared after dialogs_, which it is given by reference, so it is destroyed first.
    std::unique_ptr<TFLinderia> window_;

    TFLinderia& makeWindow()
    {
        // The C locale keeps the machine's own number format out of the texts the tests expect.
        window_ =
            std::make_unique<TFLinderia>(*dialogs_, StartupEnvironment{kDataDir, QLocale::c()});
        return *window_;
    }

    // Gives back the full path, to be queued as a file dialog's answer. The rows of a table write
    // the same name again in the same folder.
    QString write(const char* name, const QByteArray& bytes)
    {
        return linderia::test::writeFile(workFolder_.path(), QString::fromLatin1(name), bytes);
    }

    static void ctrlZ(TFLinderia& w)
    {
        // The focus goes to a button first: a focused text box would take Ctrl+Z for its own undo,
        // and the window's undo of a load would not be what is tested.
        w.BBLimpiar->setFocus();
        QTest::keyClick(w.BBLimpiar, Qt::Key_Z, Qt::ControlModifier);
    }

private slots:
    void initTestCase()
    {
        // Qt Test runs this once before the first test, and cleanupTestCase once after the last.
        QVERIFY(workFolder_.isValid());
        cwd_ = std::make_unique<WorkingDirectory>(workFolder_.path());
        quiet_ = std::make_unique<linderia::test::QuietPlatformNotices>();
    }
    void cleanupTestCase()
    {
        // Dropped in the reverse of the order they were made in.
        quiet_.reset();
        cwd_.reset();
    }
    void init()
    {
        // Cleared before the window is made, so that it does not start with what an earlier test's
        // window stored.
        linderia::test::ScratchSettings::clear();
        dialogs_ = std::make_unique<ScriptedDialogs>();
    }
    // The window must go here, before the next init() replaces the dialogs it was given.
    void cleanup() { window_.reset(); }

    // A drawing or a text file brought over vertices already there: the user says whether it
    // replaces them ("Reemplazar", the default) or follows them; closing the question keeps
    // the lists and the path shown.
    void importsOverVerticesAsk_data()
    {
        QTest::addColumn<QString>("button");
        // An index into the answers offered: 0 replaces, 1 adds, and nullopt is the question
        // closed without an answer.
        QTest::addColumn<std::optional<std::size_t>>("answer");
        QTest::addColumn<QString>("mx");
        QTest::addColumn<QString>("path");  // "file": the file's path, else EArchivoDXF's before
        // The hatch also has a point 0.0, 0.0 before its boundary and a seed point 452320.0,
        // 4478122.0 after it; neither may appear among the vertices. 452340.10 keeps its last
        // zero, as the file writes it.
        QTest::newRow("drawing, Reemplazar")
            << "SBCargarDXF" << std::optional<std::size_t>(0) << "452310.25\n452340.10"
            << "file";
        // The vertex already there stays first and the two of the drawing follow it.
        QTest::newRow("drawing, Añadir")
            << "SBCargarDXF" << std::optional<std::size_t>(1) << "1\n452310.25\n452340.10"
            << "file";
        QTest::newRow("drawing, closed") << "SBCargarDXF" << std::optional<std::size_t>() << "1"
                                         << "before";
        // A text file leaves the path box alone: that box is for drawings.
        QTest::newRow("text, Reemplazar")
            << "BBCargar" << std::optional<std::size_t>(0) << "452310.25\n452340.10"
            << "before";
        QTest::newRow("text, closed") << "BBCargar" << std::optional<std::size_t>() << "1"
                                      << "before";
    }
    void importsOverVerticesAsk()
    {
        QFETCH(QString, button);
        QFETCH(std::optional<std::size_t>, answer);
        QFETCH(QString, mx);
        QFETCH(QString, path);
        const bool drawing = button == QLatin1String("SBCargarDXF");
        const QString file =
            drawing ? write("plano.dxf", kHatch)
                    : write("puntos.txt", "452310.25 4478120.5\n452340.10 4478125.75\n");
        TFLinderia& w = makeWindow();
        // One vertex in the lists is what makes the import ask; the path set below shows whether a
        // closed question leaves the box as it was.
        w.MX->setPlainText(QStringLiteral("1"));
        w.MY->setPlainText(QStringLiteral("2"));
        w.EArchivoDXF->setText(QStringLiteral("antes.dxf"));
        dialogs_->fileAnswers.push_back(file.toStdString());
        dialogs_->choiceAnswers.push_back(answer);
        // The row's text is the button's object name, by which findChild gets it.
        QTest::mouseClick(w.findChild<QAbstractButton*>(button), Qt::LeftButton);

        QCOMPARE(dialogs_->choicesShown.size(), std::size_t(1));
        QCOMPARE(dialogs_->choicesShown[0].question, std::string(linderia::kReplaceOrAdd));
        // The preferred answer is an index too: 0 is "Reemplazar", checked on the next line.
        QCOMPARE(dialogs_->choicesShown[0].preferred, std::size_t(0));
        QCOMPARE(dialogs_->choicesShown[0].answers[0], std::string("Reemplazar"));
        QCOMPARE(w.MX->toPlainText(), mx);
        // Line i of one list belongs to line i of the other, so both must grow alike: with
        // "Añadir" each ends with 1 + 2 = 3 lines.
        QCOMPARE(w.MX->blockCount(), w.MY->blockCount());
        QCOMPARE(w.EArchivoDXF->text(), path == QLatin1String("file")
                                            ? QDir::toNativeSeparators(file)
                                            : QStringLiteral("antes.dxf"));
        QCOMPARE(dialogs_->messages, Messages{});
    }

    // Ctrl+Z puts back the lists a load or an import replaced, once; a file that is refused
    // changes nothing and leaves the earlier change to undo.
    void undoesTheLatestLoadOnce()
    {
        const QString good = write("bien.txt", "10 20\n30 40\n");
        // The second line has a letter O where a zero should be, while the first is good: a file
        // is taken whole or not at all.
        const QString garbled = write("mal.txt", "10 20\n3O 40\n");
        // Neither element is closed, so this is not well-formed XML.
        const QString broken = write("roto.gml", "<gml:FeatureCollection><cp:CadastralParcel>");
        TFLinderia& w = makeWindow();
        w.show();
        w.activateWindow();
        // setFocus() in ctrlZ gives the keyboard focus at once only in an active window.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.ERefCatas->setText(QStringLiteral("1234567AB1234N"));
        w.MX->setPlainText(QStringLiteral("1\n2\n3"));
        w.MY->setPlainText(QStringLiteral("4\n5\n6"));

        dialogs_->fileAnswers.push_back(good.toStdString());
        dialogs_->choiceAnswers.push_back(0);
        QTest::mouseClick(w.BBCargar, Qt::LeftButton);
        QCOMPARE(w.MX->toPlainText(), QStringLiteral("10\n30"));

        // No answer for "Reemplazar" or "Añadir" is queued here: the file is to be refused before
        // that question comes up.
        dialogs_->fileAnswers.push_back(garbled.toStdString());
        QTest::mouseClick(w.BBCargar, Qt::LeftButton);
        QCOMPARE(dialogs_->messages.size(), std::size_t(1));
        QVERIFY(QString::fromStdString(dialogs_->messages[0])
                    .startsWith(QStringLiteral("Línea 2 del archivo «%1»").arg(garbled)));
        // Still the vertices of the good file: the valid first line of the refused one was not
        // taken.
        QCOMPARE(w.MX->toPlainText(), QStringLiteral("10\n30"));

        dialogs_->fileAnswers.push_back(broken.toStdString());
        QTest::mouseClick(w.BBCargarXML, Qt::LeftButton);
        QCOMPARE(dialogs_->messages.size(), std::size_t(2));
        QCOMPARE(w.MX->toPlainText(), QStringLiteral("10\n30"));
        QCOMPARE(w.MY->toPlainText(), QStringLiteral("20\n40"));
        QCOMPARE(w.ERefCatas->text(), QStringLiteral("1234567AB1234N"));

        // Goes back past the two refused files to the lists before the good one, which shows that
        // a refusal does not use up the undo.
        ctrlZ(w);
        QCOMPARE(w.MX->toPlainText(), QStringLiteral("1\n2\n3"));
        QCOMPARE(w.MY->toPlainText(), QStringLiteral("4\n5\n6"));
        // The second time there is nothing left to undo, and it does not bring 10 and 30 back
        // either.
        ctrlZ(w);
        QCOMPARE(w.MX->toPlainText(), QStringLiteral("1\n2\n3"));
    }

    // A file of several parcels offers them, with their reference, area and vertices; the one
    // picked fills the entry, and cancelling the choice changes nothing.
    void aFileOfSeveralParcelsOffersThem()
    {
        const QString file = write("municipio.gml", QByteArray::fromStdString(threeParcels()));
        TFLinderia& w = makeWindow();
        w.ERefCatas->setText(QStringLiteral("ANTES"));
        w.MX->setPlainText(QStringLiteral("1"));
        w.MY->setPlainText(QStringLiteral("2"));
        std::vector<ParcelChoice> offered;
        // Empty means the choice is cancelled. The function below captures it by reference, so
        // setting it later changes the answer of the next load without installing another
        // function.
        std::optional<std::size_t> pick;
        std::string named;
        // Stands in for the chooser dialog and notes what the window hands to it.
        w.eligeParcela = [&](const std::string& name, const std::vector<ParcelChoice>& parcels) {
            named = name;
            offered = parcels;
            return pick;
        };
        dialogs_->fileAnswers.push_back(file.toStdString());
        QTest::mouseClick(w.BBCargarXML, Qt::LeftButton);
        // The name comes without its folder.
        QCOMPARE(named, std::string("municipio.gml"));
        QCOMPARE(offered.size(), std::size_t(3));
        QCOMPARE(offered[1].reference, std::string("0001002VK4700S"));
        QCOMPARE(offered[1].area, std::string("900.50"));
        // A square gives five, since its ring repeats the first vertex at the end.
        QCOMPARE(offered[1].vertices, std::size_t(5));
        // The line is the parcel's place in the file, so it grows from one parcel to the next.
        QVERIFY(offered[1].line > offered[0].line);
        QCOMPARE(w.ERefCatas->text(), QStringLiteral("ANTES"));
        QCOMPARE(w.MX->toPlainText(), QStringLiteral("1"));

        // Index 1 is the second parcel of the three.
        pick = 1;
        dialogs_->fileAnswers.push_back(file.toStdString());
        QTest::mouseClick(w.BBCargarXML, Qt::LeftButton);
        // Covers both loads: neither the cancelled choice nor the successful one says anything.
        QCOMPARE(dialogs_->messages, Messages{});
        QCOMPARE(w.ERefCatas->text(), QStringLiteral("0001002VK4700S"));
        QCOMPARE(w.ESup->text(), QStringLiteral("900.50"));
        // The zone is taken from the file along with the reference and the area.
        QCOMPARE(w.CBHuso->currentText(), QStringLiteral("30"));
        // X of the second square's first corner, with the four decimals the file has.
        QCOMPARE(w.MX->toPlainText().split('\n').first(), QStringLiteral("500100.0000"));
    }

    // "Elegir columnas" shows the file's first lines, proposes the columns, tints them, and will
    // not take one column for both X and Y.
    void columnQuestionProposesAndRefusesOneColumnForBoth()
    {
        linderia::TFColumnas dialog;
        linderia::ColumnQuestion question;
        question.file = "/tmp/estacion.txt";
        question.values = 4;
        // Columns count from 1 here and from 0 in the table: x = 2 is the value "355080.5", which
        // the table holds in column 1.
        question.x = 2;
        question.y = 3;
        question.rows = {{"1", "355080.5", "4110030.7", "LINDE"},
                         {"2", "355091", "4110041.2", "ESQ"}};
        dialog.muestra(question);
        QCOMPARE(dialog.SGLineas->columnCount(), 4);
        QCOMPARE(dialog.SGLineas->item(1, 3)->text(), QStringLiteral("ESQ"));
        // The text names the file without the folder "/tmp".
        QVERIFY(dialog.LTexto->text().contains(QStringLiteral("«estacion.txt» tiene 4 valores")));
        QCOMPARE(dialog.seleccion().x, std::size_t(2));
        QCOMPARE(dialog.seleccion().y, std::size_t(3));
        // Column 0, the point number, is proposed for neither X nor Y, so its background must
        // differ from that of the X column.
        QVERIFY(dialog.SGLineas->item(0, 1)->background() !=
                dialog.SGLineas->item(0, 0)->background());
        QVERIFY(dialog.puedeAceptar());
        // Index 1 of the box is column 2, which X already has, so the dialog cannot be accepted.
        dialog.CBColumnaY->setCurrentIndex(1);
        QVERIFY(!dialog.puedeAceptar());
        // X moves to column 3 and Y stays at 2: the two are swapped, which is allowed since they
        // differ.
        dialog.CBColumnaX->setCurrentIndex(2);
        QVERIFY(dialog.puedeAceptar());
        QCOMPARE(dialog.seleccion().x, std::size_t(3));
        QCOMPARE(dialog.seleccion().y, std::size_t(2));
    }

    // "Elegir parcela" lists the parcels in file order and gives back the index of the one
    // picked, whatever order the user sorts them in.
    void parcelChooserListsAndSorts()
    {
        linderia::TFParcelas chooser;
        // The values are reference, area, number of vertices and line. The third parcel has no
        // reference, and the list must show a text in its place.
        chooser.muestraParcelas(
            "municipio.gml", {{"A", "400.00", 5, 10}, {"B", "900.50", 7, 40}, {"", "100", 4, 70}});
        QCOMPARE(chooser.windowTitle(), QStringLiteral("Elegir parcela"));
        QCOMPARE(chooser.LVParcelas->topLevelItemCount(), 3);
        QCOMPARE(chooser.LVParcelas->topLevelItem(2)->text(0), QStringLiteral("(sin referencia)"));
        QCOMPARE(chooser.LVParcelas->topLevelItem(1)->text(2), QStringLiteral("7"));
        // The first parcel is picked from the start, before the user touches the list.
        QCOMPARE(chooser.seleccion(), std::optional<std::size_t>(0));
        chooser.LVParcelas->sortByColumn(1, Qt::DescendingOrder);
        // By area downwards, B with 900.50 comes to the top though it is the second in the file.
        QCOMPARE(chooser.LVParcelas->topLevelItem(0)->text(0), QStringLiteral("B"));
        chooser.LVParcelas->setCurrentItem(chooser.LVParcelas->topLevelItem(2));
        QCOMPARE(chooser.seleccion(), std::optional<std::size_t>(2));
    }

    // A parcel that gives no reference or no area (a GIS export) leaves those boxes empty, never
    // with the parcel before's, and one Aviso says which.
    void fieldsTheFileDoesNotGiveAreEmptied()
    {
        std::string text = linderia::test::wfsDownload(
            {{"0001001VK4700S", "400.00", {{linderia::test::wfsSquare(500000, 4400000)}}}});
        // Erases from the start of `from` to the end of `to`, both included. QVERIFY leaves only
        // this function when it fails, not the test, though the test is still marked as failed.
        const auto cut = [&text](const std::string& from, const std::string& to) {
            const std::size_t start = text.find(from);
            QVERIFY(start != std::string::npos);
            text.erase(start, text.find(to, start) + to.size() - start);
        };
        // The opening tag is given without its ">" so that it matches whatever attributes it
        // carries.
        cut("<cp:areaValue", "</cp:areaValue>");
        // The reference stands in two places, here and in nationalCadastralReference, so both are
        // cut to leave the parcel without one.
        cut("<cp:inspireId>", "</cp:inspireId>");
        cut("<cp:nationalCadastralReference>", "</cp:nationalCadastralReference>");
        const QString file = write("sig.gml", QByteArray::fromStdString(text));
        TFLinderia& w = makeWindow();
        // Both boxes start with the values of another parcel: if they stayed, the new vertices
        // would go out under the old reference and area.
        w.ERefCatas->setText(QStringLiteral("9872023VH5797S"));
        w.ESup->setText(QStringLiteral("3790"));
        dialogs_->fileAnswers.push_back(file.toStdString());
        QTest::mouseClick(w.BBCargarXML, Qt::LeftButton);
        QVERIFY(w.ERefCatas->text().isEmpty());
        QVERIFY(w.ESup->text().isEmpty());
        QCOMPARE(w.CBHuso->currentText(), QStringLiteral("30"));
        // The rest of the parcel is loaded all the same: the zone above and the five vertices
        // here.
        QCOMPARE(w.MX->toPlainText().split('\n').size(), 5);
        QCOMPARE(dialogs_->messages,
                 Messages{"Aviso. El archivo «sig.gml» no da la referencia ni la superficie de la "
                          "parcela: esas casillas se han dejado vacías: rellénelas antes de crear "
                          "el GML."});
    }

    // Long work reports its progress; cancelling a grouping or a multi preview while the files
    // are read writes nothing, shows nothing and says nothing.
    void cancellingLongWorkChangesNothing()
    {
        using linderia::test::wfsSquare;
        const QString a =
            write("a.gml", QByteArray::fromStdString(linderia::test::wfsDownload(
                               {{"0001001VK4700S", "400.00", {{wfsSquare(500000, 4400000)}}}})));
        const QString b =
            write("b.gml", QByteArray::fromStdString(linderia::test::wfsDownload(
                               {{"0001002VK4700S", "400.00", {{wfsSquare(500100, 4400000)}}}})));
        TFLinderia& w = makeWindow();
        linderia::addGroupingFile(*w.LBDestino, a);
        linderia::addGroupingFile(*w.LBDestino, b);
        dialogs_->yesNoAnswers.push_back(false);  // a collection of parcels
        // Reports count from 0, so the one about the second file is the one answered with a
        // cancel, and two reports are recorded in all.
        dialogs_->cancelAtProgress = 1;
        QTest::mouseClick(w.BitBtn2, Qt::LeftButton);
        QCOMPARE(dialogs_->progressShown.size(), std::size_t(2));
        QCOMPARE(dialogs_->progressShown[0].what, std::string("Agrupando el archivo 1 de 2…"));
        // The total is the number of files to read.
        QCOMPARE(dialogs_->progressShown[1].total, std::size_t(2));
        // The end must be told after a cancel as well, or the progress dialog would stay on
        // screen.
        QVERIFY(dialogs_->progressEnded >= 1);
        // The work stopped before the point where it asks for the file to save to.
        QVERIFY(dialogs_->fileDialogsShown.empty());
        QCOMPARE(dialogs_->messages, Messages{});
        QVERIFY(w.LEstado->text().isEmpty());

        linderia::TFVPrevMulti multi;
        // Its own dialogs, so that the reports and messages of the grouping above are not counted
        // here.
        ScriptedDialogs preview;
        // Cancelled at the very first report, so just one is recorded.
        preview.cancelAtProgress = 0;
        // False tells the caller that there is nothing to show.
        QVERIFY(!multi.preparaVista({a.toStdString(), b.toStdString()},
                                    linderia::NumberSettings{"."}, preview));
        QCOMPARE(preview.progressShown.size(), std::size_t(1));
        QCOMPARE(preview.messages, Messages{});
        QVERIFY(!multi.isVisible());
    }

    // The window's progress dialog: "Cancelar", shown once the work has taken half a second, and
    // false from the report after the user pressed it.
    void progressDialogCancels()
    {
        QWidget owner;
        linderia::QtDialogs dialogs;
        dialogs.setOwner(&owner);
        QVERIFY(dialogs.progress("Leyendo el mapa…", 0, 10));
        // The dialog is found as a child of the owner, which shows that setOwner() was respected.
        auto* shown = owner.findChild<QProgressDialog*>();
        QVERIFY(shown);
        QCOMPARE(shown->labelText(), QStringLiteral("Leyendo el mapa…"));
        QCOMPARE(shown->minimumDuration(), 500);
        QCOMPARE(shown->maximum(), 10);
        // The same dialog goes on while the answer is true.
        QVERIFY(dialogs.progress("Leyendo el mapa…", 3, 10));
        // Does the same as pressing the button: it marks the dialog as cancelled, which the next
        // report must pass on.
        shown->cancel();
        QVERIFY(!dialogs.progress("Leyendo el mapa…", 4, 10));
        dialogs.progressDone();
        // QTRY_VERIFY runs the event loop while it waits, so the dialog may also be deleted later
        // and not within progressDone().
        QTRY_VERIFY(!owner.findChild<QProgressDialog*>());
    }

    // The wheel zooms the preview about the pointer, dragging pans it, "Ver todo" brings back the
    // picture the drawing module draws for the whole parcel.
    void previewZoomsAboutThePointerAndPans()
    {
        linderia::ParcelEntry entry;
        // A square 40 metres wide whose fifth vertex repeats the first.
        entry.MX = {"435000", "435040", "435040", "435000", "435000"};
        entry.MY = {"4471000", "4471000", "4471040", "4471040", "4471000"};
        linderia::TFVPrev preview;
        ScriptedDialogs dialogs;
        const linderia::NumberSettings point{"."};
        preview.preparaVista(entry, point, dialogs);
        const QImage whole = preview.picture();
        // Columns 1 and 2 of the row hold the vertex as pixels of the picture, so they move with
        // zoom and pan while the coordinates of the parcel do not.
        const auto vertex = [&preview](int row) {
            return QPoint(preview.SGAux->item(row, 1)->text().toInt(),
                          preview.SGAux->item(row, 2)->text().toInt());
        };
        const QPoint first = vertex(0);
        // Vertices 0 and 1 share their Y, so the difference in X is the whole side in pixels.
        const int side = vertex(1).x() - first.x();
        // Nothing is zoomed or moved yet, so there is nothing to go back to.
        QVERIFY(!preview.BBTodo->isEnabled());

        // Two notches in at the first vertex: it stays under the pointer, the side grows.
        const QPointF at(first);
        // Qt gives 120 for a notch of the usual wheel, so 240 is two of them.
        QWheelEvent wheel(at, preview.IDibujo->mapToGlobal(at), QPoint(), QPoint(0, 240),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(preview.IDibujo, &wheel);
        // The pixels are whole numbers, so the checks on positions allow a difference of 2.
        QVERIFY((vertex(0) - first).manhattanLength() <= 2);
        // A notch enlarges 1.25 times, and two of them 1.25 × 1.25 = 1.5625: a side of 400 pixels
        // would become 625.
        QVERIFY(std::abs(vertex(1).x() - vertex(0).x() - side * 1.5625) <= 2);
        QVERIFY(preview.BBTodo->isEnabled());
        QVERIFY(preview.picture() != whole);

        // Dragged 30 pixels right and 10 down, the drawing follows.
        const QPoint before = vertex(2);
        QTest::mousePress(preview.IDibujo, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
        // From 100, 100 to 130, 110: the 30 and 10 checked below.
        QTest::mouseMove(preview.IDibujo, QPoint(130, 110));
        QTest::mouseRelease(preview.IDibujo, Qt::LeftButton, Qt::NoModifier, QPoint(130, 110));
        QVERIFY((vertex(2) - before - QPoint(30, 10)).manhattanLength() <= 2);

        QTest::mouseClick(preview.BBTodo, Qt::LeftButton);
        // The very same picture, not one that is merely close: no remainder of the zoom or the
        // drag may stay.
        QCOMPARE(preview.picture(), whole);
        QCOMPARE(vertex(0), first);
        QVERIFY(!preview.BBTodo->isEnabled());
        QCOMPARE(dialogs.messages, Messages{});
    }

    // Pairs copied from a spreadsheet fill both lists from the line the cursor is on; one
    // value a line pastes into the one list.
    void pastedPairsFillBothLists()
    {
        TFLinderia& w = makeWindow();
        QApplication::clipboard()->setText(
            QStringLiteral("440050,2\t4480012,5\n440060\t4480020\n"));
        w.MY->setFocus();
        // Pasted into Y, yet the first value of a pair goes to X: the order in the text decides
        // and not the list that has the focus.
        w.MY->paste();
        // The decimal comma becomes a point, and the line end after the last pair adds no empty
        // vertex.
        QCOMPARE(w.MX->toPlainText(), QStringLiteral("440050.2\n440060"));
        QCOMPARE(w.MY->toPlainText(), QStringLiteral("4480012.5\n4480020"));

        // Below the last vertex, from an empty line, as a spreadsheet's next rows.
        w.MX->moveCursor(QTextCursor::End);
        // Opens an empty line in X alone. The pair pasted there must reach the third line of Y
        // too, though Y has only two lines so far.
        QTest::keyClick(w.MX, Qt::Key_Return);
        QApplication::clipboard()->setText(QStringLiteral("440070;4480030"));
        w.MX->paste();
        QCOMPARE(w.MX->toPlainText(), QStringLiteral("440050.2\n440060\n440070"));
        QCOMPARE(w.MY->toPlainText(), QStringLiteral("4480012.5\n4480020\n4480030"));

        // One value a line is ordinary text, put in where the cursor is: at the end of "440070" it
        // gives "4400705", then "6" on a new line. The other list is not touched.
        QApplication::clipboard()->setText(QStringLiteral("5\n6"));
        w.MX->moveCursor(QTextCursor::End);
        w.MX->paste();
        QCOMPARE(w.MX->toPlainText(), QStringLiteral("440050.2\n440060\n4400705\n6"));
        QCOMPARE(w.MY->toPlainText(), QStringLiteral("4480012.5\n4480020\n4480030"));

        // A pair that is not a number pastes nothing and says which line.
        QApplication::clipboard()->setText(QStringLiteral("1\t2\n3\tx"));
        // The first line is a good pair, but since the second fails it is not pasted either.
        w.MY->paste();
        QCOMPARE(dialogs_->messages,
                 Messages{"Línea 2 del texto pegado: «x» no es una coordenada Y."});
        QCOMPARE(w.MY->toPlainText(), QStringLiteral("4480012.5\n4480020\n4480030"));
    }

    // Line i of both lists is vertex i: they scroll as one, each line numbered.
    void listsScrollTogetherAndNumberTheirLines()
    {
        TFLinderia& w = makeWindow();
        QStringList xs;
        QStringList ys;
        // 300 lines are more than the window shows, so that there is something to scroll.
        for (int i = 0; i < 300; ++i) {
            xs << QString::number(450000 + i);
            ys << QString::number(4480000 + i);
        }
        w.MX->setPlainText(xs.join('\n'));
        w.MY->setPlainText(ys.join('\n'));
        w.show();
        // The scroll bars get their range from the size on screen, so the window has to be laid
        // out before they are moved.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.MX->verticalScrollBar()->setValue(120);
        QCOMPARE(w.MY->verticalScrollBar()->value(), 120);
        // The bar counts whole lines from 0 and the numbers start at 1: with 120 lines above, the
        // first one shown is 121.
        QCOMPARE(w.MY->firstNumberShown(), 121);
        // Now moved from the other list, since either one must lead.
        w.MY->verticalScrollBar()->setValue(7);
        QCOMPARE(w.MX->firstNumberShown(), 8);
        // The column of numbers must have room for the longest one, with three digits.
        QVERIFY(w.MX->numberWidth() >=
                w.MX->fontMetrics().horizontalAdvance(QStringLiteral("300")));
        // The text begins right after the frame and the numbers, so they do not cover it.
        QCOMPARE(w.MX->viewport()->x(), w.MX->numberWidth() + w.MX->frameWidth());
    }
};

// Gives back a value other than 0 when a test fails, as QTest::qExec does.
int runEntryEditingTest(int argc, char** argv)
{
    EntryEditingTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "EntryEditingTest.moc"
