#pragma once

#include <QDialog>

class QPushButton;

namespace linderia {

// The about box "Acerca de": the program, its version, its purpose, its licence and the
// libraries it is built on with their licences. "Cerrar", Escape or the window's own close
// control closes it.
class TFAcercade : public QDialog {
    Q_OBJECT
public:
    explicit TFAcercade(QWidget* parent = nullptr);

    QPushButton* BBCerrar;
};

}  // namespace linderia
