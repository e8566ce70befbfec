#pragma once

#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <string>

#include <gtest/gtest.h>

// poppler's and qpdf's programs, found on PATH (scripts/install-deps.sh installs them), read the
// sheets back as a PDF viewer would.
namespace linderia::test {

// The output of a program run to its end; fails the test when it is missing or fails.
inline QByteArray runTool(const QString& program, const QStringList& arguments)
{
    const QString path = QStandardPaths::findExecutable(program);
    EXPECT_FALSE(path.isEmpty()) << program.toStdString()
                                 << " is not on PATH (poppler-utils, qpdf)";
    if (path.isEmpty())
        return {};
    QProcess process;
    process.start(path, arguments);
    process.waitForFinished(120000);
    EXPECT_EQ(process.exitCode(), 0)
        << program.toStdString() << ": " << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

// The text of pages `first` to `last` (0 for the whole file), laid out as on the page.
inline std::string pdfText(const std::string& pdf, int first = 0, int last = 0)
{
    QStringList arguments{QStringLiteral("-layout")};
    if (first > 0)
        arguments << QStringLiteral("-f") << QString::number(first) << QStringLiteral("-l")
                  << QString::number(last > 0 ? last : first);
    arguments << QString::fromStdString(pdf) << QStringLiteral("-");
    return runTool(QStringLiteral("pdftotext"), arguments).toStdString();
}

// The number of pages pdfinfo counts.
inline int pdfPages(const std::string& pdf)
{
    const QString info =
        QString::fromUtf8(runTool(QStringLiteral("pdfinfo"), {QString::fromStdString(pdf)}));
    for (const QString& line : info.split('\n')) {
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    }
    return 0;
}

// A page rendered at `dpi` dots an inch.
inline QImage pdfPage(const std::string& pdf, int page, int dpi)
{
    const QByteArray png =
        runTool(QStringLiteral("pdftoppm"),
                {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
                 QString::number(page), QStringLiteral("-l"), QString::number(page),
                 QStringLiteral("-png"), QString::fromStdString(pdf)});
    return QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32);
}

// What qpdf --check says of a file, warnings included; exit code 0 means a sound file.
inline std::string qpdfCheck(const std::string& pdf)
{
    QProcess process;
    const QString path = QStandardPaths::findExecutable(QStringLiteral("qpdf"));
    EXPECT_FALSE(path.isEmpty()) << "qpdf is not on PATH";
    process.start(path, {QStringLiteral("--check"), QString::fromStdString(pdf)});
    process.waitForFinished(120000);
    return "exit " + std::to_string(process.exitCode()) + "\n" +
           process.readAllStandardOutput().toStdString() +
           process.readAllStandardError().toStdString();
}

}  // namespace linderia::test
