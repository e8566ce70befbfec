/*
 * Shows the parcels of one file in a modal table and turns the user's pick into an index into the
 * caller's vector. The path is elige, which fills the table through muestraParcelas, runs the
 * dialog and, when it is accepted, reads the current row through seleccion. Each row carries its
 * vector index as item data, so the answer stays right however the rows are sorted. Numeric
 * columns also carry a double beside their text, which ParcelItem compares when sorting.
 */
#include "ui/UParcelas.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ui/UiFonts.h"

namespace linderia {

namespace {

// Sorts the area and vertex columns as numbers, the reference as text.
class ParcelItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& other) const override
    {
        // An item outside a tree has no sort column and is compared by its reference.
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        if (column == 0)
            return QTreeWidgetItem::operator<(other);
        // Comparing numbers puts 950 before 1200; as text, "1200" would come first.
        return data(column, Qt::UserRole).toDouble() < other.data(column, Qt::UserRole).toDouble();
    }
};

}  // namespace

TFParcelas::TFParcelas(QWidget* parent)
    : QDialog(parent), LTexto(new QLabel(this)), LVParcelas(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("FParcelas"));
    setWindowTitle(QStringLiteral("Elegir parcela"));
    setFont(tahomaFont(11));
    LTexto->setObjectName(QStringLiteral("LTexto"));
    LTexto->setWordWrap(true);
    LVParcelas->setObjectName(QStringLiteral("LVParcelas"));
    LVParcelas->setRootIsDecorated(false);
    LVParcelas->setUniformRowHeights(true);
    LVParcelas->setAllColumnsShowFocus(true);
    LVParcelas->setHeaderLabels({QStringLiteral("Referencia"), QStringLiteral("Superficie (m²)"),
                                 QStringLiteral("Vértices")});
    LVParcelas->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    LVParcelas->header()->setSortIndicatorShown(true);
    LVParcelas->header()->setSectionsClickable(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Aceptar"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A double click accepts at once; the signal's item and column are dropped, as seleccion reads
    // the current item instead.
    connect(LVParcelas, &QTreeWidget::itemDoubleClicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LTexto);
    layout->addWidget(LVParcelas);
    layout->addWidget(buttons);
    resize(460, 340);
}

void TFParcelas::muestraParcelas(const std::string& file, const std::vector<ParcelChoice>& parcels)
{
    LTexto->setText(QStringLiteral("«%1» tiene %2 parcelas. Elija la que quiere cargar:")
                        .arg(QString::fromStdString(file))
                        .arg(parcels.size()));
    // Sorting stays off while rows are added, otherwise each setText could move the row being
    // filled.
    LVParcelas->setSortingEnabled(false);
    LVParcelas->clear();
    for (std::size_t i = 0; i < parcels.size(); ++i) {
        const ParcelChoice& parcel = parcels[i];
        auto* item = new ParcelItem(LVParcelas);
        item->setText(0, parcel.reference.empty() ? QStringLiteral("(sin referencia)")
                                                  : QString::fromStdString(parcel.reference));
        item->setText(1, QString::fromStdString(parcel.area));
        // An area that does not parse as a number gives 0 here and sorts as 0, while its text is
        // still shown unchanged.
        item->setData(1, Qt::UserRole, QString::fromStdString(parcel.area).toDouble());
        item->setText(2, QString::number(parcel.vertices));
        item->setData(2, Qt::UserRole, static_cast<double>(parcel.vertices));
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        // The index sits in its own role on column 0, apart from the sort keys in Qt::UserRole on
        // columns 1 and 2.
        item->setData(0, Qt::UserRole + 1, static_cast<qulonglong>(i));
        if (parcel.line > 0)
            item->setToolTip(0, QStringLiteral("Línea %1 del archivo").arg(parcel.line));
    }
    // In file order until the user sorts by a column.
    LVParcelas->header()->setSortIndicator(-1, Qt::AscendingOrder);
    // Enabling sorts at once by the header's indicator, so the indicator has to be cleared to -1
    // first.
    LVParcelas->setSortingEnabled(true);
    for (int column = 1; column < 3; ++column)
        LVParcelas->resizeColumnToContents(column);
    // Preselecting the first row lets "Aceptar" work without a click, giving index 0.
    if (LVParcelas->topLevelItemCount() > 0)
        LVParcelas->setCurrentItem(LVParcelas->topLevelItem(0));
}

std::optional<std::size_t> TFParcelas::seleccion() const
{
    // No current item, as with an empty parcel list, gives nullopt.
    const QTreeWidgetItem* item = LVParcelas->currentItem();
    if (!item)
        return std::nullopt;
    return static_cast<std::size_t>(item->data(0, Qt::UserRole + 1).toULongLong());
}

std::optional<std::size_t> TFParcelas::elige(const std::string& file,
                                             const std::vector<ParcelChoice>& parcels)
{
    muestraParcelas(file, parcels);
    // Cancelling and accepting with no current row both reach the caller as nullopt.
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return seleccion();
}

}  // namespace linderia
