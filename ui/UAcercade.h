#pragma once

#include <QDialog>

namespace linderia {

// The about box "Acerca de": the program, its version, its purpose, its licence and the
// libraries it is built with. It has no buttons; the window's own close control closes it.
class TFAcercade : public QDialog {
    Q_OBJECT
public:
    explicit TFAcercade(QWidget* parent = nullptr);
};

}  // namespace linderia
