// The real dialogs' settings: each file dialog of the main window with its filter, default
// suffix, selection mode and no question before replacing a file.
#include <QFileDialog>
#include <QTest>

#include "UiTestSuites.h"
#include "ui/QtDialogs.h"

using linderia::FileDialog;

Q_DECLARE_METATYPE(linderia::FileDialog)

class QtDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void turnsPipeFiltersIntoQtFilters_data()
    {
        QTest::addColumn<QString>("pipe");
        QTest::addColumn<QStringList>("filters");
        QTest::newRow("one pair") << "Archivos GML|*.gml" << QStringList{"Archivos GML (*.gml)"};
        QTest::newRow("two pairs") << "Archivos GML|*.gml|Todos los archivos|*.*"
                                   << QStringList{"Archivos GML (*.gml)",
                                                  "Todos los archivos (*.*)"};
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
        QTest::newRow("ODArchivoGML") << FileDialog::OpenGml << open
                                      << int(QFileDialog::ExistingFile) << gml << "";
        QTest::newRow("SDArchivoGML") << FileDialog::SaveGml << save << int(QFileDialog::AnyFile)
                                      << gml << "gml";
        QTest::newRow("ODCoord") << FileDialog::OpenCoord << open << int(QFileDialog::ExistingFile)
                                 << text << "";
        QTest::newRow("SDCoord") << FileDialog::SaveCoord << save << int(QFileDialog::AnyFile)
                                 << text << "txt";
        QTest::newRow("ODArchivoDXF") << FileDialog::OpenDxf << open
                                      << int(QFileDialog::ExistingFile)
                                      << QStringList{"Archivos DXF (*.dxf)",
                                                     "Archivos SIG (shapefile, GeoJSON, KML, "
                                                     "GeoPackage) (*.shp *.geojson *.json *.kml *.gpkg)",
                                                     "Todos los archivos (*.*)"}
                                      << "";
        QTest::newRow("ODAbrir") << FileDialog::OpenMany << open << int(QFileDialog::ExistingFiles)
                                 << QStringList{"Archivos GML (*.gml)", "Todos los archivos (*.*)"}
                                 << "gml";
        QTest::newRow("Exportar") << FileDialog::SaveMap << save << int(QFileDialog::AnyFile)
                                  << QStringList{"Archivos KML (*.kml)", "Archivos GeoJSON (*.geojson)"}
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
        // Only the map export asks before replacing a file.
        QCOMPARE(dialog.testOption(QFileDialog::DontConfirmOverwrite), kind != FileDialog::SaveMap);
        QVERIFY(!dialog.testOption(QFileDialog::ReadOnly));
        if (kind == FileDialog::SaveMap) {
            dialog.selectNameFilter(filters.back());
            emit dialog.filterSelected(filters.back());
            QCOMPARE(dialog.defaultSuffix(), QStringLiteral("geojson"));
        }
    }
};

int runQtDialogsTest(int argc, char** argv)
{
    QtDialogsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "QtDialogsTest.moc"
