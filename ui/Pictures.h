#pragma once

#include <QIcon>

namespace linderia {

// The small pictures beside the buttons' captions that Qt's standard icons do not provide,
// drawn at 16 x 16 pixels; the disabled, greyed form comes from QIcon itself.

// A printer, for "Imprimir".
QIcon printerIcon();

// A page under a magnifying glass, for both "Vista Prev." buttons.
QIcon previewIcon();

// Stacked pages, for "Agrupar GMLs".
QIcon stackedPagesIcon();

// A parcel outline with a page corner, for "Crear GML".
QIcon parcelFileIcon();

// A shaded polygon, for "Cal. Área".
QIcon areaIcon();

}  // namespace linderia
