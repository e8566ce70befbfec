/*
 * Updates the picture after a label box changes: a checked box draws its own labels on top, an
 * unchecked one causes a redraw followed by the labels still checked.
 */
#include "preview/LabelBoxes.h"

namespace linderia {

namespace {

bool isChecked(LabelBox box, const LabelStates& now)
{
    switch (box) {
    case LabelBox::Puntos:
        return now.puntos;
    case LabelBox::Referencia:
        return now.referencia;
    case LabelBox::Superficie:
        return now.superficie;
    }
    return false;
}

const std::function<void()>& labelsOf(LabelBox box, const LabelSteps& steps)
{
    switch (box) {
    case LabelBox::Puntos:
        return steps.numbers;
    case LabelBox::Referencia:
        return steps.reference;
    case LabelBox::Superficie:
        break;
    }
    return steps.area;
}

}  // namespace

void followLabelBox(LabelBox changed, const LabelStates& now, const LabelSteps& steps)
{
    if (isChecked(changed, now)) {
        labelsOf(changed, steps)();
        return;
    }
    // The redraw comes before the labels: with puntos and superficie still checked, the calls are
    // redraw, numbers, area.
    steps.redraw();
    // The box just unchecked is among these and, being unchecked, draws nothing.
    if (now.puntos)
        steps.numbers();
    if (now.referencia)
        steps.reference();
    if (now.superficie)
        steps.area();
}

}  // namespace linderia
