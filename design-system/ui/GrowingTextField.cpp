/*
 * Sizes a plain text edit to its wrapped text. Every change of text or width calls updateGeometry,
 * the layout asks sizeHint again, and that measures the laid-out lines through linesHeight. The
 * same textChanged handler reports edits as textEdited, held back by settingText_ while setText
 * runs. Painting adds the strike line over the text the base class has drawn.
 */
#include "design-system/ui/GrowingTextField.h"

#include <QtCore/QMetaMethod>
#include <QtCore/QMimeData>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QResizeEvent>
#include <QtGui/QTextBlock>
#include <QtGui/QTextLayout>
#include <QtWidgets/QPlainTextDocumentLayout>
#include <QtWidgets/QScrollBar>

#include <algorithm>
#include <cmath>

GrowingTextField::GrowingTextField(QWidget* parent) : GrowingTextField(QString(), parent) {}

GrowingTextField::GrowingTextField(const QString& text, QWidget* parent) : QPlainTextEdit(text, parent)
{
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The fixed vertical policy makes the layout follow the height of sizeHint exactly.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        updateGeometry();
        if (!settingText_)
            Q_EMIT textEdited(toPlainText());
    });
}

void GrowingTextField::setText(const QString& text)
{
    // Setting the same text again returns early, so the cursor and the undo history stay as they
    // are.
    if (text == toPlainText())
        return;
    // textChanged fires inside setPlainText, so the flag has to be up before that call and down
    // only after it.
    settingText_ = true;
    setPlainText(text);
    moveCursor(QTextCursor::End);
    settingText_ = false;
}

void GrowingTextField::setHint(const QString& hint)
{
    setPlaceholderText(hint);
    setAccessibleDescription(hint);
}

int GrowingTextField::lineCount() const
{
    auto* layout = qobject_cast<QPlainTextDocumentLayout*>(document()->documentLayout());
    int count = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        // The plain text layout lays blocks out lazily: each is laid out first.
        if (layout)
            layout->ensureBlockLayout(block);
        // A block with no lines laid out still counts as one, so an empty field has one line.
        count += std::max(1, block.layout() ? block.layout()->lineCount() : 1);
    }
    return std::max(1, count);
}

// Adds up the real height of each wrapped line, since lines with fallback fonts can be taller than
// the font's own spacing. A block without lines counts as one line of the font.
qreal GrowingTextField::linesHeight() const
{
    auto* layout = qobject_cast<QPlainTextDocumentLayout*>(document()->documentLayout());
    qreal height = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (layout)
            layout->ensureBlockLayout(block);
        const QTextLayout* lines = block.layout();
        if (!lines || lines->lineCount() == 0) {
            height += fontMetrics().lineSpacing();
            continue;
        }
        for (int i = 0; i < lines->lineCount(); ++i)
            height += lines->lineAt(i).height();
    }
    return std::max<qreal>(height, fontMetrics().lineSpacing());
}

QSize GrowingTextField::sizeHint() const
{
    const QMargins margins = contentsMargins();
    // Everything around the text, rounded up so that no line is cut off: with a document margin of
    // 4, a frame of 1 and contents margins of 0 this is 8 + 2 = 10, and lines of 40.2 give a
    // height of 41 + 10 = 51.
    const int around = int(std::ceil(document()->documentMargin() * 2)) + 2 * frameWidth() + margins.top()
        + margins.bottom();
    return {QPlainTextEdit::sizeHint().width(), int(std::ceil(linesHeight())) + around};
}

QSize GrowingTextField::minimumSizeHint() const
{
    // The least height equals the wanted one, so a tight layout cannot squeeze lines out of sight.
    return {QPlainTextEdit::minimumSizeHint().width(), sizeHint().height()};
}

void GrowingTextField::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        static const QMetaMethod told = QMetaMethod::fromSignal(&GrowingTextField::returnPressed);
        if (isSignalConnected(told)) {
            Q_EMIT returnPressed();
            event->accept();
        } else {
            // An ignored key event travels on to the parent widget.
            event->ignore();
        }
        // Neither branch reaches the base class, which would break the line.
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void GrowingTextField::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    // A new width wraps the text anew, and with it the height it needs.
    if (event->size().width() != event->oldSize().width())
        updateGeometry();
    // Every line shows: nothing is scrolled out of sight.
    verticalScrollBar()->setValue(0);
}

void GrowingTextField::setStrikeLine(std::optional<DynamicColor> colour)
{
    if (colour == strikeLine_)
        return;
    strikeLine_ = colour;
    viewport()->update();
}

void GrowingTextField::paintEvent(QPaintEvent* event)
{
    QPlainTextEdit::paintEvent(event);
    if (!strikeLine_)
        return;
    const QFontMetricsF metrics(font());
    QPainter painter(viewport());
    // At least one pixel wide, however thin the font's own line is.
    painter.setPen(QPen(strikeLine_->current(), std::max<qreal>(1.0, metrics.lineWidth())));
    const QPointF offset = contentOffset();
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF box = blockBoundingGeometry(block).translated(offset);
        // Blocks run downward, so the rest lie below the view too.
        if (box.top() > viewport()->height())
            break;
        const QTextLayout* lines = block.layout();
        for (int i = 0; lines && i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            if (line.naturalTextWidth() <= 0)
                continue;
            // strikeOutPos is measured up from the baseline: a block at 4 with a line at 0, an
            // ascent of 15 and a strike position of 5 puts the line at 14.
            const qreal y = box.top() + line.y() + line.ascent() - metrics.strikeOutPos();
            const qreal x = box.left() + line.x();
            painter.drawLine(QPointF(x, y), QPointF(x + line.naturalTextWidth(), y));
        }
    }
}

void GrowingTextField::insertFromMimeData(const QMimeData* source)
{
    if (!joinsPastedLines_ || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    QString text = source->text();
    // One space for each line feed, so an empty line between two others leaves two spaces.
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    insertPlainText(text);
}
