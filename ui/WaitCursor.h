#pragma once

#include <QApplication>
#include <QCursor>

namespace linderia {

// Keeps the wait cursor up while it lives, also when the work ends in an exception.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace linderia
