// Linderia's desktop program: creates its five windows, shows the main one and runs until it
// is closed.
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QStyleFactory>
#include <QTranslator>
#include <cstdio>
#include <cstring>
#include <optional>

#include "gml/BuildInfo.h"
#include "gml/DocumentMemory.h"
#include "ui/LogoImage.h"
#include "ui/QtDialogs.h"
#include "ui/UAcercade.h"
#include "ui/ULinderia.h"
#include "ui/URef.h"
#include "ui/UVPrev.h"
#include "ui/UVPrevMulti.h"

namespace {

// Puts the window in the middle of the screen's free area, frame included.
void centreOnScreen(QWidget& window)
{
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    const QRect free = screen->availableGeometry();
    window.move(free.center() - QPoint(window.width() / 2, window.height() / 2));
}

// Answers --help and --version on standard output before any window or display is needed
// (scripts, packaging tools and the manual page ask for them); nothing for any other start.
std::optional<int> answerInformationOption(int argc, char* argv[])
{
    if (argc != 2)
        return std::nullopt;
    const char* option = argv[1];
    if (std::strcmp(option, "--version") == 0 || std::strcmp(option, "-v") == 0) {
        std::printf("linderia %s\n", linderia::programVersion());
        return 0;
    }
    if (std::strcmp(option, "--help") == 0 || std::strcmp(option, "-h") == 0) {
        std::fputs(
            "Uso: linderia [--help | --version]\n"
            "Abre la ventana de Linderia, que crea el GML de una parcela catastral a partir de su\n"
            "referencia, su superficie, su huso UTM y las coordenadas de sus vértices, muestra su\n"
            "vista previa y agrupa varios GML en uno.\n\n"
            "Las plantillas BASE_PARCELAS.XML y BASE_MULTIPLE.XML se buscan primero en la\n"
            "carpeta de trabajo y después en la de datos de la instalación (share/linderia).\n"
            "Las mismas operaciones, desde la línea de órdenes: linderia-cli --help.\n\n"
            "Opciones:\n"
            "  -h, --help     muestra esta ayuda y termina\n"
            "  -v, --version  muestra la versión y termina\n",
            stdout);
        return 0;
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (const std::optional<int> exitCode = answerInformationOption(argc, argv))
        return *exitCode;
    // The trees of a municipality's files take their memory in huge pages.
    linderia::xml::useDocumentMemory();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Linderia"));
    QApplication::setApplicationName(QStringLiteral("Linderia"));
    // The windows are laid out to the pixel; a desktop style with larger margins would cut
    // their captions.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setWindowIcon(QIcon(linderia::logoPixmap(64)));

    // The program speaks Spanish whatever the desktop's language, standard buttons included.
    QTranslator qtTranslation;
    if (qtTranslation.load(QStringLiteral("qtbase_es"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslation);

    linderia::QtDialogs dialogs;
    linderia::TFLinderia FLinderia(dialogs,
                                   {QCoreApplication::applicationDirPath(), QLocale::system()});
    auto* FAcercade = new linderia::TFAcercade(&FLinderia);
    auto* FVPrev = new linderia::TFVPrev(&FLinderia);
    auto* FVPrevMulti = new linderia::TFVPrevMulti(&FLinderia);
    auto* FRef = new linderia::TFRef(&FLinderia);
    FLinderia.setCompanions(FAcercade, FVPrev, FVPrevMulti);
    dialogs.setOwner(&FLinderia);
    dialogs.setNamePrompt(FRef);

    centreOnScreen(FLinderia);
    FLinderia.show();
    return QApplication::exec();
}
