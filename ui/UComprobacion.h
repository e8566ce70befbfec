#pragma once

#include <QDialog>
#include <QLabel>

#include "ui/PreviewCheck.h"

class QPushButton;
class QTableView;

namespace linderia {

class FindingsModel;

// The findings dialog "Comprobación": the verdict of a preview's check, or why it did not run,
// over a table of the findings (severity, file, parcel, place, message), the current finding's
// message in full and a "Cerrar" button.
class TFComprobacion : public QDialog {
    Q_OBJECT
public:
    explicit TFComprobacion(QWidget* parent = nullptr);
    ~TFComprobacion() override;

    // Shows `result` and opens the dialog modal to the whole program, returning at once.
    void muestra(const PreviewCheck& result);

    // muestra without opening the dialog: fills the heading and the table.
    void prepara(const PreviewCheck& result);

    QLabel* LResumen;         // the verdict, or why there was no check
    QLabel* LLeyenda;         // what "Error" and "Aviso" mean, when there are findings
    QTableView* SGHallazgos;  // one row per finding
    QLabel* LDetalle;         // the current finding's message in full, which a cell cuts short
    QPushButton* BBCerrar;    // "Cerrar"

private:
    void showDetail(const QModelIndex& current);
    void fitToFindings(int count);

    FindingsModel* model_;
};

// The verdict of a preview's check under the heading "Comprobación", coloured by its outcome:
// green with no finding, amber for warnings only, red with an error, grey when nothing was
// checked. A click anywhere on it, or Space or Enter once Tab has reached it, asks for the
// findings.
class VerdictLabel : public QLabel {
    Q_OBJECT
public:
    explicit VerdictLabel(QWidget* parent);

    // Shows the verdict of `result`; the control stays hidden until the first one.
    void showVerdict(const PreviewCheck& result);

    // The verdict as shown, without its heading; empty before the first check.
    const QString& verdict() const { return verdict_; }

    // The outcome the colour tells.
    CheckOutcome outcome() const { return outcome_; }

signals:
    // The user asked for the findings.
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString verdict_;
    CheckOutcome outcome_ = CheckOutcome::NotRun;
};

// The colour that tells an outcome, shared by the verdict and the findings' severities.
QColor outcomeColor(CheckOutcome outcome);

}  // namespace linderia
