#include "design-system/ui/GrowingTextField.h"

#include <QtCore/QMimeData>
#include <QtGui/QKeyEvent>
#include <QtGui/QTextBlock>
#include <QtGui/QTextLayout>
#include <QtWidgets/QPlainTextDocumentLayout>

#include <algorithm>

GrowingTextField::GrowingTextField(const QString& text, QWidget* parent) : QPlainTextEdit(text, parent)
{
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QPlainTextEdit::textChanged, this, &QWidget::updateGeometry);
}

QSize GrowingTextField::sizeHint() const
{
    // The lines the text wraps to at the current width, each laid out
    // first (the plain text layout does so lazily).
    int lines = 0;
    auto* layout = qobject_cast<QPlainTextDocumentLayout*>(document()->documentLayout());
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (layout)
            layout->ensureBlockLayout(block);
        lines += std::max(1, block.layout() ? block.layout()->lineCount() : 1);
    }
    const QMargins margins = contentsMargins();
    const int around = int(2 * document()->documentMargin()) + 2 * frameWidth() + margins.top() + margins.bottom();
    const int height = std::max(1, lines) * fontMetrics().lineSpacing() + around;
    return QSize(QPlainTextEdit::sizeHint().width(), height);
}

QSize GrowingTextField::minimumSizeHint() const
{
    return QSize(QPlainTextEdit::minimumSizeHint().width(), sizeHint().height());
}

void GrowingTextField::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void GrowingTextField::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    // A new width wraps the text anew.
    updateGeometry();
}

void GrowingTextField::insertFromMimeData(const QMimeData* source)
{
    // Pasted lines join into the one paragraph.
    QString text = source->text();
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    insertPlainText(text);
}
