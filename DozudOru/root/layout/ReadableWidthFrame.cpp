#include "DozudOru/root/layout/ReadableWidthFrame.h"

#include <QtGui/QResizeEvent>

#include <algorithm>

ReadableWidthFrame::ReadableWidthFrame(QWidget* content, int maxWidth, QWidget* parent)
    : QWidget(parent), content_(content), maxWidth_(maxWidth)
{
    content_->setParent(this);
    setSizePolicy(QSizePolicy::Expanding, content_->sizePolicy().verticalPolicy());
}

QRect ReadableWidthFrame::contentRect(const QSize& frame, int maxWidth)
{
    const int width = std::min(frame.width(), maxWidth);
    return QRect((frame.width() - width) / 2, 0, width, frame.height());
}

QSize ReadableWidthFrame::sizeHint() const
{
    const QSize hint = content_->sizeHint();
    return QSize(std::min(hint.width(), maxWidth_), hint.height());
}

QSize ReadableWidthFrame::minimumSizeHint() const
{
    const QSize hint = content_->minimumSizeHint();
    return QSize(std::min(hint.width(), maxWidth_), hint.height());
}

bool ReadableWidthFrame::hasHeightForWidth() const
{
    return content_->hasHeightForWidth();
}

int ReadableWidthFrame::heightForWidth(int width) const
{
    return content_->heightForWidth(std::min(width, maxWidth_));
}

// The frame has no layout of its own: when the content's rows change, its
// own size hint changes with them, and whoever holds the frame (a scroll
// area) has to hear of it, or the grown content is squeezed into the old
// height.
bool ReadableWidthFrame::event(QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        content_->setGeometry(contentRect(size(), maxWidth_));
    }
    return QWidget::event(event);
}

void ReadableWidthFrame::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    content_->setGeometry(contentRect(event->size(), maxWidth_));
}
