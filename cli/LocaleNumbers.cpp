/*
 * Takes just the decimal separator from Qt's system locale, nothing else.
 */
#include "cli/LocaleNumbers.h"

#include <QLocale>

#include "preview/StdText.h"

namespace linderia::cli {

NumberSettings localeSettings()
{
    return NumberSettings{toStd(QLocale::system().decimalPoint())};
}

}  // namespace linderia::cli
