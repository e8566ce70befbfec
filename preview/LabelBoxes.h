#pragma once

#include <functional>

namespace linderia {

// The three label boxes of a preview window: "Puntos", "Referencia", "Superficie".
enum class LabelBox { Puntos, Referencia, Superficie };

// The boxes' checked states after a change.
struct LabelStates {
    bool puntos = false;
    bool referencia = false;
    bool superficie = false;
};

// How a preview draws: the whole picture again, and each kind of label on top of it.
struct LabelSteps {
    std::function<void()> redraw;
    std::function<void()> numbers;
    std::function<void()> reference;
    std::function<void()> area;
};

// Follows a change of box `changed` to the states `now`: a box now checked draws its labels on
// top of the picture as it is; a box now unchecked has the picture drawn again and then the
// labels of the boxes still checked, always numbers, reference, area in that order. Nothing is
// erased by painting over it. Fails only as the steps do.
void followLabelBox(LabelBox changed, const LabelStates& now, const LabelSteps& steps);

}  // namespace linderia
