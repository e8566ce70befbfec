/*
 * Asks which two columns of a point list hold X and Y. elige fills the dialog through muestra,
 * runs it modally and returns what seleccion reads from the two boxes. A change in either box
 * leads to columnsChanged, which tints the table and enables or disables the accept button.
 * Columns count from 1 in the question and the answer but from 0 in the boxes and the table, so
 * the methods convert between the two.
 */
#include "ui/UColumnas.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ui/UiFonts.h"

namespace linderia {

namespace {

// Cell backgrounds: pale blue marks the X column, pale green the Y column.
const QColor kXColour(0xd6, 0xe9, 0xff);
const QColor kYColour(0xdc, 0xf5, 0xd6);

}  // namespace

TFColumnas::TFColumnas(QWidget* parent)
    : QDialog(parent), LTexto(new QLabel(this)), SGLineas(new QTableWidget(this)),
      CBColumnaX(new QComboBox(this)), CBColumnaY(new QComboBox(this))
{
    setObjectName(QStringLiteral("FColumnas"));
    setWindowTitle(QStringLiteral("Elegir columnas"));
    setFont(tahomaFont(11));
    LTexto->setObjectName(QStringLiteral("LTexto"));
    LTexto->setWordWrap(true);
    SGLineas->setObjectName(QStringLiteral("SGLineas"));
    SGLineas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SGLineas->setSelectionMode(QAbstractItemView::NoSelection);
    SGLineas->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The row height is taken from the dialog's font, so setFont has to run first.
    SGLineas->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    SGLineas->setFocusPolicy(Qt::NoFocus);
    CBColumnaX->setObjectName(QStringLiteral("CBColumnaX"));
    CBColumnaY->setObjectName(QStringLiteral("CBColumnaY"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Coord. X:"), CBColumnaX);
    form->addRow(QStringLiteral("Coord. Y:"), CBColumnaY);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Kept because columnsChanged switches it, so it must be set before a box can signal a change.
    // The button box owns it.
    aceptar_ = buttons->button(QDialogButtonBox::Ok);
    aceptar_->setText(QStringLiteral("Aceptar"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    for (QComboBox* box : {CBColumnaX, CBColumnaY})
        connect(box, &QComboBox::currentIndexChanged, this, &TFColumnas::columnsChanged);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LTexto);
    layout->addWidget(SGLineas);
    layout->addLayout(form);
    layout->addWidget(buttons);
    resize(460, 300);
}

void TFColumnas::muestra(const ColumnQuestion& question)
{
    LTexto->setText(QStringLiteral("Cada línea de «%1» tiene %2 valores. Indique en qué columnas "
                                   "están las coordenadas X e Y:")
                        .arg(QFileInfo(QString::fromStdString(question.file)).fileName())
                        .arg(question.values));
    const int columns = static_cast<int>(question.values);
    // Drops the old cells and headers, so that a dialog shown again keeps nothing of the previous
    // file.
    SGLineas->clear();
    SGLineas->setColumnCount(columns);
    SGLineas->setRowCount(static_cast<int>(question.rows.size()));
    QStringList headers;
    for (int c = 1; c <= columns; ++c)
        headers << QStringLiteral("Columna %1").arg(c);
    SGLineas->setHorizontalHeaderLabels(headers);
    for (int r = 0; r < SGLineas->rowCount(); ++r) {
        const auto& row = question.rows[static_cast<std::size_t>(r)];
        // A row with fewer values than columns leaves its last cells without an item; values
        // beyond the column count are not shown.
        for (int c = 0; c < columns && c < static_cast<int>(row.size()); ++c)
            SGLineas->setItem(
                r, c,
                new QTableWidgetItem(QString::fromStdString(row[static_cast<std::size_t>(c)])));
    }
    for (QComboBox* box : {CBColumnaX, CBColumnaY}) {
        // Adding the first entry to an empty box selects it, which would otherwise run
        // columnsChanged while the boxes are still being filled.
        const QSignalBlocker quiet(box);
        box->clear();
        for (int c = 1; c <= columns; ++c)
            box->addItem(QStringLiteral("Columna %1").arg(c));
    }
    {
        const QSignalBlocker quietX(CBColumnaX);
        const QSignalBlocker quietY(CBColumnaY);
        // With question.x = 2 the box goes to index 1, the entry "Columna 2", and seleccion gives
        // 2 back.
        CBColumnaX->setCurrentIndex(static_cast<int>(question.x) - 1);
        CBColumnaY->setCurrentIndex(static_cast<int>(question.y) - 1);
    }
    // The boxes were silent until now, so this one call sets the tint and the button for the
    // proposed columns.
    columnsChanged();
}

ColumnAnswer TFColumnas::seleccion() const
{
    return {static_cast<std::size_t>(CBColumnaX->currentIndex() + 1),
            static_cast<std::size_t>(CBColumnaY->currentIndex() + 1)};
}

std::optional<ColumnAnswer> TFColumnas::elige(const ColumnQuestion& question)
{
    muestra(question);
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return seleccion();
}

// The chosen columns are tinted in the table, and one column cannot be both.
void TFColumnas::columnsChanged()
{
    const ColumnAnswer chosen = seleccion();
    for (int r = 0; r < SGLineas->rowCount(); ++r) {
        for (int c = 0; c < SGLineas->columnCount(); ++c) {
            QTableWidgetItem* item = SGLineas->item(r, c);
            if (!item)
                continue;
            const auto column = static_cast<std::size_t>(c + 1);
            // X is tested first, so a column chosen for both shows the X colour. The empty brush
            // removes the tint of an earlier choice.
            item->setBackground(column == chosen.x   ? QBrush(kXColour)
                                : column == chosen.y ? QBrush(kYColour)
                                                     : QBrush());
        }
    }
    aceptar_->setEnabled(chosen.x != chosen.y);
}

bool TFColumnas::puedeAceptar() const
{
    // Reports the state that the last columnsChanged left on the button, rather than comparing the
    // boxes again.
    return aceptar_->isEnabled();
}

}  // namespace linderia
