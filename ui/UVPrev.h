#pragma once

#include <QDialog>

namespace linderia {

// The single-parcel preview window "Vista Previa": the picture of one polygon and its labels.
class TFVPrev : public QDialog {
    Q_OBJECT
public:
    explicit TFVPrev(QWidget* parent = nullptr);
};

}  // namespace linderia
