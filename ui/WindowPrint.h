#pragma once

class QPrinter;
class QWidget;

namespace linderia {

// Prints what `window` shows now (its client area as grab() renders it) as one job of one
// page, scaled by the printer's resolution over the screen's so that the printout keeps the
// window's size on screen. Throws PlatformError when the printer cannot be started.
void printWindowImage(QWidget& window, QPrinter& printer);

}  // namespace linderia
