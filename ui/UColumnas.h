#pragma once

#include <QDialog>
#include <optional>

#include "parcel/Dialogs.h"

class QComboBox;
class QLabel;
class QTableWidget;

namespace linderia {

// "Elegir columnas": the first lines of a point list with three or more values a line, in a
// table, and the two columns that hold X and Y, the likely ones proposed. "Aceptar" takes them
// (not while both name the same column), "Cancelar" or Escape loads nothing.
class TFColumnas : public QDialog {
    Q_OBJECT
public:
    explicit TFColumnas(QWidget* parent = nullptr);

    // Shows the file's lines and proposes its columns.
    void muestra(const ColumnQuestion& question);

    // The columns chosen now.
    ColumnAnswer seleccion() const;

    // False while X and Y name the same column.
    bool puedeAceptar() const;

    // Shows the question and waits for the user: the columns, nullopt for "Cancelar".
    std::optional<ColumnAnswer> elige(const ColumnQuestion& question);

    QLabel* LTexto;
    QTableWidget* SGLineas;
    QComboBox* CBColumnaX;
    QComboBox* CBColumnaY;

private:
    void columnsChanged();

    QPushButton* aceptar_ = nullptr;
};

}  // namespace linderia
