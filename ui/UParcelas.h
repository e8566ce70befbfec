#pragma once

#include <QDialog>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "ui/GmlLoad.h"

class QLabel;
class QTreeWidget;

namespace linderia {

// "Elegir parcela": the parcels of a file of several (a municipality's download), one a row
// (reference, area in m², vertices), for the user to pick the one to load. A double-click or
// "Aceptar" takes the selected one; typing a reference's first characters selects it.
class TFParcelas : public QDialog {
    Q_OBJECT
public:
    explicit TFParcelas(QWidget* parent = nullptr);

    // Lists the parcels of `file`, the first selected.
    void muestraParcelas(const std::string& file, const std::vector<ParcelChoice>& parcels);

    // The parcel selected now, nullopt when none is.
    std::optional<std::size_t> seleccion() const;

    // Lists the parcels and waits for the user: the index picked, nullopt for "Cancelar".
    std::optional<std::size_t> elige(const std::string& file,
                                     const std::vector<ParcelChoice>& parcels);

    QLabel* LTexto;
    QTreeWidget* LVParcelas;
};

}  // namespace linderia
