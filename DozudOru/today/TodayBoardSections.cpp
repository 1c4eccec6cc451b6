/*
 * Lays out the board's sections by handing TodaySlots, for each, a name, the value it shows, a
 * function that makes its widget and, for the cards, one that updates the card in place. A single
 * `rows` value passes from list to list: its items and hidden count are replaced before each card,
 * and the make functions capture their own copy. Taps come back through the actions as toggles,
 * routes, or requests for more rows that go out through Paging. A list with nothing in it places
 * neither header nor card; an empty day may get a card of its own.
 */
#include "DozudOru/today/TodayBoardSections.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/islands/IslandCard.h"
#include "DozudOru/islands/PressButton.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/today/TodayModel.h"
#include "DozudOru/today/TodayRules.h"
#include "DozudOru/today/TodaySectionParts.h"
#include "DozudOru/today/TodaySlots.h"
#include "DozudOru/today/TodayTaskCard.h"
#include "DozudOru/today/TodayTimelineCard.h"
#include "ZazorKit/tasks/SpaceDisplay.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "l10n/generated/Islands.h"
#include "l10n/generated/Smart.h"
#include "l10n/generated/Today.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <chrono>

namespace TodayBoardSections {

namespace today_board_sections {

using ItemsInputs = TodayItemsSection::Inputs;

QWidget* column(QWidget* parent, int spacing)
{
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    // Clears the margins that the style would give a new layout, so that the padding a caller sets
    // is all there is.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return box;
}

QPushButton* smallLink(const QString& name, const QString& text, TypeScale::Style style, QFont::Weight weight,
                       std::function<void()> action, QWidget* parent)
{
    QPushButton* link = TodaySectionParts::link(name, text, Theme::primary(), style, std::move(action), parent);
    // The link was made from a style without a weight, so the font is set once more with it.
    link->setFont(TypeScale::font(style, weight));
    return link;
}

// A header with a count and, at its trailing end, a link.
QWidget* headerRow(const QString& title, QWidget* link, QWidget* parent)
{
    QLabel* label = TodaySectionParts::header(title, parent);
    // place() finds the heading's label by this name in the finished row.
    label->setObjectName(QStringLiteral("today.board.header"));
    return TodaySectionParts::headerRow(label, link, parent);
}

// A new row's first layout costs about twice its making: a card makes rows
// for half the pass's budget.
std::chrono::milliseconds rowsBudget(const TodaySlots& slots)
{
    return slots.budget() / 2;
}

// A run of the island's task rows in a card; the card takes the rows in
// place when only they changed.
TodayTaskCard* itemsCard(const QString& name, const ItemsInputs& rows, TodayModel& model,
                         std::function<void(qsizetype)> reveal, const TodaySlots& slots, QWidget* parent)
{
    TodayTaskCard::Actions actions;
    // A repeating task shows done for a moment before its next time comes.
    actions.toggle = [data = QPointer<AppData>(&model.data())](const Item& item) {
        // The pointer is weak, so a toggle that comes after the data is gone does nothing.
        if (data)
            data->toggleDone(item);
    };
    // This holds the model by plain reference, unlike the toggle: the model has to outlive the
    // card.
    actions.open = [&model](const Item& item) { model.openRoute(Route::item(item.id)); };
    actions.reveal = std::move(reveal);
    return new TodayTaskCard(name, rows, model.spaces(), model.data(), std::move(actions), parent, rowsBudget(slots));
}

// A change within a pass with a budget makes its new rows a few a turn too.
std::function<void(TodayTaskCard&, const std::pair<ItemsInputs, QList<Space>>&)> updateItems(const TodaySlots& slots)
{
    // The budget is worked out now and captured by value, so the update function keeps no
    // reference to the slots.
    return [budget = rowsBudget(slots)](TodayTaskCard& card, const std::pair<ItemsInputs, QList<Space>>& value) {
        card.setInputs(value.first, value.second, budget);
    };
}

// A titled list of items: the header, then its card.
void placeItems(TodaySlots& slots, TodayModel& model, const QString& name, const QString& title,
                const std::function<QPushButton*()>& link, const ItemsInputs& rows,
                std::function<void(qsizetype)> reveal, QWidget* parent)
{
    // The title has a slot apart from the card, so that a new count in the title is not a change
    // of the rows. An empty `link` means a header without one; it is tested first, as calling an
    // empty std::function throws.
    slots.place<QString, QWidget>(name + QStringLiteral(".title"), title, [title, link, parent] {
        return headerRow(title, link ? link() : nullptr, parent);
    });
    // The spaces are part of the value along with the rows, so a change in the islands alone still
    // reaches the card through setInputs().
    slots.place<std::pair<ItemsInputs, QList<Space>>, TodayTaskCard>(
        name, {rows, model.spaces()},
        [&model, &slots, name, rows, reveal, parent] { return itemsCard(name, rows, model, reveal, slots, parent); },
        updateItems(slots));
}

QWidget* dayEmptyCard(TodayModel& model, bool done, QWidget* parent)
{
    auto* card = new IslandCard(parent);
    card->setObjectName(QStringLiteral("today.day-empty"));
    QWidget* box = column(card, int(Theme::Space::s));
    const int pad = int(Theme::Space::l);
    box->layout()->setContentsMargins(pad, pad, pad, pad);
    auto* icon = new QLabel(box);
    const int size = TypeScale::size(TypeScale::Style::title2);
    icon->setPixmap(SymbolTable::icon(u"checkmark.circle", Theme::primary()).pixmap(size, size));
    auto* title = new QLabel(done ? L10n::Islands::Today::dayDone() : L10n::Islands::Today::dayEmpty(), box);
    title->setObjectName(QStringLiteral("today.day-empty.title"));
    ThemedText::apply(title, TypeScale::font(TypeScale::Style::headline), Theme::text());
    title->setWordWrap(true);
    title->setAlignment(Qt::AlignCenter);
    QLabel* hint = TodaySectionParts::text(done ? L10n::Islands::Today::dayHint() : L10n::Islands::Today::dayEmptyHint(),
                                           TypeScale::Style::subheadline, Theme::textMuted(), box);
    hint->setObjectName(QStringLiteral("today.day-empty.hint"));
    hint->setAlignment(Qt::AlignCenter);
    QPushButton* plans = smallLink(QStringLiteral("today.day-empty.allPlans"), L10n::Islands::Today::allPlans(),
                                   TypeScale::Style::subheadline, QFont::DemiBold,
                                   [&model] { model.openRoute(Route::smart(QStringLiteral("planned"))); }, box);
    // The cast holds because column() always gives its box a QVBoxLayout; the plain QLayout type
    // has no addWidget() that takes an alignment.
    auto* layout = static_cast<QVBoxLayout*>(box->layout());
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    layout->addWidget(title);
    layout->addWidget(hint);
    layout->addWidget(plans, 0, Qt::AlignHCenter);
    card->addWidget(box);
    return card;
}

}  // namespace today_board_sections

// The island's name only while the filter and the world card's island agree.
QString heading(const TodayModel& model)
{
    const std::optional<QString>& filter = model.islandFilter();
    const std::optional<Space> current = model.currentSpace();
    if (filter && current && current->id == *filter)
        return L10n::Islands::Today::listIsland(SpaceDisplay::displayName(*current));
    return L10n::Islands::Today::listAll();
}

void placeUnscheduled(TodaySlots& slots, TodayModel& model, TodayItemsSection::Inputs rows, QWidget* parent)
{
    using namespace today_board_sections;
    const UndatedItems::Summary& unscheduled = model.undated();
    if (unscheduled.count == 0)
        return;
    rows.items = unscheduled.newest;
    // Nothing is reported as hidden, although the title counts every task: with 12 tasks and three
    // in `newest`, the title says 12, the card gets three rows, and the link leads to the rest.
    // That is also why no reveal function is passed.
    rows.hidden = 0;
    const QString title = TodayRules::joinFacts({L10n::Smart::unscheduled(), QString::number(unscheduled.count)});
    const auto all = [&model] {
        return smallLink(QStringLiteral("today.unscheduled.all"), L10n::Smart::all(), TypeScale::Style::footnote, QFont::Normal,
                         [&model] { model.openRoute(Route::smart(QStringLiteral("unscheduled"))); }, nullptr);
    };
    placeItems(slots, model, QStringLiteral("today.unscheduled"), title, all, rows, {}, parent);
}

void place(TodaySlots& slots, TodayModel& model, const TodayBoardLists& lists, TodayItemsSection::Inputs rows,
           const Paging& paging, QWidget* parent)
{
    using namespace today_board_sections;
    const QString title = heading(model);
    slots.place<QString, QWidget>(QStringLiteral("board.heading"), title, [&model, title, parent] {
        QWidget* row = headerRow(title,
                                 TodaySectionParts::pressLink(QStringLiteral("today.board.calendar"),
                                                              L10n::Islands::Today::calendar(),
                                                              [&model] { model.openCalendar(); }, nullptr),
                                 parent);
        // The lookup relies on headerRow() placing the label inside the row. The label is then
        // renamed, as the other section headers carry the same name and the heading has to be told
        // apart from them.
        auto* label = row->findChild<QLabel*>(QStringLiteral("today.board.header"));
        label->setObjectName(QStringLiteral("today.board.heading"));
        ThemedText::apply(label, TypeScale::font(TypeScale::Style::title3, QFont::Bold), Theme::text());
        return row;
    });

    // Captures the paging by value, since the cards keep these functions and call them long after
    // place() has returned. The `page` function below may hold it by reference, being used only
    // during this call.
    const auto reveal = [paging](const QString& list) {
        return [paging, list](qsizetype rows) { paging.reveal(list, rows); };
    };
    // Each task list is handed the rows asked for it, of the ones it holds,
    // and counts the others.
    const auto page = [&paging](const QList<Item>& items, qsizetype count, const QString& list, ItemsInputs& rows) {
        // The smaller number wins, as first() must not be asked for more than the list holds. With
        // 20 items copied of 50 in all and 30 rows asked for, the card gets 20 and counts 30 as
        // hidden; with 10 asked for, it gets 10 and counts 40.
        rows.items = items.first(std::min<qsizetype>(items.size(), paging.rows(list)));
        rows.hidden = count - rows.items.size();
    };
    if (lists.dueNowCount > 0) {
        page(lists.dueNow, lists.dueNowCount, dayList, rows);
        slots.place<std::pair<ItemsInputs, QList<Space>>, TodayTaskCard>(
            dayList, {rows, model.spaces()},
            [&model, &slots, rows, reveal, parent] {
                return itemsCard(dayList, rows, model, reveal(dayList), slots, parent);
            },
            updateItems(slots));
    } else if (lists.dayIn && lists.timelineCount == 0 && !lists.showsEmpty) {
        // Here the day is read and has neither tasks nor timed rows within the filter, yet
        // showsEmpty is off: a filter is set, something was done today, or it is the first run.
        // The flag is the slot's whole value, so the card changes when the day turns from empty to
        // done.
        const bool done = lists.doneToday;
        slots.place<bool, QWidget>(QStringLiteral("board.dayEmpty"), done,
                                   [&model, done, parent] { return dayEmptyCard(model, done, parent); });
    }

    if (lists.timelineCount > 0) {
        // Only the rows handed over are held, compared and looked up.
        TodayTimeline::Line shown;
        // Rows of both now and next go into this one list, already filtered and in order, so
        // lineItemIds() is asked about no others.
        shown.now = lists.timelineFirst(paging.rows(timelineList));
        // The current entries and the next one are taken from the whole line, whatever the page or
        // the filter. The test for an empty list must stay, as first() on an empty QList is
        // undefined.
        TodayTimelineCard::Inputs timeline{shown.now,
                                           lists.timelineCount,
                                           lists.now,
                                           lists.next.isEmpty() ? std::nullopt : std::optional(lists.next.first()),
                                           model.spaces(),
                                           model.lineItemIds(shown),
                                           model.now()};
        const QString title = L10n::Islands::Today::timeline();
        // The header is placed by hand because placeItems() would follow it with a task card, and
        // the timeline has a card type of its own.
        slots.place<QString, QWidget>(timelineList + QStringLiteral(".title"), title,
                                      [title, parent] { return headerRow(title, nullptr, parent); });
        slots.place<TodayTimelineCard::Inputs, TodayTimelineCard>(
            timelineList, timeline,
            [&model, &slots, timeline, reveal, parent] {
                return new TodayTimelineCard(timelineList, timeline, model, reveal(timelineList), parent,
                                             rowsBudget(slots));
            },
            [budget = rowsBudget(slots)](TodayTimelineCard& card, const TodayTimelineCard::Inputs& value) {
                card.setInputs(value, budget);
            });
    }

    if (lists.laterCount > 0) {
        // Overwrites both the items and the hidden count that the day list may have left in
        // `rows`.
        page(lists.later, lists.laterCount, laterList, rows);
        placeItems(slots, model, laterList, L10n::Islands::Today::later(), {}, rows, reveal(laterList), parent);
    }

    if (lists.upcomingCount > 0) {
        // A fixed cap applies here instead of the paging, so the list never grows by scrolling;
        // the title carries the full count and the link opens the rest.
        rows.items = lists.upcoming.first(std::min<qsizetype>(lists.upcoming.size(), TodayRules::upcomingRows));
        // Without this the hidden count of the list before would carry over: 12 later tasks still
        // hidden would be counted under this card too.
        rows.hidden = 0;
        const QString title = TodayRules::joinFacts({L10n::Islands::Today::future(), QString::number(lists.upcomingCount)});
        const auto plans = [&model] {
            return smallLink(QStringLiteral("today.future.allPlans"), L10n::Islands::Today::allPlans(),
                             TypeScale::Style::footnote, QFont::Normal,
                             [&model] { model.openRoute(Route::smart(QStringLiteral("planned"))); }, nullptr);
        };
        placeItems(slots, model, QStringLiteral("today.future"), title, plans, rows, {}, parent);
    }
}

}  // namespace TodayBoardSections
