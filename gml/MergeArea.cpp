#include "gml/MergeArea.h"

#include <cmath>

#include "parcel/Numbers.h"
#include "parcel/Polygon.h"

namespace linderia::merge {

namespace {

// The area of a ring written with the members' own texts, computed as "Cal. Área" does.
double ringArea(const geom::RingTexts& ring)
{
    ParcelEntry entry;
    for (const geom::VertexText& vertex : ring) {
        entry.MX.push_back(vertex.x);
        entry.MY.push_back(vertex.y);
    }
    return CalculaArea(entry, NumberSettings{"."});
}

// Each member declares its area rounded to the square metre, so their sum can miss the united
// polygon's area by up to half a metre a member, and the cadastre refuses a parcel whose declared
// area is not its polygon's, rounded. When the sum misses by no more than that rounding, the
// polygon's area, rounded, is what the members meant: it is written and the user is told both
// figures. A sum further off is the members' own disagreement with their polygons and stays, as
// declared, for the check after saving to show.
}  // namespace

double groupArea(double sum, std::size_t members, const geom::SurfaceTexts& surface,
                 Dialogs& dialogs)
{
    double polygon = 0;
    for (std::size_t r = 0; r < surface.rings.size(); ++r)
        polygon += (r == 0 ? 1 : -1) * ringArea(surface.rings[r]);
    const double rounded = std::round(polygon);
    const double rounding = 0.5 * static_cast<double>(members);
    if (std::round(sum) == rounded || std::fabs(sum - polygon) > rounding)
        return sum;
    dialogs.message("Aviso. La suma de las superficies de las parcelas (" +
                    formatGeneralPoint(sum) + " m²) no coincide con la del polígono unido (" +
                    formatGeneralPoint(polygon) + " m²) por el redondeo de cada una: se escribe " +
                    formatGeneralPoint(rounded) +
                    " m², la superficie del polígono, que es la que comprueba el Catastro.");
    return rounded;
}

}  // namespace linderia::merge
