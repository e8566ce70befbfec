// Linderia's desktop program: creates its five windows, shows the main one and runs until it
// is closed.
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QStyleFactory>
#include <QTranslator>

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

}  // namespace

int main(int argc, char* argv[])
{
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
    linderia::TFLinderia FLinderia(
        dialogs, {QCoreApplication::applicationDirPath(), QLocale::system()});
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
