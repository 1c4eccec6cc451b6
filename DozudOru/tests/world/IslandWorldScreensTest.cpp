/*
 * Tests the island screens from the plain rules up to the live widgets. The rule tests build small
 * islands, tasks and circles with the helpers below and compare texts, counts and orders against a
 * fixed time. The widget tests feed the same data into real views, click their children by object
 * name and read back state, geometry or grabbed pixels. Layout, painting and animation run through
 * the event loop, so those tests settle it before they measure. Press state and the animation
 * setting outlive a single view, so tests reset or restore them.
 */
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/islands/IslandDrawerRules.h"
#include "DozudOru/islands/IslandWorldWithDrawer.h"
#include "DozudOru/islands/IslandsListRules.h"
#include "DozudOru/islands/IslandChip.h"
#include "DozudOru/islands/IslandSegment.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "DozudOru/islands/IslandListCard.h"
#include "DozudOru/islands/IslandsListView.h"
#include "DozudOru/mainwindow/ListRowMotion.h"
#include "design-system/ui/SpringValue.h"
#include "design-system/ui/Animations.h"
#include "DozudOru/islands/PressButton.h"
#include "DozudOru/islands/PressGuard.h"
#include "DozudOru/islands/PullSheet.h"
#include "DozudOru/today/TodayWorldSlot.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "DozudOru/world/IslandThumb.h"
#include "DozudOru/world/IslandThumbView.h"
#include "ZazorKit/tasks/Calendar.h"
#include "ZazorKit/world/PixelScene.h"
#include "design-system/ui/ElidedLabel.h"

#include <QtTest/QSignalSpy>
#include <QtCore/QtMath>
#include <QtCore/QScopeGuard>
#include <QtTest/QTest>
#include <QtGui/QPaintEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

namespace island_world_screens_test {

using IslandsListRules::Filter;
using app_data_fixture::AppDataAccountTest;

// Views receive this moment through setNow, so whether a task is late does not depend on the day
// the tests run.
const QDateTime now(QDate(2026, 7, 1), QTime(12, 0), Qt::UTC);

// By default the island is personal, owned by user u1. The name repeats the id, so titles in the
// expectations can be read as ids.
Space island(const QString& id, const QString& ownerKind = QStringLiteral("user"), const QString& ownerId = QStringLiteral("u1"))
{
    Space made;
    made.id = id;
    made.owner = {ownerKind, ownerId};
    made.kind = QStringLiteral("home");
    made.name = id;
    made.encMode = QStringLiteral("standard");
    return made;
}

Item task(const QString& id, const QString& spaceId, std::optional<QDateTime> due = std::nullopt,
          const QString& area = QString())
{
    Item made;
    made.id = id;
    made.spaceId = spaceId;
    made.title = id;
    made.dueAt = due;
    // Without an area the task has no place at all, which is a different input from a place with
    // an unknown area.
    if (!area.isEmpty()) {
        made.place = ItemPlace{};
        made.place->area = area;
    }
    return made;
}

// Besides the active members there is one invited member, so `members` holds activeMembers + 1
// entries. Code that counts everybody instead of the active ones is off by one in the tests.
FamilyCircle circle(const QString& id, const QString& kind, int activeMembers)
{
    FamilyCircle made;
    made.id = id;
    made.kind = kind;
    made.name = id;
    for (int i = 0; i < activeMembers; ++i) {
        FamilyCircleMember member;
        member.userId = QString::number(i);
        member.status = QStringLiteral("active");
        made.members.append(member);
    }
    FamilyCircleMember invited;
    invited.status = QStringLiteral("invited");
    made.members.append(invited);
    return made;
}

TEST(IslandsListRules, FiltersCountEveryKindOfOwner)
{
    L10n::configure(QStringLiteral("en"), {});
    const QList<FamilyCircle> circles{circle(QStringLiteral("fam"), QStringLiteral("family"), 1),
                                      circle(QStringLiteral("work"), QStringLiteral("team"), 1)};
    const QList<Space> spaces{island(QStringLiteral("mine")), island(QStringLiteral("f"), QStringLiteral("circle"), QStringLiteral("fam")),
                              island(QStringLiteral("w"), QStringLiteral("circle"), QStringLiteral("work")),
                              island(QStringLiteral("lost"), QStringLiteral("circle"), QStringLiteral("gone")),
                              island(QStringLiteral("odd"), QStringLiteral("robot"))};
    // The filters add up to 1 + 2 + 1 = 4, not 5: the island with the owner kind \"robot\" belongs
    // to none of them and appears under \"all\" alone.
    EXPECT_EQ(IslandsListRules::count(Filter::all, spaces, circles), 5);
    EXPECT_EQ(IslandsListRules::count(Filter::family, spaces, circles), 1);
    // A circle missing from the list counts as shared.
    EXPECT_EQ(IslandsListRules::count(Filter::shared, spaces, circles), 2);
    EXPECT_EQ(IslandsListRules::count(Filter::mine, spaces, circles), 1);
    EXPECT_EQ(IslandsListRules::segmentText(Filter::shared, {}, {}), QStringLiteral("Shared \u00B7 0"));
    EXPECT_EQ(IslandsListRules::filterFromRaw(QStringLiteral("mine")), Filter::mine);
    // Raw names are matched with their case; an unknown one gives no filter, not a default.
    EXPECT_EQ(IslandsListRules::filterFromRaw(QStringLiteral("Mine")), std::nullopt);

    const Space lost = spaces.at(3);
    const IslandsListRules::Card card = IslandsListRules::card(lost, circles, {}, now);
    EXPECT_FALSE(card.circle);
    EXPECT_EQ(IslandsListRules::title(lost, card), QStringLiteral("lost \u00B7 shared"));
    EXPECT_EQ(IslandsListRules::title(spaces.at(1), IslandsListRules::card(spaces.at(1), circles, {}, now)),
              QStringLiteral("f"));
}

TEST(IslandsListRules, CountLineNamesTheFirstLateOpenItem)
{
    L10n::configure(QStringLiteral("en"), {});
    const Space home = island(QStringLiteral("s1"));
    // Three days late but done, so it must neither be counted nor be named as overdue.
    Item done = task(QStringLiteral("done"), QStringLiteral("s1"), now.addDays(-3));
    done.status = ItemStatus::done;
    Item archived = task(QStringLiteral("archived late"), QStringLiteral("s1"), now.addDays(-1));
    archived.status = ItemStatus::archived;
    // Five of the seven items count: \"done\" is finished and \"elsewhere\" lies on another
    // island, while the archived one still counts. The overdue name follows list order, not
    // lateness: \"archived late\" is one day over and comes before \"later late\", which is five
    // days over.
    const QList<Item> items{done, task(QStringLiteral("undated"), QStringLiteral("s1")), archived,
                            task(QStringLiteral("later late"), QStringLiteral("s1"), now.addDays(-5)),
                            task(QStringLiteral("elsewhere"), QStringLiteral("s2"), now.addDays(-9)),
                            task(QStringLiteral("soon"), QStringLiteral("s1"), now.addDays(1)),
                            task(QStringLiteral("five"), QStringLiteral("s1"))};
    const IslandsListRules::Card card = IslandsListRules::card(home, {}, items, now);
    EXPECT_EQ(IslandsListRules::countLine(card), QStringLiteral("5 tasks \u00B7 overdue: archived late"));
    EXPECT_EQ(IslandsListRules::countColor(card), QColor::fromRgbF(1.0f, 0.71f, 0.65f));

    // An island whose only task is done reads the same as one without tasks.
    const IslandsListRules::Card calm = IslandsListRules::card(home, {}, {done}, now);
    EXPECT_EQ(IslandsListRules::countLine(calm), QStringLiteral("Empty for now"));
    // A personal island never shows a goal badge.
    EXPECT_TRUE(IslandsListRules::goalBadge(home, GoalMath::Badge{std::nullopt, 1, 2}).isEmpty());
    EXPECT_EQ(IslandsListRules::goalBadge(island(QStringLiteral("c"), QStringLiteral("circle")), GoalMath::Badge{std::nullopt, 1, 2}),
              QStringLiteral("\u2691 Goal \u00B7 1/2"));
}

TEST(IslandsListRules, MembersPastTheThirdShowAsACount)
{
    const Space shared = island(QStringLiteral("c"), QStringLiteral("circle"), QStringLiteral("fam"));
    // Three members are shown before the rest become a number, so 4 active ones give \"+1\". The
    // invited member that circle() adds must not turn the 3 into a \"+1\" as well.
    for (const auto& [active, more] : {std::pair{3, ""}, std::pair{4, "+1"}, std::pair{0, ""}}) {
        const auto card = IslandsListRules::card(shared, {circle(QStringLiteral("fam"), QStringLiteral("family"), active)}, {}, now);
        EXPECT_EQ(card.activeMembers.size(), active);
        EXPECT_EQ(IslandsListRules::moreMembers(card), QString::fromLatin1(more)) << active;
    }
}

TEST(IslandDrawerRules, SortingFilteringAndCleaning)
{
    // The input is out of order on purpose: the undated task comes first, and \"b\" and \"b2\"
    // share a due time to show how a tie comes out.
    const QList<Item> tasks{task(QStringLiteral("undated"), QStringLiteral("s"), std::nullopt, QStringLiteral("left")),
                            task(QStringLiteral("b"), QStringLiteral("s"), now.addDays(-1)),
                            task(QStringLiteral("a"), QStringLiteral("s"), now.addDays(-3), QStringLiteral("roof")),
                            task(QStringLiteral("b2"), QStringLiteral("s"), now.addDays(-1), QStringLiteral("left"))};
    const auto ids = [](const QList<Item>& items) {
        QStringList out;
        for (const Item& item : items)
            out.append(item.id);
        return out.join(QLatin1Char(','));
    };
    // Earliest due first, undated last; of the tied pair \"b\" stays ahead of \"b2\".
    EXPECT_EQ(ids(IslandDrawerRules::sorted(tasks)), QStringLiteral("a,b,b2,undated"));
    EXPECT_EQ(ids(IslandDrawerRules::shown(tasks, QStringLiteral("left"), false, now)), QStringLiteral("b2,undated"));
    // An unknown place counts as the house.
    EXPECT_EQ(ids(IslandDrawerRules::shown(tasks, QStringLiteral("house"), false, now)), QStringLiteral("a,b"));
    // Tidying up overrides the chosen place: the late tasks of all places are shown, and
    // \"undated\" drops out although it lies at \"left\".
    EXPECT_EQ(ids(IslandDrawerRules::shown(tasks, QStringLiteral("left"), true, now)), QStringLiteral("a,b,b2"));
    // The two are \"b\", which has no place, and \"a\", whose area \"roof\" is not a known place.
    EXPECT_EQ(IslandDrawerRules::countAt(tasks, QStringLiteral("house")), 2);
    EXPECT_EQ(IslandDrawerRules::chipTitle(QStringLiteral("All tasks"), 0), QStringLiteral("All tasks \u00B7 0"));

    const QList<Space> three{island(QStringLiteral("1")), island(QStringLiteral("2")), island(QStringLiteral("3"))};
    // An index past the end falls back to the last island, as can happen when the list gets
    // shorter; a negative index or an empty list gives no island.
    EXPECT_EQ(IslandDrawerRules::currentSpace(three, 7)->id, QStringLiteral("3"));
    EXPECT_FALSE(IslandDrawerRules::currentSpace(three, -1));
    EXPECT_FALSE(IslandDrawerRules::currentSpace({}, 0));
}

TEST(IslandsLayoutByWidth, ColumnsAndTheWideToday)
{
    // The pairs sit on the edge of a step: 551 still holds one column and 552 holds two. A width
    // of 0 gives one column, never none.
    for (const auto& [width, columns] : {std::pair{0, 1}, std::pair{551, 1}, std::pair{552, 2}, std::pair{1140, 4}})
        EXPECT_EQ(IslandsListView::columns(width), columns) << width;
    // Both conditions are needed: at least 980 wide and the flag set. Width alone, even 2000, does
    // not make it wide.
    EXPECT_FALSE(TodayWorldSlot::wide(979, true));
    EXPECT_TRUE(TodayWorldSlot::wide(980, true));
    EXPECT_FALSE(TodayWorldSlot::wide(2000, false));
}

TEST(IslandThumbKey, ChangesWithLookSizeAndLiveness)
{
    Space home = island(QStringLiteral("s1"));
    // The key has to differ whenever the picture would, so the id, the size, the liveness and the
    // look all take part in it.
    const QString still = IslandThumb::renderKey(home, QSize(340, 170), false);
    EXPECT_TRUE(still.startsWith(QStringLiteral("s1-0-340-170-"))) << still.toStdString();
    EXPECT_NE(IslandThumb::renderKey(home, QSize(340, 170), true), still);
    home.island = IslandLook{};
    home.island->theme = QStringLiteral("forest");
    EXPECT_NE(IslandThumb::renderKey(home, QSize(340, 170), false), still);
    EXPECT_EQ(IslandThumb::state(home, now, Calendar::utc(), false, false).still, true);
    // The sky is that of the hour in the calendar's zone: noon in UTC is
    // still night thirteen hours west.
    EXPECT_EQ(IslandThumb::state(home, now, Calendar::utc(), true, false).sky, PixelScene::sky(12));
    // 12 - 13 = -1, which is 23 o'clock of the day before. QTimeZone takes its offset in seconds.
    EXPECT_EQ(IslandThumb::state(home, now, Calendar(QTimeZone(-13 * 3600)), true, false).sky, PixelScene::sky(23));
}

TEST(IslandThumbChanges, AreTheRunsOfRowsThatDiffer)
{
    QImage shown(20, 30, QImage::Format_ARGB32_Premultiplied);
    shown.fill(qRgb(20, 40, 90));
    // Copies the base picture and turns the given points white, so that exactly those pixels
    // differ.
    const auto with = [&](std::initializer_list<QPoint> points) {
        QImage next = shown.copy();
        for (const QPoint& at : points)
            next.setPixel(at, qRgb(255, 255, 255));
        return next;
    };
    struct Case {
        const char* name;
        QImage next;
        QRegion changed;
    };
    // In the joined case rows 1 and 9 are close enough to form one run; its rectangle spans
    // columns 2 to 9 and rows 1 to 9, hence 8 by 9. Rows 1 and 29 are too far apart and keep a
    // rectangle each. A picture of another size counts as changed all over.
    const QList<Case> cases{
        {"equal", shown.copy(), QRegion()},
        {"one pixel", with({{9, 3}}), QRegion(9, 3, 1, 1)},
        {"near rows join", with({{2, 1}, {9, 9}}), QRegion(2, 1, 8, 9)},
        {"far rows apart", with({{2, 1}, {9, 29}}), QRegion(2, 1, 1, 1) + QRegion(9, 29, 1, 1)},
        {"another size", QImage(21, 30, QImage::Format_ARGB32_Premultiplied), QRegion(0, 0, 21, 30)},
    };
    // The exclusive or of two regions is empty only when they cover the same pixels, however each
    // is split into rectangles.
    for (const Case& c : cases)
        EXPECT_TRUE((IslandThumb::changedPixels(shown, c.next, 8) ^ c.changed).isEmpty()) << c.name;
}

// Which parts of a widget were painted, and how often.
class Paints : public QObject {
public:
    // The widget does not own its filter, and Qt drops the filter when this object dies, so a
    // local on the stack is enough.
    explicit Paints(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;
    QRegion painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++count;
            // Regions add up over all paint events, so the sum shows the whole area touched, not
            // just the last update.
            painted += static_cast<QPaintEvent*>(event)->region();
        }
        // False passes the event on; returning true would keep the widget from painting at all.
        return false;
    }
};

TEST(IslandThumbView, RepaintsOnlyWhatAFrameChanged)
{
    IslandThumbView view(island(QStringLiteral("s1")), false);
    view.resize(281, 170);
    view.show();
    // Paint events only arrive once the window is exposed, so nothing can be counted before this.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QImage frame(160, 80, QImage::Format_ARGB32_Premultiplied);
    frame.fill(qRgb(20, 40, 90));
    view.showFrame(frame);
    // Waits until the first frame is really on screen and then drains the queue, so the first
    // paints do not end up in the count below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.grab().toImage().pixel(5, 5) == qRgb(20, 40, 90); }));
    QCoreApplication::processEvents();

    const Paints paints(&view);
    // The same picture again asks for nothing; had it asked, its repaint
    // would join the next one's.
    view.showFrame(frame.copy());
    EXPECT_TRUE(view.lastChange().isEmpty());
    QImage moved = frame.copy();
    moved.setPixel(100, 40, qRgb(255, 255, 255));
    view.showFrame(moved);
    ASSERT_TRUE(QTest::qWaitFor([&] { return paints.count > 0; }));
    QCoreApplication::processEvents();
    // Read before the next grab(), since grabbing renders the widget and sends it a paint event
    // too.
    EXPECT_EQ(paints.count, 1);
    // The view stretches 160 by 80 to 281 by 170, so one frame pixel covers about 1.76 by 2.13
    // view pixels. The repaint may not reach beyond the rectangle that covers this block.
    const QRect square = IslandThumb::viewRect(QRect(100, 40, 1, 1), frame.size(), view.size());
    EXPECT_TRUE((paints.painted - square).isEmpty());
    EXPECT_LT(square.width() * square.height(), view.width() * view.height() / 10);

    // The new pixel is a sharp block in the stretched picture.
    const QImage shown = view.grab().toImage();
    // 100 * 281 / 160 is 175 in whole numbers while the block begins at 175.6; the added 1 lands
    // inside it, at 176. In the same way y becomes 85 + 1 = 86.
    EXPECT_EQ(shown.pixel(100 * 281 / 160 + 1, 40 * 170 / 80 + 1), qRgb(255, 255, 255));
    EXPECT_EQ(shown.pixel(98 * 281 / 160, 40 * 170 / 80 + 1), qRgb(20, 40, 90));
    // Every frame pixel is the sharp block that drawing the frame over the
    // view makes.
    QImage varied(frame.size(), QImage::Format_ARGB32_Premultiplied);
    // Neighbouring pixels get different colours, so a block that is shifted or one pixel too wide
    // shows up in the comparison.
    for (int y = 0; y < varied.height(); ++y)
        for (int x = 0; x < varied.width(); ++x)
            varied.setPixel(x, y, qRgb(x * 37 % 256, y * 53 % 256, (x * y) % 256));
    view.showFrame(varied);
    QImage drawn(view.size(), QImage::Format_RGB32);
    QPainter painter(&drawn);
    // Without the smooth transform hint the painter picks nearest pixels, which gives the sharp
    // blocks expected here. The frame is opaque and covers the whole image, so `drawn` needs no
    // fill beforehand.
    painter.drawImage(QRectF(drawn.rect()), varied);
    painter.end();
    EXPECT_EQ(view.grab().toImage().convertToFormat(QImage::Format_RGB32), drawn);
    // No picture: the placeholder again.
    view.showFrame(QImage());
    EXPECT_NE(view.grab().toImage().pixel(5, 5), qRgb(20, 40, 90));
}

using IslandWorldDrawerTest = AppDataAccountTest;

TEST_F(IslandWorldDrawerTest, PlacesCleaningAndIslandChanges)
{
    // The guard is reached through static calls and belongs to no single view, so it is reset
    // before the clicks.
    PressGuard::reset();
    auto data = account();
    QList<std::pair<QString, QString>> areas;
    IslandWorldWithDrawer::Actions actions;
    // The callback writes to `areas` by reference, so the list is declared before the view and
    // outlives it.
    actions.onArea = [&](const Space& space, const QString& area) { areas.append({space.id, area}); };
    IslandWorldWithDrawer view(*data, actions);
    view.setNow([] { return now; });
    view.resize(420, 800);
    view.setSpaces({island(QStringLiteral("s1")), island(QStringLiteral("s2"))});
    view.setItems({task(QStringLiteral("late"), QStringLiteral("s1"), now.addDays(-4), QStringLiteral("left")),
                   task(QStringLiteral("fresh"), QStringLiteral("s1"), now.addDays(2), QStringLiteral("left"))});
    view.show();
    // Applies the new islands and tasks at once; the children looked up by name below exist only
    // after the content is built.
    view.rebuildNow();
    EXPECT_EQ(data->router().worldSpaceId(), QStringLiteral("s1"));

    auto* left = view.findChild<PressButton*>(QStringLiteral("island.place.left"));
    ASSERT_NE(left, nullptr);
    left->click();
    ASSERT_EQ(areas.size(), 1);
    EXPECT_EQ(areas.first(), std::pair(QStringLiteral("s1"), QStringLiteral("left")));
    // A press on a place of the island is only reported through onArea and leaves the drawer's
    // filter alone. The chip in the opened drawer, pressed further down, does set it.
    EXPECT_FALSE(view.area());

    view.setExpanded(true);
    view.rebuildNow();
    view.findChild<PressButton*>(QStringLiteral("island.chip.left"))->click();
    // Lets work queued by the click finish before the state is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(view.area(), QStringLiteral("left"));
    EXPECT_EQ(view.shownTasks().size(), 2);

    // Another island clears the place and tidying up, keeps the drawer open.
    view.setCurrent(1);
    EXPECT_FALSE(view.area());
    EXPECT_TRUE(view.isExpanded());
    view.rebuildNow();
    EXPECT_EQ(data->router().worldSpaceId(), QStringLiteral("s2"));
    // The second island has no tasks, yet the list area is there, because the drawer stayed open.
    EXPECT_NE(view.findChild<QWidget*>(QStringLiteral("island.drawer.tasks")), nullptr);

    // No islands: no drawer.
    view.setSpaces({});
    view.rebuildNow();
    EXPECT_FALSE(view.drawer()->isVisible());
}

// An aging island's banner stands between the header and the places; a
// fresh island has none and leaves no room for it: one stack gap only.
TEST_F(IslandWorldDrawerTest, AFreshIslandLeavesNoRoomForTheBanner)
{
    auto data = account();
    IslandWorldWithDrawer view(*data, {});
    view.setNow([] { return now; });
    view.resize(420, 800);
    view.setSpaces({island(QStringLiteral("aging")), island(QStringLiteral("fresh"))});
    view.setItems({task(QStringLiteral("late"), QStringLiteral("aging"), now.addDays(-4))});
    view.show();
    // The aging island goes first, so the second pass also proves that a banner once shown gives
    // its room back.
    for (const bool fresh : {false, true}) {
        view.setCurrent(fresh ? 1 : 0);
        view.rebuildNow();
        QCoreApplication::processEvents();
        const QWidget* header = view.findChild<QWidget*>(QStringLiteral("island.drawer.name"))->parentWidget();
        const QWidget* places = view.findChild<QWidget*>(QStringLiteral("island.places"));
        ASSERT_NE(places, nullptr);
        const QWidget* banner = view.findChild<QWidget*>(QStringLiteral("islands.aging"));
        // The banner may exist and be hidden, so finding it is not enough. isVisibleTo asks
        // whether it would show along with the view.
        const bool bannerShown = banner != nullptr && banner->isVisibleTo(&view);
        ASSERT_EQ(bannerShown, !fresh);
        // QRect::bottom() is the last row inside the rectangle, hence the extra 1: a header ending
        // at row 39 with places starting at 52 leaves 52 - 39 - 1 = 12 free rows.
        const int gap = places->y() - header->geometry().bottom() - 1;
        EXPECT_EQ(gap, bannerShown ? banner->height() + 2 * int(Theme::Space::m) : int(Theme::Space::m));
    }
}

using IslandsListViewTest = AppDataAccountTest;

// A change of filter carries the cards to their new places on a spring: a
// picture of the grid moves over it until the spring lands, then the cards
// stand as the filter leaves them. Without animations they stand at once.
TEST_F(IslandsListViewTest, AChangeOfFilterMovesTheCards)
{
    const bool animated = Animations::enabled();
    // The setting is shared by the whole process. The guard puts it back even when a failed ASSERT
    // leaves the test early.
    const auto restore = qScopeGuard([animated] { Animations::setEnabled(animated); });
    auto data = account();
    IslandsListView view(*data, IslandMenuActions{});
    view.setNow([] { return now; });
    view.resize(900, 700);
    view.show();
    view.setInputs({{island(QStringLiteral("mine")), island(QStringLiteral("home"), QStringLiteral("circle"), QStringLiteral("fam"))},
                    {circle(QStringLiteral("fam"), QStringLiteral("family"), 2)},
                    {},
                    QStringLiteral("u1")});
    // Delivers the pending layout requests now, so the cards have their real places before the
    // first filter change moves them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    auto* layer = view.findChild<QWidget*>(QStringLiteral("list.rowMotion"));
    ASSERT_NE(layer, nullptr);
    const auto choose = [&](const char* raw) {
        PressGuard::reset();
        view.findChild<IslandSegment*>(QStringLiteral("islands.filter.") + QLatin1String(raw))->click();
    };
    for (bool animations : {true, false}) {
        SCOPED_TRACE(animations ? "animated" : "still");
        Animations::setEnabled(animations);
        choose("family");
        ASSERT_EQ(view.cards().size(), 1);
        // Checked right after the click, before the event loop can run the spring to its end.
        EXPECT_EQ(layer->isVisible(), animations) << "the cards move over the grid";
        EXPECT_TRUE(QTest::qWaitFor([&] { return !layer->isVisible(); }, 5000));
        choose("all");
        ASSERT_EQ(view.cards().size(), 2);
        // The motion has to end here as well, so the next pass starts from a grid of two resting
        // cards.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !layer->isVisible(); }, 5000));
    }
}

// A filter that empties the grid still shows its last card fading out where
// it stood, and the card fades back in when the filter lets it in again.
TEST_F(IslandsListViewTest, ALoneCardFadesOutOfTheEmptiedGridAndBackIn)
{
    const bool animated = Animations::enabled();
    const auto restore = qScopeGuard([animated] { Animations::setEnabled(animated); });
    Animations::setEnabled(true);
    auto data = account();
    IslandsListView view(*data, IslandMenuActions{});
    view.setNow([] { return now; });
    view.resize(900, 700);
    view.show();
    view.setInputs({{island(QStringLiteral("mine"))}, {}, {}, QStringLiteral("u1")});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    ASSERT_EQ(view.cards().size(), 1);
    auto* grid = view.findChild<QWidget*>(QStringLiteral("islands.grid"));
    // Where the card stands, on the page around the grid.
    const QRect stood = view.cards().first()->geometry().translated(grid->pos());
    // The spring's own animation is driven by hand, so the moments compared do not depend on how
    // fast the machine is.
    QVariantAnimation& clock = view.findChild<ListRowMotion*>()->spring()->animation();
    // Grabs the page, not the card, so whatever is painted at that spot is seen, even when no card
    // stands there.
    const auto place = [&] { return grid->parentWidget()->grab(stood).toImage(); };
    const QImage shown = place();
    // The card's place a share of the way through the change to `raw`.
    const auto placeAt = [&](const char* raw, double share) {
        PressGuard::reset();
        view.findChild<IslandSegment*>(QStringLiteral("islands.filter.") + QLatin1String(raw))->click();
        // Paused first, so the time set next stays put during the wait: at a duration of 400 ms, a
        // share of 0.3 would hold it at 120 ms.
        clock.pause();
        clock.setCurrentTime(int(clock.duration() * share));
        QTest::qWait(50);
        return place();
    };
    const QImage going = placeAt("family", 0.3);
    // Jumps to the end of the change, so `gone` becomes the picture of the empty spot that both
    // fades are compared with.
    clock.setCurrentTime(clock.duration());
    QCoreApplication::processEvents();
    const QImage gone = place();
    EXPECT_TRUE(going != gone) << "the card fades out where it stood";
    // Differing from both the full card and the empty spot shows that the card is partly faded,
    // not merely still there or already gone.
    EXPECT_TRUE(going != shown);

    const QImage coming = placeAt("all", 0.3);
    clock.setCurrentTime(clock.duration());
    QCoreApplication::processEvents();
    EXPECT_TRUE(coming != gone) << "the card fades in";
    // Here place() grabs the finished state, so the picture in between must differ from the card
    // at rest too.
    EXPECT_TRUE(coming != place());
}

TEST_F(IslandsListViewTest, SegmentsFilterTheCardsAndCardsOpenTheirIsland)
{
    PressGuard::reset();
    auto data = account();
    IslandsListView view(*data, IslandMenuActions{});
    view.setNow([] { return now; });
    view.resize(900, 700);
    view.show();
    const auto segment = [&](const char* raw) {
        return view.findChild<IslandSegment*>(QStringLiteral("islands.filter.") + QLatin1String(raw));
    };
    // Nothing listed: every segment counts 0 and the grid is empty.
    ASSERT_NE(segment("family"), nullptr);
    EXPECT_EQ(segment("family")->title(), QStringLiteral("Family \u00B7 0"));
    EXPECT_TRUE(view.cards().isEmpty());

    // Four active members cover each naming case: alias and name, name only, and two with neither.
    FamilyCircle family = circle(QStringLiteral("fam"), QStringLiteral("family"), 4);
    family.members[0].alias = QStringLiteral("Mum");
    family.members[0].name = QStringLiteral("Anna");
    family.members[1].name = QStringLiteral("Bo");
    const QList<FamilyCircle> circles{family};
    view.setInputs({{island(QStringLiteral("mine")), island(QStringLiteral("home"), QStringLiteral("circle"), QStringLiteral("fam"))},
                    circles,
                    {task(QStringLiteral("late"), QStringLiteral("home"), now.addDays(-1))},
                    QStringLiteral("u1")});
    ASSERT_EQ(view.cards().size(), 2);
    segment("family")->click();
    ASSERT_EQ(view.cards().size(), 1);
    EXPECT_TRUE(segment("family")->isPicked());
    EXPECT_FALSE(segment("all")->isPicked());
    // The chosen segment's title is semibold, the others' regular, all in
    // the footnote size; a title too long first shrinks, then is cut.
    const auto sizeOf = [](const QFont& font) { return font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize(); };
    const qreal footnote = sizeOf(TypeScale::font(TypeScale::Style::footnote));
    for (const char* raw : {"family", "all"}) {
        const QFont shown = segment(raw)->shownFont();
        EXPECT_EQ(shown.weight(), segment(raw)->isPicked() ? QFont::DemiBold : QFont::Normal) << raw;
        EXPECT_LE(sizeOf(shown), footnote) << raw;
    }
    IslandSegment tight(QStringLiteral("Family \u00B7 12"), false, {});
    const QSize natural = tight.sizeHint();
    // The height is the font's height rounded up plus 14 of room around it.
    EXPECT_EQ(natural.height(), qCeil(QFontMetricsF(TypeScale::font(TypeScale::Style::footnote)).height()) + 14);
    tight.resize(natural);
    EXPECT_EQ(sizeOf(tight.shownFont()), footnote);
    tight.resize(natural.width() * 85 / 100, natural.height());
    EXPECT_LT(sizeOf(tight.shownFont()), footnote);
    // Shrinking stops at about 70 percent, rounded down: a footnote size of 13 may go to 9, since
    // 0.7 * 13 = 9.1.
    EXPECT_GE(sizeOf(tight.shownFont()), std::floor(0.7 * footnote));
    EXPECT_EQ(tight.shownText(), tight.title()) << "shrunk, not cut";
    // A third of the natural width is too narrow even for the smallest size, so the title has to
    // end in an ellipsis.
    tight.resize(natural.width() / 3, natural.height());
    EXPECT_TRUE(tight.shownText().endsWith(QChar(0x2026))) << "cut once shrinking is not enough";
    IslandListCard* card = view.cards().first();
    EXPECT_EQ(card->button()->accessibleDescription(), QStringLiteral("1 task \u00B7 overdue: late"));
    EXPECT_NE(card->findChild<QWidget*>(QStringLiteral("islands.card.members")), nullptr);
    // Each portrait speaks for its member: the alias, else the name, else nothing.
    QStringList portraits;
    for (const QWidget* portrait : card->findChildren<QWidget*>(QStringLiteral("islands.card.member")))
        portraits.append(portrait->accessibleName());
    // Three portraits are shown for four active members. The third has neither alias nor name and
    // stays silent; the fourth is the \"+1\" checked below.
    EXPECT_EQ(portraits, (QStringList{"Mum", "Bo", ""}));
    auto* more = card->findChild<QLabel*>(QStringLiteral("islands.card.moreMembers"));
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->text(), QStringLiteral("+1"));
    // This card belongs to a circle, so it must not carry the mark of a private island.
    EXPECT_EQ(card->findChild<QWidget*>(QStringLiteral("islands.card.private")), nullptr);

    // The texts over the moving picture are shaped once, however often a
    // frame under them repaints them.
    auto* title = card->findChild<ElidedLabel*>(QStringLiteral("islands.card.title"));
    ASSERT_NE(title, nullptr);
    const Paints titlePaints(title);
    QImage frame(160, 80, QImage::Format_ARGB32_Premultiplied);
    for (int step = 0; step < 3; ++step) {
        // Each step uses another colour, because a frame equal to the last one asks for no repaint
        // and the wait below would time out.
        frame.fill(qRgb(20 * step, 40, 90));
        card->thumb()->showFrame(frame);
        ASSERT_TRUE(QTest::qWaitFor([&] { return titlePaints.count > step; }));
    }
    EXPECT_GE(titlePaints.count, 3);
    // At least three paints but a single shaping of the text: the repaints reuse the stored
    // picture.
    EXPECT_EQ(title->pictureDraws(), 1);

    QSignalSpy opened(&view, &IslandsListView::openRequested);
    card->button()->click();
    ASSERT_EQ(opened.size(), 1);
    // The signal carries the island itself, so the receiver needs no lookup by position in the
    // filtered list.
    EXPECT_EQ(opened.first().first().value<Space>().id, QStringLiteral("home"));
    // A focused card opens with Space, as a button does; Return is not its key.
    PressGuard::reset();
    card->button()->setFocus(Qt::TabFocusReason);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
        QTest::keyClick(card->button(), key);
    // Still the one opening from the click: neither Return nor Enter added another.
    EXPECT_EQ(opened.size(), 1);
    QTest::keyClick(card->button(), Qt::Key_Space);
    EXPECT_EQ(opened.size(), 2);
}

}  // namespace island_world_screens_test
