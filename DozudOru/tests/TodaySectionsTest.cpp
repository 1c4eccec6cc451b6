#include "DozudOru/items/ItemRow.h"
#include "DozudOru/root/motion/Motion.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "DozudOru/today/ReentryCard.h"
#include "DozudOru/today/TodayActivitySection.h"
#include "DozudOru/today/TodayActivityTitle.h"
#include "DozudOru/today/TodayItemsSection.h"
#include "DozudOru/today/TodayPastToggle.h"
#include "DozudOru/today/TodayRules.h"
#include "DozudOru/today/TodaySlots.h"
#include "DozudOru/today/TodayTimelineRow.h"
#include "DozudOru/today/TodayTimelineSection.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ZazorButtonRole.h"
#include "design-system/ZazorStyle.h"
#include "design-system/ui/Animations.h"
#include "design-system/ui/SpringValue.h"
#include "testing/InMemoryDesktopMotion.h"
#include "testing/WaitFor.h"

#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <functional>
#include <string_view>
#include <thread>
#include <utility>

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

// Rows are made a few a turn, so a loaded machine leaves some of them for
// the next turns: whether none is left to make.
bool allRowsMade(const QWidget& section)
{
    const QList<QWidget*> unmade = section.findChildren<QWidget*>(QRegularExpression(QStringLiteral("\\.unmade$")));
    return std::all_of(unmade.cbegin(), unmade.cend(), [](const QWidget* place) { return place->isHidden(); });
}


TEST_F(TodaySectionsTest, ReentryCardCountsStepsAndSendsOneResume)
{
    auto data = account();
    ReentryCard card(*data);
    EXPECT_TRUE(card.isHidden());

    data->setReentrySteps({QStringLiteral("avatar"), QStringLiteral("circle")});
    EXPECT_FALSE(card.isHidden());
    // Its content sits 12 in from every edge, closer than a card's own 16.
    EXPECT_EQ(card.layout()->contentsMargins(), QMargins(12, 12, 12, 12));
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return !card.isBusy(); }, eventWaitMs));
    EXPECT_EQ(service.count("POST /api/v1/me/onboarding/resume"), 1);
    EXPECT_TRUE(card.isHidden());
    ASSERT_FALSE(events.isEmpty());
    EXPECT_EQ(events.last().second.value("left"), 1);

    // Not now hides at once, also without the service. It is a bordered
    // button of its own, its label muted.
    data->setReentrySteps({QStringLiteral("circle")});
    EXPECT_FALSE(card.isHidden());
    auto* later = card.findChild<QPushButton*>(QStringLiteral("today.reentry.later"));
    EXPECT_FALSE(later->isFlat());
    EXPECT_EQ(ZazorButtonRoles::of(later), ZazorButtonRole::secondary);
    QStyleOptionButton option;
    option.initFrom(later);
    EXPECT_EQ(ZazorStyle::labelColor(option, later), Theme::textMuted().current());
    // Both labels in the subheadline size, Continue's semibold.
    const QFont subheadline = TypeScale::font(TypeScale::Style::subheadline);
    EXPECT_EQ(later->font().pixelSize(), subheadline.pixelSize());
    EXPECT_EQ(resume->font().pixelSize(), subheadline.pixelSize());
    EXPECT_EQ(resume->font().weight(), QFont::DemiBold);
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
    // Rows are made a few a turn: a slow machine makes them over several.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows(folded).size() == 3; }, eventWaitMs)) << rows(folded).size();
    QList<TodayTimelineRow*> shown = rows(folded);
    EXPECT_EQ(shown.at(0)->badge(), QStringLiteral("Now"));
    EXPECT_EQ(shown.at(1)->badge(), QStringLiteral("in 1 h 29 min"));
    EXPECT_EQ(shown.at(2)->badge(), QString());
    auto* toggle = folded.findChild<TodayPastToggle*>(QStringLiteral("today.timeline.past"));
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->text(), QStringLiteral("Earlier today: 1"));
    EXPECT_FALSE(toggle->isTurned());
    // The toggle runs across the section: its trailing end, past the text, counts.
    folded.resize(360, folded.sizeHint().height());
    folded.layout()->activate();
    EXPECT_EQ(toggle->width(), folded.width());
    QTest::mouseClick(toggle, Qt::LeftButton, {}, QPoint(toggle->width() - 3, toggle->height() / 2));
    EXPECT_EQ(past, true);

    QTest::mouseClick(shown.at(0), Qt::LeftButton);
    EXPECT_EQ(opened, QList<Route>{Route::event(QStringLiteral("i1"), noon.addSecs(600))});
    QTest::mouseClick(shown.at(1), Qt::LeftButton);
    EXPECT_EQ(calendars, 1);

    in.showsPast = true;
    TodayTimelineSection unfolded(in, actions);
    EXPECT_TRUE(QTest::qWaitFor([&] { return rows(unfolded).size() == 4; }, eventWaitMs)) << rows(unfolded).size();
    EXPECT_TRUE(unfolded.findChild<TodayPastToggle*>(QStringLiteral("today.timeline.past"))->isTurned());
    in.showsPast = false;
    unfolded.setInputs(in);
    EXPECT_FALSE(unfolded.findChild<TodayPastToggle*>(QStringLiteral("today.timeline.past"))->isTurned());
}

// A press unfolds the past on a spring: midway the chevron stands between
// down and up and the past rows are fainter than unfolded; pressed again
// midway, both turn back from where they stand, and the rows go once
// faded. With the desktop's animations off a press lands at once.
TEST_F(TodaySectionsTest, PastFoldsOnASpringAndTurnsBackFromWhereItStands)
{
    Animations::setEnabled(true);
    InMemoryDesktopMotion desktop;
    Motion::followDesktop(&desktop);
    const QDateTime noon(QDate(2026, 1, 15), QTime(12, 0), Qt::UTC);
    TodayTimelineSection::Inputs in;
    in.now = noon;
    in.line.next = {row("soon", noon.addSecs(600))};
    in.line.past = {row("gone", noon.addSecs(-3600)), row("earlier", noon.addSecs(-7200))};
    // The Today model flips the state, and the list hands it back.
    TodayTimelineSection* shown = nullptr;
    TodayTimelineSection section(in, {[](const Route&) {}, [] {}, [&](bool shows) {
                                          in.showsPast = shows;
                                          shown->setInputs(in);
                                      }});
    shown = &section;
    auto* toggle = section.findChild<TodayPastToggle*>(QStringLiteral("today.timeline.past"));
    const auto* pastRun = section.findChild<QWidget*>(QStringLiteral("today.timeline.pastRows"));
    // The past rows are the faded ones.
    const auto past = [&] {
        QList<double> opacities;
        for (TodayTimelineRow* line : rows(section))
            if (const auto* effect = qobject_cast<QGraphicsOpacityEffect*>(line->graphicsEffect()))
                opacities.append(effect->opacity());
        return opacities;
    };
    EXPECT_FALSE(section.findChild<SpringValue*>());

    QTest::mouseClick(toggle, Qt::LeftButton);
    auto* spring = section.findChild<SpringValue*>();
    ASSERT_TRUE(spring && spring->running());
    // Held, and moved only by the test.
    const auto holdAt = [spring](double share) {
        QVariantAnimation& clock = spring->animation();
        clock.pause();
        clock.setCurrentTime(int(clock.duration() * share));
    };
    holdAt(0.15);
    ASSERT_TRUE(QTest::qWaitFor([&] { return past().size() == 2; }, eventWaitMs));
    const double angle = toggle->angle();
    EXPECT_GT(angle, 0);
    EXPECT_LT(angle, 180);
    const QList<double> unfolding = past();
    EXPECT_GT(unfolding.first(), 0);
    EXPECT_LT(unfolding.first(), 0.7);
    EXPECT_EQ(unfolding.last(), unfolding.first());

    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_FALSE(toggle->isTurned());
    EXPECT_DOUBLE_EQ(toggle->angle(), angle);
    EXPECT_EQ(past(), unfolding);
    holdAt(0.3);
    EXPECT_LT(toggle->angle(), angle);
    ASSERT_EQ(past().size(), 2);
    EXPECT_LT(past().first(), unfolding.first());
    holdAt(1);
    EXPECT_EQ(toggle->angle(), 0);
    EXPECT_TRUE(past().isEmpty());
    EXPECT_FALSE(pastRun->isVisibleTo(&section));

    desktop.setAnimationsOff(true);
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_FALSE(spring->running());
    EXPECT_EQ(toggle->angle(), 180);
    ASSERT_TRUE(QTest::qWaitFor([&] { return past().size() == 2; }, eventWaitMs));
    EXPECT_EQ(past(), QList<double>({0.7, 0.7}));
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_EQ(toggle->angle(), 0);
    EXPECT_TRUE(past().isEmpty());
    Motion::followDesktop(nullptr);
    Animations::setEnabled(false);
}

// A long day shows every row of each run, with no row that asks for more;
// rows not read yet are counted by the past's toggle.
TEST_F(TodaySectionsTest, TimelineSectionShowsEveryRow)
{
    const QDateTime noon(QDate(2026, 1, 15), QTime(12, 0), Qt::UTC);
    const int day = 2 * TodayRules::dueRowsPage + 5;
    TodayTimelineSection::Inputs in;
    in.now = noon;
    for (int i = 0; i < day; ++i) {
        in.line.next.append(row(QStringLiteral("next-%1").arg(i), noon.addSecs(60 * (i + 1))));
        in.line.past.append(row(QStringLiteral("past-%1").arg(i), noon.addSecs(-60 * (i + 1))));
    }
    in.showsPast = true;
    TodayTimelineSection section(in, {[](const Route&) {}, [] {}, [](bool) {}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows(section).size() == 2 * day; }, eventWaitMs));
    QStringList buttons;
    for (QPushButton* button : section.findChildren<QPushButton*>())
        buttons.append(button->objectName());
    buttons.sort();
    EXPECT_EQ(buttons, QStringList({"today.timeline.calendar", "today.timeline.past"}));
    EXPECT_EQ(rows(section).last()->entry().key, QStringLiteral("past-%1").arg(day - 1));

    in.line.unheldPast = 7;
    section.setInputs(in);
    EXPECT_EQ(section.findChild<QPushButton*>(QStringLiteral("today.timeline.past"))->text(),
              QStringLiteral("Earlier today: %1").arg(day + 7));
}

// In the Today list's scroll area a long run makes the rows near the view
// and keeps the place of the others; scrolled to its end, every row is
// made. A run handed over in part asks for the rows its reach comes to.
TEST_F(TodaySectionsTest, LongRunsMakeTheirRowsAsTheyComeIntoView)
{
    const int run = 300;
    const QDateTime noon(QDate(2026, 1, 15), QTime(12, 0), Qt::UTC);
    const auto items = [&](int count) {
        TodayItemsSection::Inputs in;
        for (int i = 0; i < count; ++i) {
            Item item;
            item.id = QStringLiteral("item-%1").arg(i);
            item.title = QStringLiteral("Task %1").arg(i);
            in.items.append(item);
        }
        in.now = noon;
        return in;
    };
    TodayTimelineSection::Inputs day;
    day.now = noon;
    for (int i = 0; i < run; ++i)
        day.line.next.append(row(QStringLiteral("next-%1").arg(i), noon.addSecs(60 * (i + 1))));
    QList<qsizetype> asked;
    struct Case {
        const char* name;
        std::function<QWidget*(QWidget*)> make;
        std::function<int(QWidget&)> made;
    };
    const Case cases[] = {
        {"timeline", [&](QWidget* parent) { return new TodayTimelineSection(day, {[](const Route&) {}, [] {}, [](bool) {}}, parent); },
         [](QWidget& section) { return int(rows(section).size()); }},
        {"items", [&](QWidget* parent) {
             return new TodayItemsSection(QStringLiteral("today.due.today"), items(run), [](const Item&) {},
                                          [](const Item&) {}, parent);
         }, [](QWidget& section) { return static_cast<TodayItemsSection&>(section).shownRows(); }},
        {"items handed in part", [&](QWidget* parent) {
             TodayItemsSection::Inputs in = items(TodayRules::dueRowsPage);
             in.hidden = run - TodayRules::dueRowsPage;
             return new TodayItemsSection(QStringLiteral("today.due.today"), in, [](const Item&) {},
                                          [](const Item&) {}, parent, [&](qsizetype rows) { asked.append(rows); });
         }, [](QWidget& section) { return static_cast<TodayItemsSection&>(section).shownRows(); }},
    };
    for (const Case& c : cases) {
        QScrollArea area;
        area.setWidgetResizable(true);
        area.resize(400, 300);
        auto* column = new QWidget;
        auto* layout = new QVBoxLayout(column);
        area.setWidget(column);
        QWidget* section = c.make(column);
        layout->addWidget(section);
        area.show();
        // The rest of the run keeps its place once the column is laid out.
        EXPECT_TRUE(QTest::qWaitFor([&] { return section->height() > 5 * area.viewport()->height(); }, eventWaitMs))
            << c.name << ": the rest keeps its place";
        const int first = c.made(*section);
        EXPECT_GT(first, 0) << c.name;
        EXPECT_LT(first, run / 2) << c.name << ": only the rows near the view";
        const int whole = std::string_view(c.name) == "items handed in part" ? TodayRules::dueRowsPage : run;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            area.verticalScrollBar()->setValue(area.verticalScrollBar()->maximum());
            return c.made(*section) == whole;
        }, eventWaitMs)) << c.name << " " << c.made(*section);
    }
    ASSERT_FALSE(asked.isEmpty()) << "the run handed in part asks for more";
    EXPECT_GT(asked.last(), TodayRules::dueRowsPage);
    EXPECT_LE(asked.last(), run);
}

// New inputs change the timeline in place: it reads as one made afresh
// (rows, badges and the past's toggle, in order), a row
// that shows as before stays the same row, and a row checked off is the
// only one made again; a kept row still opens its own route.
TEST_F(TodaySectionsTest, TimelineSectionTakesNewInputsInPlace)
{
    const QDateTime noon(QDate(2026, 1, 15), QTime(12, 0), Qt::UTC);
    const auto base = [&] {
        TodayTimelineSection::Inputs in;
        in.now = noon;
        in.line.now = {row("on", noon.addSecs(-60), QStringLiteral("i-on"))};
        for (int i = 0; i < 5; ++i)
            in.line.next.append(row(QStringLiteral("next-%1").arg(i), noon.addSecs(600 * (i + 1)),
                                    QStringLiteral("i-next-%1").arg(i)));
        in.line.past = {row("gone", noon.addSecs(-3600))};
        return in;
    };
    const auto reads = [](const QWidget& section) {
        QStringList shown;
        for (const QWidget* widget : section.findChildren<QWidget*>()) {
            if (!widget->isVisibleTo(&section))
                continue;
            const QString y = QString::number(widget->mapTo(&section, QPoint(0, 0)).y());
            if (const auto* line = qobject_cast<const TodayTimelineRow*>(widget))
                shown.append(y + QLatin1Char('|') + line->entry().key + QLatin1Char('|') + line->badge()
                             + QLatin1Char('|') + QString::number(line->entry().done));
            else if (const auto* button = qobject_cast<const QPushButton*>(widget))
                shown.append(y + QLatin1Char('|') + button->objectName() + QLatin1Char('|') + button->text());
        }
        shown.sort();
        return shown;
    };
    const auto laidOut = [](QWidget& section) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return allRowsMade(section); }, eventWaitMs)) << rows(section).size();
        section.resize(360, section.sizeHint().height());
        section.layout()->activate();
    };
    QList<Route> opened;
    const TodayTimelineSection::Actions actions{[&](const Route& route) { opened.append(route); }, [] {}, [](bool) {}};
    const std::pair<const char*, std::function<void(TodayTimelineSection::Inputs&)>> steps[] = {
        {"unchanged", [](TodayTimelineSection::Inputs&) {}},
        {"the first next row done", [](TodayTimelineSection::Inputs& in) { in.line.next[0].done = true; }},
        {"the row on now gone", [](TodayTimelineSection::Inputs& in) { in.line.now.clear(); }},
        {"a row in front", [&](TodayTimelineSection::Inputs& in) { in.line.now.prepend(row("new", noon)); }},
        {"the past shown", [](TodayTimelineSection::Inputs& in) { in.showsPast = true; }},
        {"a row at the end", [&](TodayTimelineSection::Inputs& in) { in.line.next.append(row("last", noon.addSecs(7200))); }},
        {"a minute later", [&](TodayTimelineSection::Inputs& in) { in.now = noon.addSecs(60); }},
    };
    for (const auto& [name, change] : steps) {
        TodayTimelineSection section(base(), actions);
        laidOut(section);
        struct Shown {
            QPointer<TodayTimelineRow> row;
            TodayTimeline::Entry entry;
            QString badge;
        };
        QHash<QString, Shown> before;
        for (TodayTimelineRow* shown : rows(section))
            before.insert(shown->entry().key, {shown, shown->entry(), shown->badge()});
        TodayTimelineSection::Inputs in = base();
        change(in);
        section.setInputs(in);
        laidOut(section);
        TodayTimelineSection fresh(in, actions);
        laidOut(fresh);
        EXPECT_EQ(reads(section), reads(fresh)) << name;
        for (TodayTimelineRow* shown : rows(section)) {
            const auto old = before.constFind(shown->entry().key);
            const bool same = old != before.cend() && old->entry == shown->entry() && old->badge == shown->badge();
            EXPECT_EQ(old != before.cend() && old->row == shown, same) << name << " " << shown->entry().key.toStdString();
        }
    }
    TodayTimelineSection section(base(), actions);
    TodayTimelineSection::Inputs in = base();
    in.line.next[1].done = true;
    section.setInputs(in);
    laidOut(section);
    for (TodayTimelineRow* shown : rows(section)) {
        if (shown->entry().key == QStringLiteral("next-0"))
            QTest::mouseClick(shown, Qt::LeftButton);
    }
    EXPECT_EQ(opened, QList<Route>{Route::event(QStringLiteral("i-next-0"), noon.addSecs(600))});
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
    // Another island picked: none of these groups is its.
    in.islandFilter = QStringLiteral("elsewhere");
    auto other = section(6, false);
    EXPECT_TRUE(other->findChildren<QPushButton*>(QStringLiteral("today.activity.row")).isEmpty());
    EXPECT_EQ(other->findChild<QPushButton*>(QStringLiteral("today.activity.more")), nullptr);
}

// In the list the more/less toggle eases the section's height on its
// spring: midway the section stands between its two heights, landed it is
// free to take its own again.
TEST_F(TodaySectionsTest, TheListsMoreAndLessEaseTheSectionOnASpring)
{
    Animations::setEnabled(true);
    TodayActivitySection::Inputs in;
    in.me = QStringLiteral("me");
    for (int i = 0; i < 8; ++i)
        in.activity.append(ActivityEntry{.key = QString::number(i), .kind = "done", .itemId = QString::number(i),
                                         .title = QStringLiteral("Task %1").arg(i), .spaceId = "s", .by = std::nullopt,
                                         .at = QDateTime(QDate(2026, 1, 15), QTime(9, i), Qt::UTC)});
    QWidget column;
    auto* layout = new QVBoxLayout(&column);
    TodayActivitySection* section = nullptr;
    // The Today model hands the flip back on a later turn.
    section = new TodayActivitySection(in, [](const Route&) {}, [&](bool all) {
        QTimer::singleShot(0, section, [&, all] {
            in.showsAll = all;
            section->setInputs(in);
        });
    }, &column);
    layout->addWidget(section);
    layout->addStretch();
    column.resize(360, 900);
    column.show();
    QCoreApplication::processEvents();
    const int folded = section->height();
    auto* spring = section->findChild<SpringValue*>();
    ASSERT_NE(spring, nullptr);

    QTest::mouseClick(section->findChild<QPushButton*>(QStringLiteral("today.activity.more")), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return spring->running(); }, eventWaitMs));
    QVariantAnimation& clock = spring->animation();
    clock.pause();
    const int unfolded = section->sizeHint().height();
    clock.setCurrentTime(int(clock.duration() * 0.15));
    QCoreApplication::processEvents();
    EXPECT_GT(section->height(), folded);
    EXPECT_LT(section->height(), unfolded);
    clock.setCurrentTime(clock.duration());
    QCoreApplication::processEvents();
    EXPECT_FALSE(spring->running());
    EXPECT_EQ(section->maximumHeight(), QWIDGETSIZE_MAX);
    EXPECT_EQ(section->minimumHeight(), 0);
    EXPECT_EQ(section->findChildren<QPushButton*>(QStringLiteral("today.activity.row")).size(), 8);
    EXPECT_EQ(section->height(), unfolded);

    // Less folds it back down the same way, from the height it had.
    QTest::mouseClick(section->findChild<QPushButton*>(QStringLiteral("today.activity.more")), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return spring->running(); }, eventWaitMs));
    clock.pause();
    clock.setCurrentTime(int(clock.duration() * 0.15));
    QCoreApplication::processEvents();
    EXPECT_LT(section->height(), unfolded);
    EXPECT_GT(section->height(), folded);
    clock.setCurrentTime(clock.duration());
    QCoreApplication::processEvents();
    EXPECT_EQ(section->minimumHeight(), 0);
    EXPECT_EQ(section->height(), folded);
    Animations::setEnabled(false);
}

// New inputs change the section in place: the rows that show as before are
// the same rows, a new completion comes in at its place, and the section
// reads as one made afresh (rows in order, the fold's toggle, the empty line).
TEST_F(TodaySectionsTest, ActivitySectionTakesNewInputsInPlace)
{
    const auto entry = [](int i) {
        return ActivityEntry{.key = QString::number(i), .kind = "done", .itemId = QString::number(i),
                             .title = QStringLiteral("Task %1").arg(i), .spaceId = "s", .by = std::nullopt,
                             .at = QDateTime(QDate(2026, 1, 15), QTime(9, i), Qt::UTC)};
    };
    const auto inputs = [&](QList<int> done, bool showsAll = false) {
        TodayActivitySection::Inputs in;
        in.me = QStringLiteral("me");
        for (const int i : done)
            in.activity.append(entry(i));
        in.showsAll = showsAll;
        return in;
    };
    // What the section shows, in its layout's order.
    const auto reads = [](const QWidget& section) {
        QStringList shown;
        for (int at = 0; at < section.layout()->count(); ++at) {
            const QWidget* widget = section.layout()->itemAt(at)->widget();
            if (const auto* row = qobject_cast<const QPushButton*>(widget))
                shown.append(row->objectName() + QLatin1Char(':') + row->accessibleName() + row->text());
            else if (const auto* label = qobject_cast<const QLabel*>(widget))
                shown.append(label->objectName() + QLatin1Char(':') + label->text());
        }
        return shown;
    };
    TodayActivitySection section(inputs({3, 2, 1}), [](const Route&) {}, [](bool) {});
    const QList<QPushButton*> first = section.findChildren<QPushButton*>(QStringLiteral("today.activity.row"));
    ASSERT_EQ(first.size(), 3);
    const QList<QPointer<QPushButton>> held(first.begin(), first.end());
    const QList<std::pair<const char*, TodayActivitySection::Inputs>> steps = {
        {"one more done", inputs({4, 3, 2, 1})},
        {"past the fold", inputs({7, 6, 5, 4, 3, 2, 1})},
        {"all shown", inputs({7, 6, 5, 4, 3, 2, 1}, true)},
        {"one undone", inputs({6, 5, 4, 3, 2, 1})},
        {"none", inputs({})},
        {"again", inputs({2, 1})},
    };
    for (const auto& [name, in] : steps) {
        section.setInputs(in);
        const TodayActivitySection fresh(in, [](const Route&) {}, [](bool) {});
        EXPECT_EQ(reads(section), reads(fresh)) << name;
        if (std::string_view(name) == "one more done") {
            for (const QPointer<QPushButton>& row : held)
                EXPECT_FALSE(row.isNull()) << "a row that shows as before stays";
        }
    }
}

// A row is as tall as its texts at the width it gets: a title that wraps
// shows on two lines at most, the second cut with an ellipsis, and a short
// one leaves no gap above its detail line.
TEST_F(TodaySectionsTest, ActivityRowsFitTheirTitleAtTheirWidth)
{
    const QString longTitle = QStringLiteral("Take the winter tyres to the garage before the first snow ").repeated(3);
    const struct {
        QString title;
        int lines;
    } cases[] = {{QStringLiteral("Water the plants"), 1}, {longTitle.left(70), 2}, {longTitle, 2}};
    for (const auto& c : cases) {
        TodayActivitySection::Inputs in;
        in.me = QStringLiteral("me");
        in.activity.append(ActivityEntry{.key = "k", .kind = "done", .itemId = "i", .title = c.title, .spaceId = "s",
                                         .by = QStringLiteral("me"), .at = QDateTime(QDate(2026, 1, 15), QTime(9, 0), Qt::UTC)});
        QWidget column;
        auto* layout = new QVBoxLayout(&column);
        layout->addWidget(new TodayActivitySection(in, [](const Route&) {}, [](bool) {}, &column));
        layout->addStretch();
        column.resize(320, 600);
        column.show();
        QCoreApplication::processEvents();
        const auto* shown = column.findChild<TodayActivityTitle*>(QStringLiteral("today.activity.title"));
        ASSERT_NE(shown, nullptr);
        const int needed = shown->heightForWidth(shown->width());
        EXPECT_GE(shown->height(), needed) << c.title.size();
        EXPECT_LE(shown->height(), needed + 2) << c.title.size();
        const QStringList lines = shown->shownText().split(QLatin1Char('\n'));
        EXPECT_EQ(lines.size(), c.lines) << c.title.size();
        EXPECT_TRUE(lines.first().startsWith(QStringLiteral(u"You \u2014 "))) << c.title.size();
        const bool cut = c.title == longTitle;
        EXPECT_EQ(lines.last().endsWith(QStringLiteral(u"\u2026")), cut) << c.title.size();
        EXPECT_LE(needed, shown->fontMetrics().lineSpacing() * c.lines + 2) << c.title.size();
    }
}

// Out of a scroll area a section holds every row it is handed, with no
// row that asks for more: a run handed anew holds the new rows, and a
// click opens any of them; Return opens none.
TEST_F(TodaySectionsTest, ItemsSectionHoldsEveryRowHandedOver)
{
    const int page = TodayRules::dueRowsPage;
    const auto inputs = [](int shown) {
        TodayItemsSection::Inputs in;
        for (int i = 0; i < shown; ++i) {
            Item item;
            item.id = QStringLiteral("item-%1").arg(i);
            item.title = QStringLiteral("Task %1").arg(i);
            in.items.append(item);
        }
        in.now = QDateTime(QDate(2026, 1, 15), QTime(9, 0), Qt::UTC);
        return in;
    };
    QStringList opened;
    TodayItemsSection section(QStringLiteral("today.due.overdue"), inputs(page + 5), [](const Item&) {},
                              [&opened](const Item& item) { opened.append(item.id); });
    section.resize(400, 600);
    section.show();
    EXPECT_EQ(section.shownRows(), page + 5);
    EXPECT_EQ(section.findChild<QPushButton*>(), nullptr);
    section.setInputs(inputs(2 * page + 5));
    EXPECT_EQ(section.shownRows(), 2 * page + 5);
    section.list()->setCurrentIndex(section.list()->model()->index(page, 0));
    QTest::keyClick(section.list(), Qt::Key_Return);
    QTest::keyClick(section.list(), Qt::Key_Enter);
    EXPECT_TRUE(opened.isEmpty());
    const QRect row = section.list()->visualRect(section.list()->model()->index(page + 1, 0));
    QTest::mouseClick(section.list()->viewport(), Qt::LeftButton, {}, QPoint(row.right() - 40, row.center().y()));
    EXPECT_EQ(opened, QStringList{QStringLiteral("item-%1").arg(page + 1)});
    section.setInputs(inputs(3));
    EXPECT_EQ(section.shownRows(), 3);
}

// The rows are made once for their inputs: an edited row, or every row at
// the next minute, is made again.
TEST_F(TodaySectionsTest, AnEditedRowIsDrawnAgain)
{
    TodayItemsSection::Inputs in;
    Item item;
    item.id = QStringLiteral("item-1");
    item.title = QStringLiteral("Short");
    item.dueAt = QDateTime(QDate(2026, 1, 15), QTime(8, 0), Qt::UTC);
    in.items.append(item);
    in.now = QDateTime(QDate(2026, 1, 15), QTime(9, 0), Qt::UTC);
    TodayItemsSection section(QStringLiteral("today.due.today"), in, [](const Item&) {}, [](const Item&) {});
    section.resize(320, 400);
    section.show();
    const QImage first = section.list()->viewport()->grab().toImage();
    in.items[0].title = QStringLiteral("Another title");
    section.setInputs(in);
    EXPECT_NE(section.list()->viewport()->grab().toImage(), first);
    in.items[0].title = QStringLiteral("Short");
    section.setInputs(in);
    EXPECT_EQ(section.list()->viewport()->grab().toImage(), first);
    in.now = in.now.addDays(2);
    section.setInputs(in);
    EXPECT_NE(section.list()->viewport()->grab().toImage(), first);
}
// A run that loses a row (one checked off) keeps what was made of the rows
// that stay, and draws again a staying row that changed in the same step:
// its item, its pending mark or its island's name. Each step draws as a
// section made afresh from the same inputs.
TEST_F(TodaySectionsTest, ARunThatLosesARowDrawsTheRowsThatStayAsTheyAre)
{
    using Inputs = TodayItemsSection::Inputs;
    const auto run = [] {
        Inputs in;
        for (int i = 0; i < 3; ++i) {
            Item item;
            item.id = QStringLiteral("item-%1").arg(i);
            item.spaceId = QStringLiteral("space-%1").arg(i);
            item.title = QStringLiteral("Task %1").arg(i);
            item.dueAt = QDateTime(QDate(2026, 1, 15), QTime(10 + i, 0), Qt::UTC);
            in.items.append(item);
            in.spaceNames.insert(item.spaceId, QStringLiteral("Island %1").arg(i));
        }
        in.now = QDateTime(QDate(2026, 1, 15), QTime(9, 0), Qt::UTC);
        return in;
    };
    const auto picture = [](TodayItemsSection& section) {
        section.resize(320, 400);
        section.show();
        QCoreApplication::processEvents();
        return section.list()->viewport()->grab().toImage();
    };
    const std::pair<const char*, std::function<void(Inputs&)>> steps[] = {
        {"first row gone", [](Inputs& in) { in.items.removeFirst(); }},
        {"gone, and the last retitled", [](Inputs& in) {
             in.items.removeFirst();
             in.items.last().title = QStringLiteral("Another title");
         }},
        {"gone, and the last pending", [](Inputs& in) {
             in.items.removeFirst();
             in.pending.insert(in.items.last().id);
         }},
        {"gone, and an island renamed", [](Inputs& in) {
             in.items.removeFirst();
             in.spaceNames[in.items.last().spaceId] = QStringLiteral("Renamed");
         }},
        {"a row added in front", [](Inputs& in) {
             Item item = in.items.first();
             item.id = QStringLiteral("item-new");
             item.title = QStringLiteral("New");
             in.items.prepend(item);
         }},
    };
    for (const auto& [name, step] : steps) {
        Inputs in = run();
        TodayItemsSection section(QStringLiteral("today.due.today"), in, [](const Item&) {}, [](const Item&) {});
        picture(section);
        step(in);
        section.setInputs(in);
        TodayItemsSection fresh(QStringLiteral("today.due.today"), in, [](const Item&) {}, [](const Item&) {});
        EXPECT_EQ(picture(section), picture(fresh)) << name;
    }
}

// A task's long title wraps: the section is as tall as its rows at the
// width it has, taller when narrow, and follows a new width.
TEST_F(TodaySectionsTest, ASectionGrowsWithATitleThatWraps)
{
    TodayItemsSection::Inputs in;
    Item item;
    item.id = QStringLiteral("long");
    item.spaceId = QStringLiteral("space");
    item.title = QStringLiteral("Call the electrician about the wiring in the hall, the kitchen and the bathroom");
    in.items.append(item);
    in.now = QDateTime(QDate(2026, 1, 15), QTime(9, 0), Qt::UTC);
    TodayItemsSection section(QStringLiteral("today.due.today"), in, [](const Item&) {}, [](const Item&) {});
    const auto heightAt = [&](int width) {
        section.resize(width, 400);
        section.show();
        EXPECT_TRUE(QTest::qWaitFor([&] {
            const int row = ItemRow::of(item, false, std::nullopt, in.now).height(section.list()->viewport()->width());
            return section.list()->height() == row + 2 * section.list()->frameWidth()
                && section.list()->visualRect(section.list()->model()->index(0, 0)).height() == row;
        })) << width;
        return section.list()->height();
    };
    const int wide = heightAt(1200);
    EXPECT_GT(heightAt(240), wide);
    EXPECT_EQ(heightAt(1200), wide);
}

// A pass with a budget builds no new section once it is spent: those come
// on the next pass in their place, and a section already built stays. A
// pass builds one at least, even when its budget went before it.
TEST(TodaySlots, APassOverItsBudgetLeavesNewSectionsToTheNext)
{
    QWidget column;
    auto* layout = new QVBoxLayout(&column);
    TodaySlots slots(layout);
    int built = 0;
    // Only "b" is slow, and by far more than the budget, so that a busy
    // machine's pauses cannot move where the budget runs out.
    const auto pass = [&](std::chrono::milliseconds budget, std::chrono::milliseconds spentFirst) {
        slots.begin(budget);
        std::this_thread::sleep_for(spentFirst);
        QStringList placed;
        for (const QString& key : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}) {
            const auto make = [&] {
                ++built;
                if (key == QLatin1String("b"))
                    std::this_thread::sleep_for(std::chrono::milliseconds(120));
                return new QWidget(&column);
            };
            if (QWidget* section = slots.place<int, QWidget>(key, 0, make)) {
                section->setObjectName(key);
                placed << key;
            }
        }
        slots.end();
        return placed;
    };
    using std::chrono::milliseconds;
    EXPECT_EQ(pass(milliseconds(60), milliseconds(0)), (QStringList{"a", "b"}));
    EXPECT_FALSE(slots.complete());
    EXPECT_EQ(layout->count(), 2);
    EXPECT_EQ(pass(milliseconds(1), milliseconds(2)), (QStringList{"a", "b", "c"}));
    EXPECT_FALSE(slots.complete());
    EXPECT_EQ(pass(milliseconds(0), milliseconds(0)), (QStringList{"a", "b", "c", "d"}));
    EXPECT_TRUE(slots.complete());
    EXPECT_EQ(built, 4);
    ASSERT_EQ(layout->count(), 4);
    EXPECT_EQ(layout->itemAt(2)->widget()->objectName(), QStringLiteral("c"));
}

}  // namespace today_sections_test
