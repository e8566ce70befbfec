/*
 * Previews the parcels of several files in one picture, backed by a hidden vertex table. The
 * control path is muestra, then preparaVista, which loads the files into table_, draws from that
 * table, and only then records the paths and runs the check. The table model holds no data of its
 * own: it reads table_ by reference, so loading and drawing are both bracketed by a model reset.
 * The report and map exports read the files again from paths_ instead of using the table.
 */
#include "ui/UVPrevMulti.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QTableView>

#include "preview/MultiLabels.h"
#include "preview/PreviewMessages.h"
#include "report/SheetParcel.h"
#include "ui/PreviewCheck.h"
#include "ui/WaitCursor.h"

namespace linderia {

namespace {

constexpr int kMultiClientWidth = 551;

}  // namespace

// SGAux shows the vertex table in place, each cell's text made when it is asked for, rather than
// copying it into a grid of items: a collection of thousands of parcels has hundreds of thousands
// of cells.
class MultiTableModel : public QAbstractTableModel {
public:
    MultiTableModel(const MultiTable& table, QObject* parent)
        : QAbstractTableModel(parent), table_(table)
    {
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // A valid parent means a cell, and cells have no children in a flat table, so the count is
        // zero there.
        return parent.isValid() ? 0 : static_cast<int>(table_.rowCount());
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(kMultiColumns);
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || role != Qt::DisplayRole)
            return {};
        return QString::fromStdString(multiCellText(table_, static_cast<std::size_t>(index.row()),
                                                    static_cast<MultiColumn>(index.column())));
    }

    // Each beginChange needs its endChange, on failure too, or attached views stay in the middle
    // of a reset.
    void beginChange() { beginResetModel(); }
    void endChange() { endResetModel(); }

private:
    const MultiTable& table_;
};

TFVPrevMulti::TFVPrevMulti(QWidget* parent)
    : PreviewDialog(kMultiClientWidth, parent), SGAux(new QTableView(this)),
      model_(new MultiTableModel(table_, this))
{
    SGAux->setObjectName(QStringLiteral("SGAux"));
    SGAux->setGeometry(8, 404, 390, 134);
    SGAux->setModel(model_);
    SGAux->horizontalHeader()->setVisible(false);
    SGAux->verticalHeader()->setVisible(false);
    SGAux->setVisible(false);
}

TFVPrevMulti::~TFVPrevMulti() = default;

void TFVPrevMulti::muestra(const std::vector<std::string>& paths, const NumberSettings& settings,
                           Dialogs& dialogs)
{
    if (preparaVista(paths, settings, dialogs))
        exec();
}

bool TFVPrevMulti::preparaVista(const std::vector<std::string>& paths,
                                const NumberSettings& settings, Dialogs& dialogs)
{
    if (paths.empty()) {
        dialogs.message(msg::kNoFileToPreview);
        return false;
    }
    // Kept as pointers, not copies. A non-null settings_ is also what hasDrawing and dibujaTodos
    // test.
    settings_ = &settings;
    dialogs_ = &dialogs;
    resetView();
    refreshNeighbours();
    // Emptied before the reading, so that a cancelled or failed load leaves no earlier files for
    // the check and exports.
    paths_.clear();
    try {
        // Scoped to the try block: the normal cursor is back before the check runs.
        const WaitCursor wait;
        cargaArchivos(paths);
        dibujaTodos();
    } catch (const WorkCancelled&) {
        return false;  // the window does not open
    }
    uncheckLabelBoxes();
    repaintPicture();
    // Must precede checkAndRedraw, because checkDrawing works from paths_.
    paths_ = paths;
    checkAndRedraw();
    return true;
}

PreviewCheck TFVPrevMulti::checkDrawing() const
{
    return checkFiles(paths_, neighbourOptions());
}

std::vector<report::SheetParcel> TFVPrevMulti::parcelasInforme() const
{
    std::vector<report::SheetParcel> parcels;
    for (const std::string& path : paths_) {
        // The parcels carry the bare file name: "/tmp/a.gml" gives "a.gml".
        const std::string name = QFileInfo(QString::fromStdString(path)).fileName().toStdString();
        for (report::SheetParcel& parcel : report::readSheetParcels(path, name))
            parcels.push_back(std::move(parcel));
    }
    return parcels;
}

std::vector<geo::MapParcel> TFVPrevMulti::parcelasMapa() const
{
    std::vector<geo::MapParcel> parcels;
    for (const std::string& path : paths_) {
        std::vector<geo::MapParcel> read = geo::readMapParcels(path);
        parcels.insert(parcels.end(), read.begin(), read.end());
    }
    return parcels;
}

void TFVPrevMulti::cargaArchivos(const std::vector<std::string>& paths)
{
    model_->beginChange();
    try {
        // The qualifier is needed because this member hides the free function of the same name.
        linderia::cargaArchivos(
            table_, XMLDibujo, paths, *settings_, [&](std::size_t i, std::size_t n) {
                // The index counts from zero: with three files, the first call has i = 0 and shows
                // "1 de 3". A false return means cancelled, and the exception unwinds through the
                // loader to preparaVista.
                if (dialogs_ && !dialogs_->progress("Leyendo el archivo " + std::to_string(i + 1) +
                                                        " de " + std::to_string(n) + "…",
                                                    i, n))
                    throw WorkCancelled();
            });
    } catch (...) {
        model_->endChange();
        if (dialogs_)
            dialogs_->progressDone();
        throw;
    }
    if (dialogs_)
        dialogs_->progressDone();
    model_->endChange();
}

void TFVPrevMulti::dibujaTodos()
{
    if (!settings_)
        return;
    model_->beginChange();
    try {
        drawPicture([this] { linderia::dibujaTodos(table_, surface_, underlay(), view()); });
    } catch (...) {
        model_->endChange();
        throw;
    }
    model_->endChange();
}

LabelSteps TFVPrevMulti::steps()
{
    // The first step forgets the space taken by labels and redraws everything. References and
    // areas then share labelSpace_, while vertex numbers are drawn without it. The steps capture
    // this, so they must not outlive the window.
    return {[this] {
                labelSpace_ = {};
                dibujaTodos();
            },
            [this] { drawPolygonVertexNumbers(surface_, table_); },
            [this] { drawReferenceLabels(surface_, table_, labelSpace_); },
            [this] { drawAreaLabels(surface_, table_, labelSpace_); }};
}

}  // namespace linderia
