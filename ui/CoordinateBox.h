#pragma once

#include <QPlainTextEdit>
#include <functional>

class QMimeData;

namespace linderia {

// A coordinate list of the main window: one value a line, the vertex number of each line in a
// margin on its left. A paste goes to `onPaste` first, which takes the text (true) or lets it
// paste as typed text (false).
class CoordinateBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit CoordinateBox(QWidget* parent = nullptr);

    std::function<bool(const QString& text)> onPaste;

    // The width of the margin that numbers the lines.
    int numberWidth() const;
    // The line number shown beside the first line in view (counted from 1).
    int firstNumberShown() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    friend class LineNumbers;
    void paintNumbers(QPaintEvent* event);
    void updateMargin();

    QWidget* numbers_;
};

}  // namespace linderia
