/*
 * Draws the model's month as six weeks of day cells and turns clicks, swipes and drops into
 * changes of the model or a `paged` signal. The model holds the days, the selection and the
 * entries; the widget keeps only the press point, the month last shown and the pictures for the
 * page turn. A change of the model arrives in modelChanged(), which may start the transition, and
 * paintEvent() then blends the old picture with the new one. Painting, hit testing and the
 * accessible cells share cellRect(), so what is drawn and what is clicked agree.
 */
#include "DozudOru/calendar/grids/CalendarMonthGrid.h"

#include "l10n/engine/Formatter.h"
#include "DozudOru/calendar/CalendarModel.h"
#include "DozudOru/calendar/CalendarPageTurn.h"
#include "design-system/FocusRing.h"
#include "design-system/ui/PressableCellsAccessible.h"
#include "DozudOru/calendar/grids/CalendarGridRules.h"
#include "DozudOru/islands/IslandsKit.h"
#include "DozudOru/root/motion/Motion.h"
#include "DozudOru/world/PixelWorldSetting.h"
#include "design-system/Theme.h"
#include "design-system/ui/Animations.h"
#include "design-system/TypeScale.h"
#include "l10n/engine/L10n.h"
#include "l10n/engine/SystemDates.h"

#include <QtCore/QMimeData>
#include <QtGui/QDrag>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

using CalendarGridRules::faded;

namespace calendarMonthGridHelpers {

// Looks only at the form of the payload, which is cheap enough for each drag move. Whether the key
// names an entry of the model is settled in drop().
bool acceptable(const QMimeData* data)
{
    return data && data->hasText() && CalendarGridRules::draggedKey(data->text());
}

} // namespace calendarMonthGridHelpers

using namespace calendarMonthGridHelpers;

CalendarMonthGrid::CalendarMonthGrid(CalendarModel& model, QWidget* parent) : QWidget(parent), model_(model)
{
    PressableCellsAccessible::install();
    setObjectName(QStringLiteral("calendar.monthGrid"));
    setAcceptDrops(true);
    setFocusPolicy(Qt::StrongFocus);
    connect(&model_, &CalendarModel::changed, this, &CalendarMonthGrid::modelChanged);
    shownMonth_ = model_.month();
    transition_.setStartValue(0.0);
    transition_.setEndValue(1.0);
    // Linear: the page turn's spring shapes it as it is drawn.
    transition_.setEasingCurve(QEasingCurve::Linear);
    // Each tick only asks for a repaint; paintEvent() reads the progress from the animation
    // itself.
    connect(&transition_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    connect(&transition_, &QVariantAnimation::finished, this, [this] {
        // The old month's picture is needed only while it fades, so it is let go at the end, and
        // the next paint draws the new month alone.
        leaving_ = QPixmap();
        update();
    });
    // The markers take the pixel world's look from the stored switch.
    pixelWorld_ = PixelWorldSetting::enabled();
    connect(&PixelWorldSetting::shared(), &PixelWorldSetting::changed, this, &CalendarMonthGrid::setPixelWorld);
}

void CalendarMonthGrid::setPixelWorld(bool on)
{
    pixelWorld_ = on;
    update();
}

double CalendarMonthGrid::headerHeight() const
{
    // Measured from the caption font, so the head row grows with the text size; the spacing sets
    // it off from the first week.
    return QFontMetricsF(TypeScale::font(TypeScale::Style::caption2)).height() + spacing;
}

QSize CalendarMonthGrid::sizeHint() const
{
    // Seven columns of 48 and six gaps of 2 make 348 points across; the height is the head row and
    // six rows of the least cell height.
    return {7 * 48 + 6 * spacing, int(headerHeight()) + 6 * (minimumCellHeight + spacing)};
}

QSize CalendarMonthGrid::minimumSizeHint() const
{
    return {7 * 10 + 6 * spacing, int(headerHeight()) + 6 * (minimumCellHeight + spacing)};
}

std::optional<QRectF> CalendarMonthGrid::cellRect(const QDateTime& day) const
{
    // Brought to the start of the day first, because the grid's days are looked up by equality:
    // 15:30 finds the same cell as midnight. A day outside the grid has no cell.
    const qsizetype index = model_.gridDays().indexOf(model_.calendar().startOfDay(day));
    if (index < 0)
        return std::nullopt;
    return cellRect(index);
}

QRectF CalendarMonthGrid::cellRect(qsizetype index) const
{
    // A width of 348 leaves 336 for seven columns, 48 each. Index 9 is then column 2 of row 1,
    // with its left edge at 100.
    const double w = (width() - 6.0 * spacing) / 7;
    // The rows share the height but never fall below the minimum, so in a widget that is too low
    // the last weeks run past its bottom edge.
    const double h = std::max((height() - headerHeight() - 6.0 * spacing) / 6, double(minimumCellHeight));
    return QRectF((index % 7) * (w + spacing), headerHeight() + (index / 7) * (h + spacing), w, h);
}

int CalendarMonthGrid::cellCount() const
{
    return int(model_.gridDays().size());
}

QString CalendarMonthGrid::cellLabel(int index) const
{
    const QDateTime& day = model_.gridDays().at(index);
    qsizetype total = 0;
    // Only the count written to `total` is wanted here; the returned list is dropped.
    model_.entries(day, 0, &total);
    total += model_.externalEvents(day).size();
    // The complete date as the desktop's locale writes it.
    return L10n::SystemDates().fullDate(model_.calendar().date(day)) + QStringLiteral(", ") + QString::number(total);
}

QRectF CalendarMonthGrid::cellArea(int index) const
{
    return cellRect(qsizetype(index));
}

std::optional<bool> CalendarMonthGrid::cellSelected(int index) const
{
    return model_.calendar().isSameDay(model_.gridDays().at(index), model_.selectedDay());
}

void CalendarMonthGrid::pressCell(int index)
{
    // Takes the same way as a mouse click, through the model's selected day. The index must lie
    // below cellCount().
    model_.setSelectedDay(model_.gridDays().at(index));
}

std::optional<QDateTime> CalendarMonthGrid::dayAt(const QPointF& position) const
{
    const QList<QDateTime>& days = model_.gridDays();
    // The weekday heads and the gaps between cells belong to no day, so a point there gives no
    // value.
    for (qsizetype i = 0; i < days.size(); ++i)
        if (cellRect(i).contains(position))
            return days.at(i);
    return std::nullopt;
}

QColor CalendarMonthGrid::tint(const CalendarEntry& entry) const
{
    // The island's colour belongs to the pixel world's look.
    return pixelWorld_ ? IslandsKit::islandTint(model_.space(entry.spaceId)) : Theme::primary().current();
}

QColor CalendarMonthGrid::tint(const Components::Schemas::ExternalEvent& event) const
{
    // A colour known from the device wins. Otherwise the hue in degrees is brought to the 0 to 1
    // range Qt expects, 180 becoming 0.5, with fixed saturation and brightness.
    if (const auto rgb = model_.deviceColor(event))
        return QColor::fromRgbF(rgb->red, rgb->green, rgb->blue);
    return QColor::fromHsvF(model_.hue(event) / 360.0, 0.55, 0.8);
}

QList<QColor> CalendarMonthGrid::markers(const QDateTime& day) const
{
    QList<QColor> out;
    qsizetype total = 0;
    const QList<CalendarEntry> entries = model_.entries(day, 3, &total);
    // The order of the tests matters: a completed entry is muted even when it is also important,
    // and only an open, unimportant one takes its own tint.
    for (const CalendarEntry& entry : entries) {
        if (entry.done)
            out << faded(Theme::textMuted().current(), 0.4);
        else if (entry.important)
            out << Theme::accent().current();
        else
            out << tint(entry);
    }
    // An outside event gets a mark only where the entries leave room, and one mark stands for all
    // of them: two entries and four outside events make three marks.
    if (entries.size() < 3) {
        const auto outside = model_.externalEvents(day);
        if (!outside.isEmpty())
            out << tint(outside.first());
    }
    return out;
}

bool CalendarMonthGrid::drop(const QString& payload, const QDateTime& day)
{
    const auto key = CalendarGridRules::draggedKey(payload);
    if (!key)
        return false;
    // The payload carries only a key, so the entry is looked up among the model's current ones;
    // one that has gone since the drag began is refused.
    const auto& entries = model_.entries();
    const auto found = std::find_if(entries.cbegin(), entries.cend(), [&](const CalendarEntry& e) { return e.key == *key; });
    if (found == entries.cend())
        return false;
    // Held as a copy, so that what is handed to adjust() does not point into the model's own list.
    const CalendarEntry entry = *found;
    const Calendar& calendar = model_.calendar();
    // Counted from the start, or from the due date when there is no start, so that the entry
    // begins on the day it was dropped on. With a start on the 3rd and a due date on the 5th, a
    // drop on the 10th moves by 7 days and makes the due date the 12th.
    const qint64 days = calendar.daysBetween(calendar.startOfDay(entry.startAt.value_or(entry.dueAt)), day);
    const auto newDue = calendar.addingDays(days, entry.dueAt);
    // A drop on the day the entry is already on changes nothing and is refused.
    if (!newDue || days == 0)
        return false;
    model_.adjust(entry, false, entry.dueAt.msecsTo(*newDue) / 1000.0);
    // Success is read back from the model: the move counts only if an adjustment is there
    // afterwards.
    return model_.adjustment().has_value();
}

void CalendarMonthGrid::modelChanged()
{
    if (model_.month() != shownMonth_) {
        // The direction has to be taken before `shownMonth_` is overwritten on the next line.
        forward_ = model_.month() > shownMonth_;
        shownMonth_ = model_.month();
        const auto duration = Animations::duration(CalendarPageTurn::spring.settle());
        // With no duration, nothing painted yet or the grid hidden, the month changes at once
        // without a transition.
        if (duration.count() > 0 && !painted_.isNull() && isVisible()) {
            // The buffer still shows the old month here, because update() only schedules the
            // repaint that will overwrite it.
            leaving_ = painted_;
            // The desktop's reduce-motion setting alone leaves the fade.
            slides_ = !Motion::reduceMotion();
            // start() does nothing on a running animation, so a second page turn has to stop the
            // first to begin again from 0. Stopping early does not emit `finished`, so the picture
            // just stored stays.
            transition_.stop();
            transition_.setDuration(int(duration.count()));
            transition_.start();
        }
    }
    update();
}

void CalendarMonthGrid::paintEvent(QPaintEvent*)
{
    const double ratio = devicePixelRatioF();
    // The buffer counts device pixels and is made anew only when the size or the screen's ratio
    // changes. While `leaving_` shares its pixels, painting into the buffer detaches it and leaves
    // the old month intact.
    if (painted_.size() != size() * ratio)
        painted_ = QPixmap(size() * ratio);
    painted_.setDevicePixelRatio(ratio);
    painted_.fill(Qt::transparent);
    {
        // The painter lives in its own block so that it has finished with the buffer before the
        // buffer is drawn on the widget.
        QPainter grid(&painted_);
        paintGrid(grid);
    }
    QPainter p(this);
    if (!transitioning() || leaving_.isNull()) {
        p.drawPixmap(0, 0, painted_);
        return;
    }
    // The old month fades out where it was; the new one fades in, sliding
    // from the side it comes from unless motion is calm.
    const double t = CalendarPageTurn::spring.atProgress(transition_.currentValue().toDouble());
    // Paging forward starts the new month to the right of its place, paging back to the left, and
    // the distance shrinks to 0 as t nears 1.
    const double travel = slides_ ? (1 - t) * width() * CalendarPageTurn::travelShare * (forward_ ? 1 : -1) : 0;
    // At t = 0.25 the old month stands at 0.75 and the new one at 0.25. The clamp keeps a spring
    // value beyond 0 to 1 out of the opacity.
    p.setOpacity(std::clamp(1 - t, 0.0, 1.0));
    p.drawPixmap(0, 0, leaving_);
    p.setOpacity(std::clamp(t, 0.0, 1.0));
    p.drawPixmap(QPointF(travel, 0), painted_);
}

void CalendarMonthGrid::paintGrid(QPainter& p) const
{
    p.setRenderHint(QPainter::Antialiasing);
    const double w = (width() - 6.0 * spacing) / 7;
    p.setFont(TypeScale::font(TypeScale::Style::caption2, QFont::DemiBold));
    p.setPen(Theme::textMuted().current());
    const QStringList names =
        CalendarGridRules::weekdayHeaderSymbols(L10n::Formatter(), model_.calendar().firstWeekday());
    for (int i = 0; i < names.size(); ++i)
        p.drawText(QRectF(i * (w + spacing), 0, w, headerHeight()), Qt::AlignCenter, names.at(i));
    const QList<QDateTime>& days = model_.gridDays();
    for (qsizetype i = 0; i < days.size(); ++i)
        paintCell(p, cellRect(i), days.at(i));
}

void CalendarMonthGrid::paintCell(QPainter& p, const QRectF& cell, const QDateTime& day) const
{
    // The number and a row of markers, centred.
    const QList<QColor> marks = markers(day);
    // Number, gap and markers take 38 points, so a cell of the least height, 46, keeps 4 above and
    // 4 below.
    const double blockHeight = 30 + 3 + 5;
    const double top = cell.top() + (cell.height() - blockHeight) / 2;
    const QRectF number(cell.center().x() - 15, top, 30, 30);
    paintNumber(p, number, day);
    // Three marks are 15 points wide with 4 points of gaps, 19 in all. The maximum keeps a day
    // without marks from getting a negative gap.
    const double rowWidth = marks.size() * 5 + std::max<qsizetype>(marks.size() - 1, 0) * 2;
    double x = cell.center().x() - rowWidth / 2;
    p.setPen(Qt::NoPen);
    for (const QColor& mark : marks) {
        p.setBrush(mark);
        p.drawEllipse(QRectF(x, number.bottom() + 3, 5, 5));
        x += 7;
    }
}

void CalendarMonthGrid::paintNumber(QPainter& p, const QRectF& number, const QDateTime& day) const
{
    const Calendar& calendar = model_.calendar();
    // Selection goes before today: a selected today has the filled disc and no outline, and only
    // its bold digits still tell it apart.
    const bool selected = calendar.isSameDay(day, model_.selectedDay());
    const bool today = calendar.isSameDay(day, model_.now());
    p.setPen(Qt::NoPen);
    // The keyboard is on the selected day: reached with Tab, its disc
    // draws itself further in, inside the ring round it.
    const bool ring = selected && FocusRing::shown(*this);
    if (selected) {
        p.setBrush(Theme::primary().current());
        p.drawEllipse(ring ? FocusRing::fillRect(number) : number);
    } else if (today) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Theme::primary().current(), 1.5));
        // Drawn inward by half the pen's 1.5 points, so that the outline stays within the number's
        // square.
        p.drawEllipse(number.adjusted(0.75, 0.75, -0.75, -0.75));
    }
    const QColor text = selected ? Theme::primaryForeground().current()
        : model_.isInMonth(day)  ? Theme::text().current()
                                 : faded(Theme::textMuted().current(), 0.5);
    p.setPen(text);
    p.setFont(TypeScale::font(TypeScale::Style::callout, today ? QFont::Bold : QFont::Normal));
    p.drawText(number, Qt::AlignCenter, QString::number(calendar.date(day).day()));
    if (ring)
        FocusRing::paint(p, number, number.height() / 2);
}

int CalendarMonthGrid::swipePage(double dx, double dy)
{
    // A travel of (-40, 10) turns forward, (40, 10) back. (40, 40) turns nothing, as a drag has to
    // be more sideways than upright.
    if (std::hypot(dx, dy) < 30 || std::abs(dx) <= std::abs(dy))
        return 0;
    return dx < 0 ? 1 : -1;
}

void CalendarMonthGrid::mousePressEvent(QMouseEvent* event)
{
    // Kept for the release, which needs it both to measure the travel and to find the day that was
    // clicked.
    pressAt_ = event->position();
    QWidget::mousePressEvent(event);
}

void CalendarMonthGrid::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    const QPointF travel = event->position() - pressAt_;
    if (const int step = swipePage(travel.x(), travel.y()); step != 0) {
        Q_EMIT paged(step);
        return;
    }
    // A drag too short to page is still a click on the day where it began.
    if (const auto day = dayAt(pressAt_))
        model_.setSelectedDay(*day);
}

void CalendarMonthGrid::dragEnterEvent(QDragEnterEvent* event)
{
    // Qt sends move and drop events only after the enter is accepted, so the position is left to
    // the moves that follow.
    if (acceptable(event->mimeData()))
        event->acceptProposedAction();
}

void CalendarMonthGrid::dragMoveEvent(QDragMoveEvent* event)
{
    if (acceptable(event->mimeData()) && dayAt(event->position()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void CalendarMonthGrid::dropEvent(QDropEvent* event)
{
    const auto day = dayAt(event->position());
    // The last word is drop()'s: a well-formed payload over a day is still ignored when the entry
    // is unknown or would not move.
    if (day && event->mimeData()->hasText() && drop(event->mimeData()->text(), *day))
        event->acceptProposedAction();
    else
        event->ignore();
}
