#include "ui/UAcercade.h"

#include <QLabel>

#include "ui/LogoImage.h"
#include "ui/UiFonts.h"

namespace linderia {

namespace {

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

}  // namespace

TFAcercade::TFAcercade(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Acerca de"));
    setFixedSize(496, 436);
    setFont(tahomaFont(11));

    auto* logo = new LogoImage(this);
    logo->setGeometry(24, 24, 96, 96);

    addLabel(this, QStringLiteral("Linderia"), QRect(144, 28, 320, 34), verdanaFont(26, true),
             false);
    addLabel(this, QStringLiteral("Versión %1").arg(QStringLiteral(LINDERIA_VERSION)),
             QRect(146, 68, 320, 16), tahomaFont(12), false);
    addLabel(this,
             QStringLiteral("Compilado con Qt %1 (en uso: Qt %2), C++20")
                 .arg(QStringLiteral(QT_VERSION_STR), QString::fromLatin1(qVersion())),
             QRect(146, 86, 320, 16), tahomaFont(12), false);

    const QFont body = arialFont(13);
    addLabel(this,
             QStringLiteral("Oficina Técnica Linderia · Topografía y Catastro"),
             QRect(24, 136, 448, 18), body, false);
    addLabel(this,
             QStringLiteral("Genera el archivo GML de una parcela en la codificación INSPIRE de "
                            "parcelas catastrales que admite el Catastro español, a partir de su "
                            "referencia, su superficie, su huso UTM y las coordenadas de sus "
                            "vértices. También agrupa varios GML en uno y muestra una vista "
                            "previa de las parcelas."),
             QRect(24, 164, 448, 84), body, true);
    addLabel(this,
             QStringLiteral("Licencia MIT. © 2026 Oficina Técnica Linderia. Puede usar, copiar, "
                            "modificar y distribuir este programa libremente, conservando el "
                            "aviso de copyright y de licencia. Se ofrece «tal cual», sin "
                            "garantía de ningún tipo."),
             QRect(24, 256, 448, 70), body, true);
    addLabel(this,
             QStringLiteral("Construido con Qt 6 (LGPL-3.0, The Qt Company) y pugixml (MIT, "
                            "Arseny Kapoulkine); probado con GoogleTest (BSD-3-Clause, Google) "
                            "y Qt Test."),
             QRect(24, 334, 448, 54), body, true);
}

}  // namespace linderia
