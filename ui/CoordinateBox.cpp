/*
 * Paints line numbers beside a plain-text editor and lets a callback take a paste before the text
 * goes in. The margin is a child widget without logic of its own: it hands its paint events to
 * paintNumbers(), which walks the box's blocks from the first one in view. numberWidth() gives
 * both the viewport's left margin and the child's width, so the numbers and the text stay side by
 * side.
 */
#include "ui/CoordinateBox.h"

#include <QMimeData>
#include <QPainter>
#include <QTextBlock>

namespace linderia {

// The margin that shows the line numbers; the box paints it.
class LineNumbers : public QWidget {
public:
    explicit LineNumbers(CoordinateBox* box) : QWidget(box), box_(box) {}
    QSize sizeHint() const override { return {box_->numberWidth(), 0}; }

protected:
    void paintEvent(QPaintEvent* event) override { box_->paintNumbers(event); }

private:
    CoordinateBox* box_;
};

CoordinateBox::CoordinateBox(QWidget* parent)
    : QPlainTextEdit(parent), numbers_(new LineNumbers(this))
{
    connect(this, &QPlainTextEdit::blockCountChanged, this, &CoordinateBox::updateMargin);
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
        if (dy)
            numbers_->scroll(0, dy);
        else
            numbers_->update(0, rect.y(), numbers_->width(), rect.height());
    });
    updateMargin();
}

int CoordinateBox::numberWidth() const
{
    int digits = 1;
    for (int count = std::max(1, blockCount()); count >= 10; count /= 10)
        ++digits;
    // With 1234 lines the loop has counted 4 digits; the floor of 2 keeps one width from 1 to 99
    // lines. paintNumbers() leaves 3 of the 6 pixels free on the right.
    return 6 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * std::max(digits, 2);
}

int CoordinateBox::firstNumberShown() const
{
    return firstVisibleBlock().blockNumber() + 1;
}

void CoordinateBox::updateMargin()
{
    // New margins resize the viewport, which brings resizeEvent() and with it the child's new
    // width.
    setViewportMargins(numberWidth(), 0, 0, 0);
}

void CoordinateBox::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    const QRect inside = contentsRect();
    numbers_->setGeometry(QRect(inside.left(), inside.top(), numberWidth(), inside.height()));
}

void CoordinateBox::paintNumbers(QPaintEvent* event)
{
    QPainter painter(numbers_);
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::PlaceholderText));
    QTextBlock block = firstVisibleBlock();
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    while (block.isValid() && top <= event->rect().bottom()) {
        const int height = qRound(blockBoundingRect(block).height());
        if (block.isVisible() && top + height >= event->rect().top())
            painter.drawText(0, top, numbers_->width() - 3, fontMetrics().height(), Qt::AlignRight,
                             QString::number(block.blockNumber() + 1));
        block = block.next();
        // Blocks above the area to repaint are not drawn, but their height still counts, or the
        // numbers below would sit too high.
        top += height;
    }
}

void CoordinateBox::insertFromMimeData(const QMimeData* source)
{
    // onPaste may be unset, and calling an empty std::function throws, so it is tested first.
    if (source && source->hasText() && onPaste && onPaste(source->text()))
        return;
    QPlainTextEdit::insertFromMimeData(source);
}

}  // namespace linderia
