/*
 * Builds the row of day cells above the week grid and reports what is clicked or swiped in it.
 * rebuild() throws away the old cells and makes new ones from the model, using the look and pixel
 * flag last stored by setLook(), so a look has to be set before the rebuild that should show it.
 * Clicking a day name selects that day in the model directly, while chips and the link to further
 * items only emit signals. The gutter cover sits outside the layout, so it survives rebuilds and
 * can be placed by the scroll offset.
 */
#include "DozudOru/calendar/grids/WeekGridHeader.h"

#include "l10n/engine/Formatter.h"
#include "DozudOru/calendar/CalendarModel.h"
#include "DozudOru/calendar/grids/CalendarSwipeWatcher.h"
#include "ZazorKit/tasks/ItemTime.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ZazorStyle.h"
#include "design-system/ui/AccessibleSilence.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Calendar.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace weekGridHeaderHelpers {

QPushButton* flatButton(const QString& text, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    ZazorStyle::setLeadingAligned(button);
    return button;
}

// QPalette::setColor without a colour group sets the active, inactive and disabled groups alike,
// so a button disabled during a draft keeps the same text colour in its palette.
void colour(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::ButtonText, color);
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

// Paints the background colour over the gutter.
class GutterCover : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The opaque fill hides the cells that scroll beneath the gutter. The colour is fetched at
        // each paint, not stored.
        QPainter(this).fillRect(rect(), Theme::background().current());
    }
};

} // namespace weekGridHeaderHelpers

using namespace weekGridHeaderHelpers;

WeekGridHeader::WeekGridHeader(CalendarModel& model, QWidget* parent) : QWidget(parent), model_(model)
{
    row_ = new QHBoxLayout(this);
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(0);
    cover_ = new GutterCover(this);
    // Presses on the cover pass through to whatever lies beneath it in the header.
    cover_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Only paint over the gutter: nothing a screen reader should meet.
    AccessibleSilence::apply(cover_);
    auto* swipes = new CalendarSwipeWatcher(this, 20);
    connect(swipes, &CalendarSwipeWatcher::swiped, this, &WeekGridHeader::swiped);
}

void WeekGridHeader::setLook(WeekGridEntryChip::Look look, bool pixelWorld)
{
    look_ = std::move(look);
    pixelWorld_ = pixelWorld;
}

QList<CalendarEntry> WeekGridHeader::allDayEntries(const CalendarModel& model, const QDateTime& day)
{
    QList<CalendarEntry> out;
    const Calendar system = Calendar::current();
    for (const CalendarEntry& entry : model.entries(day))
        if (!entry.startAt && !ItemTime::hasClock(entry.dueAt, system))
            out << entry;
    return out;
}

QList<Components::Schemas::ExternalEvent> WeekGridHeader::allDayEvents(const CalendarModel& model,
                                                                        const QDateTime& day)
{
    QList<Components::Schemas::ExternalEvent> out;
    for (const auto& event : model.externalEvents(day))
        if (event.allDay)
            out << event;
    return out;
}

void WeekGridHeader::rebuild(const QList<QDateTime>& days, double gutter, double columnWidth, bool draftOpen)
{
    gutter_ = gutter;
    update();
    // Cells go later: a cell's own button may be what started this rebuild.
    while (QLayoutItem* item = row_->takeAt(0)) {
        // Spacing and stretch items carry no widget. Cells are hidden at once, because deletion
        // waits for the event loop and the old cells would otherwise still show beside the new
        // ones.
        if (QWidget* cell = item->widget()) {
            cell->hide();
            cell->deleteLater();
        }
        // takeAt() hands over ownership of the item, and deleting the item does not delete the
        // widget it held.
        delete item;
    }
    row_->addSpacing(int(gutter));
    for (int i = 0; i < days.size(); ++i)
        row_->addWidget(cell(i, days.at(i), columnWidth, draftOpen), 0, Qt::AlignTop);
    row_->addStretch(1);
    // The new cells were created after the cover and so are stacked above it; raising it puts it
    // back on top. Passing its own position to setHorizontalOffset() then keeps the scroll offset
    // while applying the new gutter width and height.
    cover_->raise();
    setHorizontalOffset(cover_->x());
}

void WeekGridHeader::setHorizontalOffset(double offset)
{
    // A negative offset is held at 0. Right after a rebuild the header may still have its old
    // height, so the larger of the two is taken: with a height of 40 and a hint of 72 the cover is
    // 72 high.
    cover_->setGeometry(int(std::max(offset, 0.0)), 0, int(gutter_), std::max(height(), sizeHint().height()));
}

QWidget* WeekGridHeader::cell(int index, const QDateTime& day, double width, bool draftOpen)
{
    auto* cell = new QWidget(this);
    cell->setFixedWidth(int(width));
    auto* column = new QVBoxLayout(cell);
    const int pad = int(Theme::Space::xs);
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(2);

    const L10n::Formatter formatter(model_.calendar().timeZone());
    const Calendar& calendar = model_.calendar();
    const bool today = calendar.isSameDay(day, model_.now());
    const QDate date = calendar.date(day);
    auto* name = flatButton(formatter.weekdayDay(date), QStringLiteral("calendar.column.%1").arg(index), cell);
    name->setFont(TypeScale::font(TypeScale::Style::subheadline, today ? QFont::Bold : QFont::Normal));
    colour(name, today ? Theme::primary().current() : Theme::text().current());
    // The column reads as its day, not as an unnamed box among others: the
    // short weekday it shows, its number and the month written out.
    const QString spoken =
        formatter.weekdayDayMonth(date, L10n::Formatter::Length::abbreviated, L10n::Formatter::Length::full);
    cell->setAccessibleName(spoken);
    name->setAccessibleDescription(spoken);
    // An open draft disables the day name and the local chip; the outside event's chip and the
    // link to further items stay enabled.
    name->setEnabled(!draftOpen);
    connect(name, &QPushButton::clicked, this, [this, day] { model_.select(day); });
    column->addWidget(name);

    const QList<CalendarEntry> locals = allDayEntries(model_, day);
    const auto outside = allDayEvents(model_, day);
    if (!locals.isEmpty()) {
        // A copy, as is the one captured below: the list ends with this method, but the click
        // comes later.
        const CalendarEntry entry = locals.first();
        auto* chip = new WeekGridEntryChip(entry, look_, pixelWorld_, cell);
        chip->setObjectName(QStringLiteral("calendar.allDay.%1").arg(index));
        chip->setEnabled(!draftOpen);
        connect(chip, &QAbstractButton::clicked, this, [this, entry] { Q_EMIT entryChipClicked(entry); });
        column->addWidget(chip);
    } else if (!outside.isEmpty()) {
        // An outside event gets the single chip only when the day has no local all-day entry;
        // otherwise it is just counted in the link below.
        const auto event = outside.first();
        auto* chip = flatButton(event.title, QStringLiteral("calendar.allDay.%1").arg(index), cell);
        chip->setFont(TypeScale::font(TypeScale::Style::caption2));
        connect(chip, &QPushButton::clicked, this, [this, event] { Q_EMIT eventChipClicked(event); });
        column->addWidget(chip);
    }
    // One item is already shown as the chip, so the link counts the others: two local entries and
    // three outside events give 4. A single item needs no link.
    if (const qsizetype all = locals.size() + outside.size(); all >= 2) {
        auto* more = flatButton(L10n::Calendar::allDayMore(QString::number(all - 1)),
                                QStringLiteral("calendar.more.%1").arg(index), cell);
        more->setFont(TypeScale::font(TypeScale::Style::caption));
        colour(more, Theme::primary().current());
        connect(more, &QPushButton::clicked, this, [this, day] { Q_EMIT moreClicked(day); });
        column->addWidget(more);
    }
    return cell;
}
