#include "ui/UComprobacion.h"

#include <QAbstractTableModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "preview/StdText.h"
#include "ui/UiFonts.h"

namespace linderia {

namespace {

constexpr const char* kHeading = "Comprobación";
constexpr const char* kCleanText =
    "Sin problemas: la comprobación no ha encontrado nada que corregir.";
constexpr int kRowHeight = 20;
constexpr int kDialogWidth = 900;
// Rows shown without scrolling; a longer list scrolls within that height.
constexpr int kRowsInView = 12;
constexpr const char* kLegend =
    "Error: el Catastro rechazará el archivo. Aviso: lo aceptará, pero conviene revisarlo.";

QString coloured(const QString& text, CheckOutcome outcome)
{
    return QStringLiteral("<span style=\"color:%1\">%2</span>")
        .arg(outcomeColor(outcome).name(), text.toHtmlEscaped());
}

// The heading of the dialog: what the verdict means, or why there was no check.
QString summaryText(const PreviewCheck& result)
{
    const CheckOutcome outcome = outcomeOf(result);
    if (outcome == CheckOutcome::NotRun)
        return QStringLiteral("<b>%1</b><br>%2")
            .arg(coloured(QString::fromUtf8(kNotCheckedVerdict) + '.', outcome),
                 fromStd(*result.notRun).toHtmlEscaped());
    if (outcome == CheckOutcome::Clean)
        return QStringLiteral("<b>%1</b>").arg(coloured(QString::fromUtf8(kCleanText), outcome));
    return QStringLiteral("<b>%1</b>").arg(coloured(fromStd(verdictOf(result)), outcome));
}

}  // namespace

QColor outcomeColor(CheckOutcome outcome)
{
    switch (outcome) {
    case CheckOutcome::Clean:
        return QColor(0x1e, 0x7b, 0x2e);
    case CheckOutcome::Warnings:
        return QColor(0xb3, 0x6b, 0x00);
    case CheckOutcome::Errors:
        return QColor(0xc4, 0x1e, 0x1e);
    case CheckOutcome::NotRun:
        break;
    }
    return QColor(0x66, 0x66, 0x66);
}

// The findings as rows, read in place: a check of thousands of parcels may find thousands.
class FindingsModel : public QAbstractTableModel {
public:
    explicit FindingsModel(QObject* parent) : QAbstractTableModel(parent) {}

    void setFindings(std::vector<check::Finding> findings)
    {
        beginResetModel();
        findings_ = std::move(findings);
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(findings_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : 5;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        static const char* const kTitles[] = {"Tipo", "Archivo", "Parcela", "Lugar", "Mensaje"};
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= 5)
            return {};
        return QString::fromUtf8(kTitles[section]);
    }

    // The message of a row in full, with the place it points to.
    QString detail(int row) const
    {
        const check::Finding& finding = findings_[static_cast<std::size_t>(row)];
        const QString place = fromStd(check::placeText(finding));
        const QString message = fromStd(finding.message);
        return place.isEmpty() ? message : message + QStringLiteral("\nLugar: ") + place;
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        const check::Finding& finding = findings_[static_cast<std::size_t>(index.row())];
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
            return cellText(finding, index.column());
        if (role == Qt::ForegroundRole && index.column() == 0)
            return outcomeColor(finding.severity == check::Severity::Error
                                    ? CheckOutcome::Errors
                                    : CheckOutcome::Warnings);
        return {};
    }

private:
    static QString cellText(const check::Finding& finding, int column)
    {
        switch (column) {
        case 0:
            return QString::fromUtf8(check::severityLabel(finding.severity));
        case 1:
            return fromStd(finding.file);
        case 2:
            return fromStd(finding.parcel);
        case 3:
            return fromStd(check::placeText(finding));
        default:
            return fromStd(finding.message);
        }
    }

    std::vector<check::Finding> findings_;
};

TFComprobacion::TFComprobacion(QWidget* parent)
    : QDialog(parent), LResumen(new QLabel(this)),
      LLeyenda(new QLabel(QString::fromUtf8(kLegend), this)), SGHallazgos(new QTableView(this)),
      LDetalle(new QLabel(this)), BBCerrar(new QPushButton(QStringLiteral("Cerrar"), this)),
      model_(new FindingsModel(this))
{
    setObjectName(QStringLiteral("FComprobacion"));
    setWindowTitle(QString::fromUtf8(kHeading));
    setFont(tahomaFont(11));
    LResumen->setObjectName(QStringLiteral("LResumen"));
    LResumen->setWordWrap(true);
    LResumen->setTextFormat(Qt::RichText);
    LLeyenda->setObjectName(QStringLiteral("LLeyenda"));
    LLeyenda->setWordWrap(true);
    LLeyenda->setTextFormat(Qt::PlainText);
    SGHallazgos->setObjectName(QStringLiteral("SGHallazgos"));
    SGHallazgos->setModel(model_);
    SGHallazgos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SGHallazgos->setSelectionBehavior(QAbstractItemView::SelectRows);
    SGHallazgos->setWordWrap(false);
    SGHallazgos->verticalHeader()->setVisible(false);
    SGHallazgos->verticalHeader()->setDefaultSectionSize(kRowHeight);
    SGHallazgos->horizontalHeader()->setStretchLastSection(true);
    connect(SGHallazgos->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFComprobacion::showDetail);
    LDetalle->setObjectName(QStringLiteral("LDetalle"));
    LDetalle->setWordWrap(true);
    LDetalle->setTextFormat(Qt::PlainText);
    LDetalle->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LDetalle->setMinimumHeight(2 * kRowHeight);
    LDetalle->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    BBCerrar->setObjectName(QStringLiteral("BBCerrar"));
    BBCerrar->setDefault(true);
    connect(BBCerrar, &QPushButton::clicked, this, &QDialog::accept);
    // A dialog shown without exec() leaves the keyboard nowhere when it closes, unless a window
    // manager steps in: give it back to the preview it was opened from.
    connect(this, &QDialog::finished, this, [this] {
        if (parentWidget())
            parentWidget()->activateWindow();
    });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BBCerrar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LResumen);
    layout->addWidget(LLeyenda);
    layout->addWidget(SGHallazgos, 1);
    layout->addWidget(LDetalle);
    layout->addLayout(buttons);
    setWindowModality(Qt::ApplicationModal);
}

TFComprobacion::~TFComprobacion() = default;

void TFComprobacion::muestra(const PreviewCheck& result)
{
    prepara(result);
    show();
    activateWindow();
}

void TFComprobacion::prepara(const PreviewCheck& result)
{
    LResumen->setText(summaryText(result));
    model_->setFindings(result.findings);
    const bool listed = !result.findings.empty();
    LLeyenda->setVisible(listed);
    SGHallazgos->setVisible(listed);
    LDetalle->setVisible(listed);
    if (listed) {
        SGHallazgos->resizeColumnsToContents();
        SGHallazgos->setCurrentIndex(model_->index(0, 0));
    }
    fitToFindings(static_cast<int>(result.findings.size()));
}

void TFComprobacion::showDetail(const QModelIndex& current)
{
    LDetalle->setText(current.isValid() ? model_->detail(current.row()) : QString());
}

// Tall enough for a short list without empty rows below it; a long one scrolls.
void TFComprobacion::fitToFindings(int count)
{
    const int width = count == 0 ? kDialogWidth / 2 : kDialogWidth;
    if (count > 0) {
        // The header's height follows the dialog's font, known once polished.
        ensurePolished();
        SGHallazgos->horizontalHeader()->ensurePolished();
        const int rows = std::min(count, kRowsInView);
        const int table = SGHallazgos->horizontalHeader()->sizeHint().height() + rows * kRowHeight +
                          2 * SGHallazgos->frameWidth();
        // The list may grow with the dialog but not shrink below its rows: a scroll area's own
        // minimum would leave a gap under a short list.
        SGHallazgos->setFixedHeight(table);
    }
    // The minimum size follows the controls just shown or hidden before the size is set, and
    // the wrapped labels' height depends on the width the dialog will have.
    layout()->activate();
    resize(width, layout()->totalHeightForWidth(width));
    SGHallazgos->setMaximumHeight(QWIDGETSIZE_MAX);
}

VerdictLabel::VerdictLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::RichText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setCursor(Qt::PointingHandCursor);
    // The whole control answers, as a button would, rather than the link text alone, whose
    // keyboard focus a label keeps apart from its own.
    setTextInteractionFlags(Qt::NoTextInteraction);
    setFocusPolicy(Qt::TabFocus);
    setVisible(false);
}

void VerdictLabel::showVerdict(const PreviewCheck& result)
{
    verdict_ = fromStd(verdictOf(result));
    outcome_ = outcomeOf(result);
    setText(QStringLiteral("%1<br><a href=\"hallazgos\" style=\"color:%2\"><b>%3</b></a>")
                .arg(coloured(QString::fromUtf8(kHeading), CheckOutcome::NotRun),
                     outcomeColor(outcome_).name(), verdict_.toHtmlEscaped()));
    setVisible(true);
}

void VerdictLabel::mousePressEvent(QMouseEvent* event)
{
    // Accepted, so that the release comes back here.
    event->setAccepted(event->button() == Qt::LeftButton);
}

void VerdictLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void VerdictLabel::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
        emit clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

void VerdictLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QStylePainter painter(this);
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = QRect(0, 0, width(), std::min(height(), heightForWidth(width())));
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
}

}  // namespace linderia
