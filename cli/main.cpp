// linderia-cli: the operations of Linderia's windows for scripts and batch work.

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QString>
#include <QTranslator>
#include <array>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <string_view>
#include <utility>

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/ExtraCommands.h"
#include "gml/BuildInfo.h"
#include "gml/DocumentMemory.h"
#include "gml/XmlDocument.h"
#include "sys/Files.h"

namespace {

using linderia::cli::Command;

constexpr std::array kCommands{
    Command{"crear", "Crea el GML de una parcela (\"Crear GML\").", linderia::cli::runCrear},
    Command{"area", "Calcula el área del polígono (\"Cal. Área\").", linderia::cli::runArea},
    Command{"leer", "Lee la parcela de un GML (\"Cargar GML\").", linderia::cli::runLeer},
    Command{"agrupar", "Agrupa varios GML en uno (\"Agrupar GMLs\").", linderia::cli::runAgrupar},
    Command{"comprobar", "Comprueba GML con las reglas del Catastro, sin conexión.",
            linderia::cli::runComprobar},
    Command{"convertir", "Escribe un GML de Parcelas Catastrales 3.0 en la versión 4.0.",
            linderia::cli::runConvertir},
    Command{"vista", "Dibuja la vista previa en una imagen (\"Vista Prev.\").",
            linderia::cli::runVista},
    Command{"informe", "Escribe la hoja de la parcela en PDF para el notario o el registro.",
            linderia::cli::runInforme},
    Command{"dxf", "Lee las coordenadas del sombreado de un DXF.", linderia::cli::runDxf},
    Command{"importar", "Lee un contorno cerrado de un DXF o de un archivo SIG.",
            linderia::cli::runImportar},
    Command{"exportar", "Escribe parcelas en KML o GeoJSON para verlas en un mapa.",
            linderia::cli::runExportar},
    Command{"guardar", "Guarda las coordenadas en un archivo de texto (\"Guardar\").",
            linderia::cli::runGuardar},
};

// The option parser's own words, its errors and the headings of a command's help, in Spanish
// whether or not the system has Qt's translations: they are the tool's messages too.
class ParserWords : public QTranslator {
public:
    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
                      int /*n*/) const override
    {
        if (!context || !sourceText || std::string_view(context) != "QCommandLineParser")
            return {};
        static constexpr std::pair<std::string_view, const char*> kWords[] = {
            {"Unknown option '%1'.", "Opción desconocida «%1»."},
            {"Unknown options: %1.", "Opciones desconocidas: %1."},
            {"Missing value after '%1'.", "Falta el valor tras «%1»."},
            {"Unexpected value after '%1'.", "Valor inesperado tras «%1»."},
            {"Usage: %1", "Uso: %1"},
            {"[options]", "[opciones]"},
            {"Options:", "Opciones:"},
            {"Arguments:", "Argumentos:"},
            {"Displays help on commandline options.", "Muestra esta ayuda."},
            {"Displays version information.", "Muestra la versión del programa."},
        };
        for (const auto& [english, spanish] : kWords) {
            if (english == sourceText)
                return QString::fromUtf8(spanish);
        }
        return {};
    }
};

void printHelp(std::FILE* out)
{
    std::fputs("Uso: linderia-cli ORDEN [OPCIONES]\n"
               "Ejecuta las operaciones de Linderia desde la línea de órdenes.\n\n"
               "Órdenes:\n",
               out);
    for (const Command& command : kCommands)
        std::fprintf(out, "  %-10s %s\n", command.name, command.summary);
    std::fputs(
        "\n"
        "  --help     Muestra esta ayuda.\n"
        "  --version  Muestra la versión del programa.\n"
        "\n'linderia-cli ORDEN --help' muestra las opciones de cada orden.\n"
        "Salida: 0 hecho, 1 detenido por una comprobación, 2 error de archivo, XML o número,\n"
        "64 uso incorrecto.\n",
        out);
}

}  // namespace

int main(int argc, char* argv[])
{
    linderia::sys::prepareStandardStreams();
    // A command on a municipality's file fills a few hundred megabytes; in huge pages that
    // costs a few hundred page faults instead of tens of thousands.
    linderia::xml::reserveHeap(std::size_t{256} << 20);
    linderia::xml::useDocumentMemory();
    // "vista" writes text on its picture and "informe" on its pages, which needs the fonts of a
    // GUI application; neither opens a window. On Windows the system's own platform gives the
    // installed faces without a window, while the offscreen one there knows no font at all.
    const bool drawing =
        argc > 1 && (std::strcmp(argv[1], "vista") == 0 || std::strcmp(argv[1], "informe") == 0);
    if (drawing) {
#ifndef Q_OS_WIN
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
        // The platform's notes about the session (no runtime folder, no fonts configured) are
        // not the command's output; only its own messages go to standard error.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type == QtCriticalMsg || type == QtFatalMsg)
                std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        });
    }
    std::unique_ptr<QCoreApplication> app;
    if (drawing) {
        try {
            app.reset(linderia::cli::guiCommands().newGuiApplication(argc, argv));
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s\n", error.what());
            return linderia::cli::kExitFailed;
        }
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName("linderia-cli");
    QCoreApplication::setApplicationVersion(linderia::programVersion());
    // The tool speaks Spanish whatever the session's language, the option parser's own errors
    // included.
    QTranslator qtTranslation;
    if (qtTranslation.load(QStringLiteral("qtbase_es"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTranslation);
    // Asked first, being installed last.
    ParserWords parserWords;
    QCoreApplication::installTranslator(&parserWords);

    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    if (arguments.isEmpty()) {
        printHelp(stderr);
        return linderia::cli::kExitUsage;
    }
    const QString name = arguments.first();
    if (name == "--help" || name == "-h" || name == "help") {
        printHelp(stdout);
        return linderia::cli::kExitOk;
    }
    if (name == "--version" || name == "-v") {
        std::printf("linderia-cli %s\n", linderia::programVersion());
        return linderia::cli::kExitOk;
    }
    for (const Command& command : kCommands) {
        if (name == QLatin1String(command.name))
            return command.run(arguments);
    }
    std::fprintf(stderr, "linderia-cli: orden desconocida «%s»\n\n",
                 name.toLocal8Bit().constData());
    printHelp(stderr);
    return linderia::cli::kExitUsage;
}
