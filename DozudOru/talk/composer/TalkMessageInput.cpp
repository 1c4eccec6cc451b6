#include "DozudOru/talk/composer/TalkMessageInput.h"

#include "design-system/Theme.h"
#include "design-system/TypeScale.h"

#include <QtCore/QMimeData>
#include <QtGui/QKeyEvent>
#include <QtGui/QResizeEvent>
#include <QtGui/QTextBlock>
#include <QtGui/QTextLayout>
#include <QtWidgets/QPlainTextDocumentLayout>
#include <QtWidgets/QScrollBar>

#include <cmath>

namespace talk_message_input {

constexpr int pad = 9;

}  // namespace talk_message_input

TalkMessageInput::TalkMessageInput(QWidget* parent) : QPlainTextEdit(parent)
{
    setFrameShape(QFrame::NoFrame);
    setFont(TypeScale::font(TypeScale::Style::body));
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The field grows to its most lines (five unless told); only past them
    // does it scroll, so a short message never shows a scroll bar beside
    // its one line.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Room above and below the lines, so that one line sits in the middle of
    // the rounded box around the field (contents margins would be reset with
    // the frame).
    setViewportMargins(0, talk_message_input::pad, 0, talk_message_input::pad);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        setVerticalScrollBarPolicy(wrappedLines() > maxLines_ ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        updateGeometry();
    });
}

// The plain text layout lays blocks out lazily (a resize clears them all),
// so each is laid out here before its lines are read.
template <typename Visit>
void TalkMessageInput::eachLine(Visit&& visit) const
{
    auto* layout = qobject_cast<QPlainTextDocumentLayout*>(document()->documentLayout());
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (layout)
            layout->ensureBlockLayout(block);
        const QTextLayout* lines = block.layout();
        if (!lines || lines->lineCount() == 0) {
            visit(qreal(fontMetrics().lineSpacing()));
            continue;
        }
        for (int i = 0; i < lines->lineCount(); ++i)
            visit(lines->lineAt(i).height());
    }
}

int TalkMessageInput::wrappedLines() const
{
    int count = 0;
    eachLine([&count](qreal) { ++count; });
    return count;
}

int TalkMessageInput::lines() const
{
    return std::clamp(wrappedLines(), 1, maxLines_);
}

QSize TalkMessageInput::sizeHint() const
{
    // The lines' own heights, not the font's rounded spacing: the field
    // scrolls by whole lines, so a pixel short would hide the first one.
    qreal height = 0;
    int counted = 0;
    eachLine([&](qreal line) {
        if (counted++ < maxLines_)
            height += line;
    });
    const QMargins around = viewportMargins();
    const int margins = int(std::ceil(document()->documentMargin() * 2)) + around.top() + around.bottom();
    return {QPlainTextEdit::sizeHint().width(), int(std::ceil(height)) + margins};
}

void TalkMessageInput::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    // A new width wraps the text anew, and with it the height the field needs.
    if (event->size().width() != event->oldSize().width())
        updateGeometry();
    // The cursor may have scrolled a line away while the field was shorter;
    // once every line fits, the first one shows again.
    if (wrappedLines() <= maxLines_)
        verticalScrollBar()->setValue(0);
}

void TalkMessageInput::keyPressEvent(QKeyEvent* event)
{
    const bool isReturn = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers held = event->modifiers() & ~Qt::KeypadModifier;
    if (returnSends_ && isReturn && held == Qt::NoModifier) {
        Q_EMIT sendPressed();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

namespace talk_message_input {

bool holdsFiles(const QMimeData* source)
{
    if (!source->hasUrls())
        return false;
    const QList<QUrl> urls = source->urls();
    return std::any_of(urls.cbegin(), urls.cend(), [](const QUrl& url) { return url.isLocalFile(); });
}

}  // namespace talk_message_input

bool TalkMessageInput::canInsertFromMimeData(const QMimeData* source) const
{
    return talk_message_input::holdsFiles(source) || QPlainTextEdit::canInsertFromMimeData(source);
}

void TalkMessageInput::insertFromMimeData(const QMimeData* source)
{
    if (talk_message_input::holdsFiles(source)) {
        Q_EMIT filesDropped(source->urls());
        return;
    }
    QPlainTextEdit::insertFromMimeData(source);
}
