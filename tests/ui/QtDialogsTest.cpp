// The real dialogs: each file dialog of the main window with its filter, default suffix and
// selection mode, the question before a save replaces a file, and the folders remembered from
// one run to the next.
#include "ui/QtDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <functional>
#include <memory>

#include "UiTestSuites.h"
#include "UiTestSupport.h"

using linderia::FileDialog;

Q_DECLARE_METATYPE(linderia::FileDialog)

namespace {

// Runs `act` on the next modal window other than `besides` as soon as it shows, from the event
// loop of the dialog that is waiting for it.
void onNextModal(const std::function<void(QWidget*)>& act, QWidget* besides = nullptr)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act, besides] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == besides || !modal->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        act(modal);
    });
    timer->start();
}

// Chooses `file` in `dialog` and presses its accept button, as the user does; again every 50 ms
// while the dialog stays open and `answered` is not yet true, because on a loaded machine a dialog
// just shown may not have taken the name when the button is first pressed.
void pressAccept(QFileDialog* dialog, const QString& file,
                 const std::function<bool()>& answered = {})
{
    // The whole path typed in the name box is read as it stands, whatever folder the dialog is
    // still loading; a bare name would be looked for there.
    if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        name->setText(QFileInfo(file).absoluteFilePath());
    else
        dialog->selectFile(file);
    static_cast<QDialog*>(dialog)->accept();
    if (dialog->isVisible() && !(answered && answered()))
        QTimer::singleShot(50, dialog,
                           [dialog, file, answered] { pressAccept(dialog, file, answered); });
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

}  // namespace

class QtDialogsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<linderia::test::QuietPlatformNotices> quiet_;

private slots:
    void initTestCase() { quiet_ = std::make_unique<linderia::test::QuietPlatformNotices>(); }
    void cleanupTestCase() { quiet_.reset(); }

    void turnsPipeFiltersIntoQtFilters_data()
    {
        QTest::addColumn<QString>("pipe");
        QTest::addColumn<QStringList>("filters");
        QTest::newRow("one pair") << "Archivos GML|*.gml" << QStringList{"Archivos GML (*.gml)"};
        QTest::newRow("two pairs")
            << "Archivos GML|*.gml|Todos los archivos|*.*"
            << QStringList{"Archivos GML (*.gml)", "Todos los archivos (*.*)"};
        QTest::newRow("description without pattern")
            << "Archivos de Texto|*.txt|Sueltos" << QStringList{"Archivos de Texto (*.txt)"};
        QTest::newRow("empty") << "" << QStringList{};
    }
    void turnsPipeFiltersIntoQtFilters()
    {
        QFETCH(QString, pipe);
        QFETCH(QStringList, filters);
        QCOMPARE(linderia::qtNameFilters(pipe), filters);
    }

    void configuresEachFileDialog_data()
    {
        QTest::addColumn<FileDialog>("kind");
        QTest::addColumn<int>("accept");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("filters");
        QTest::addColumn<QString>("suffix");
        const int open = QFileDialog::AcceptOpen;
        const int save = QFileDialog::AcceptSave;
        const QStringList gml{"Archivos GML (*.gml)"};
        const QStringList text{"Archivos de Texto (*.txt)"};
        QTest::newRow("ODArchivoGML")
            << FileDialog::OpenGml << open << int(QFileDialog::ExistingFile) << gml << "";
        QTest::newRow("SDArchivoGML")
            << FileDialog::SaveGml << save << int(QFileDialog::AnyFile) << gml << "gml";
        QTest::newRow("ODCoord") << FileDialog::OpenCoord << open << int(QFileDialog::ExistingFile)
                                 << QStringList{"Archivos de Texto (*.txt)", "Archivos CSV (*.csv)",
                                                "Todos los archivos (*.*)"}
                                 << "";
        QTest::newRow("SDCoord") << FileDialog::SaveCoord << save << int(QFileDialog::AnyFile)
                                 << text << "txt";
        QTest::newRow("ODArchivoDXF")
            << FileDialog::OpenDxf << open << int(QFileDialog::ExistingFile)
            << QStringList{"Archivos DXF (*.dxf)",
                           "Archivos SIG (shapefile, GeoJSON, KML, "
                           "GeoPackage) (*.shp *.geojson *.json *.kml *.gpkg)",
                           "Todos los archivos (*.*)"}
            << "";
        QTest::newRow("ODAbrir") << FileDialog::OpenMany << open << int(QFileDialog::ExistingFiles)
                                 << QStringList{"Archivos GML (*.gml)", "Todos los archivos (*.*)"}
                                 << "gml";
        QTest::newRow("Exportar") << FileDialog::SaveMap << save << int(QFileDialog::AnyFile)
                                  << QStringList{"Archivos KML (*.kml)",
                                                 "Archivos GeoJSON (*.geojson)"}
                                  << "kml";
    }
    void configuresEachFileDialog()
    {
        QFETCH(FileDialog, kind);
        QFETCH(int, accept);
        QFETCH(int, mode);
        QFETCH(QStringList, filters);
        QFETCH(QString, suffix);
        QFileDialog dialog;
        configureFileDialog(dialog, kind);
        QCOMPARE(int(dialog.acceptMode()), accept);
        QCOMPARE(int(dialog.fileMode()), mode);
        QCOMPARE(dialog.nameFilters(), filters);
        QCOMPARE(dialog.selectedNameFilter(), filters.front());
        QCOMPARE(dialog.defaultSuffix(), suffix);
        QVERIFY(!dialog.testOption(QFileDialog::DontConfirmOverwrite));
        QVERIFY(!dialog.testOption(QFileDialog::ReadOnly));
        if (kind == FileDialog::SaveMap) {
            dialog.selectNameFilter(filters.back());
            emit dialog.filterSelected(filters.back());
            QCOMPARE(dialog.defaultSuffix(), QStringLiteral("geojson"));
        }
    }

    // Choosing an existing file in a save dialog asks, in Spanish, before it is replaced; "No"
    // goes back to the dialog, and the command gets no file.
    void saveDialogsAskBeforeReplacingAFile_data()
    {
        QTest::addColumn<FileDialog>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("replace");
        QTest::newRow("Crear GML, Sí") << FileDialog::SaveGml << "parcela3.gml" << true;
        QTest::newRow("Agrupar GMLs, No") << FileDialog::SaveGml << "parcela3.gml" << false;
        QTest::newRow("Guardar coordenadas, No") << FileDialog::SaveCoord << "puntos.txt" << false;
    }
    void saveDialogsAskBeforeReplacingAFile()
    {
        QFETCH(FileDialog, kind);
        QFETCH(QString, name);
        QFETCH(bool, replace);
        QTranslator spanish;
#ifdef LINDERIA_QT_TRANSLATIONS
        // The test programs take Qt from the SDK, which has no translations.
        const QString translations = QStringLiteral(LINDERIA_QT_TRANSLATIONS);
#else
        const QString translations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#endif
        QVERIFY2(spanish.load(QStringLiteral("qtbase_es"), translations), qPrintable(translations));
        QCoreApplication::installTranslator(&spanish);
        QTemporaryDir folder;
        const QString existing = linderia::test::writeFile(folder.path(), name, "parcela\n");

        QString question;
        onNextModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog);
            onNextModal(
                [&, dialog](QWidget* box) {
                    auto* asking = qobject_cast<QMessageBox*>(box);
                    QVERIFY(asking);
                    question = asking->text();
                    asking->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
                    if (!replace)
                        QTimer::singleShot(0, dialog, &QDialog::reject);
                },
                dialog);
            // "Guardar", as the button does, until the question comes.
            pressAccept(dialog, existing, [&question] { return !question.isEmpty(); });
        });
        linderia::QtDialogs dialogs;
        const std::optional<std::string> chosen = dialogs.chooseFile(kind);
        QCoreApplication::removeTranslator(&spanish);

        QVERIFY2(question.contains(QStringLiteral("ya existe")), qPrintable(question));
        QVERIFY2(question.contains(name), qPrintable(question));
        QCOMPARE(chosen.has_value(), replace);
        if (replace)
            QCOMPARE(QString::fromStdString(*chosen), existing);
        QCOMPARE(contentOf(existing), QByteArray("parcela\n"));
    }

    // Each dialog opens in the folder it was last used in, also in the next run, whatever
    // folder another dialog was used in since.
    void foldersAreRememberedBetweenRuns()
    {
        linderia::test::ScratchSettings::clear();
        QTemporaryDir coordFolder;
        QTemporaryDir dxfFolder;
        QTemporaryDir mapFolder;
        const auto choose = [](FileDialog kind, const QString& file) {
            onNextModal([file](QWidget* modal) {
                auto* dialog = qobject_cast<QFileDialog*>(modal);
                QVERIFY(dialog);
                pressAccept(dialog, file);
            });
            return linderia::QtDialogs().chooseFile(kind);
        };
        const QString points = linderia::test::writeFile(coordFolder.path(), "puntos.txt", "1 2\n");
        const QString drawing =
            linderia::test::writeFile(dxfFolder.path(), "plano.dxf", "0\nEOF\n");
        QCOMPARE(choose(FileDialog::OpenCoord, points), std::optional(points.toStdString()));
        QCOMPARE(choose(FileDialog::OpenDxf, drawing), std::optional(drawing.toStdString()));
        const QString map = linderia::test::writeFile(mapFolder.path(), "municipio.gml", "<r/>\n");
        QCOMPARE(choose(FileDialog::OpenMap, map), std::optional(map.toStdString()));

        for (const auto& [kind, folder] : {std::pair{FileDialog::OpenCoord, coordFolder.path()},
                                           std::pair{FileDialog::OpenDxf, dxfFolder.path()},
                                           std::pair{FileDialog::OpenMap, mapFolder.path()}}) {
            QString opened;
            onNextModal([&opened](QWidget* modal) {
                auto* dialog = qobject_cast<QFileDialog*>(modal);
                QVERIFY(dialog);
                opened = dialog->directory().absolutePath();
                dialog->reject();
            });
            linderia::QtDialogs nextRun;
            QCOMPARE(nextRun.chooseFile(kind), std::nullopt);
            QCOMPARE(opened, QDir(folder).absolutePath());
        }
    }
};

int runQtDialogsTest(int argc, char** argv)
{
    QtDialogsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "QtDialogsTest.moc"
