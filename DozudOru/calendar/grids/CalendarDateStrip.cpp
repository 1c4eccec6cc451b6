/*
 * Paints a week-wide window onto a long list of days and lets the user move through it by mouse,
 * wheel or selection. What is drawn follows from centre_, a fractional index into days_, while
 * position_ holds the whole day that the strip rests on or is scrolling to. Input and model
 * changes end in setPosition, which moves centre_, reports the new day and asks the model for
 * counts. Presses go to the model only, and the strip answers when the model's changed signal
 * brings the new day back. The cell methods describe the same window to screen readers.
 */
#include "DozudOru/calendar/grids/CalendarDateStrip.h"

#include "l10n/engine/Formatter.h"
#include "l10n/engine/SystemDates.h"
#include "DozudOru/calendar/CalendarModel.h"
#include "design-system/FocusRing.h"
#include "design-system/ui/PressableCellsAccessible.h"
#include "DozudOru/calendar/grids/CalendarGridRules.h"
#include "DozudOru/world/PixelWorldSetting.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "l10n/engine/L10n.h"

#include <QCoro/QCoroTask>
#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtGui/QShowEvent>
#include <QtGui/QWheelEvent>

#include <algorithm>
#include <cmath>

namespace calendarDateStripHelpers {

constexpr double dotsHeight = 5;
constexpr double rowGap = 4;
constexpr double verticalInset = 8;
// In seconds, 3 × 86400. With seven cells across, three days to either side of the centre are in
// view.
constexpr double threeDays = 259200;

double dayHeight()
{
    // 50 points at the default title-3 size, growing with it.
    return 50.0 * TypeScale::size(TypeScale::Style::title3) / 15;
}

// Width of the capsule, not of the cell, which is a seventh of the contents. At title-3 size 18 it
// is 52.8.
double dayWidth()
{
    return 44.0 * TypeScale::size(TypeScale::Style::title3) / 15;
}

} // namespace calendarDateStripHelpers

using namespace calendarDateStripHelpers;

CalendarDateStrip::Follow CalendarDateStrip::follow(const QList<QDateTime>& days,
                                                    const std::optional<QDateTime>& position,
                                                    const QDateTime& selected)
{
    // The comparison is by exact moment, so the caller passes the start of the day, as the list
    // holds it.
    if (!days.contains(selected))
        return Follow::rebuild;
    // With the 10th at the centre, choosing the 13th gives 259200 seconds and the strip stays;
    // choosing the 14th gives 345600 and it scrolls.
    if (!position || std::abs(position->secsTo(selected)) > threeDays)
        return Follow::scroll;
    return Follow::stay;
}

QList<QDateTime> CalendarDateStrip::daysAround(const std::function<std::optional<QDateTime>(int)>& add)
{
    QList<QDateTime> days;
    days.reserve(361);
    // Both ends count: 180 + 1 + 180 = 361. A day left out moves the later ones down by one, so
    // look a day up by indexOf, not by its offset plus 180.
    for (int i = -180; i <= 180; ++i)
        if (const auto day = add(i))
            days << *day;
    return days;
}

CalendarDateStrip::CalendarDateStrip(CalendarModel& model, QWidget* parent) : QWidget(parent), model_(model)
{
    PressableCellsAccessible::install();
    setObjectName(QStringLiteral("calendar.strip"));
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setContentsMargins(int(Theme::Space::s), 0, int(Theme::Space::s), 0);
    scroll_.setDuration(250);
    scroll_.setEasingCurve(QEasingCurve::OutCubic);
    // The animation moves only what is drawn; position_ was already set to the target when the
    // scroll began.
    connect(&scroll_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        centre_ = value.toDouble();
        update();
    });
    // The selected day takes the pixel world's colours from the stored switch.
    pixelWorld_ = PixelWorldSetting::enabled();
    connect(&PixelWorldSetting::shared(), &PixelWorldSetting::changed, this, &CalendarDateStrip::setPixelWorld);
    selected_ = model_.selectedDay();
    connect(&model_, &CalendarModel::changed, this, [this] {
        // The model signals other changes too, such as new counts. Those need a repaint but must
        // not move a strip the user has scrolled away.
        if (model_.selectedDay() != selected_) {
            selected_ = model_.selectedDay();
            selectionChanged();
        }
        update();
    });
}

QSize CalendarDateStrip::sizeHint() const
{
    // At title-3 size 15 this gives 7 × 44 = 308 wide and 50 + 4 + 5 + 16 = 75 high.
    return {7 * int(dayWidth()), int(dayHeight() + rowGap + dotsHeight + 2 * verticalInset)};
}

void CalendarDateStrip::setPixelWorld(bool on)
{
    pixelWorld_ = on;
    update();
}

// The constructor leaves days_ empty, so the first showing fills it unless a selection or a jump
// has done so before.
void CalendarDateStrip::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Each time it comes back on screen (a mode or tab switch hides it) the
    // strip opens centred on the selected day again, wherever it was left;
    // a window merely restored by the desktop keeps its place.
    if (days_.isEmpty() || !event->spontaneous())
        rebuild();
}

void CalendarDateStrip::rebuild()
{
    const Calendar& calendar = model_.calendar();
    const QDateTime base = calendar.startOfDay(model_.selectedDay());
    days_ = daysAround([&](int i) { return calendar.addingDays(i, base); });
    // Indices into the new list mean other days than the old ones did, so the centre is set at
    // once and not animated from its old value.
    setPosition(base, false);
}

// A given day must be in days_, or indexOf yields -1 and the strip would centre before its first
// cell. The callers check this or take the day from the list.
void CalendarDateStrip::setPosition(const std::optional<QDateTime>& day, bool animated)
{
    if (day) {
        const double target = double(days_.indexOf(*day));
        // A scroll still running would go on overwriting centre_. The next one starts from
        // wherever this one stopped, so there is no jump.
        scroll_.stop();
        if (animated) {
            scroll_.setStartValue(centre_);
            scroll_.setEndValue(target);
            scroll_.start();
        } else {
            centre_ = target;
            update();
        }
    }
    // Tested only after the move: a short drag let go near the same day must still glide back to
    // the whole cell, but is no new day to report or load.
    if (position_ == day)
        return;
    position_ = day;
    Q_EMIT visibleChanged(day);
    // The coroutine below takes the strip and the day as parameters, which are copied into its
    // frame. Captures would live in the temporary lambda and be gone after the first suspension.
    if (day) {
        // Each centre asks on its own; the model skips weeks it has asked for.
        [](QPointer<CalendarDateStrip> self, QDateTime around) -> QCoro::Task<> {
            if (self)
                co_await self->model_.loadStrip(around);
        }(this, *day);
    }
}

void CalendarDateStrip::jumpToToday()
{
    const QDateTime today = model_.calendar().startOfDay(model_.now());
    if (days_.contains(today))
        setPosition(today, true);
    else
        rebuild();
}

void CalendarDateStrip::selectionChanged()
{
    const QDateTime day = model_.calendar().startOfDay(model_.selectedDay());
    switch (follow(days_, position_, day)) {
    case Follow::rebuild:
        rebuild();
        break;
    case Follow::scroll:
        setPosition(day, true);
        break;
    case Follow::stay:
        break;
    }
}

std::optional<QRectF> CalendarDateStrip::cellRect(const QDateTime& day) const
{
    const qsizetype index = days_.indexOf(day);
    if (index < 0)
        return std::nullopt;
    const QRect area = contentsRect();
    const double w = area.width() / 7.0;
    // The cell whose index equals centre_ sits in the middle. With contents 700 wide and centre_
    // 180, index 180 starts 300 from the left edge and index 183 starts at 600.
    const double x = area.left() + area.width() / 2.0 + (index - centre_) * w - w / 2;
    return QRectF(x, verticalInset, w, dayHeight() + rowGap + dotsHeight);
}

qsizetype CalendarDateStrip::firstInView() const
{
    const qsizetype centre = qsizetype(std::lround(centre_));
    // With centre_ at 180.6 the nearest cell is 181 and the first in view 178. At the ends the
    // clamp keeps a full seven indices, so 360 gives 354 and not 357. The inner max keeps the
    // upper bound from going below zero for a short list.
    return std::clamp<qsizetype>(centre - 3, 0, std::max<qsizetype>(days_.size() - 7, 0));
}

int CalendarDateStrip::cellCount() const
{
    return int(std::min<qsizetype>(days_.size(), 7));
}

QString CalendarDateStrip::cellLabel(int index) const
{
    const QDate date = model_.calendar().date(days_.at(firstInView() + index));
    // Read out as the desktop writes a day, in its own language.
    return L10n::SystemDates().weekdayDayMonth(date);
}

QRectF CalendarDateStrip::cellArea(int index) const
{
    // The day comes from days_ itself, so cellRect has a value. The index must be below cellCount,
    // here and in the other cell methods.
    return *cellRect(days_.at(firstInView() + index));
}

std::optional<bool> CalendarDateStrip::cellSelected(int index) const
{
    return model_.calendar().isSameDay(days_.at(firstInView() + index), model_.selectedDay());
}

void CalendarDateStrip::pressCell(int index)
{
    model_.select(days_.at(firstInView() + index));
}

void CalendarDateStrip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipRect(contentsRect());
    // Four cells to each side cover the half cells at the edges and those sliding in: at 180.5 it
    // paints 176 to 185. With no days, last is -1 and nothing is painted.
    const int first = std::max(int(std::floor(centre_)) - 4, 0);
    const int last = std::min(int(std::ceil(centre_)) + 4, int(days_.size()) - 1);
    for (int i = first; i <= last; ++i)
        paintCell(p, *cellRect(days_.at(i)), days_.at(i));
}

void CalendarDateStrip::paintCell(QPainter& p, const QRectF& cell, const QDateTime& day) const
{
    const Calendar& calendar = model_.calendar();
    const bool selected = calendar.isSameDay(day, model_.selectedDay());
    const bool today = calendar.isSameDay(day, model_.now());
    const QRectF block(cell.center().x() - dayWidth() / 2, cell.top(), dayWidth(), dayHeight());
    const double radius = dayWidth() / 2;
    QColor text = Theme::text().current();
    QColor weekday = Theme::textMuted().current();
    // The keyboard is on the selected day: reached with Tab, its capsule
    // draws itself further in, inside the ring round it.
    const bool ring = selected && FocusRing::shown(*this);
    // Selected goes before today, so today's outline shows only while another day is selected.
    if (selected) {
        p.setPen(Qt::NoPen);
        p.setBrush(pixelWorld_ ? Theme::text().current() : Theme::primary().current());
        const QRectF face = ring ? FocusRing::fillRect(block) : block;
        const double faceRadius = ring ? FocusRing::fillRadius(radius) : radius;
        p.drawRoundedRect(face, faceRadius, faceRadius);
        text = weekday = pixelWorld_ ? Theme::background().current() : Theme::primaryForeground().current();
    } else if (today) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Theme::primary().current(), 2));
        // Moved in by half the pen's width of 2, so that the outline stays inside the capsule.
        p.drawRoundedRect(block.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
        text = weekday = Theme::primary().current();
    }
    const QDate date = calendar.date(day);
    const QFont small = TypeScale::font(TypeScale::Style::caption2);
    const double smallHeight = QFontMetricsF(small).height();
    // Centres weekday and number as one block: with a capsule 50 high and lines of 13 and 19, the
    // text starts 9 below its top.
    const double middle = block.top() + (block.height() - smallHeight - QFontMetricsF(TypeScale::font(TypeScale::Style::title3)).height()) / 2;
    p.setFont(small);
    p.setPen(weekday);
    p.drawText(QRectF(block.left(), middle, block.width(), smallHeight), Qt::AlignCenter,
               L10n::Formatter().weekdayName(date.dayOfWeek(), L10n::Formatter::Length::abbreviated, true));
    p.setFont(TypeScale::font(TypeScale::Style::title3, QFont::DemiBold));
    p.setPen(text);
    p.drawText(QRectF(block.left(), middle + smallHeight, block.width(), block.bottom() - middle - smallHeight),
               Qt::AlignHCenter | Qt::AlignTop, QString::number(date.day()));
    const int dots = std::min(model_.count(day), 3);
    // Dots are 5 wide with gaps of 2, hence the step of 7. Three take 19, so the first starts 9.5
    // left of the middle; the max keeps zero dots from giving a negative gap.
    double x = cell.center().x() - (dots * 5 + std::max(dots - 1, 0) * 2) / 2.0;
    p.setPen(Qt::NoPen);
    p.setBrush(Theme::primary().current());
    for (int i = 0; i < dots; ++i, x += 7)
        p.drawEllipse(QRectF(x, block.bottom() + rowGap, 5, 5));
    if (ring)
        FocusRing::paint(p, block, radius);
}

void CalendarDateStrip::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    pressAt_ = event->position();
    pressCentre_ = centre_;
    dragged_ = false;
}

void CalendarDateStrip::mouseMoveEvent(QMouseEvent* event)
{
    if (!pressAt_ || days_.isEmpty())
        return;
    const double dx = event->position().x() - pressAt_->x();
    // Once past 4 pixels the press stays a drag until the next press, so moving back to the start
    // does not turn it into a click.
    if (std::abs(dx) > 4)
        dragged_ = true;
    if (dragged_) {
        // Dragging right brings earlier days: 150 pixels with cells 100 wide take the centre from
        // 180 to 178.5.
        centre_ = std::clamp(pressCentre_ - dx / (contentsRect().width() / 7.0), 0.0, double(days_.size() - 1));
        update();
    }
}

void CalendarDateStrip::mouseReleaseEvent(QMouseEvent* event)
{
    if (!pressAt_ || event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    pressAt_.reset();
    // A drag is recorded only while there are days, and centre_ was clamped to them, so the
    // rounded index exists.
    if (dragged_) {
        // Scrolling by hand snaps to a whole cell.
        setPosition(days_.at(qsizetype(std::lround(centre_))), true);
        return;
    }
    for (const QDateTime& day : days_)
        if (const auto cell = cellRect(day); cell && cell->contains(event->position())) {
            model_.select(day);
            return;
        }
}

void CalendarDateStrip::wheelEvent(QWheelEvent* event)
{
    const QPoint delta = event->angleDelta();
    // The larger axis decides, with its sign turned: a wheel turned down reports a negative y,
    // which becomes a step to the next day. One event is one day, however large its delta.
    const int along = std::abs(delta.x()) > std::abs(delta.y()) ? -delta.x() : -delta.y();
    // A touchpad's begin and end phases come without any turn: no step.
    if (along == 0 || !position_ || days_.isEmpty())
        return event->ignore();
    const int step = along > 0 ? 1 : -1;
    // Counts from position_ and not from centre_, so quick turns add up while an earlier scroll is
    // still running.
    const qsizetype at = days_.indexOf(*position_);
    const qsizetype index = std::clamp<qsizetype>(at + step, 0, days_.size() - 1);
    // At the first or last day the turn is the page's to scroll.
    if (index == at)
        return event->ignore();
    setPosition(days_.at(index), true);
    event->accept();
}

