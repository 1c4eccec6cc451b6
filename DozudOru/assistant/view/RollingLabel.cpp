#include "DozudOru/assistant/view/RollingLabel.h"

#include "DozudOru/root/motion/Motion.h"
#include "design-system/ui/SpringValue.h"

#include <QtGui/QPainter>
#include <QtWidgets/QStyle>

#include <algorithm>

namespace rolling_label {

// How far the texts travel, as a share of the line's height.
constexpr double travel = 0.6;

}  // namespace rolling_label

RollingLabel::RollingLabel(QWidget* parent) : QLabel(parent)
{
    setWordWrap(false);
}

void RollingLabel::roll(const QString& text, SpringMotion spring)
{
    if (text == this->text())
        return;
    const QString before = this->text();
    setText(text);
    if (!isVisible() || Motion::reduceMotion() || before.isEmpty() || text.isEmpty()) {
        if (motion_)
            motion_->moveTo(1, false);
        return;
    }
    old_ = before;
    delete motion_;
    motion_ = new SpringValue(spring, 0, this);
    connect(motion_, &SpringValue::moved, this, [this] { update(); });
    motion_->moveTo(1, true);
}

bool RollingLabel::rolling() const
{
    return motion_ && motion_->running();
}

void RollingLabel::paintEvent(QPaintEvent* event)
{
    if (!rolling()) {
        QLabel::paintEvent(event);
        return;
    }
    const double at = motion_->at();
    const double shown = std::clamp(at, 0.0, 1.0);
    const QRect area = contentsRect();
    const double lift = area.height() * rolling_label::travel;
    QPainter painter(this);
    painter.setClipRect(area);
    const auto draw = [&](const QString& words, double offset, double opacity) {
        painter.save();
        painter.setOpacity(opacity);
        painter.translate(0, offset);
        style()->drawItemText(&painter, area, int(alignment()), palette(), isEnabled(), words, foregroundRole());
        painter.restore();
    };
    draw(old_, -lift * at, 1 - shown);
    draw(text(), lift * (1 - at), shown);
}
