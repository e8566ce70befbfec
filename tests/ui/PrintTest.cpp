// "Imprimir" prints what the window shows on one page, at the window's size on screen.
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "UiTestSuites.h"
#include "ui/WindowPrint.h"

class PrintTest : public QObject {
    Q_OBJECT

private slots:
    void printsTheWindowImageOnOnePage()
    {
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("ventana.pdf"));
        QWidget window;
        window.resize(448, 574);
        window.setStyleSheet(QStringLiteral("background: #336699"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        linderia::printWindowImage(window, printer);

        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        QVERIFY(content.startsWith("%PDF"));
        QCOMPARE(content.count("/Type /Page\n") + content.count("/Type /Page\r") +
                     content.count("/Type /Page "),
                 qsizetype(1));
        // The window's own pixels go to the page, not a shrunken copy.
        QVERIFY(content.contains("/Width 448"));
        QVERIFY(content.contains("/Height 574"));
    }
};

int runPrintTest(int argc, char** argv)
{
    PrintTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "PrintTest.moc"
