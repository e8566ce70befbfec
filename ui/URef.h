#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace linderia {

// The name prompt "Introduzca Nombre / Referencia" that the grouping shows modally. It neither
// checks nor clears its text, so a second showing offers the name typed the first time.
class TFRef : public QDialog {
    Q_OBJECT
public:
    explicit TFRef(QWidget* parent = nullptr);

    QLabel* Label1;         // the request
    QLineEdit* ERef;        // the name, focused when the dialog opens
    QPushButton* BBOK;      // default button: Enter accepts
    QPushButton* BBCancel;  // Esc and the close box reject

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace linderia
