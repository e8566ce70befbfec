/*
 * Builds a fixed-size box that tells the user the program's version, purpose, licence and
 * libraries. The constructor does all the work: it places each control at fixed pixel positions,
 * without a Qt layout, using addLabel for the texts and addRule for the lines. Once everything is
 * in place, fitWrappedTexts measures the wrapped texts and pushes the lower controls down where
 * one needs more room.
 */
#include "ui/UAcercade.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "gml/BuildInfo.h"
#include "ui/LogoImage.h"
#include "ui/UiFonts.h"

namespace linderia {

namespace {

// The label belongs to `parent`, which deletes it. `wrap` also decides whether fitWrappedTexts may
// enlarge the label: with false it keeps the height given here.
QLabel* addLabel(QWidget* parent, const QString& text, const QRect& geometry, const QFont& font,
                 bool wrap)
{
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    label->setWordWrap(wrap);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(geometry);
    return label;
}

// A thin horizontal line across the box at height `y`.
void addRule(QWidget* parent, int y)
{
    auto* rule = new QFrame(parent);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule->setGeometry(24, y, 448, 2);
}

// The texts are placed for the faces the box was drawn with; where the system gives one of other
// metrics (another Arial, other hinting), a wrapped text may need more lines. Each such text then
// grows to the height it needs and moves down everything below it, and the box grows with them,
// so that nothing is ever cut; with the designed faces nothing moves.
void fitWrappedTexts(QDialog& box)
{
    // Only direct children, since their coordinates are relative to the box itself. Sorting by top
    // edge makes one pass enough: when a control is reached, the texts that start above it have
    // already been measured.
    QList<QWidget*> widgets = box.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    std::stable_sort(widgets.begin(), widgets.end(), [](const QWidget* a, const QWidget* b) {
        return a->geometry().top() < b->geometry().top();
    });
    // The growth so far, in pixels. If only the text at 154 grows, needing 82 instead of 66, this
    // becomes 16: the licence text moves from 236 to 252 and the box ends 452 high instead of 436.
    int grown = 0;
    for (QWidget* widget : widgets) {
        // The shift comes before the label test, so that the rules and the button move too.
        widget->move(widget->x(), widget->y() + grown);
        const auto* label = qobject_cast<QLabel*>(widget);
        if (!label || !label->wordWrap())
            continue;
        const int needed = label->heightForWidth(label->width());
        if (needed > widget->height()) {
            grown += needed - widget->height();
            widget->resize(widget->width(), needed);
        }
    }
    box.setFixedSize(box.width(), box.height() + grown);
}

}  // namespace

TFAcercade::TFAcercade(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Acerca de"));
    setFixedSize(496, 436);
    setFont(tahomaFont(11));

    auto* logo = new LogoImage(this);
    logo->setGeometry(24, 24, 96, 96);

    addLabel(this, QStringLiteral("Linderia"), QRect(144, 26, 320, 34), verdanaFont(26, true),
             false);
    addLabel(this, QStringLiteral("Versión %1").arg(QLatin1String(programVersion())),
             QRect(146, 66, 320, 16), tahomaFont(12), false);
    // QT_VERSION_STR is fixed when the program is compiled, while qVersion() reports the library
    // in use at run time, so the two can differ.
    addLabel(this,
             QStringLiteral("Compilado con Qt %1 (en uso: Qt %2), C++20")
                 .arg(QStringLiteral(QT_VERSION_STR), QString::fromLatin1(qVersion())),
             QRect(146, 84, 320, 16), tahomaFont(12), false);

    const QFont body = arialFont(13);
    addLabel(this, QStringLiteral("Oficina Técnica Linderia · Topografía y Catastro"),
             QRect(146, 104, 326, 18), body, false);
    addRule(this, 138);
    addLabel(this,
             QStringLiteral("Genera el archivo GML de una parcela en la codificación INSPIRE de "
                            "parcelas catastrales que admite el Catastro español, a partir de su "
                            "referencia, su superficie, su huso UTM y las coordenadas de sus "
                            "vértices. También agrupa varios GML en uno y muestra una vista "
                            "previa de las parcelas."),
             QRect(24, 154, 448, 66), body, true);
    addLabel(this,
             QStringLiteral("Licencia MIT. © 2026 Oficina Técnica Linderia. Puede usar, copiar, "
                            "modificar y distribuir este programa libremente, conservando el "
                            "aviso de copyright y de licencia. Se ofrece «tal cual», sin "
                            "garantía de ningún tipo."),
             QRect(24, 236, 448, 52), body, true);
    addLabel(this,
             QStringLiteral("Construido con Qt 6 (LGPL-3.0, The Qt Company), GDAL y PROJ (MIT, "
                            "OSGeo), GEOS (LGPL-2.1, OSGeo), libxml2 (MIT, Daniel Veillard) y "
                            "pugixml (MIT, Arseny Kapoulkine); probado con GoogleTest "
                            "(BSD-3-Clause, Google) y Qt Test."),
             QRect(24, 296, 448, 60), body, true);
    addRule(this, 362);
    // This text ends at x = 364 and the button begins at 392, so they share the bottom strip side
    // by side.
    addLabel(this, QStringLiteral("Para aprender a usarlo, pulse «Ayuda» en la ventana principal."),
             QRect(24, 376, 340, 36), body, true);
    BBCerrar = new QPushButton(QStringLiteral("Cerrar"), this);
    BBCerrar->setObjectName(QStringLiteral("BBCerrar"));
    BBCerrar->setGeometry(392, 394, 80, 25);
    BBCerrar->setDefault(true);
    connect(BBCerrar, &QPushButton::clicked, this, &QDialog::accept);
    // Has to come last: it sees only controls that already exist and adds to the height set at the
    // top.
    fitWrappedTexts(*this);
}

}  // namespace linderia
