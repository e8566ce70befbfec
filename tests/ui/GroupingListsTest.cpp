// The tab "Agrupar GMLs": loading files, the arrows and the bin, the folder each listed file
// keeps, and the file the grouping's save dialog proposes.
#include "ui/GroupingLists.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <memory>
#include <stdexcept>

#include "UiTestSuites.h"
#include "UiTestSupport.h"
#include "gml/FeatureMembers.h"
#include "gml/XmlDocument.h"
#include "support/ScriptedDialogs.h"
#include "ui/ULinderia.h"

using linderia::FileDialog;
using linderia::StartupEnvironment;
using linderia::TFLinderia;
using linderia::test::ScriptedDialogs;

using Messages = std::vector<std::string>;

namespace {

// The texts as shown, from top to bottom. A name that two folders share carries its folder here;
// groupingPaths gives the whole paths instead.
QStringList namesOf(const QListWidget& list)
{
    QStringList names;
    for (int i = 0; i < list.count(); ++i)
        names << list.item(i)->text();
    return names;
}

// A single-parcel GML file made from the template, with its own reference.
// The template's parcel under `reference`; with a `column`, a unit square at that column of a
// row of squares, so that the parcels written touch and can be grouped as one.
QString writeParcel(const QString& folder, const QString& name, const QByteArray& reference,
                    int column = -1)
{
    QFile source(QDir(QStringLiteral(LINDERIA_DATA_DIR)).filePath("BASE_PARCELAS.XML"));
    // Throws because QVERIFY needs a function without a result: it leaves with a plain return.
    if (!source.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the template");
    QByteArray text = source.readAll().replace("REFERENCIA", reference);
    // Without a column the ring of the template stays, so parcels written that way lie on the same
    // ground, which savedGroupingIsChecked relies on.
    if (column >= 0) {
        const QByteArray left = QByteArray::number(column);
        const QByteArray right = QByteArray::number(column + 1);
        // The ring is X and Y in turn: column 2 gives 2 0, 3 0, 3 1, 2 1 and back to 2 0. The
        // square of column 3 starts at X = 3, so the two share that side.
        text.replace(">0 0 1 0 1 1 0 0<", ">" + left + " 0 " + right + " 0 " + right + " 1 " +
                                              left + " 1 " + left + " 0<");
        // The area has to go with the new ring, a square of 1 by 1.
        text.replace(">0</cp:areaValue>", ">1</cp:areaValue>");
    }
    return linderia::test::writeFile(folder, name, text);
}

// A made-up file (never read) under the root of the current drive, named as the system names
// such a file: "/f1/b.gml" on Linux, "C:/f1/b.gml" on Windows.
QString madeUp(const char* relative)
{
    return QDir::rootPath() + QString::fromUtf8(relative);
}

// How the lists show `name` of the made-up `folder` when a file of the same name lies elsewhere.
QString withFolder(const char* name, const char* folder)
{
    return QStringLiteral("%1 (%2)").arg(QString::fromUtf8(name),
                                         QDir::toNativeSeparators(madeUp(folder)));
}

// Goes by the text shown and also unselects what is not named. Of two rows with the same text it
// takes both, so a test that wants one of them picks it by its row.
void select(QListWidget& list, const QStringList& names)
{
    for (int i = 0; i < list.count(); ++i)
        list.item(i)->setSelected(names.contains(list.item(i)->text()));
}

}  // namespace

// Works the tab through its buttons, with scripted dialogs in place of the real ones. Files enter
// LBOrigen through load(); SpeedButton1 moves the selected ones to LBDestino, SpeedButton2 takes
// them back and SpeedButton3 empties both lists. BitBtn2 groups what LBDestino holds, after asking
// for one parcel or a collection and for the file to save. The tests that only move names use
// files that do not exist, and those that group write real ones.
class GroupingListsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedDialogs> dialogs_;
    // Declared after dialogs_, which it is given by reference, so it is destroyed first.
    std::unique_ptr<TFLinderia> window_;

    // "Cargar GMLs" answered with `files`, or cancelled when there are none.
    void load(const std::vector<std::string>& files)
    {
        // A cancelled dialog is nullopt, which is not the same answer as an empty list of files.
        if (files.empty())
            dialogs_->filesAnswers.push_back(std::nullopt);
        else
            dialogs_->filesAnswers.push_back(files);
        QTest::mouseClick(window_->BitBtn1, Qt::LeftButton);
    }
    void loadMadeUp(std::initializer_list<const char*> relatives)
    {
        std::vector<std::string> files;
        for (const char* relative : relatives)
            files.push_back(madeUp(relative).toStdString());
        load(files);
    }

private slots:
    void init()
    {
        // The lists are remembered from one window to the next, so without this a test would start
        // with the files of the one before.
        linderia::test::ScratchSettings::clear();
        dialogs_ = std::make_unique<ScriptedDialogs>();
        window_ = std::make_unique<TFLinderia>(
            *dialogs_, StartupEnvironment{QStringLiteral(LINDERIA_DATA_DIR), QLocale::c()});
    }
    // The window goes before init() replaces the dialogs it was given.
    void cleanup() { window_.reset(); }

    void loadingKeepsTheSourceListAlphabeticalWithDuplicates()
    {
        loadMadeUp({"f1/b.gml", "f1/A.gml", "f1/c.gml"});
        QCOMPARE(namesOf(*window_->LBOrigen), (QStringList{"A.gml", "b.gml", "c.gml"}));
        QCOMPARE(dialogs_->fileDialogsShown, std::vector<FileDialog>{FileDialog::OpenMany});

        // "Ábaco" must come between A and b, as in a dictionary: by character codes Á would go
        // after c.
        loadMadeUp({"f2/b.gml", "f2/Ábaco.gml", "f1/c.gml"});
        // The same file twice shows twice; b.gml of two folders shows each one's folder.
        QCOMPARE(namesOf(*window_->LBOrigen),
                 (QStringList{"A.gml", "Ábaco.gml", withFolder("b.gml", "f1"),
                              withFolder("b.gml", "f2"), "c.gml", "c.gml"}));

        load({});  // cancelled: nothing changes
        // Three files from the first load and three from the second, with c.gml counted twice.
        QCOMPARE(window_->LBOrigen->count(), 6);
        QCOMPARE(dialogs_->messages, Messages{});
    }

    void rightArrowAppendsTheSelectionInAlphabeticalOrder()
    {
        loadMadeUp({"f/a.gml", "f/b.gml", "f/c.gml", "f/d.gml", "f/e.gml"});
        // The last name goes over first, so that the destination can show whether it keeps the
        // order of arrival.
        select(*window_->LBOrigen, {"e.gml"});
        QTest::mouseClick(window_->SpeedButton1, Qt::LeftButton);
        // Two adjacent selected names and one further down.
        select(*window_->LBOrigen, {"b.gml", "c.gml", "d.gml"});
        QTest::mouseClick(window_->SpeedButton1, Qt::LeftButton);

        // e.gml stays ahead: what arrives is added at the end in alphabetical order, and the list
        // as a whole is not sorted again.
        QCOMPARE(namesOf(*window_->LBDestino), (QStringList{"e.gml", "b.gml", "c.gml", "d.gml"}));
        QCOMPARE(namesOf(*window_->LBOrigen), QStringList{"a.gml"});
    }

    void arrowsWithoutSelectionChangeNothing()
    {
        loadMadeUp({"f/a.gml", "f/b.gml"});
        // One file is moved first so that both lists have something an arrow could wrongly take.
        select(*window_->LBOrigen, {"b.gml"});
        QTest::mouseClick(window_->SpeedButton1, Qt::LeftButton);
        // Unselected explicitly, so that a selection left by the move does not count.
        select(*window_->LBOrigen, {});
        select(*window_->LBDestino, {});
        QTest::mouseClick(window_->SpeedButton1, Qt::LeftButton);
        QTest::mouseClick(window_->SpeedButton2, Qt::LeftButton);

        QCOMPARE(namesOf(*window_->LBOrigen), QStringList{"a.gml"});
        QCOMPARE(namesOf(*window_->LBDestino), QStringList{"b.gml"});
    }

    void leftArrowReturnsNamesToTheirAlphabeticalPlace()
    {
        loadMadeUp({"f/a.gml", "f/b.gml", "f/c.gml", "f/d.gml"});
        select(*window_->LBOrigen, {"d.gml"});
        QTest::mouseClick(window_->SpeedButton1, Qt::LeftButton);
        select(*window_->LBOrigen, {"a.gml", "b.gml"});
        QTest::mouseClick(window_->SpeedButton1, Qt::LeftButton);
        QCOMPARE(namesOf(*window_->LBDestino), (QStringList{"d.gml", "a.gml", "b.gml"}));

        // Named in the order of the destination, d before a; they go back on either side of c.gml,
        // which never left.
        select(*window_->LBDestino, {"d.gml", "a.gml"});
        QTest::mouseClick(window_->SpeedButton2, Qt::LeftButton);
        QCOMPARE(namesOf(*window_->LBOrigen), (QStringList{"a.gml", "c.gml", "d.gml"}));
        QCOMPARE(namesOf(*window_->LBDestino), QStringList{"b.gml"});
    }

    void duplicatesMoveOneByOne()
    {
        loadMadeUp({"f/a.gml", "f/b.gml"});
        loadMadeUp({"f/a.gml"});
        // Picked by its row, since select() would mark both rows with that text.
        window_->LBOrigen->item(0)->setSelected(true);  // the first of the two a.gml
        QTest::mouseClick(window_->SpeedButton1, Qt::LeftButton);

        // Just one of the two has moved, though both stand for the same path.
        QCOMPARE(namesOf(*window_->LBOrigen), (QStringList{"a.gml", "b.gml"}));
        QCOMPARE(namesOf(*window_->LBDestino), QStringList{"a.gml"});
    }

    void binEmptiesBothLists()
    {
        loadMadeUp({"f/a.gml", "f/b.gml", "f/c.gml"});
        select(*window_->LBOrigen, {"a.gml"});
        QTest::mouseClick(window_->SpeedButton1, Qt::LeftButton);
        // The bin needs no selection: it clears the file already moved and the two still waiting.
        QTest::mouseClick(window_->SpeedButton3, Qt::LeftButton);

        QCOMPARE(window_->LBOrigen->count(), 0);
        QCOMPARE(window_->LBDestino->count(), 0);
        QCOMPARE(dialogs_->messages, Messages{});
    }

    // Files of the same name from two folders stay two files: each shows its folder, the
    // grouping reads each from where it was loaded, and the save dialog proposes a new file
    // beside the first one.
    void filesKeepTheFolderTheyWereLoadedFrom()
    {
        QTemporaryDir root;
        QDir(root.path()).mkpath("F1");
        QDir(root.path()).mkpath("F2");
        const QString folder1 = QDir(root.path()).filePath("F1");
        const QString folder2 = QDir(root.path()).filePath("F2");
        // Three references, so that the saved file tells which of the files were read, even for
        // the two called a.gml.
        const QString a1 = writeParcel(folder1, "a.gml", "RA");
        const QString a2 = writeParcel(folder2, "a.gml", "RB");
        const QString b2 = writeParcel(folder2, "b.gml", "RC");
        load({a1.toStdString()});
        // Given with b.gml first; the list puts them in order by itself.
        load({b2.toStdString(), a2.toStdString()});
        QCOMPARE(namesOf(*window_->LBOrigen),
                 (QStringList{QStringLiteral("a.gml (%1)").arg(QDir::toNativeSeparators(folder1)),
                              QStringLiteral("a.gml (%1)").arg(QDir::toNativeSeparators(folder2)),
                              "b.gml"}));
        // b.gml is the only one of its name, so its row shows no folder; the tool tip gives it.
        QCOMPARE(window_->LBOrigen->item(2)->toolTip(), QDir::toNativeSeparators(folder2));

        // b.gml first, then both a.gml: the destination keeps each one's folder.
        select(*window_->LBOrigen, {"b.gml"});
        QTest::mouseClick(window_->SpeedButton1, Qt::LeftButton);
        window_->LBOrigen->selectAll();
        QTest::mouseClick(window_->SpeedButton1, Qt::LeftButton);
        // Only the first path is compared: it is the one that decides the folder of the proposal.
        QCOMPARE(linderia::groupingPaths(*window_->LBDestino).mid(0, 1), QStringList{b2});

        const QString target = QDir(folder1).filePath("grupo.gml");
        // No to a single parcel: the grouping is a collection, so no name for it is asked.
        dialogs_->yesNoAnswers.push_back(false);  // a collection of parcels
        dialogs_->fileAnswers.push_back(target.toStdString());
        QTest::mouseClick(window_->BitBtn2, Qt::LeftButton);

        QCOMPARE(dialogs_->messages, Messages{});
        linderia::xml::Document saved;
        saved.loadFile(target.toStdString());
        // Read back from disk, so what is checked is the file itself and not something held in
        // memory.
        const std::string text = saved.saveString();
        for (const char* reference : {"ES.SDGC.CP.RA", "ES.SDGC.CP.RB", "ES.SDGC.CP.RC"})
            QVERIFY2(text.find(reference) != std::string::npos, reference);
        QCOMPARE(dialogs_->proposedFiles.size(), std::size_t(1));
        // The folder is that of b.gml, first in the destination, and not F1, where the answer
        // saves the file.
        QCOMPARE(QString::fromStdString(dialogs_->proposedFiles[0].second),
                 QDir(folder2).filePath("agrupacion.gml"));
    }

    // The save dialog of a grouping never starts at one of the files being grouped.
    void saveDialogProposesANewFileBesideTheFirst_data()
    {
        // A row gives the name of the single parcel, the files listed and the file name the dialog
        // must start with.
        QTest::addColumn<QString>("groupName");  // empty: a collection
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("proposed");
        const QStringList three{"parcela1.gml", "parcela2.gml", "parcela3.gml"};
        QTest::newRow("collection") << "" << three << "agrupacion.gml";
        QTest::newRow("one parcel, its name") << "FINCA-7" << three << "FINCA-7.gml";
        // The name would give parcela3.gml, which is being grouped, so the general name is used
        // instead.
        QTest::newRow("one parcel named as a listed file")
            << "parcela3" << three << "agrupacion.gml";
        // With the general name taken by a listed file, a number is added to it.
        QTest::newRow("agrupacion.gml itself listed")
            << "" << QStringList{"agrupacion.gml", "parcela1.gml"} << "agrupacion-2.gml";
    }
    void saveDialogProposesANewFileBesideTheFirst()
    {
        QFETCH(QString, groupName);
        QFETCH(QStringList, listed);
        QFETCH(QString, proposed);
        QTemporaryDir folder;
        std::vector<std::string> files;
        // The number of files so far is the column, so the squares come out side by side, as a
        // grouping into one parcel needs. The reference is the name without its last four
        // characters, ".gml".
        for (const QString& name : listed)
            files.push_back(writeParcel(folder.path(), name, name.left(name.size() - 4).toUtf8(),
                                        static_cast<int>(files.size()))
                                .toStdString());
        load(files);
        window_->LBOrigen->selectAll();
        QTest::mouseClick(window_->SpeedButton1, Qt::LeftButton);
        // Yes asks for one parcel, and then its name is asked too, which is why an answer is
        // queued for it below.
        dialogs_->yesNoAnswers.push_back(!groupName.isEmpty());
        if (!groupName.isEmpty())
            dialogs_->nameAnswers.push_back(groupName.toStdString());
        dialogs_->fileAnswers.push_back(std::nullopt);  // the save dialog cancelled
        QTest::mouseClick(window_->BitBtn2, Qt::LeftButton);

        // The proposal is recorded even though the dialog was then cancelled.
        QCOMPARE(dialogs_->proposedFiles.size(), std::size_t(1));
        QCOMPARE(dialogs_->proposedFiles[0].first, FileDialog::SaveGml);
        QCOMPARE(QString::fromStdString(dialogs_->proposedFiles[0].second),
                 QDir(folder.path()).filePath(proposed));
    }

    // The next run finds both lists as this one left them, each file with its folder.
    void listsAreRememberedBetweenRuns()
    {
        loadMadeUp({"f1/a.gml", "f1/b.gml", "f2/a.gml", "f1/c.gml"});
        // Named c before b, but they arrive as b, c, as the paths checked below show.
        select(*window_->LBOrigen, {"c.gml", "b.gml"});
        QTest::mouseClick(window_->SpeedButton1, Qt::LeftButton);
        // Whole paths and not the texts shown, since the folder is what must not be lost.
        const QStringList origen = linderia::groupingPaths(*window_->LBOrigen);
        const QStringList destino = linderia::groupingPaths(*window_->LBDestino);
        QCOMPARE(destino, (QStringList{madeUp("f1/b.gml"), madeUp("f1/c.gml")}));

        // The new window is built before the old one is destroyed by the assignment, so the lists
        // must have been stored as they changed and not when a window closes.
        window_ = std::make_unique<TFLinderia>(
            *dialogs_, StartupEnvironment{QStringLiteral(LINDERIA_DATA_DIR), QLocale::c()});
        QCOMPARE(linderia::groupingPaths(*window_->LBOrigen), origen);
        QCOMPARE(linderia::groupingPaths(*window_->LBDestino), destino);
        // Both a.gml show their folders again, so the texts are worked out anew from the
        // remembered paths.
        QCOMPARE(namesOf(*window_->LBOrigen),
                 (QStringList{withFolder("a.gml", "f1"), withFolder("a.gml", "f2")}));

        QTest::mouseClick(window_->SpeedButton3, Qt::LeftButton);
        window_ = std::make_unique<TFLinderia>(
            *dialogs_, StartupEnvironment{QStringLiteral(LINDERIA_DATA_DIR), QLocale::c()});
        // Emptying is remembered like any other change: the files of the window before do not come
        // back.
        QCOMPARE(window_->LBOrigen->count() + window_->LBDestino->count(), 0);
    }

    // The saved grouping is checked: two parcels on the same ground are what the cadastre
    // refuses, and the findings say so.
    void savedGroupingIsChecked()
    {
        QTemporaryDir folder;
        // Written without a column, so both have the ring of the template and cover the same
        // ground.
        load({writeParcel(folder.path(), "a.gml", "RA").toStdString(),
              writeParcel(folder.path(), "b.gml", "RB").toStdString()});
        window_->LBOrigen->selectAll();
        QTest::mouseClick(window_->SpeedButton1, Qt::LeftButton);
        dialogs_->yesNoAnswers.push_back(false);
        dialogs_->fileAnswers.push_back(QDir(folder.path()).filePath("grupo.gml").toStdString());
        QTest::mouseClick(window_->BitBtn2, Qt::LeftButton);

        // One report for the one file saved.
        QCOMPARE(dialogs_->findingsShown.size(), std::size_t(1));
        const auto& findings = dialogs_->findingsShown[0];
        // Other findings may come along: it is enough that one is an error, and that it names the
        // saved file without its folder.
        QVERIFY(std::any_of(findings.begin(), findings.end(), [](const auto& finding) {
            return finding.severity == linderia::check::Severity::Error &&
                   finding.file == "grupo.gml";
        }));
    }

    void groupingWritesTheDestinationListAsACollection()
    {
        QTemporaryDir folder;
        writeParcel(folder.path(), "a.gml", "RA");
        writeParcel(folder.path(), "b.gml", "RB");
        load({QDir(folder.path()).filePath("a.gml").toStdString(),
              QDir(folder.path()).filePath("b.gml").toStdString()});
        select(*window_->LBOrigen, {"a.gml", "b.gml"});
        QTest::mouseClick(window_->SpeedButton1, Qt::LeftButton);
        const QString target = QDir(folder.path()).filePath("grupo.gml");
        dialogs_->yesNoAnswers.push_back(false);
        dialogs_->fileAnswers.push_back(target.toStdString());
        QTest::mouseClick(window_->BitBtn2, Qt::LeftButton);

        QCOMPARE(dialogs_->messages, Messages{});
        linderia::xml::Document saved;
        saved.loadFile(target.toStdString());
        // One member for each parcel, so neither is lost and neither is written twice.
        QCOMPARE(linderia::featureMembers(saved).size(), std::size_t{2});
        // The members follow the destination list, a.gml before b.gml. If RA were not there, find
        // would give npos, the largest value, and the comparison would fail too.
        QCOMPARE(saved.saveString().find("ES.SDGC.CP.RA") <
                     saved.saveString().find("ES.SDGC.CP.RB"),
                 true);
    }
};

// Gives back a value other than 0 when a test fails, as QTest::qExec does.
int runGroupingListsTest(int argc, char** argv)
{
    GroupingListsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "GroupingListsTest.moc"
