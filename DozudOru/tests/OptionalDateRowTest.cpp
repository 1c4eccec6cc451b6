#include "DozudOru/itemcard/OptionalDateRow.h"
#include "DozudOru/root/layout/GraphicalDatePicker.h"
#include "DozudOru/root/layout/MonthGridModel.h"

#include "design-system/ui/ActionMenu.h"
#include "l10n/engine/Formatter.h"
#include "l10n/engine/L10n.h"

#include <QtGui/QAccessible>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTimeEdit>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

namespace optional_date_row_test {

const QDateTime morning(QDate(2026, 4, 2), QTime(9, 30), Qt::LocalTime);

// A row over a date its test owns: every choice is recorded, and the shown
// date changes only when the test hands it back.
class OptionalDateRowTest : public ::testing::Test {
protected:
    QList<std::optional<QDateTime>> reported;
    // What the "Later" choice works out when it is taken.
    std::function<std::optional<QDateTime>()> resolved = [] { return std::optional<QDateTime>(morning.addDays(2)); };

    void SetUp() override { L10n::configure(QStringLiteral("en"), {}); }

    std::unique_ptr<OptionalDateRow> row(bool withTime)
    {
        OptionalDateRow::Config config;
        config.title = QStringLiteral("Due");
        config.systemImage = QStringLiteral("calendar");
        config.withTime = withTime;
        config.defaultValue = [] { return morning; };
        config.label = [](const QDateTime& date) { return date.toString(QStringLiteral("d MMM")); };
        config.quick = [this] {
            QuickOption fixed{QStringLiteral("Tomorrow"), QStringLiteral("Fri"), morning.addDays(1), {}};
            QuickOption late{QStringLiteral("Later"), std::nullopt, morning.addDays(30), [this] { return resolved(); }};
            return QList<QuickOption>{fixed, late};
        };
        config.onChange = [this](const std::optional<QDateTime>& date) { reported.append(date); };
        auto made = std::make_unique<OptionalDateRow>(config);
        made->show();
        return made;
    }
    static QToolButton* line(OptionalDateRow& row) { return row.findChild<QToolButton*>(QStringLiteral("item.date.calendar")); }
    static QToolButton* clear(OptionalDateRow& row)
    {
        return row.findChild<QToolButton*>(QStringLiteral("item.date.calendar.clear"));
    }
    static QStringList entries(OptionalDateRow& row)
    {
        QMenu* menu = line(row)->menu();
        Q_EMIT menu->aboutToShow();
        QStringList texts;
        for (QAction* action : menu->actions())
            texts.append(action->isSeparator() ? QStringLiteral("|") : action->text());
        return texts;
    }
};

TEST_F(OptionalDateRowTest, TheLineShowsTheTitleOrTheDateWithItsClearButton)
{
    auto shown = row(false);
    EXPECT_EQ(line(*shown)->text(), "Due");
    EXPECT_FALSE(clear(*shown)->isVisible());
    EXPECT_EQ(entries(*shown), (QStringList{"Tomorrow · Fri", "Later", "|", "Pick a date"}));

    shown->setValue(morning);
    EXPECT_EQ(line(*shown)->text(), morning.toString(QStringLiteral("d MMM")));
    EXPECT_TRUE(clear(*shown)->isVisible());
    EXPECT_EQ(clear(*shown)->accessibleName(), "Clear: due");

    EXPECT_EQ(entries(*row(true)).last(), "Pick a time");
}

// Every control of the open picker that a screen reader reaches is named,
// and the grid's column heads read as the weekdays, from the interface
// language's first day of the week: seven of them, no week numbers.
TEST_F(OptionalDateRowTest, EveryControlOfThePickerHasAName)
{
    auto shown = row(true);
    shown->pick();
    auto* picker = shown->findChild<GraphicalDatePicker*>();
    ASSERT_NE(picker, nullptr);
    QList<QAccessibleInterface*> reached{QAccessible::queryAccessibleInterface(picker)};
    QStringList heads;
    for (qsizetype i = 0; i < reached.size(); ++i) {
        QAccessibleInterface* part = reached.at(i);
        const QAccessible::Role role = part->role();
        if (role == QAccessible::ColumnHeader)
            heads.append(part->text(QAccessible::Name));
        if (role == QAccessible::Cell || role == QAccessible::ColumnHeader)
            continue;
        for (int c = 0; c < part->childCount(); ++c)
            reached.append(part->child(c));
        if (role == QAccessible::Button || role == QAccessible::Table) {
            EXPECT_FALSE(part->text(QAccessible::Name).trimmed().isEmpty())
                << part->object()->objectName().toStdString() << " " << role;
        }
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(picker->grid())->text(QAccessible::Name), "Due");
    QStringList weekdays;
    const int first = int(L10n::formattingLocale().firstDayOfWeek());
    for (int c = 0; c < 7; ++c)
        weekdays.append(L10n::Formatter().weekdayName((first - 1 + c) % 7 + 1, L10n::Formatter::Length::full, true));
    EXPECT_EQ(heads, weekdays);
    EXPECT_EQ(picker->model()->columnCount(), 7);
}

// The days of the shown month under their heads: the chosen one marked, a
// click chooses another, the arrows turn the month.
TEST_F(OptionalDateRowTest, ThePickerShowsTheMonthAndAClickChoosesADay)
{
    auto shown = row(false);
    shown->setValue(morning);
    shown->pick();
    auto* picker = shown->findChild<GraphicalDatePicker*>();
    ASSERT_NE(picker, nullptr);
    QCoreApplication::processEvents();
    const QDate day = morning.toLocalTime().date();
    EXPECT_EQ(picker->shownMonth(), QDate(day.year(), day.month(), 1));
    const QModelIndex chosen = picker->model()->indexOf(day);
    EXPECT_TRUE(chosen.data(MonthGridModel::ChosenRole).toBool());
    EXPECT_EQ(chosen.data().toString(), QString::number(day.day()));

    const QDate other = day.day() == 1 ? day.addDays(1) : day.addDays(-1);
    const QModelIndex cell = picker->model()->indexOf(other);
    QTest::mouseClick(picker->grid()->viewport(), Qt::LeftButton, {}, picker->grid()->visualRect(cell).center());
    EXPECT_EQ(picker->selectedDate(), other);
    EXPECT_FALSE(chosen.data(MonthGridModel::ChosenRole).toBool());

    // The grid's keys move the chosen day.
    picker->grid()->setFocus();
    QTest::keyClick(picker->grid(), Qt::Key_Right);
    EXPECT_EQ(picker->selectedDate(), other.addDays(1));
    QTest::keyClick(picker->grid(), Qt::Key_Left);
    EXPECT_EQ(picker->selectedDate(), other);

    QTest::mouseClick(picker->findChild<QToolButton*>(QStringLiteral("datePicker.next")), Qt::LeftButton);
    EXPECT_EQ(picker->shownMonth(), QDate(day.year(), day.month(), 1).addMonths(1));
    EXPECT_EQ(picker->selectedDate(), other) << "turning the month chooses nothing";
    // Focus coming to the grid of a month without the chosen day chooses nothing.
    picker->findChild<QToolButton*>(QStringLiteral("datePicker.next"))->setFocus();
    QTest::keyClick(picker->findChild<QToolButton*>(QStringLiteral("datePicker.next")), Qt::Key_Tab);
    picker->grid()->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(picker->selectedDate(), other);
}

// A quick choice reports its date, or the one worked out when it is taken;
// one that works out nothing changes nothing. Each closes the picker.
TEST_F(OptionalDateRowTest, QuickChoicesReportTheirDateAtTheMomentTaken)
{
    auto shown = row(false);
    shown->pick();
    ASSERT_TRUE(shown->isEditing());
    EXPECT_TRUE(ActionMenu::trigger(line(*shown)->menu(), "item.date.calendar.quick0"));
    EXPECT_FALSE(shown->isEditing());

    EXPECT_TRUE(ActionMenu::trigger(line(*shown)->menu(), "item.date.calendar.quick1"));
    resolved = [] { return std::optional<QDateTime>(); };
    shown->pick();
    EXPECT_TRUE(ActionMenu::trigger(line(*shown)->menu(), "item.date.calendar.quick1"));
    EXPECT_FALSE(shown->isEditing());
    EXPECT_EQ(reported, (QList<std::optional<QDateTime>>{morning.addDays(1), morning.addDays(2)}));
    EXPECT_EQ(shown->value(), std::nullopt) << "the owner hands the date back";
}

// The picker starts from the value, else from the default; Done reports
// the draft, Clear reports no date and drops the draft.
TEST_F(OptionalDateRowTest, ThePickerStartsFromTheValueOrTheDefault)
{
    auto shown = row(true);
    shown->pick();
    EXPECT_EQ(shown->findChild<GraphicalDatePicker*>()->selectedDate(), morning.date());
    EXPECT_EQ(shown->findChild<QTimeEdit*>()->time(), morning.time());
    EXPECT_FALSE(shown->findChild<QTimeEdit*>()->displayFormat().contains(QLatin1Char('s')))
        << "the time is picked to the minute";
    shown->findChild<GraphicalDatePicker*>()->setSelectedDate(morning.date().addDays(3));
    shown->done();
    ASSERT_EQ(reported.size(), 1);
    EXPECT_EQ(reported.last(), QDateTime(morning.date().addDays(3), morning.time()).toUTC());
    EXPECT_FALSE(shown->isEditing());

    const QDateTime set = morning.addDays(10);
    shown->setValue(set);
    shown->pick();
    EXPECT_EQ(shown->findChild<GraphicalDatePicker*>()->selectedDate(), set.date());
    shown->clear();
    EXPECT_FALSE(shown->isEditing());
    EXPECT_EQ(reported.size(), 2);
    EXPECT_EQ(reported.last(), std::nullopt);

    // A date-only row changes the day alone: the time stays the default's,
    // or the value's when it has one.
    auto dateOnly = row(false);
    dateOnly->pick();
    dateOnly->done();
    EXPECT_EQ(reported.last(), morning.toUTC());
    const QDateTime evening(QDate(2026, 4, 5), QTime(18, 15, 42), Qt::LocalTime);
    dateOnly->setValue(evening);
    dateOnly->pick();
    dateOnly->findChild<GraphicalDatePicker*>()->setSelectedDate(evening.date().addDays(1));
    dateOnly->done();
    EXPECT_EQ(reported.last(), evening.addDays(1).toUTC());
}

}  // namespace optional_date_row_test
