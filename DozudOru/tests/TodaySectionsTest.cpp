#include "DozudOru/tests/AppDataFixture.h"
#include "DozudOru/today/ReentryCard.h"
#include "DozudOru/today/TodayActivitySection.h"
#include "DozudOru/today/TodayTimelineRow.h"
#include "DozudOru/today/TodayTimelineSection.h"

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

using namespace app_data_fixture;

namespace today_sections_test {

class TodaySectionsTest : public AppDataTest {};

TodayTimeline::Entry row(const QString& key, const QDateTime& due, std::optional<QString> itemId = std::nullopt)
{
    TodayTimeline::Entry entry;
    entry.key = key;
    entry.title = key;
    entry.dueAt = due;
    entry.itemId = itemId;
    return entry;
}

QList<TodayTimelineRow*> rows(QWidget& section)
{
    return section.findChildren<TodayTimelineRow*>(QStringLiteral("today.timeline.row"));
}


TEST_F(TodaySectionsTest, ReentryCardCountsStepsAndSendsOneResume)
{
    auto data = account();
    ReentryCard card(*data);
    EXPECT_TRUE(card.isHidden());

    data->setReentrySteps({QStringLiteral("avatar"), QStringLiteral("circle")});
    EXPECT_FALSE(card.isHidden());
    EXPECT_TRUE(card.findChild<QLabel*>(QStringLiteral("today.reentry.text"))->text().endsWith(QStringLiteral("2 steps left.")));
    data->setReentrySteps({QStringLiteral("avatar")});
    EXPECT_TRUE(card.findChild<QLabel*>(QStringLiteral("today.reentry.text"))->text().endsWith(QStringLiteral("1 step left.")));

    service.gate = SharedOutcome<bool>();
    service.answer("POST /api/v1/me/onboarding/resume", 200, R"({"completed":[],"pending":["avatar"]})");
    auto* resume = card.findChild<QPushButton*>(QStringLiteral("today.reentry.continue"));
    QTest::mouseClick(resume, Qt::LeftButton);
    QTest::mouseClick(resume, Qt::LeftButton);
    EXPECT_FALSE(resume->isEnabled());
    service.gate->resolve(true);
    service.gate.reset();
    QTRY_VERIFY(!card.isBusy());
    EXPECT_EQ(service.count("POST /api/v1/me/onboarding/resume"), 1);
    EXPECT_TRUE(card.isHidden());
    ASSERT_FALSE(events.isEmpty());
    EXPECT_EQ(events.last().second.value("left"), 1);

    // Not now hides at once, also without the service.
    data->setReentrySteps({QStringLiteral("circle")});
    EXPECT_FALSE(card.isHidden());
    QTest::mouseClick(card.findChild<QPushButton*>(QStringLiteral("today.reentry.later")), Qt::LeftButton);
    EXPECT_TRUE(card.isHidden());
}

// Now rows say "Now", only the first next row says how soon, past rows
// stay folded until the toggle; rows open their route or the calendar.
TEST_F(TodaySectionsTest, TimelineSectionBadgesAndTaps)
{
    const QDateTime noon(QDate(2026, 1, 15), QTime(12, 0), Qt::UTC);
    TodayTimelineSection::Inputs in;
    in.now = noon;
    in.line.now = {row("on", noon.addSecs(600), QStringLiteral("i1"))};
    in.line.next = {row("soon", noon.addSecs(89 * 60)), row("later", noon.addSecs(3 * 3600))};
    in.line.past = {row("gone", noon.addSecs(-3600))};
    QList<Route> opened;
    int calendars = 0;
    std::optional<bool> past;
    TodayTimelineSection::Actions actions{[&](const Route& route) { opened.append(route); }, [&] { ++calendars; },
                                          [&](bool shows) { past = shows; }};

    TodayTimelineSection folded(in, actions);
    QList<TodayTimelineRow*> shown = rows(folded);
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown.at(0)->badge(), QStringLiteral("Now"));
    EXPECT_EQ(shown.at(1)->badge(), QStringLiteral("in 1 h 29 min"));
    EXPECT_EQ(shown.at(2)->badge(), QString());
    auto* toggle = folded.findChild<QPushButton*>(QStringLiteral("today.timeline.past"));
    EXPECT_EQ(toggle->text(), QStringLiteral("Earlier today: 1"));
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_EQ(past, true);

    QTest::mouseClick(shown.at(0), Qt::LeftButton);
    EXPECT_EQ(opened, QList<Route>{Route::event(QStringLiteral("i1"), noon.addSecs(600))});
    QTest::mouseClick(shown.at(1), Qt::LeftButton);
    EXPECT_EQ(calendars, 1);

    in.showsPast = true;
    TodayTimelineSection unfolded(in, actions);
    EXPECT_EQ(rows(unfolded).size(), 4);
}

TEST_F(TodaySectionsTest, ActivitySectionFoldsAfterFiveGroups)
{
    TodayActivitySection::Inputs in;
    in.me = QStringLiteral("me");
    const auto section = [&](int groups, bool showsAll) {
        in.activity.clear();
        for (int i = 0; i < groups; ++i)
            in.activity.append(ActivityEntry{.key = QString::number(i), .kind = "done", .itemId = QString::number(i),
                                             .title = "t", .spaceId = "s", .by = std::nullopt, .at = QDateTime(QDate(2026, 1, 15), QTime(9, 0), Qt::UTC)});
        in.showsAll = showsAll;
        return std::make_unique<TodayActivitySection>(in, [](const Route&) {}, [](bool) {});
    };
    EXPECT_NE(section(0, false)->findChild<QLabel*>(QStringLiteral("today.activity.empty")), nullptr);
    auto five = section(5, false);
    EXPECT_EQ(five->findChildren<QPushButton*>(QStringLiteral("today.activity.row")).size(), 5);
    EXPECT_EQ(five->findChild<QPushButton*>(QStringLiteral("today.activity.more")), nullptr);
    auto six = section(6, false);
    EXPECT_EQ(six->findChildren<QPushButton*>(QStringLiteral("today.activity.row")).size(), 5);
    EXPECT_EQ(six->findChild<QPushButton*>(QStringLiteral("today.activity.more"))->text(), QStringLiteral("1 more"));
    auto all = section(6, true);
    EXPECT_EQ(all->findChildren<QPushButton*>(QStringLiteral("today.activity.row")).size(), 6);
    EXPECT_EQ(all->findChild<QPushButton*>(QStringLiteral("today.activity.more"))->text(), QStringLiteral("Show less"));
}

}  // namespace today_sections_test
