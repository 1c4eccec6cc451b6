#include "DozudOru/app/TodayRowsWatch.h"

#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

// The start benchmark's watch tells when the day's rows are up: the cards
// that come before them (an invitation, the chips, the guide) are no rows.
namespace today_rows_watch_test {

QWidget* named(const QString& name, QWidget* parent)
{
    auto* widget = new QWidget(parent);
    widget->setObjectName(name);
    return widget;
}

TEST(TodayRowsWatch, OnlyTheDaysOwnCardTellsTheRowsAreUp)
{
    QWidget window;
    QWidget* column = named(QStringLiteral("today.column"), &window);
    QWidget* invitation = named(QStringLiteral("today.guestFamily.holder"), column);
    QWidget* button = named(QStringLiteral("today.guestFamily.invite"), invitation);
    QWidget* empty = named(QStringLiteral("today.day-empty"), column);
    QWidget* hint = named(QStringLiteral("today.day-empty.hint"), empty);
    QWidget* world = named(QStringLiteral("world.card"), column);
    QWidget* inWorld = named(QStringLiteral("today.day-empty"), world);
    QWidget* elsewhere = named(QStringLiteral("today.day-empty"), &window);
    window.show();

    EXPECT_FALSE(today_rows_watch::showsDay(invitation));
    EXPECT_FALSE(today_rows_watch::showsDay(button));
    EXPECT_TRUE(today_rows_watch::showsDay(empty));
    EXPECT_TRUE(today_rows_watch::showsDay(hint));
    EXPECT_FALSE(today_rows_watch::showsDay(inWorld));
    EXPECT_FALSE(today_rows_watch::showsDay(elsewhere));

    empty->hide();
    EXPECT_FALSE(today_rows_watch::showsDay(hint));
}

} // namespace today_rows_watch_test
