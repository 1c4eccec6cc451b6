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

void ReadableWidthFrame::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    content_->setGeometry(contentRect(event->size(), maxWidth_));
}
