#pragma once

#include <QDialog>

namespace linderia {

// The multi-GML preview window "Vista Previa": the parcels of several GML files in one picture.
class TFVPrevMulti : public QDialog {
    Q_OBJECT
public:
    explicit TFVPrevMulti(QWidget* parent = nullptr);
};

}  // namespace linderia
