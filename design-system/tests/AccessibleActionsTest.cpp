/*
 * Checks that actions given to a widget, or to the rows of a list view, reach screen readers
 * through Qt's accessibility interfaces. Each test hands AccessibleActions a builder function,
 * queries the element with QAccessible, then reads or runs actions by name, as an assistive tool
 * would. The callbacks record what ran in a local list, which is compared at the end.
 */
#include "design-system/ui/AccessibleActions.h"

#include <QtCore/QStringListModel>
#include <QtGui/QAccessible>
#include <QtWidgets/QListView>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

namespace {

// A null element and one without an action interface both give an empty list, so a missing
// interface fails a comparison instead of crashing the test.
QStringList namesOf(QAccessibleInterface* element)
{
    return element && element->actionInterface() ? element->actionInterface()->actionNames() : QStringList();
}

// A widget keeps what every widget offers and adds its own, read anew each
// time they are asked for.
TEST(AccessibleActions, AWidgetOffersItsOwnActionsAfterEveryWidgetsOnes)
{
    QWidget row;
    QStringList ran;
    QString second = QStringLiteral("Move down");
    AccessibleActions::set(&row, [&] {
        return QList<AccessibleAction>{{QStringLiteral("Move up"), [&] { ran << QStringLiteral("up"); }},
                                       {second, [&] { ran << QStringLiteral("down"); }}};
    });
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(&row);
    ASSERT_NE(element, nullptr);
    const QStringList names = namesOf(element);
    ASSERT_GE(names.size(), 2);
    // The last two names are compared, because those ahead of them come from the widget itself.
    EXPECT_EQ(names.mid(names.size() - 2), (QStringList{"Move up", "Move down"}));
    element->actionInterface()->doAction(QStringLiteral("Move down"));
    // Renaming the captured string without calling set again shows that the builder runs anew at
    // the next reading.
    second = QStringLiteral("Plus bas");
    EXPECT_TRUE(namesOf(element).contains(QStringLiteral("Plus bas")));
    element->actionInterface()->doAction(QStringLiteral("Plus bas"));
    // No action has this name, so ran stays at two entries.
    element->actionInterface()->doAction(QStringLiteral("Move sideways"));
    EXPECT_EQ(ran, (QStringList{"down", "down"}));
}

// A list's rows are items read by their text, each with the actions its
// place gives it; a row that has gone is no longer valid.
TEST(AccessibleActions, AListsRowsOfferTheActionsOfTheirPlace)
{
    QStringListModel model(QStringList{"Buy milk", "Call Anna", "Water plants"});
    QListView list;
    QList<int> moved;
    AccessibleActions::setRows(&list, [&](const QModelIndex& row) {
        QList<AccessibleAction> actions;
        // The sign records the direction: moving row 1 up logs -1, moving it down logs 1. The row
        // number is copied, so the callback doesn't depend on the index reference after the
        // builder returns.
        if (row.row() > 0)
            actions.append({QStringLiteral("Move up"), [&moved, at = row.row()] { moved << -at; }});
        if (row.row() + 1 < row.model()->rowCount())
            actions.append({QStringLiteral("Move down"), [&moved, at = row.row()] { moved << at; }});
        return actions;
    });
    list.setModel(&model);
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(&list);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->role(), QAccessible::List);
    ASSERT_EQ(element->childCount(), 3);

    struct Case {
        int row;
        const char* name;
        QStringList actions;
    };
    const QList<Case> cases{
        {0, "Buy milk", {"Move down"}},
        {1, "Call Anna", {"Move up", "Move down"}},
        {2, "Water plants", {"Move up"}},
    };
    for (const Case& c : cases) {
        QAccessibleInterface* row = element->child(c.row);
        ASSERT_NE(row, nullptr) << c.name;
        EXPECT_EQ(row->role(), QAccessible::ListItem) << c.name;
        EXPECT_EQ(row->text(QAccessible::Name), QString::fromUtf8(c.name));
        EXPECT_EQ(row->parent(), element) << c.name;
        EXPECT_EQ(element->indexOfChild(row), c.row) << c.name;
        EXPECT_EQ(namesOf(row), c.actions) << c.name;
    }
    element->child(1)->actionInterface()->doAction(QStringLiteral("Move up"));
    element->child(0)->actionInterface()->doAction(QStringLiteral("Move up"));
    EXPECT_EQ(moved, QList<int>{-1}) << "the first row has no way up";

    // Taken before the removal, so that the checks below question an element whose row has gone.
    // Removing two rows from row 1 on leaves "Buy milk" alone.
    QAccessibleInterface* last = element->child(2);
    model.removeRows(1, 2);
    EXPECT_EQ(element->childCount(), 1);
    EXPECT_FALSE(last->isValid());
    EXPECT_TRUE(namesOf(last).isEmpty());
}

} // namespace
