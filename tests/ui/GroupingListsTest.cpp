// The tab "Agrupar GMLs": loading names, the arrows and the bin, and the folder the grouping
// reads every listed name from.
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "UiTestSuites.h"
#include "UiTestSupport.h"
#include "gml/NodeSearch.h"
#include "support/ScriptedDialogs.h"
#include "ui/ULinderia.h"

using linderia::FileDialog;
using linderia::StartupEnvironment;
using linderia::TFLinderia;
using linderia::test::ScriptedDialogs;

using Messages = std::vector<std::string>;

namespace {

QStringList namesOf(const QListWidget& list)
{
    QStringList names;
    for (int i = 0; i < list.count(); ++i)
        names << list.item(i)->text();
    return names;
}

// A single-parcel GML file made from the template, with its own reference.
QString writeParcel(const QString& folder, const QString& name, const QByteArray& reference)
{
    QFile source(QDir(QStringLiteral(LINDERIA_DATA_DIR)).filePath("BASE_PARCELAS.XML"));
    if (!source.open(QIODevice::ReadOnly))
        qFatal("cannot read the template");
    return linderia::test::writeFile(folder, name, source.readAll().replace("REFERENCIA", reference));
}

void select(QListWidget& list, const QStringList& names)
{
    for (int i = 0; i < list.count(); ++i)
        list.item(i)->setSelected(names.contains(list.item(i)->text()));
}

}  // namespace

class GroupingListsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedDialogs> dialogs_;
    std::unique_ptr<TFLinderia> window_;

    // "Cargar GMLs" answered with `files`, or cancelled when there are none.
    void load(const std::vector<std::string>& files)
    {
        if (files.empty())
            dialogs_->filesAnswers.push_back(std::nullopt);
        else
            dialogs_->filesAnswers.push_back(files);
        QTest::mouseClick(window_->BitBtn1, Qt::LeftButton);
    }

private slots:
    void init()
    {
        dialogs_ = std::make_unique<ScriptedDialogs>();
        window_ = std::make_unique<TFLinderia>(
            *dialogs_, StartupEnvironment{QStringLiteral(LINDERIA_DATA_DIR), QLocale::c()});
    }
    void cleanup() { window_.reset(); }

    void loadingKeepsTheSourceListAlphabeticalWithDuplicates()
    {
        load({"/f1/b.gml", "/f1/A.gml", "/f1/c.gml"});
        QCOMPARE(namesOf(*window_->LBOrigen), (QStringList{"A.gml", "b.gml", "c.gml"}));
        QCOMPARE(window_->ODAbrirFileName(), QStringLiteral("/f1/b.gml"));
        QCOMPARE(dialogs_->fileDialogsShown, std::vector<FileDialog>{FileDialog::OpenMany});

        load({"/f2/b.gml", "/f2/Ábaco.gml"});
        QCOMPARE(namesOf(*window_->LBOrigen),
                 (QStringList{"A.gml", "Ábaco.gml", "b.gml", "b.gml", "c.gml"}));
        QCOMPARE(window_->ODAbrirFileName(), QStringLiteral("/f2/b.gml"));

        load({});  // cancelled: nothing changes, the last choice stays
        QCOMPARE(window_->LBOrigen->count(), 5);
        QCOMPARE(window_->ODAbrirFileName(), QStringLiteral("/f2/b.gml"));
        QCOMPARE(dialogs_->messages, Messages{});
    }

    void rightArrowAppendsTheSelectionInAlphabeticalOrder()
    {
        load({"/f/a.gml", "/f/b.gml", "/f/c.gml", "/f/d.gml", "/f/e.gml"});
        select(*window_->LBOrigen, {"e.gml"});
        QTest::mouseClick(window_->SpeedButton1, Qt::LeftButton);
        // Two adjacent selected names and one further down.
        select(*window_->LBOrigen, {"b.gml", "c.gml", "d.gml"});
        QTest::mouseClick(window_->SpeedButton1, Qt::LeftButton);

        QCOMPARE(namesOf(*window_->LBDestino), (QStringList{"e.gml", "b.gml", "c.gml", "d.gml"}));
        QCOMPARE(namesOf(*window_->LBOrigen), QStringList{"a.gml"});
    }

    void arrowsWithoutSelectionChangeNothing()
    {
        load({"/f/a.gml", "/f/b.gml"});
        select(*window_->LBOrigen, {"b.gml"});
        QTest::mouseClick(window_->SpeedButton1, Qt::LeftButton);
        select(*window_->LBOrigen, {});
        select(*window_->LBDestino, {});
        QTest::mouseClick(window_->SpeedButton1, Qt::LeftButton);
        QTest::mouseClick(window_->SpeedButton2, Qt::LeftButton);

        QCOMPARE(namesOf(*window_->LBOrigen), QStringList{"a.gml"});
        QCOMPARE(namesOf(*window_->LBDestino), QStringList{"b.gml"});
    }

    void leftArrowReturnsNamesToTheirAlphabeticalPlace()
    {
        load({"/f/a.gml", "/f/b.gml", "/f/c.gml", "/f/d.gml"});
        select(*window_->LBOrigen, {"d.gml"});
        QTest::mouseClick(window_->SpeedButton1, Qt::LeftButton);
        select(*window_->LBOrigen, {"a.gml", "b.gml"});
        QTest::mouseClick(window_->SpeedButton1, Qt::LeftButton);
        QCOMPARE(namesOf(*window_->LBDestino), (QStringList{"d.gml", "a.gml", "b.gml"}));

        select(*window_->LBDestino, {"d.gml", "a.gml"});
        QTest::mouseClick(window_->SpeedButton2, Qt::LeftButton);
        QCOMPARE(namesOf(*window_->LBOrigen), (QStringList{"a.gml", "c.gml", "d.gml"}));
        QCOMPARE(namesOf(*window_->LBDestino), QStringList{"b.gml"});
    }

    void duplicatesMoveOneByOne()
    {
        load({"/f/a.gml", "/f/b.gml"});
        load({"/f/a.gml"});
        window_->LBOrigen->item(0)->setSelected(true);  // the first of the two a.gml
        QTest::mouseClick(window_->SpeedButton1, Qt::LeftButton);

        QCOMPARE(namesOf(*window_->LBOrigen), (QStringList{"a.gml", "b.gml"}));
        QCOMPARE(namesOf(*window_->LBDestino), QStringList{"a.gml"});
    }

    void binEmptiesBothLists()
    {
        load({"/f/a.gml", "/f/b.gml", "/f/c.gml"});
        select(*window_->LBOrigen, {"a.gml"});
        QTest::mouseClick(window_->SpeedButton1, Qt::LeftButton);
        QTest::mouseClick(window_->SpeedButton3, Qt::LeftButton);

        QCOMPARE(window_->LBOrigen->count(), 0);
        QCOMPARE(window_->LBDestino->count(), 0);
        QCOMPARE(dialogs_->messages, Messages{});
    }

    void groupingReadsEveryNameFromTheLatestFolder()
    {
        QTemporaryDir first;
        QTemporaryDir second;
        writeParcel(first.path(), "a.gml", "RA");
        writeParcel(second.path(), "b.gml", "RB");
        load({QDir(first.path()).filePath("a.gml").toStdString()});
        load({QDir(second.path()).filePath("b.gml").toStdString()});
        select(*window_->LBOrigen, {"a.gml", "b.gml"});
        QTest::mouseClick(window_->SpeedButton1, Qt::LeftButton);

        dialogs_->yesNoAnswers.push_back(false);  // a collection of parcels
        QTest::mouseClick(window_->BitBtn2, Qt::LeftButton);

        // a.gml is looked for beside b.gml, where it is not: the load error, and no save.
        QCOMPARE(dialogs_->messages.size(), std::size_t(1));
        const QString missing = QDir(second.path()).filePath("a.gml");
        QVERIFY2(QString::fromStdString(dialogs_->messages[0]).contains(missing),
                 dialogs_->messages[0].c_str());
        QCOMPARE(dialogs_->fileDialogsShown,
                 (std::vector<FileDialog>{FileDialog::OpenMany, FileDialog::OpenMany}));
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
        QCOMPARE(linderia::CuentaOcurrencias("gml:featureMember", saved.topLevel()), 2);
        QCOMPARE(saved.saveString().find("ES.SDGC.CP.RA") < saved.saveString().find("ES.SDGC.CP.RB"),
                 true);
    }
};

int runGroupingListsTest(int argc, char** argv)
{
    GroupingListsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "GroupingListsTest.moc"
