/*
 * Asks which of several closed rings in a file is the parcel's. A caller hands the candidates to
 * elige, which refills the list, runs the dialog modally and turns the selected row into an index.
 * That index refers to the caller's own vector, so the vector must stay unchanged until the answer
 * has been used.
 */
#include "ui/UContorno.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/UiFonts.h"

namespace linderia {

TFContorno::TFContorno(QWidget* parent)
    : QDialog(parent),
      LTexto(new QLabel(
          QStringLiteral("El archivo tiene varios contornos cerrados. Elija el de la parcela:"),
          this)),
      LBContornos(new QListWidget(this))
{
    setObjectName(QStringLiteral("FContorno"));
    setWindowTitle(QStringLiteral("Elegir contorno"));
    setFont(tahomaFont(11));
    LTexto->setObjectName(QStringLiteral("LTexto"));
    LBContornos->setObjectName(QStringLiteral("LBContornos"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Aceptar"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // accept takes no argument, so the item clicked is dropped; the double-click has already made
    // it the current row, which seleccion reads.
    connect(LBContornos, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LTexto);
    layout->addWidget(LBContornos);
    layout->addWidget(buttons);
    resize(420, 260);
}

void TFContorno::muestraContornos(const std::vector<geo::BoundaryCandidate>& candidates)
{
    LBContornos->clear();
    for (const geo::BoundaryCandidate& candidate : candidates)
        LBContornos->addItem(QString::fromStdString(geo::describeBoundary(candidate)));
    // On an empty list there is no row 0 to select: the current row stays -1 and seleccion gives
    // nullopt.
    LBContornos->setCurrentRow(0);
}

std::optional<std::size_t> TFContorno::seleccion() const
{
    const int row = LBContornos->currentRow();
    if (row < 0)
        return std::nullopt;
    // The list is not sorted, so row 2 is candidates[2].
    return static_cast<std::size_t>(row);
}

std::optional<std::size_t> TFContorno::elige(const std::vector<geo::BoundaryCandidate>& candidates)
{
    muestraContornos(candidates);
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return seleccion();
}

}  // namespace linderia
