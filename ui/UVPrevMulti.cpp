#include "ui/UVPrevMulti.h"

namespace linderia {

TFVPrevMulti::TFVPrevMulti(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Vista Previa"));
}

}  // namespace linderia
