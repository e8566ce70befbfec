#include "ui/UVPrev.h"

namespace linderia {

TFVPrev::TFVPrev(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Vista Previa"));
}

}  // namespace linderia
