#include "DozudOru/talk/composer/TalkMessageInput.h"

#include "design-system/Theme.h"
#include "design-system/TypeScale.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QTextBlock>

TalkMessageInput::TalkMessageInput(QWidget* parent) : QPlainTextEdit(parent)
{
    setFrameShape(QFrame::NoFrame);
    setFont(TypeScale::font(TypeScale::Style::body));
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QPlainTextEdit::textChanged, this, [this] { updateGeometry(); });
}

int TalkMessageInput::lines() const
{
    int count = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        count += std::max(1, block.layout() ? block.layout()->lineCount() : 1);
    return std::clamp(count, 1, 5);
}

QSize TalkMessageInput::sizeHint() const
{
    const int line = fontMetrics().lineSpacing();
    const int margins = int(document()->documentMargin() * 2) + contentsMargins().top() + contentsMargins().bottom();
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
