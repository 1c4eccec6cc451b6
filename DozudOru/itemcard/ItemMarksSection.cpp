/*
 * Shows the marks of an item's occurrences on a month grid and lets the occurrences of a selected
 * day be marked, skipped or cleared. The anchor date picks the month, and gridDays() turns it into
 * the days that the cells, their clicks and the loaded range share, so an index means the same day
 * in all three. restartLoad() loads while the section is active and the month or the item's
 * version is new; a saved mark loads directly. A generation counter discards answers that have
 * been overtaken. Changes of state are shown through refresh(), which updates the fixed cells and
 * rebuilds the rows of the selected day.
 */
#include "DozudOru/itemcard/ItemMarksSection.h"

#include "DozudOru/itemcard/CardStyle.h"
#include "DozudOru/app/AppData.h"
#include "DozudOru/itemcard/ItemCardModel.h"
#include "DozudOru/itemcard/MarkDayCell.h"
#include "DozudOru/itemcard/MarkSwatch.h"
#include "DozudOru/root/layout/ProgressSpinner.h"
#include "DozudOru/root/motion/ScrollGlide.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ZazorButtonRole.h"
#include "l10n/engine/Formatter.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Calendar.h"
#include "l10n/generated/Item.h"
#include "platform/clock/Clock.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtCore/QTimer>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace item_marks_section {

// Six weeks of seven days. A month of 31 days that starts in the last column needs 6 + 31 = 37
// cells, more than the 35 of five weeks, so this size fits any month.
constexpr int gridSize = 42;

QString dayMonth(const QDateTime& instant, const Calendar& calendar)
{
    return L10n::Formatter(calendar.timeZone()).dayMonth(instant);
}

}  // namespace item_marks_section

// ---- Rules ----

QString ItemMarksSection::dayKey(const QDateTime& instant, const Calendar& calendar)
{
    const QDate day = calendar.date(instant);
    // The parts have no leading zeros, so March 7 ends in "-3-7". Keys are fit for comparing and
    // hashing, not for sorting. Both sides of a comparison must use the same calendar, as it
    // decides on which day an instant falls.
    return QStringLiteral("%1-%2-%3").arg(day.year()).arg(day.month()).arg(day.day());
}

QList<QDateTime> ItemMarksSection::gridDays(const QDateTime& anchor, const Calendar& calendar)
{
    const QDate date = calendar.date(anchor);
    const QDateTime first = calendar.startOfDay(QDate(date.year(), date.month(), 1));
    // The number of days shown before the first of the month. If weeks start on weekday 2 and the
    // month on weekday 1, it is (1 - 2 + 7) % 7 = 6. The added 7 matters because % keeps the sign
    // in C++ and -1 % 7 would be -1.
    const int lead = (calendar.weekday(first) - calendar.firstWeekday() + 7) % 7;
    const QDateTime start = calendar.addingDays(-lead, first).value_or(first);
    QList<QDateTime> days;
    for (int i = 0; i < item_marks_section::gridSize; ++i) {
        // A day the calendar cannot compute is left out, so the list can be shorter than the grid.
        // Callers check its size before they use an index.
        if (const std::optional<QDateTime> day = calendar.addingDays(i, start))
            days.append(*day);
    }
    return days;
}

bool ItemMarksSection::isUpcoming(const ItemMark& mark, const Item& item)
{
    if (mark.outcome == ItemMarkOutcome::planned)
        return true;
    // Strictly later than the due date: the occurrence that is due now does not count as upcoming
    // and can be marked done. Without a due date, or for an item that is not open, only a planned
    // outcome counts.
    return item.status == ItemStatus::open && item.dueAt && mark.at > *item.dueAt;
}

QString ItemMarksSection::courseText(const ItemCourse& course, const QDateTime& now, const Calendar& calendar)
{
    using namespace L10n::Item::Marks;
    // A course that has not begun shows only its start, without a position. One that starts
    // exactly now counts as begun.
    if (course.start > now)
        return nextCourse(item_marks_section::dayMonth(course.start, calendar));
    QString text = L10n::Item::Marks::course({course.position, course.total});
    if (course.nextStart)
        text += QStringLiteral(" · ") + nextCourse(item_marks_section::dayMonth(*course.nextStart, calendar));
    return text;
}

QString ItemMarksSection::outcomeLabel(std::optional<ItemMarkOutcome> outcome)
{
    using O = ItemMarkOutcome;
    using namespace L10n::Item::Marks;
    // No outcome at all reads the same as the outcomes none and unknown.
    if (!outcome)
        return none();
    switch (*outcome) {
    case O::done: return done();
    case O::skipped: return skipped();
    case O::missed: return missed();
    case O::current: return current();
    case O::planned: return planned();
    case O::none:
    case O::unknown: return none();
    }
    return none();
}

// ---- View ----

ItemMarksSection::ItemMarksSection(ItemCardModel& model, QWidget* parent)
    : QWidget(parent), model_(model), calendar_(Calendar::current()), anchor_(model.data().clock().now()),
      course_(CardStyle::label(this, TypeScale::Style::caption, Theme::textMuted())),
      status_(CardStyle::label(this, TypeScale::Style::footnote, Theme::textMuted())),
      loading_(ProgressSpinner::centred(this)), month_(new QWidget(this)),
      monthTitle_(new QLabel(month_)), rows_(new QVBoxLayout),
      summary_(CardStyle::label(this, TypeScale::Style::caption, Theme::textMuted())),
      saveError_(CardStyle::label(this, TypeScale::Style::footnote, Theme::danger()))
{
    setObjectName(QStringLiteral("item.marks"));
    status_->setObjectName(QStringLiteral("item.marks.status"));
    loading_->setObjectName(QStringLiteral("item.marks.loading"));
    saveError_->setObjectName(QStringLiteral("item.marks.failed"));
    auto* title = new QLabel(L10n::Item::Marks::title(), this);
    title->setFont(TypeScale::font(TypeScale::Style::footnote, QFont::DemiBold));

    auto* previous = new QToolButton(month_);
    previous->setObjectName(QStringLiteral("item.marks.prev"));
    previous->setAutoRaise(true);
    previous->setIcon(SymbolTable::icon("chevron.left"_sym, Theme::primary()));
    previous->setAccessibleName(L10n::Calendar::prev());
    connect(previous, &QToolButton::clicked, this, [this] { shiftMonth(-1); });
    auto* next = new QToolButton(month_);
    next->setObjectName(QStringLiteral("item.marks.next"));
    next->setAutoRaise(true);
    next->setIcon(SymbolTable::icon("chevron.right"_sym, Theme::primary()));
    next->setAccessibleName(L10n::Calendar::next());
    connect(next, &QToolButton::clicked, this, [this] { shiftMonth(1); });
    monthTitle_->setObjectName(QStringLiteral("item.marks.month"));
    monthTitle_->setFont(TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold));
    auto* bar = new QHBoxLayout;
    bar->addWidget(previous);
    bar->addStretch();
    bar->addWidget(monthTitle_);
    bar->addStretch();
    bar->addWidget(next);

    auto* grid = new QGridLayout;
    grid->setSpacing(int(Theme::Space::xs));
    // The cells are made once and refilled by refresh() for each month. They run row by row: index
    // 9 is in row 1, column 2, both counted from zero.
    for (int i = 0; i < item_marks_section::gridSize; ++i) {
        auto* cell = new MarkDayCell(month_);
        cell->setObjectName(QStringLiteral("item.marks.day%1").arg(i));
        connect(cell, &MarkDayCell::clicked, this, [this, i] {
            // The days are worked out at the time of the click, because the anchor moves with the
            // month while the cells and their handlers stay.
            const QList<QDateTime> days = gridDays(anchor_, calendar_);
            if (i < days.size())
                select(dayKey(days.at(i), calendar_));
        });
        grid->addWidget(cell, i / 7, i % 7);
        cells_.append(cell);
    }
    rows_->setSpacing(int(Theme::Space::s));
    summary_->setObjectName(QStringLiteral("item.marks.summary"));
    auto* monthLayout = new QVBoxLayout(month_);
    monthLayout->setContentsMargins(0, 0, 0, 0);
    monthLayout->addLayout(bar);
    monthLayout->addLayout(grid);
    monthLayout->addLayout(rows_);
    monthLayout->addWidget(buildLegend());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(title);
    layout->addWidget(course_);
    layout->addWidget(status_);
    layout->addWidget(loading_);
    layout->addWidget(month_);
    layout->addWidget(saveError_);
    // Connected for the whole life of the section: restartLoad() itself ignores changes that come
    // while it is inactive or that leave the version as it was.
    connect(&model_, &ItemCardModel::itemChanged, this, &ItemMarksSection::restartLoad);
    refresh();
}

void ItemMarksSection::setActive(bool active)
{
    if (active_ == active)
        return;
    active_ = active;
    if (!active) {
        // Off screen the load is dropped; coming back loads again.
        ++loadGeneration_;
        // The raised generation makes a load still waiting drop its answer. The cleared key lets
        // restartLoad() pass on return even if the month and the version are the same.
        loadKey_.clear();
        return;
    }
    // The grid opens on the month of the current occurrence.
    if (!marks_ && model_.item().dueAt)
        anchor_ = *model_.item().dueAt;
    // Comes after the anchor is settled, as the key is built from it. Once marks are held, the
    // anchor is left alone and the month the user had moved to stays.
    restartLoad();
}

void ItemMarksSection::restartLoad()
{
    if (!active_)
        return;
    const QDate month = calendar_.date(anchor_);
    // The day of the anchor is left out, since every day of a month gives the same grid and the
    // same range.
    const QString key = QStringLiteral("%1-%2-%3").arg(month.year()).arg(month.month()).arg(model_.item().version);
    if (key == loadKey_)
        return;
    // Stored before the answer arrives, so that further calls for the same month and version do
    // not start a second load during the wait.
    loadKey_ = key;
    load();
}

void ItemMarksSection::shiftMonth(int by)
{
    // The selected day may not be on the new grid, so the selection does not carry over.
    selected_.reset();
    const QDate date = calendar_.date(anchor_);
    // Steps from the first of the month, a day that every month has. From January 31 one month on
    // there is no such day; from January 1 it is simply February 1.
    const QDateTime first = calendar_.startOfDay(QDate(date.year(), date.month(), 1));
    anchor_ = calendar_.addingMonths(by, first).value_or(anchor_);
    // Shows the new month at once with the marks already held. Days they do not cover stay without
    // a state until the load returns.
    refresh();
    restartLoad();
}

QWidget* ItemMarksSection::buildLegend()
{
    legend_ = new QWidget(month_);
    legend_->setObjectName(QStringLiteral("item.marks.legend"));
    auto* states = new QHBoxLayout;
    states->setSpacing(int(Theme::Space::s));
    for (const ItemMarkOutcome state :
         {ItemMarkOutcome::done, ItemMarkOutcome::skipped, ItemMarkOutcome::missed, ItemMarkOutcome::planned}) {
        auto* entry = new QHBoxLayout;
        entry->setSpacing(int(Theme::Space::xs));
        entry->addWidget(new MarkSwatch(state, legend_));
        entry->addWidget(CardStyle::label(legend_, TypeScale::Style::caption, Theme::textMuted(), outcomeLabel(state)));
        states->addLayout(entry);
    }
    states->addStretch();
    auto* column = new QVBoxLayout(legend_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::xs));
    column->addLayout(states);
    // The summary label is made by the constructor and only placed here, below the row of states.
    column->addWidget(summary_);
    return legend_;
}

void ItemMarksSection::select(const QString& key)
{
    // With no selection the comparison is false for any key. Clicking the selected day again
    // clears it, and then nothing is scrolled.
    if (selected_ == key)
        selected_.reset();
    else
        selected_ = key;
    refresh();
    if (selected_)
        revealLegend();
}

void ItemMarksSection::revealLegend()
{
    // After the rows of the day are laid out: the legend glides to the
    // middle of the card, the day's rows just above it.
    QTimer::singleShot(0, this, [this] {
        // Walks up to the nearest scroll area whose content holds the legend; without one nothing
        // moves. The timer is bound to this section, so it does not fire once the section is
        // deleted.
        for (QWidget* at = parentWidget(); at; at = at->parentWidget()) {
            auto* scroll = qobject_cast<QScrollArea*>(at);
            if (!scroll || !scroll->widget() || !scroll->widget()->isAncestorOf(legend_))
                continue;
            const int middle = legend_->mapTo(scroll->widget(), legend_->rect().center()).y();
            // Half the viewport is taken off to bring the legend's centre to the middle: a centre
            // at 900 in a viewport 600 high gives 900 - 300 = 600.
            ScrollGlide::to(scroll->verticalScrollBar(), middle - scroll->viewport()->height() / 2);
            return;
        }
    });
}

QCoro::Task<> ItemMarksSection::load()
{
    QPointer<ItemMarksSection> self(this);
    // Each load takes the next number and counts only while that number is the latest. If load 5
    // starts while 4 is waiting, the answer to 4 is dropped, whichever arrives first.
    const quint64 generation = ++loadGeneration_;
    const QList<QDateTime> days = gridDays(anchor_, calendar_);
    if (days.isEmpty())
        co_return;
    // The range ends one second before the day after the last cell. Going through the calendar
    // keeps this right when a clock change makes a day shorter or longer than 24 hours.
    const std::optional<QDateTime> end = calendar_.addingDays(1, calendar_.startOfDay(days.last()));
    if (!end)
        co_return;
    const std::optional<ItemMarks> result =
        co_await model_.loadMarks(calendar_.startOfDay(days.first()), end->addSecs(-1));
    // A newer load stands; a dropped one counts as a load without result.
    if (!self || generation != loadGeneration_)
        co_return;
    // A load without result leaves marks already held on screen; the failure is shown only when
    // there is nothing else to show.
    if (result) {
        marks_ = result;
        failed_ = false;
    } else if (!marks_) {
        failed_ = true;
    }
    refresh();
}

void ItemMarksSection::save(const ItemMark& mark, std::optional<ItemMarkOutcome> outcome)
{
    // Set before refresh(), which rebuilds the day's rows with their buttons disabled, so no
    // second save can start from them. The old error goes away at the same time.
    busy_ = true;
    saveFailed_ = false;
    refresh();
    // The mark may belong to the handler of the clicked button, which refresh() has just scheduled
    // for deletion. It can still be read here because fillRows() deletes later, and the coroutine
    // receives its time as a copy.
    runSave(QPointer<ItemMarksSection>(this), mark.at, outcome);
}

QCoro::Task<> ItemMarksSection::runSave(QPointer<ItemMarksSection> self, QDateTime occurrence,
                                        std::optional<ItemMarkOutcome> outcome)
{
    const bool saved = co_await self->model_.setMark(occurrence, outcome);
    if (!self)
        co_return;
    self->busy_ = false;
    if (!saved) {
        // The selection is kept after a failure, so the day's rows stay open, enabled again for
        // another try, with the error below the month.
        self->saveFailed_ = true;
        self->refresh();
        co_return;
    }
    self->selected_.reset();
    self->refresh();
    // Loads directly, because restartLoad() would return if the month and the item's version were
    // unchanged, and the new mark would not be read back.
    co_await self->load();
}

void ItemMarksSection::refresh()
{
    const QDateTime now = model_.data().clock().now();
    course_->setVisible(marks_ && marks_->course);
    if (marks_ && marks_->course)
        course_->setText(courseText(*marks_->course, now, calendar_));
    // Exactly one of three is shown: the month once marks are held, the network message after a
    // failure without marks, the spinner before either.
    status_->setVisible(!marks_ && failed_);
    status_->setText(L10n::Calendar::needsNetwork());
    loading_->setVisible(!marks_ && !failed_);
    month_->setVisible(marks_.has_value());
    saveError_->setVisible(saveFailed_);
    saveError_->setText(L10n::Item::Marks::failed());
    if (!marks_)
        return;

    const QDate shown = calendar_.date(anchor_);
    const L10n::Formatter formatter;
    monthTitle_->setText(formatter.sentenceCase(formatter.monthYear(shown)));
    // A day can hold several marks. The cell takes the outcome of the first in list order, while
    // fillRows() lists every one of them.
    QHash<QString, QList<ItemMark>> byDay;
    for (const ItemMark& mark : marks_->marks)
        byDay[dayKey(mark.at, calendar_)].append(mark);
    const QList<QDateTime> days = gridDays(anchor_, calendar_);
    const int month = calendar_.date(anchor_).month();
    const QString today = dayKey(now, calendar_);
    for (int i = 0; i < cells_.size(); ++i) {
        MarkDayCell* cell = cells_.at(i);
        cell->setVisible(i < days.size());
        if (i >= days.size())
            continue;
        const QString key = dayKey(days.at(i), calendar_);
        // Looks the day up without adding an entry. A day without marks has no state, and its
        // accessible name is then the date alone.
        const auto group = byDay.constFind(key);
        const std::optional<ItemMarkOutcome> state =
            group == byDay.cend() ? std::nullopt : std::optional<ItemMarkOutcome>(group->first().outcome);
        const QDate date = calendar_.date(days.at(i));
        // The grid also shows days of the neighbouring months; the month comparison tells the cell
        // which kind it is.
        cell->setDay(date.day(), state, date.month() == month, selected_ == key, key == today);
        QString name = item_marks_section::dayMonth(days.at(i), calendar_);
        if (state)
            name += QStringLiteral(" — ") + outcomeLabel(state);
        cell->setAccessibleName(name);
    }
    summary_->setText(L10n::Item::Marks::summary({marks_->done, marks_->skipped}));
    fillRows();
}

void ItemMarksSection::fillRows()
{
    while (QLayoutItem* old = rows_->takeAt(0)) {
        // Deleted later because a save reaches this point from the click of a button inside such a
        // row.
        old->widget()->hide();
        old->widget()->deleteLater();
        delete old;
    }
    if (!selected_ || !marks_)
        return;
    const Item& item = model_.item();
    for (const ItemMark& mark : marks_->marks) {
        if (dayKey(mark.at, calendar_) != *selected_)
            continue;
        auto* row = new QWidget(month_);
        row->setObjectName(QStringLiteral("item.marks.row"));
        auto* when = new QLabel(L10n::Formatter(calendar_.timeZone()).dayMonthTime(mark.at, L10n::Formatter::Length::full)
                                    + QStringLiteral(" · ") + outcomeLabel(mark.outcome),
                                row);
        when->setFont(TypeScale::font(TypeScale::Style::subheadline));
        auto* buttons = new QHBoxLayout;
        const auto add = [&](const QString& name, const QString& text, std::optional<ItemMarkOutcome> outcome,
                             ZazorButtonRole role) {
            auto* button = new QPushButton(text, row);
            button->setObjectName(name);
            ZazorButtonRoles::set(button, role);
            button->setEnabled(!busy_);
            // The handler copies the mark, since a later load replaces the list it comes from.
            connect(button, &QPushButton::clicked, this, [this, mark, outcome] { save(mark, outcome); });
            buttons->addWidget(button);
        };
        // The buttons follow the outcome. A missed occurrence in the past offers done and skip,
        // one already done offers skip, and a planned one can be skipped but not marked done in
        // advance.
        if (!isUpcoming(mark, item) && mark.outcome != ItemMarkOutcome::done)
            add(QStringLiteral("item.marks.markDone"), L10n::Item::Marks::markDone(), ItemMarkOutcome::done,
                ZazorButtonRole::primary);
        if (mark.outcome != ItemMarkOutcome::skipped)
            add(QStringLiteral("item.marks.markSkip"),
                mark.outcome == ItemMarkOutcome::current ? L10n::Item::Marks::skipToday() : L10n::Item::Marks::markSkip(),
                ItemMarkOutcome::skipped, ZazorButtonRole::secondary);
        // Clearing sends no outcome at all, which is different from sending one of the listed
        // outcomes.
        if (mark.canClear())
            add(QStringLiteral("item.marks.clear"), L10n::Item::Marks::clear(), std::nullopt, ZazorButtonRole::link);
        buttons->addStretch();
        auto* layout = new QVBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(int(Theme::Space::xs));
        layout->addWidget(when);
        layout->addLayout(buttons);
        rows_->addWidget(row);
    }
}
