#pragma once

#include <QStringList>

namespace linderia::cli {

// A command of linderia-cli: its name, a one-line summary for the help, and its body, which
// takes the arguments from the command's name on and returns the exit code.
struct Command {
    const char* name;
    const char* summary;
    int (*run)(const QStringList& arguments);
};

int runCrear(const QStringList& arguments);
int runArea(const QStringList& arguments);
int runLeer(const QStringList& arguments);
int runAgrupar(const QStringList& arguments);
int runComprobar(const QStringList& arguments);
int runConvertir(const QStringList& arguments);
int runVista(const QStringList& arguments);
int runInforme(const QStringList& arguments);
int runDxf(const QStringList& arguments);
int runGuardar(const QStringList& arguments);
int runImportar(const QStringList& arguments);
int runExportar(const QStringList& arguments);

}  // namespace linderia::cli
