#include "cli/CliSupport.h"

#include <cstdio>
#include <exception>

#include <QCoreApplication>
#include <QLocale>

#include "gml/DataFiles.h"
#include "io/CoordFile.h"
#include "io/LineReader.h"
#include "parcel/Errors.h"

namespace linderia::cli {
namespace {

void printErr(const std::string& text)
{
    std::fputs(text.c_str(), stderr);
    std::fputc('\n', stderr);
}

}  // namespace

std::string toStd(const QString& text)
{
    return text.toStdString();
}

void CliDialogs::message(const std::string& text)
{
    printErr(text);
}

bool CliDialogs::askYesNo(const std::string&)
{
    return yesNoAnswer;
}

std::optional<std::string> CliDialogs::chooseFile(FileDialog)
{
    return fileAnswer;
}

std::optional<std::vector<std::string>> CliDialogs::chooseFiles(FileDialog)
{
    return filesAnswer;
}

std::optional<std::string> CliDialogs::askName()
{
    return nameAnswer;
}

NumberSettings localeSettings()
{
    return NumberSettings{QLocale::system().decimalPoint().toStdString()};
}

std::optional<int> parseCommand(QCommandLineParser& parser, const QStringList& arguments,
                                const QString& usage)
{
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    if (!parser.parse(arguments))
        return usageError(parser.errorText(), usage);
    if (parser.isSet("help")) {
        printOut(parser.helpText());
        return kExitOk;
    }
    return std::nullopt;
}

int usageError(const QString& text, const QString& usage)
{
    printErr("linderia-cli: " + toStd(text));
    printErr(toStd(usage));
    return kExitUsage;
}

int runReported(const std::function<Outcome()>& body)
{
    try {
        switch (body()) {
        case Outcome::Done:
            return kExitOk;
        case Outcome::Stopped:
            return kExitStopped;
        case Outcome::Cancelled:
            return kExitStopped;
        }
    } catch (const std::exception& error) {
        printErr(error.what());
    }
    return kExitFailed;
}

Lines readLines(const std::string& path)
{
    LineReader reader = LineReader::openOrThrow(path);
    Lines lines;
    for (std::string line; reader.next(line);)
        lines.push_back(line);
    return lines;
}

void addCoordinateOptions(QCommandLineParser& parser)
{
    parser.addOption({"coords", "Archivo de coordenadas: un vértice por línea, X, espacio, Y.", "FILE"});
    parser.addOption({"x", "Archivo con una coordenada X por línea.", "FILE"});
    parser.addOption({"y", "Archivo con una coordenada Y por línea.", "FILE"});
}

QString coordinateUsageProblem(const QCommandLineParser& parser)
{
    if (!parser.positionalArguments().isEmpty())
        return "argumento inesperado «" + parser.positionalArguments().first() + "»";
    const bool coords = parser.isSet("coords");
    const bool xy = parser.isSet("x") || parser.isSet("y");
    if (coords == xy)
        return "indique --coords FILE, o bien --x FILE y --y FILE";
    if (xy && !(parser.isSet("x") && parser.isSet("y")))
        return "--x y --y van juntas";
    return {};
}

void loadCoordinates(const QCommandLineParser& parser, ParcelEntry& entry)
{
    if (parser.isSet("coords")) {
        const CoordPairs pairs = readCoordFile(toStd(parser.value("coords")));
        entry.MX.insert(entry.MX.end(), pairs.x.begin(), pairs.x.end());
        entry.MY.insert(entry.MY.end(), pairs.y.begin(), pairs.y.end());
        return;
    }
    const Lines xs = readLines(toStd(parser.value("x")));
    const Lines ys = readLines(toStd(parser.value("y")));
    entry.MX.insert(entry.MX.end(), xs.begin(), xs.end());
    entry.MY.insert(entry.MY.end(), ys.begin(), ys.end());
}

void loadTemplate(xml::Document& document, const QCommandLineParser& parser, const char* name)
{
    if (parser.isSet("plantilla")) {
        document.loadFile(toStd(parser.value("plantilla")));
        return;
    }
    const auto path = findDataFile(name, toStd(QCoreApplication::applicationDirPath()));
    if (!path)
        throw PlatformError(std::string("No se encuentra la plantilla ") + name + ".");
    document.loadFile(*path);
}

void printOut(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
}

}  // namespace linderia::cli
