/*
 * Fits the child again on each resize, using height divided by width as the ratio.
 */
#include "DozudOru/world/interior/RatioFrame.h"

#include <algorithm>

// A ratio of zero or less becomes 1, which keeps the division in place() valid.
RatioFrame::RatioFrame(QWidget* child, double ratio, QWidget* parent)
    : QWidget(parent), child_(child), ratio_(ratio > 0 ? ratio : 1)
{
    child_->setParent(this);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void RatioFrame::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

void RatioFrame::place()
{
    // With 200 by 90 and a ratio of 0.5, the width is min(200, 180) = 180, the height 90 and the
    // left edge 10.
    const double width = std::min(double(this->width()), double(height()) / ratio_);
    const double height = width * ratio_;
    child_->setGeometry(int((this->width() - width) / 2), int((this->height() - height) / 2), int(width), int(height));
}
