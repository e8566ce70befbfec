/*
 * Builds a small fixed-size dialog with one text field, an accept button and a cancel button,
 * placed by pixel coordinates. The buttons only end the dialog through QDialog's accept and
 * reject; the typed text stays in the field for the caller to read.
 */
#include "ui/URef.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include "ui/UiFonts.h"

namespace linderia {

namespace {

// A push button with the caption and picture that Qt gives a standard dialog button, in the
// language of the installed translation.
QPushButton* standardButton(QDialogButtonBox::StandardButton which, QStyle::StandardPixmap icon,
                            QWidget* parent)
{
    // The box owns the button it creates and deletes it when this function ends, so only the
    // caption is taken over to a new button with the right parent.
    const QDialogButtonBox reference(which);
    auto* button = new QPushButton(reference.button(which)->text(), parent);
    button->setIcon(parent->style()->standardIcon(icon));
    return button;
}

}  // namespace

TFRef::TFRef(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Introduzca Nombre / Referencia"));
    setFont(tahomaFont(11));
    setFixedSize(415, 115);

    Label1 = new QLabel(
        QStringLiteral("Por favor, introduzca un nombre / referencia para la agrupación "), this);
    Label1->setFont(tahomaFont(13));
    Label1->setGeometry(24, 8, 371, 16);

    ERef = new QLineEdit(this);
    ERef->setGeometry(56, 40, 289, 21);

    BBOK = standardButton(QDialogButtonBox::Ok, QStyle::SP_DialogOkButton, this);
    BBOK->setGeometry(94, 73, 75, 25);
    BBOK->setDefault(true);
    connect(BBOK, &QPushButton::clicked, this, &QDialog::accept);

    BBCancel = standardButton(QDialogButtonBox::Cancel, QStyle::SP_DialogCancelButton, this);
    BBCancel->setGeometry(240, 73, 75, 25);
    connect(BBCancel, &QPushButton::clicked, this, &QDialog::reject);

    setTabOrder(ERef, BBOK);
    setTabOrder(BBOK, BBCancel);
}

void TFRef::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Needed on each showing, as a reused dialog would otherwise keep the focus where the last
    // showing left it.
    ERef->setFocus(Qt::OtherFocusReason);
}

}  // namespace linderia
