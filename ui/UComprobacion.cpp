#include "ui/UComprobacion.h"

#include <QAbstractTableModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "ui/UiFonts.h"

namespace linderia {

namespace {

constexpr const char* kHeading = "Comprobación";
constexpr const char* kCleanText = "Sin problemas: la comprobación no ha encontrado nada que corregir.";
constexpr const char* kLegend =
    "Error: el Catastro rechazará el archivo. Aviso: lo aceptará, pero conviene revisarlo.";

QString fromStd(const std::string& text)
{
    return QString::fromStdString(text);
}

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
        return QStringLiteral("<b>%1</b><br>%2").arg(coloured(QString::fromUtf8(kNotCheckedVerdict) + '.', outcome),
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

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        const check::Finding& finding = findings_[static_cast<std::size_t>(index.row())];
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
            return cellText(finding, index.column());
        if (role == Qt::ForegroundRole && index.column() == 0)
            return outcomeColor(finding.severity == check::Severity::Error ? CheckOutcome::Errors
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
    : QDialog(parent),
      LResumen(new QLabel(this)),
      LLeyenda(new QLabel(QString::fromUtf8(kLegend), this)),
      SGHallazgos(new QTableView(this)),
      BBCerrar(new QPushButton(QStringLiteral("Cerrar"), this)),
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
    SGHallazgos->setObjectName(QStringLiteral("SGHallazgos"));
    SGHallazgos->setModel(model_);
    SGHallazgos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SGHallazgos->setSelectionBehavior(QAbstractItemView::SelectRows);
    SGHallazgos->setWordWrap(false);
    SGHallazgos->verticalHeader()->setVisible(false);
    SGHallazgos->verticalHeader()->setDefaultSectionSize(20);
    SGHallazgos->horizontalHeader()->setStretchLastSection(true);
    BBCerrar->setObjectName(QStringLiteral("BBCerrar"));
    BBCerrar->setDefault(true);
    connect(BBCerrar, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BBCerrar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LResumen);
    layout->addWidget(LLeyenda);
    layout->addWidget(SGHallazgos, 1);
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
    if (listed) {
        const int widths[] = {52, 130, 190, 190};
        for (int c = 0; c < 4; ++c)
            SGHallazgos->setColumnWidth(c, widths[c]);
        resize(900, 380);
    } else {
        resize(440, 110);
    }
}

VerdictLabel::VerdictLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::RichText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setCursor(Qt::PointingHandCursor);
    // The link takes Tab and Enter; the mouse is handled below, anywhere on the control.
    setTextInteractionFlags(Qt::LinksAccessibleByKeyboard);
    setFocusPolicy(Qt::TabFocus);
    connect(this, &QLabel::linkActivated, this, &VerdictLabel::clicked);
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

}  // namespace linderia
