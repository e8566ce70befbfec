#pragma once

#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <stdexcept>
#include <string>

// poppler's and qpdf's programs, found on PATH (scripts/install-deps.sh installs them), read the
// sheets back as a PDF viewer would. A program that is missing or fails throws, which fails the
// test that asked, under GoogleTest and Qt Test alike.
namespace linderia::test {

// Why the sheets cannot be read back here, or null where they can. The Windows build's tests run
// under wine on Linux, where poppler and qpdf are Linux programs only: wine starts them, but hands
// the Windows test neither what they print nor their end, and neither the SDK nor Qt (which has no
// PDF module here) reads a PDF. The tests that read a sheet back begin with SKIP_WITHOUT_PDF_TOOLS
// (GoogleTest) or QSKIP with this reason (Qt Test); those that only write one run everywhere.
#ifdef _WIN32
inline constexpr const char* kNoPdfTools =
    "poppler and qpdf, which read the sheet back, are Linux programs here";
#else
inline constexpr const char* kNoPdfTools = nullptr;
#endif

#define SKIP_WITHOUT_PDF_TOOLS()                                                                   \
    if (linderia::test::kNoPdfTools != nullptr)                                                    \
    GTEST_SKIP() << linderia::test::kNoPdfTools

// The program's path on PATH; throws when it is not there.
inline QString toolPath(const QString& program)
{
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        throw std::runtime_error(program.toStdString() +
                                 " is not on PATH (poppler-utils, qpdf: scripts/install-deps.sh)");
    return path;
}

// The output of a program run to its end; throws when it does not end well.
inline QByteArray runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(toolPath(program), arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        throw std::runtime_error(program.toStdString() +
                                 " failed: " + process.readAllStandardError().toStdString());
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

// What qpdf --check says of a file, warnings included, after "exit N" with its exit code (0
// for a sound file).
inline std::string qpdfCheck(const std::string& pdf)
{
    QProcess process;
    process.start(toolPath(QStringLiteral("qpdf")),
                  {QStringLiteral("--check"), QString::fromStdString(pdf)});
    process.waitForFinished(120000);
    return "exit " + std::to_string(process.exitCode()) + "\n" +
           process.readAllStandardOutput().toStdString() +
           process.readAllStandardError().toStdString();
}

}  // namespace linderia::test
