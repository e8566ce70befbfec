// The name prompt and the about box.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "UiTestSuites.h"
#include "gml/BuildInfo.h"
#include "ui/UAcercade.h"
#include "ui/URef.h"

// Shows the name prompt and the about box as real windows and checks their layout, the answers
// they give and the texts they carry. Tests of the prompt's input go through open() first, because
// a box can hold the focus only in an active window. They then read the outcome from the finished
// signal or from the prompt's widgets. Each test builds its own dialog, so typed text never
// carries over between tests. Qt Test calls the private slots and feeds namePromptAnswers one row
// at a time from the _data slot of the same name.
class SmallWindowsTest : public QObject {
    Q_OBJECT

    // Shows the prompt as the grouping does (without a modal loop) and waits for its focus.
    void open(linderia::TFRef& prompt)
    {
        // show() returns at once, where exec() would block, so the test itself can send the keys
        // and clicks.
        prompt.show();
        prompt.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&prompt));
    }

private slots:
    void namePromptIsLaidOutAsDesigned()
    {
        linderia::TFRef prompt;
        QCOMPARE(prompt.windowTitle(), QStringLiteral("Introduzca Nombre / Referencia"));
        QCOMPARE(prompt.size(), QSize(415, 115));
        // Equal limits keep the user from resizing the prompt, so the fixed positions checked
        // below hold for as long as it is open.
        QCOMPARE(prompt.minimumSize(), prompt.maximumSize());
        QCOMPARE(
            prompt.Label1->text(),
            QStringLiteral("Por favor, introduzca un nombre / referencia para la agrupación "));
        QCOMPARE(prompt.Label1->geometry(), QRect(24, 8, 371, 16));
        // Measured in the label's own font: a text wider than the label's 371 pixels would be cut
        // off.
        QVERIFY(QFontMetrics(prompt.Label1->font()).horizontalAdvance(prompt.Label1->text()) <=
                prompt.Label1->width());
        QCOMPARE(prompt.ERef->geometry(), QRect(56, 40, 289, 21));
        QCOMPARE(prompt.BBOK->geometry(), QRect(94, 73, 75, 25));
        QCOMPARE(prompt.BBCancel->geometry(), QRect(240, 73, 75, 25));
        QVERIFY(!prompt.BBOK->text().isEmpty() && !prompt.BBOK->icon().isNull());
        QVERIFY(!prompt.BBCancel->text().isEmpty() && !prompt.BBCancel->icon().isNull());
        // Enter typed in the name box presses the default button, which the "Enter" row of
        // namePromptAnswers depends on.
        QVERIFY(prompt.BBOK->isDefault());
    }

    void namePromptAnswers_data()
    {
        QTest::addColumn<int>("how");  // 0 Enter, 1 Esc, 2 close box, 3 OK click, 4 Cancel click
        QTest::addColumn<int>("result");
        QTest::newRow("Enter") << 0 << int(QDialog::Accepted);
        QTest::newRow("Esc") << 1 << int(QDialog::Rejected);
        QTest::newRow("close box") << 2 << int(QDialog::Rejected);
        QTest::newRow("OK") << 3 << int(QDialog::Accepted);
        QTest::newRow("Cancel") << 4 << int(QDialog::Rejected);
    }
    // In the "close box" row, how is 2 and result is Rejected (0): close() on a visible QDialog
    // rejects it, so finished must carry 0.
    void namePromptAnswers()
    {
        QFETCH(int, how);
        QFETCH(int, result);
        linderia::TFRef prompt;
        // The spy records only what is emitted after it is connected, so it has to exist before
        // the prompt is answered.
        QSignalSpy finished(&prompt, &QDialog::finished);
        open(prompt);
        QTRY_VERIFY(prompt.ERef->hasFocus());
        QTest::keyClicks(prompt.ERef, QStringLiteral("Grupo_1"));
        switch (how) {
        case 0:
            QTest::keyClick(prompt.ERef, Qt::Key_Return);
            break;
        case 1:
            QTest::keyClick(prompt.ERef, Qt::Key_Escape);
            break;
        case 2:
            prompt.close();
            break;
        case 3:
            QTest::mouseClick(prompt.BBOK, Qt::LeftButton);
            break;
        default:
            QTest::mouseClick(prompt.BBCancel, Qt::LeftButton);
            break;
        }
        // One answer must end the prompt exactly once; a second signal would make a listener
        // handle the same answer twice.
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).toInt(), result);
        QVERIFY(!prompt.isVisible());
    }

    // Esc hides the prompt without destroying it, so the second showing of the same object must
    // still hold the text and give the name box the focus again.
    void namePromptKeepsTheTextBetweenShowings()
    {
        linderia::TFRef prompt;
        open(prompt);
        QTest::keyClicks(prompt.ERef, QStringLiteral("Finca 7"));
        QTest::keyClick(prompt.ERef, Qt::Key_Escape);
        open(prompt);
        QCOMPARE(prompt.ERef->text(), QStringLiteral("Finca 7"));
        QTRY_VERIFY(prompt.ERef->hasFocus());
    }

    void aboutBoxClosesWithItsButtonAndNamesItsLibraries()
    {
        linderia::TFAcercade about;
        QCOMPARE(about.windowTitle(), QStringLiteral("Acerca de"));
        // As drawn; taller only where the system's faces need more lines for the same texts.
        QCOMPARE(about.width(), 496);
        QVERIFY(about.height() >= 436);
        const QList<QPushButton*> buttons = about.findChildren<QPushButton*>();
        // A mismatch leaves the test here, so buttons[0] is never read from an empty list.
        QCOMPARE(buttons.size(), 1);
        QCOMPARE(buttons[0]->text(), QStringLiteral("Cerrar"));
        QVERIFY(about.rect().contains(buttons[0]->geometry()));
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QTest::mouseClick(buttons[0], Qt::LeftButton);
        QVERIFY(!about.isVisible());
        // A QDialog starts with result 0 (Rejected), so Accepted proves that the button set the
        // answer and did not merely hide the box.
        QCOMPARE(about.result(), int(QDialog::Accepted));

        // Joined because a library may be named in any label; the space keeps the last word of one
        // text apart from the first of the next.
        QString texts;
        for (const QLabel* label : about.findChildren<QLabel*>())
            texts += label->text() + QLatin1Char(' ');
        for (const char* library :
             {"Qt 6 (LGPL-3.0", "GDAL", "GEOS (LGPL-2.1", "libxml2 (MIT", "pugixml (MIT"})
            QVERIFY2(texts.contains(QLatin1String(library)), library);
        bool version = false;
        for (const QLabel* label : about.findChildren<QLabel*>()) {
            version = version || label->text().contains(QLatin1String(linderia::programVersion()));
            // Every text stays inside the box.
            QVERIFY2(about.rect().contains(label->geometry()), qPrintable(label->text()));
            // A wrapped label can lie inside the box and still lose its last lines, so the height
            // its text needs at the actual width is compared too.
            if (label->wordWrap())
                QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
                         qPrintable(label->text()));
        }
        QVERIFY(version);
        // No text covers another.
        const QList<QLabel*> labels = about.findChildren<QLabel*>();
        // Starting j at i + 1 takes each pair once and never a label with itself: three labels
        // give 0-1, 0-2 and 1-2. Labels that only touch at an edge share no pixel and pass.
        for (qsizetype i = 0; i < labels.size(); ++i) {
            for (qsizetype j = i + 1; j < labels.size(); ++j)
                QVERIFY2(!labels[i]->geometry().intersects(labels[j]->geometry()),
                         qPrintable(labels[i]->text() + " / " + labels[j]->text()));
        }
    }
};

int runSmallWindowsTest(int argc, char** argv)
{
    SmallWindowsTest test;
    // qExec returns 0 when every test passes, so the suite's result can serve as an exit code or
    // be added to those of other suites.
    return QTest::qExec(&test, argc, argv);
}

#include "SmallWindowsTest.moc"
