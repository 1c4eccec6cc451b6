/*
 * Rolls a label from one text to the next by painting both at once. roll() gives the base label
 * its new text immediately, so text() and the size hint are already those of the end state, and
 * keeps the former text only for drawing. A spring running from 0 to 1 then drives repaints, and
 * paintEvent() places the shared and changed parts from its position. Once the spring rests,
 * QLabel paints again.
 */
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
    // Asking for the text already shown or already rolled to leaves a roll under way undisturbed.
    if (text == this->text())
        return;
    const QString before = this->text();
    setText(text);
    // With an empty text on either side there is nothing to roll from or to. A roll under way is
    // put at its end, so that paintEvent() stops drawing old_ against a text it was not started
    // for.
    if (!isVisible() || Motion::reduceMotion() || before.isEmpty() || text.isEmpty()) {
        if (motion_)
            motion_->moveTo(1, false);
        return;
    }
    // A roll interrupted midway starts over from the text it was heading for. The spring is made
    // anew because each call may bring its own motion.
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

RollingLabel::Shared RollingLabel::shared(const QString& before, const QString& after)
{
    const qsizetype shorter = std::min(before.size(), after.size());
    Shared made;
    while (made.start < shorter && before.at(made.start) == after.at(made.start))
        ++made.start;
    // Counting the start against the shorter text keeps the two ends apart: "11" to "111" gives
    // start 2 and end 0, not 2 and 2. "9 of 12" to "10 of 12" gives start 0 and end 6, so only "9"
    // and "10" move.
    while (made.start + made.end < shorter
           && before.at(before.size() - 1 - made.end) == after.at(after.size() - 1 - made.end))
        ++made.end;
    return made;
}

void RollingLabel::paintEvent(QPaintEvent* event)
{
    if (!rolling()) {
        QLabel::paintEvent(event);
        return;
    }
    const double at = motion_->at();
    // Opacity needs the clamped value; positions use the raw one, so a spring that overshoots
    // carries the text a little past its place.
    const double shown = std::clamp(at, 0.0, 1.0);
    const QRect area = contentsRect();
    const QFontMetricsF metrics(font());
    const double lift = metrics.height() * rolling_label::travel;
    const double baseline = area.top() + (area.height() - metrics.height()) / 2 + metrics.ascent();
    const QString& now = text();
    const Shared same = shared(old_, now);
    // Where a text of this width starts under the label's alignment.
    const auto left = [&](const QString& words) {
        // Negative when the text is wider than the label; the clip below then cuts what sticks
        // out.
        const double room = area.width() - metrics.horizontalAdvance(words);
        const Qt::Alignment horizontal = QStyle::visualAlignment(layoutDirection(), alignment()) & Qt::AlignHorizontal_Mask;
        if (horizontal & Qt::AlignRight)
            return area.left() + room;
        if (horizontal & Qt::AlignHCenter)
            return area.left() + room / 2;
        return double(area.left());
    };
    const double oldLeft = left(old_);
    const double newLeft = left(now);
    const QString start = now.left(same.start);
    const QString oldMiddle = old_.mid(same.start, old_.size() - same.start - same.end);
    const QString newMiddle = now.mid(same.start, now.size() - same.start - same.end);
    const double startWidth = metrics.horizontalAdvance(start);
    const double oldEnd = oldLeft + startWidth + metrics.horizontalAdvance(oldMiddle);
    const double newEnd = newLeft + startWidth + metrics.horizontalAdvance(newMiddle);

    QPainter painter(this);
    painter.setClipRect(area);
    painter.setFont(font());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    const auto draw = [&](const QString& words, QPointF where, double opacity) {
        painter.setOpacity(opacity);
        painter.drawText(where, words);
    };
    draw(start, {oldLeft + (newLeft - oldLeft) * at, baseline}, 1);
    draw(oldMiddle, {oldLeft + startWidth, baseline - lift * at}, 1 - shown);
    draw(newMiddle, {newLeft + startWidth, baseline + lift * (1 - at)}, shown);
    draw(now.right(same.end), {oldEnd + (newEnd - oldEnd) * at, baseline}, 1);
}
