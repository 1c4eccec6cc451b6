/*
 * Leads one ExpandedItems through a run of edits and compares its answer after each with
 * CalendarExpand::entries called on the same items, window, clock and scope. The run is made
 * twice, once with the list as edited and once sorted by descending id, each with its own list and
 * kept object. The expected entries are computed rather than written out, so a pass shows that the
 * two agree, not that the expansion itself is right.
 */
#include "ZazorKit/calendar/ExpandedItems.h"
#include "ZazorKit/tests/CalendarTestSupport.h"
#include "ZazorKit/tests/ItemTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace expanded_items_test {

using namespace calendar_test;
using item_test::every;
using item_test::task;

const QTimeZone utc = QTimeZone::utc();

// The list edits add up from step to step, but now, to and scope go back to these defaults when a
// step leaves them out.
struct Step {
    const char* what;
    std::function<void(QList<Item>&)> change;
    const char* now = "2025-03-12T12:00:00Z";
    const char* to = "2025-03-15T00:00:00Z";
    CalendarExpand::Scope scope = {};
};

}  // namespace expanded_items_test

using namespace expanded_items_test;

// After every change of the list, the window or the clock, the kept
// entries are those a fresh expansion makes, and the kept items the list's:
// for lists in any order, and in descending id order (as the store gives
// them) until one holds an id twice.
TEST(ExpandedItemsTest, EachCallGivesWhatAFreshExpansionGives)
{
    for (const bool descending : {false, true}) {
        QList<Item> items{task("a", at("2025-03-12T09:00:00Z")), task("b", at("2025-03-13T10:00:00Z")),
                          task("c", at("2025-03-14T11:00:00Z"))};
        items[1].recurrence = every(Recurrence::Freq::daily);
        items[2].startAt = at("2025-03-14T10:00:00Z");
        // Indexes depend on the steps before: c is put back at the front, so by "a twice" the list
        // is c, a, b, d and list[1] is a.
        const Step steps[] = {
            {"first call", [](QList<Item>&) {}},
            {"nothing changed", [](QList<Item>&) {}},
            {"a moved", [](QList<Item>& list) { list[0].dueAt = at("2025-03-13T08:00:00Z"); }},
            {"a done", [](QList<Item>& list) { list[0].status = ItemStatus::done; }},
            {"c gone", [](QList<Item>& list) { list.removeAt(2); }},
            {"d added", [](QList<Item>& list) { list.append(task("d", at("2025-03-12T15:00:00Z"))); }},
            {"the clock past b's next", [](QList<Item>&) {}, "2025-03-14T12:00:00Z"},
            {"a shorter window", [](QList<Item>&) {}, "2025-03-14T12:00:00Z", "2025-03-13T00:00:00Z"},
            {"c back as it was", [](QList<Item>& list) {
                 Item c = task("c", at("2025-03-14T11:00:00Z"));
                 c.startAt = at("2025-03-14T10:00:00Z");
                 list.prepend(c);
             }},
            {"another viewer", [](QList<Item>&) {}, "2025-03-12T12:00:00Z", "2025-03-15T00:00:00Z",
             CalendarExpand::Scope{std::nullopt, QStringLiteral("someone"), std::nullopt}},
            {"a twice", [](QList<Item>& list) { list.append(list[1]); }},
            {"a once again", [](QList<Item>& list) { list.removeLast(); }},
            {"e moved in after a", [](QList<Item>& list) { list.append(task("e", at("2025-03-12T16:00:00Z"))); }},
        };
        // Made once for the whole run; a new object for each step would test first calls only.
        ExpandedItems kept;
        for (const Step& step : steps) {
            step.change(items);
            // Sorting works on a copy, as the next step's indexes count on the unsorted order.
            QList<Item> given = items;
            if (descending)
                std::stable_sort(given.begin(), given.end(), [](const Item& a, const Item& b) { return a.id > b.id; });
            const QDateTime now = at(step.now);
            const QDateTime from = at("2025-03-12T00:00:00Z");
            // The first item with an id wins, so after "a twice" five given items must count as
            // four.
            QList<Item> unique;
            QSet<QString> ids;
            for (const Item& item : given)
                if (!ids.contains(item.id)) {
                    ids.insert(item.id);
                    unique.append(item);
                }
            EXPECT_EQ(kept.entries(given, from, at(step.to), now, step.scope, utc),
                      CalendarExpand::entries(unique, from, at(step.to), now, step.scope, utc))
                << step.what << (descending ? " (descending)" : "");
            EXPECT_EQ(kept.items(), unique) << step.what << (descending ? " (descending)" : "");
        }
    }
}
