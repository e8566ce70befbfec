#pragma once

#include <QDialog>
#include <cstddef>
#include <optional>
#include <vector>

#include "geo/BoundaryImport.h"

class QLabel;
class QListWidget;

namespace linderia {

// "Elegir contorno": the closed rings of a drawing or GIS file, one a line (number, layer,
// vertices, area in m²), for the user to pick the parcel's. A double-click or "Aceptar" takes
// the selected one.
class TFContorno : public QDialog {
    Q_OBJECT
public:
    explicit TFContorno(QWidget* parent = nullptr);

    // Lists the candidates, the first selected.
    void muestraContornos(const std::vector<geo::BoundaryCandidate>& candidates);

    // The row selected now, nullopt when none is.
    std::optional<std::size_t> seleccion() const;

    // Lists the candidates and waits for the user: the index picked, nullopt for "Cancelar".
    std::optional<std::size_t> elige(const std::vector<geo::BoundaryCandidate>& candidates);

    QLabel* LTexto;
    QListWidget* LBContornos;
};

}  // namespace linderia
