#include "DozudOru/talk/composer/TalkMessageInput.h"

#include "design-system/Theme.h"
#include "design-system/TypeScale.h"

#include <QtCore/QMimeData>
#include <QtGui/QKeyEvent>
#include <QtGui/QTextBlock>

namespace talk_message_input {

constexpr int pad = 9;

}  // namespace talk_message_input

TalkMessageInput::TalkMessageInput(QWidget* parent) : QPlainTextEdit(parent)
{
    setFrameShape(QFrame::NoFrame);
    setFont(TypeScale::font(TypeScale::Style::body));
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The field grows to five lines; only past them does it scroll, so a
    // short message never shows a scroll bar beside its one line.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Room above and below the lines, so that one line sits in the middle of
    // the rounded box around the field (contents margins would be reset with
    // the frame).
    setViewportMargins(0, talk_message_input::pad, 0, talk_message_input::pad);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        setVerticalScrollBarPolicy(wrappedLines() > 5 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        updateGeometry();
    });
}

int TalkMessageInput::wrappedLines() const
{
    int count = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        count += std::max(1, block.layout() ? block.layout()->lineCount() : 1);
    return count;
}

int TalkMessageInput::lines() const
{
    return std::clamp(wrappedLines(), 1, 5);
}

QSize TalkMessageInput::sizeHint() const
{
    const int line = fontMetrics().lineSpacing();
    const QMargins around = viewportMargins();
    const int margins = int(document()->documentMargin() * 2) + around.top() + around.bottom();
    return {QPlainTextEdit::sizeHint().width(), line * lines() + margins};
}

void TalkMessageInput::keyPressEvent(QKeyEvent* event)
{
    const bool isReturn = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers held = event->modifiers() & ~Qt::KeypadModifier;
    if (isReturn && held == Qt::NoModifier) {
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
