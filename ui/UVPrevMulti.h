#pragma once

#include <string>
#include <vector>

#include "gml/XmlDocument.h"
#include "parcel/Dialogs.h"
#include "parcel/NumberSettings.h"
#include "preview/MultiLabels.h"
#include "preview/MultiPreview.h"
#include "ui/UVPrev.h"

class QTableView;

namespace linderia {

class MultiTableModel;

// The multi-GML preview "Vista Previa": the parcels of the grouping list's files in one picture,
// each surface in its own colour, with optional vertex numbers, references and areas.
class TFVPrevMulti : public PreviewDialog {
    Q_OBJECT
public:
    explicit TFVPrevMulti(QWidget* parent = nullptr);
    ~TFVPrevMulti() override;

    // "Vista Prev." of the tab "Agrupar GMLs" (BBVPrevMultiClick): with no file in `paths`
    // (LBDestino's files, full paths) shows "Error. Debe haber al menos un archivo en la columna
    // de la derecha para poder visualizarlo." and ends. Otherwise reads every file, draws them
    // all, unchecks the label boxes, checks the files and shows the window modally until the
    // user closes it.
    // `settings` and `dialogs` must outlive the call. Throws PlatformError, with the window not
    // shown, when a file is missing or not XML, an identifier, area or ring element is empty, a
    // coordinate is not a number, or there is no vertex or all vertices coincide.
    void muestra(const std::vector<std::string>& paths, const NumberSettings& settings,
                 Dialogs& dialogs);

    // muestra without showing the window: reads, draws, unchecks, and then checks the files
    // drawn together. Returns false after the message when there is no name, and when the user
    // cancels the reading (its progress, WorkCancelled), the window then not shown. Fails as
    // muestra; the check itself never fails.
    bool preparaVista(const std::vector<std::string>& paths, const NumberSettings& settings,
                      Dialogs& dialogs);

    // The hidden vertex table (ten columns of text, multiCellText).
    QTableView* SGAux;

    // The table behind SGAux.
    const MultiTable& vertexTable() const { return table_; }

protected:
    std::vector<geo::MapParcel> parcelasMapa() const override;
    std::vector<report::SheetParcel> parcelasInforme() const override;
    LabelSteps steps() override;
    bool hasDrawing() const override { return settings_ != nullptr; }
    PreviewCheck checkDrawing() const override;

private:
    // Reads the files into the table, with the wait cursor and, when it takes a while, a
    // progress window naming the file being read.
    void cargaArchivos(const std::vector<std::string>& paths);
    void dibujaTodos();

    xml::Document XMLDibujo;
    MultiTable table_;
    MultiLabelSpace labelSpace_;      // what the labels of the picture shown have taken
    std::vector<std::string> paths_;  // the files drawn, for the map export and the check
    MultiTableModel* model_;
    const NumberSettings* settings_ = nullptr;
};

}  // namespace linderia
