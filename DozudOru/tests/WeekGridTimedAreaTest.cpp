/*
 * Drives a real timed area with mouse, keyboard and accessibility calls and checks the signals it
 * sends, the child elements it places and the pixels it paints. The area is 348 wide, the 48-point
 * ruler and three columns of 100, and 24 * 48 high, so a time maps straight to a position: 10:00
 * on 2 June is at x 148, y 480. Input goes in as a whole, and the children are then found by
 * object name; hidden ones are found too, so visibility is checked separately. The current time is
 * supplied as a function, which keeps the results independent of the machine's clock.
 */
#include "DozudOru/calendar/grids/WeekGridTimedArea.h"

#include "DozudOru/calendar/grids/CalendarGridRules.h"
#include "DozudOru/calendar/grids/WeekGridDraftHandle.h"
#include "DozudOru/calendar/grids/WeekGridSpot.h"
#include "design-system/Theme.h"
#include "l10n/generated/Calendar.h"
#include "testing/WaitFor.h"

#include <QtWidgets/QAbstractButton>

#include <QtCore/QTimeZone>
#include <QtGui/QAccessible>
#include <QtGui/QPaintEvent>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace week_grid_timed_area_test {

const QTimeZone zone("Europe/Berlin");

QDateTime at(int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2026, 6, day), QTime(hour, minute), zone).toUTC();
}

class WeekGridTimedAreaTest : public ::testing::Test {
protected:
    WeekGridTimedArea area;
    CalendarEntry entry;

    // Shows one entry on 1 June from 10:00 to 11:00, so the rest of the grid is free time for
    // clicks. The clock stands at 09:00 on the same day, which puts the now line at y 432, clear
    // of the card at 480.
    void SetUp() override
    {
        entry.key = QStringLiteral("e1");
        entry.itemId = QStringLiteral("i1");
        entry.title = QStringLiteral("Standup");
        entry.startAt = at(1, 10);
        entry.dueAt = at(1, 11);
        // With a version set the card can be picked up; the read-only case clears it.
        entry.version = 1;
        const QList<QDateTime> days{at(1, 0), at(2, 0), at(3, 0)};
        area.setGeometryData(WeekGridGeometry(Calendar(zone), days));
        area.setNow([] { return at(1, 9); });
        area.setFixedSize(348, 24 * 48);
        show(entry);
        // In Qt a child of a hidden widget is never visible, so the checks on child elements need
        // the area itself to be shown.
        area.show();
    }

    // Replaces the whole input: the entry on the first day, the other two days empty, and neither
    // a draft nor a selection set.
    void show(const CalendarEntry& shown)
    {
        WeekGridLayout::Input input;
        input.days = {{at(1, 0), {{shown, {shown.startAt, shown.dueAt}}}, {}}, {at(2, 0), {}, {}}, {at(3, 0), {}, {}}};
        area.setInput(input);
    }

    // Valid only while e1 has a card of its own: cardRect gives an optional, which is dereferenced
    // here.
    QPoint cardCentre() const { return area.cardRect(QStringLiteral("e1"))->center().toPoint(); }
};

TEST_F(WeekGridTimedAreaTest, AHeldCardFollowsThePointerAndIsLetGo)
{
    QSignalSpy steps(&area, &WeekGridTimedArea::moveStep);
    QSignalSpy finished(&area, &WeekGridTimedArea::moveFinished);
    QSignalSpy clicked(&area, &WeekGridTimedArea::cardClicked);
    const QPoint from = cardCentre();
    QTest::mousePress(&area, Qt::LeftButton, {}, from);
    // The pick-up comes from holding still, not from moving: once the hold has run out, one step
    // has been sent although the pointer is still where it was pressed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !area.holdPending(); }, eventWaitMs));
    ASSERT_EQ(steps.size(), 1);
    EXPECT_TRUE(area.movingCard());
    QTest::mouseMove(&area, from + QPoint(50, 15));
    QTest::mouseMove(&area, from + QPoint(100, 30));
    QTest::mouseRelease(&area, Qt::LeftButton, {}, from + QPoint(100, 30));
    // How many steps the two mouse moves cause is left open; at least one must follow the pick-up.
    ASSERT_GE(steps.size(), 2);
    EXPECT_EQ(steps.first().at(1).toInt(), 0);
    EXPECT_EQ(steps.first().at(3).toPointF(), QPointF());
    // The travel is measured from the press, not from the previous step, so the last step carries
    // the full 100 and 30. The first step above carries none.
    EXPECT_EQ(steps.last().at(3).toPointF(), QPointF(100, 30));
    EXPECT_DOUBLE_EQ(steps.last().at(2).toDouble(), 100);
    EXPECT_EQ(finished.size(), 1);
    // The release ends a move, so it must not count as a click on the card as well.
    EXPECT_EQ(clicked.size(), 0);
    EXPECT_FALSE(area.movingCard());
}

TEST_F(WeekGridTimedAreaTest, AQuickClickOpensAndAReadOnlyCardIsNotPickedUp)
{
    QSignalSpy steps(&area, &WeekGridTimedArea::moveStep);
    QSignalSpy clicked(&area, &WeekGridTimedArea::cardClicked);
    QTest::mouseClick(&area, Qt::LeftButton, {}, cardCentre());
    EXPECT_EQ(clicked.size(), 1);

    CalendarEntry readOnly = entry;
    // Without a version, neither the hold nor the 40 points of travel may start a move.
    readOnly.version.reset();
    show(readOnly);
    QTest::mousePress(&area, Qt::LeftButton, {}, cardCentre());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !area.holdPending(); }, eventWaitMs));
    QTest::mouseRelease(&area, Qt::LeftButton, {}, cardCentre() + QPoint(0, 40));
    EXPECT_EQ(steps.size(), 0);
}

TEST_F(WeekGridTimedAreaTest, ClicksOnFreeTimeAndSwipesAreReported)
{
    QSignalSpy tapped(&area, &WeekGridTimedArea::tapped);
    QSignalSpy swiped(&area, &WeekGridTimedArea::swiped);
    // This is the second column at about 02:05, where no card lies.
    QTest::mouseClick(&area, Qt::LeftButton, {}, QPoint(200, 100));
    ASSERT_EQ(tapped.size(), 1);
    EXPECT_EQ(tapped.first().at(0).toPointF(), QPointF(200, 100));
    QTest::mousePress(&area, Qt::LeftButton, {}, QPoint(300, 200));
    // The pointer goes 100 points to the left and 10 down. The distance is reported with its sign,
    // so a swipe to the left is negative.
    QTest::mouseMove(&area, QPoint(200, 210));
    QTest::mouseRelease(&area, Qt::LeftButton, {}, QPoint(200, 210));
    ASSERT_EQ(swiped.size(), 1);
    EXPECT_DOUBLE_EQ(swiped.first().at(0).toDouble(), -100);
}

// The mascot on the now line takes clicks over its whole frame only while
// the pixel world is on, today is shown and the grid gives it an action;
// otherwise a click there is a click on free time.
TEST_F(WeekGridTimedAreaTest, TheMascotOnTheNowLineTakesClicksOnlyWithItsAction)
{
    // The frame is as wide as today's column and 22 high, standing on the now line: at 09:00 the
    // line is at 432 and the frame starts at 410. At 00:10 the line is at 8, and a top of -14 is
    // held at 0. A case without a frame expects the marker to be hidden.
    const struct {
        bool pixel;
        bool action;
        QDateTime now;
        std::optional<QRect> frame;
    } cases[] = {
        {true, true, at(1, 9), QRect(48, 9 * 48 - 22, 100, 22)},
        {true, true, at(2, 0, 10), QRect(148, 0, 100, 22)},  // never above the top of the day
        {true, false, at(1, 9), std::nullopt},
        {false, true, at(1, 9), std::nullopt},
        {true, true, at(5, 9), std::nullopt},  // today is not shown
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "pixel " << c.pixel << " action " << c.action << " at "
                                        << c.now.toString(Qt::ISODate).toStdString());
        int opened = 0;
        area.setPixelWorld(c.pixel);
        area.setOnVovuvado(c.action ? std::function<void()>([&opened] { ++opened; }) : std::function<void()>());
        const QDateTime now = c.now;
        area.setNow([now] { return now; });
        // The button has to exist in each case, also where it is not shown; only its visibility
        // changes.
        auto* marker = area.findChild<QAbstractButton*>(QStringLiteral("calendar.vovuvado"));
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->isVisible(), c.frame.has_value());
        // Made anew for each case, so it counts only that case's clicks.
        QSignalSpy tapped(&area, &WeekGridTimedArea::tapped);
        if (c.frame) {
            EXPECT_EQ(marker->geometry(), *c.frame);
            EXPECT_FALSE(marker->accessibleName().isEmpty());
            // Also where nothing is drawn: the right end of the frame.
            QTest::mouseClick(marker, Qt::LeftButton, {}, QPoint(marker->width() - 4, marker->height() / 2));
            EXPECT_EQ(opened, 1);
            EXPECT_EQ(tapped.size(), 0);
        } else {
            // The middle of where the 09:00 frame would stand on 1 June. The card begins at 480,
            // so the click can only meet free time.
            QTest::mouseClick(&area, Qt::LeftButton, {}, QPoint(100, 9 * 48 - 11));
            EXPECT_EQ(opened, 0);
            EXPECT_EQ(tapped.size(), 1);
        }
    }
}


QString clock(const QDateTime& time)
{
    // Goes through a Berlin calendar like the area's own geometry, since the times built by at()
    // are in UTC and would read two hours early in June.
    return CalendarGridRules::clockText(Calendar(zone).time(time));
}

// The painted now line and busy bars stand as elements a screen reader
// reads where they are drawn; the pointer passes through them.
TEST_F(WeekGridTimedAreaTest, TheNowLineAndBusyBarsAreReadWhereTheyAreDrawn)
{
    area.setNow([] { return at(1, 14, 30); });
    auto* now = area.findChild<WeekGridSpot*>(QStringLiteral("calendar.now"));
    ASSERT_NE(now, nullptr);
    EXPECT_TRUE(now->isVisible());
    // 14:30 is 14.5 * 48 = 696 points down. The element is 6 high and centred on the line, hence
    // the top at 693.
    EXPECT_EQ(now->geometry(), QRect(48, 693, 100, 6));
    EXPECT_EQ(now->accessibleName(), L10n::Calendar::now());
    EXPECT_EQ(now->accessibleDescription(), clock(at(1, 14, 30)));
    EXPECT_TRUE(now->testAttribute(Qt::WA_TransparentForMouseEvents));
    area.setNow([] { return at(5, 9); });
    EXPECT_FALSE(now->isVisible()) << "no today, no line";

    const auto span = [](QDateTime from, QDateTime to) { return CircleBusyMath::Span{from, to}; };
    CalendarBusyLayer layer;
    layer.people = {{"u1", "Aru", 10, {span(at(1, 14), at(1, 14, 3))}},
                    {"u2", "Dana", 130, {}},
                    {"u3", "Erlan", 250, {span(at(2, 16), at(2, 17)), span(at(2, 23), at(3, 1))}}};
    area.setBusy(layer);
    QList<WeekGridSpot*> bars;
    for (auto* spot : area.findChildren<WeekGridSpot*>(QStringLiteral("calendar.busy.bar")))
        if (spot->isVisible())
            bars << spot;
    // The span over midnight is read in both of its days.
    ASSERT_EQ(bars.size(), 4);
    // Three minutes are 2.4 points, yet the bar is 4 high, so a short span gets a least height.
    EXPECT_EQ(bars.at(0)->geometry(), QRect(148 - 6, 14 * 48, 4, 4));
    EXPECT_EQ(bars.at(0)->accessibleName(),
              L10n::Calendar::Busy::busyOf({QStringLiteral("Aru"), clock(at(1, 14)) + QChar(0x2013) + clock(at(1, 14, 3))}));
    // People take slots 6 points wide, counted leftwards from the column's right edge: the first
    // bar starts 6 points left of it, the third 18. Dana has no busy span and keeps her slot all
    // the same.
    EXPECT_EQ(bars.at(1)->geometry().left(), 248 - 18) << "the third person's bar";
    EXPECT_EQ(QAccessible::queryAccessibleInterface(bars.at(1))->role(), QAccessible::StaticText);
    // With the layer gone the bars may stay as children, but none of them may be visible.
    area.setBusy(std::nullopt);
    for (auto* spot : area.findChildren<WeekGridSpot*>(QStringLiteral("calendar.busy.bar")))
        EXPECT_FALSE(spot->isVisible());
}

// Each piece of a draft is an element named "calendar.draft" where it is
// drawn, read as its title with the draft's start and end as its value;
// the handles stay over it.
TEST_F(WeekGridTimedAreaTest, EachPieceOfTheDraftIsReadAsItsTitleAndSpan)
{
    // Looks the children up again at each call, so it follows later changes of the input.
    const auto pieces = [this] {
        QList<WeekGridSpot*> shown;
        for (auto* spot : area.findChildren<WeekGridSpot*>(QStringLiteral("calendar.draft")))
            if (spot->isVisible())
                shown << spot;
        return shown;
    };
    const auto value = [](WeekGridSpot* spot) {
        return QAccessible::queryAccessibleInterface(spot)->text(QAccessible::Value);
    };
    WeekGridLayout::Input input;
    input.days = {{at(1, 0), {}, {}}, {at(2, 0), {}, {}}, {at(3, 0), {}, {}}};
    input.draft = CalendarInterval(at(1, 22), at(2, 1, 30));
    area.setInput(input);
    QList<WeekGridSpot*> shown = pieces();
    ASSERT_EQ(shown.size(), 2) << "one piece in each day the draft touches";
    EXPECT_EQ(shown.at(0)->geometry().top(), 22 * 48);
    EXPECT_EQ(shown.at(1)->geometry().top(), 0);
    EXPECT_GT(shown.at(1)->geometry().left(), shown.at(0)->geometry().left());
    for (WeekGridSpot* spot : shown) {
        EXPECT_EQ(spot->accessibleName(), L10n::Calendar::New::name());
        // Both pieces give the whole draft's span in Berlin time, not just the part that falls on
        // their own day.
        EXPECT_EQ(value(spot), QStringLiteral(u"Jun 1, 2026, 10:00 PM\u2013Jun 2, 2026, 1:30 AM"));
        EXPECT_TRUE(spot->testAttribute(Qt::WA_TransparentForMouseEvents));
    }
    // Qt draws later siblings above earlier ones, so a handle has to come after the piece in the
    // child list to lie over it.
    const QObjectList children = area.children();
    EXPECT_LT(children.indexOf(shown.at(0)),
              children.indexOf(area.findChild<WeekGridDraftHandle*>(QStringLiteral("calendar.draft.start"))));

    // The new title reaches the existing pieces without another setInput.
    area.setDraftTitle(QStringLiteral("Dentist"));
    EXPECT_EQ(pieces().at(0)->accessibleName(), QStringLiteral("Dentist"));
    input.draft.reset();
    area.setInput(input);
    EXPECT_TRUE(pieces().isEmpty());
}

// A draft over three days has a start and an end handle on every piece,
// each a frame inside the piece at its top or bottom with the knob painted
// at its centre; on any day's piece they take the pointer and the nudges
// for the draft's own start and end, and the rest of the piece is its body.
TEST_F(WeekGridTimedAreaTest, EveryPieceOfTheDraftHasBothItsHandles)
{
    WeekGridLayout::Input input;
    input.days = {{at(1, 0), {}, {}}, {at(2, 0), {}, {}}, {at(3, 0), {}, {}}};
    input.draft = CalendarInterval(at(1, 22), at(3, 2));
    area.setInput(input);
    // Returns the visible handles in child order, which the checks below take as the order of the
    // days.
    const auto shown = [this](const char* name) {
        QList<WeekGridDraftHandle*> handles;
        for (auto* handle : area.findChildren<WeekGridDraftHandle*>(QString::fromLatin1(name)))
            if (handle->isVisible())
                handles << handle;
        return handles;
    };
    const QList<WeekGridDraftHandle*> starts = shown("calendar.draft.start");
    const QList<WeekGridDraftHandle*> ends = shown("calendar.draft.end");
    ASSERT_EQ(starts.size(), 3);
    ASSERT_EQ(ends.size(), 3);
    // Frames are 24 high and as wide as the piece. A start frame begins at its piece's top and an
    // end frame stops at its piece's bottom: the last piece ends at 02:00, or 96 points, so its
    // end frame begins at 72.
    const QList<QRect> startFrames{{50, 22 * 48, 96, 24}, {150, 0, 96, 24}, {250, 0, 96, 24}};
    const QList<QRect> endFrames{{50, 24 * 48 - 24, 96, 24}, {150, 24 * 48 - 24, 96, 24}, {250, 2 * 48 - 24, 96, 24}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(starts.at(i)->geometry(), startFrames.at(i)) << i;
        EXPECT_EQ(ends.at(i)->geometry(), endFrames.at(i)) << i;
        // Handles on all three days read the draft's own edges, 22:00 and 02:00. The middle piece
        // is cut at midnight on both sides, but no handle says so.
        EXPECT_EQ(starts.at(i)->accessibleDescription(), clock(at(1, 22)));
        EXPECT_EQ(ends.at(i)->accessibleDescription(), clock(at(3, 2)));
    }
    // Pixels of the image are looked up at widget coordinates, which match at a device pixel ratio
    // of 1.
    const QImage picture = area.grab().toImage();
    EXPECT_EQ(picture.pixelColor(startFrames.at(1).center()), Theme::surface().current()) << "the knob";
    EXPECT_EQ(picture.pixelColor(endFrames.at(2).center()), Theme::surface().current()) << "the knob";
    // The two points lie in the bodies of the second and the first piece, clear of the handle
    // frames.
    EXPECT_EQ(picture.pixelColor(QPoint(200, 600)), picture.pixelColor(QPoint(100, 1100))) << "each piece tinted alike";

    QSignalSpy handled(&area, &WeekGridTimedArea::draftHandleStep);
    QSignalSpy bodied(&area, &WeekGridTimedArea::draftBodyStep);
    // Presses, moves down by an hour's height and releases. The one move in between is expected to
    // give one step.
    const auto drag = [this](QPoint from) {
        QTest::mousePress(&area, Qt::LeftButton, {}, from);
        QTest::mouseMove(&area, from + QPoint(0, 48));
        QTest::mouseRelease(&area, Qt::LeftButton, {}, from + QPoint(0, 48));
    };
    // All three drags start on the middle piece: 2 points below its top, 2 above its bottom, and
    // near its middle. They must meet the start handle, the end handle and the body in that order.
    drag(QPoint(200, 2));
    drag(QPoint(200, 24 * 48 - 2));
    drag(QPoint(200, 600));
    ASSERT_EQ(handled.size(), 2);
    EXPECT_EQ(handled.at(0).at(0).value<CalendarInterval::Edge>(), CalendarInterval::Edge::start);
    EXPECT_EQ(handled.at(1).at(0).value<CalendarInterval::Edge>(), CalendarInterval::Edge::end);
    EXPECT_EQ(bodied.size(), 1);

    QSignalSpy nudged(&area, &WeekGridTimedArea::draftNudged);
    // A screen reader changes the handle through this action, without the pointer. The signal
    // names the edge and gives 1 as the step; here too the middle day's handle stands for the
    // draft's real end.
    QAccessible::queryAccessibleInterface(ends.at(1))->actionInterface()->doAction(
        QAccessibleActionInterface::increaseAction());
    ASSERT_EQ(nudged.size(), 1);
    EXPECT_EQ(nudged.first().at(0).value<CalendarInterval::Edge>(), CalendarInterval::Edge::end);
    EXPECT_EQ(nudged.first().at(1).toInt(), 1);

    input.draft.reset();
    area.setInput(input);
    EXPECT_TRUE(shown("calendar.draft.start").isEmpty());
}

// Each booking lasts ten minutes. An empty name stands for a person without one, a case the
// marker's text has to cover.
Components::Schemas::Booking booking(const QString& id, const QDateTime& start, std::optional<QString> name)
{
    Components::Schemas::Booking made;
    made.id = id;
    made.start = start;
    made.end = start.addSecs(600);
    made.person.userId = QStringLiteral("p.") + id;
    made.person.name = std::move(name);
    return made;
}

// A booking marker is a button the keyboard reaches: it reads each of its
// bookings' times and names and opens them all; a card's own range and day
// decide which bookings it shows.
TEST_F(WeekGridTimedAreaTest, BookingMarkersAreButtonsThatReadAndOpenTheirBookings)
{
    QSignalSpy picked(&area, &WeekGridTimedArea::bookingsPicked);
    // The bookings are filed under the item's id, which the entry carries. Its card covers 10:00
    // to 11:00 with the end left out, so only b1 and b2 belong to it: b3 starts exactly at the
    // end, and b4 has a fitting clock time on the wrong day.
    area.setBookings({{QStringLiteral("i1"),
                       {booking("b0", at(1, 9), "Early"), booking("b1", at(1, 10), "Anna"),
                        booking("b2", at(1, 10, 10), std::nullopt), booking("b3", at(1, 11), "Late"),
                        booking("b4", at(2, 10), "Tomorrow")}}});
    QList<WeekGridSpot*> shown;
    for (auto* spot : area.findChildren<WeekGridSpot*>())
        if (spot->isVisible() && spot->objectName().startsWith(QStringLiteral("calendar.booking.")))
            shown << spot;
    // 10:00 and 10:10 are 8 points apart and fall into the same row, so the two bookings share one
    // marker, named after the first.
    ASSERT_EQ(shown.size(), 1);
    WeekGridSpot* marker = shown.first();
    EXPECT_EQ(marker->objectName(), QStringLiteral("calendar.booking.b1"));
    // The time and the space after it are written for a booking without a name too, so the text
    // ends in a space.
    EXPECT_EQ(marker->accessibleName(), clock(at(1, 10)) + QStringLiteral(" Anna, ") + clock(at(1, 10, 10)) + u' ');
    EXPECT_EQ(marker->focusPolicy(), Qt::TabFocus);
    const QRectF card = *area.cardRect(QStringLiteral("e1"));
    // The first row of markers starts 21 points below the card's top and 5 in from its left edge.
    EXPECT_EQ(marker->geometry().topLeft(), (card.topLeft() + QPointF(5, 21)).toPoint());
    EXPECT_LE(marker->width(), card.width() - 8);

    marker->setFocus();
    QTest::keyClick(marker, Qt::Key_Return);
    QTest::keyClick(marker, Qt::Key_Enter);
    EXPECT_TRUE(picked.isEmpty()) << "Space presses a focused marker, Return does not";
    QTest::keyClick(marker, Qt::Key_Space);
    ASSERT_EQ(picked.size(), 1);
    // The signal carries the marker's whole list, also the booking without a name.
    const auto bookings = picked.first().at(0).value<QList<Components::Schemas::Booking>>();
    ASSERT_EQ(bookings.size(), 2);
    EXPECT_EQ(bookings.at(1).id, QStringLiteral("b2"));

    // The selected card shows no markers.
    WeekGridLayout::Input input;
    input.days = {{at(1, 0), {{entry, {entry.startAt, entry.dueAt}}}, {}}, {at(2, 0), {}, {}}, {at(3, 0), {}, {}}};
    // The marker found above is still used after this input, so its element has to be hidden
    // rather than deleted.
    input.selected = entry.key;
    area.setInput(input);
    EXPECT_FALSE(marker->isVisible());
}

// A crowd badge and an outside event's card carry the names they are
// published under; an entry's card is named by its key.
TEST_F(WeekGridTimedAreaTest, CrowdsAndOutsideEventsAreNamedAsTheyArePublished)
{
    WeekGridLayout::Input input;
    // Crowds collapse into a badge only where a day can be opened; otherwise the twelve entries
    // below would fan out as cards.
    input.canOpenDay = true;
    input.days = {{at(1, 0), {{entry, {entry.startAt, entry.dueAt}}}, {}}, {at(2, 0), {}, {}}, {at(3, 0), {}, {}}};
    // Twelve entries over the same two hours need twelve lanes in a column of 100 points. The
    // cascade would leave 96 * 0.52 / 11, about 4.5 points, between them, far less than the 23 it
    // needs.
    for (int i = 0; i < 12; ++i) {
        CalendarEntry many = entry;
        many.key = QStringLiteral("m%1").arg(i);
        many.startAt = at(2, 10);
        many.dueAt = at(2, 12);
        input.days[1].locals.append({many, {many.startAt, many.dueAt}});
    }
    Components::Schemas::ExternalEvent concert;
    concert.key = QStringLiteral("x1");
    concert.calendarId = QStringLiteral("c1");
    concert.title = QStringLiteral("Concert");
    concert.start = at(3, 18);
    concert.end = at(3, 19);
    input.days[2].outside.append(concert);
    area.setInput(input);
    for (const char* name : {"calendar.card.e1", "calendar.crowd", "calendar.external.x1"}) {
        SCOPED_TRACE(name);
        auto* spot = area.findChild<WeekGridSpot*>(QString::fromLatin1(name));
        ASSERT_NE(spot, nullptr);
        EXPECT_TRUE(spot->isVisible());
    }
    // An outside event must not appear under an entry's name, and an entry inside the crowd has no
    // element of its own.
    EXPECT_EQ(area.findChild<WeekGridSpot*>(QStringLiteral("calendar.card.x1")), nullptr);
    EXPECT_EQ(area.findChild<WeekGridSpot*>(QStringLiteral("calendar.card.m0")), nullptr);
}

// Each card is an element the keyboard reaches: it reads its title, its time
// and whether the entry is done, and Return opens it as a click does. The
// selected card's grips are elements too, which read their edge's time, are
// changed only by dragging and rest while a change is saved.
TEST_F(WeekGridTimedAreaTest, CardsAndTheSelectedCardsGripsAreElementsTheKeyboardUses)
{
    QSignalSpy clicked(&area, &WeekGridTimedArea::cardClicked);
    // This pointer is used again after later setInput calls, so an entry with the same key has to
    // keep the same element.
    auto* card = area.findChild<WeekGridSpot*>(QStringLiteral("calendar.card.e1"));
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(card->accessibleName(), QStringLiteral("Standup"));
    EXPECT_EQ(card->accessibleDescription(),
              CalendarGridRules::clockRange(QTime(10, 0), QTime(11, 0)) + QStringLiteral(", Not completed"));
    // toAlignedRect rounds outwards, so the element covers each pixel the card touches, also when
    // the cascade puts the card at a fraction of a point.
    EXPECT_EQ(card->geometry(), area.cardRect(QStringLiteral("e1"))->toAlignedRect());
    EXPECT_EQ(card->focusPolicy(), Qt::TabFocus);
    card->setFocus();
    // Return leaves the click count at 0; Space is the key that presses a focused card.
    QTest::keyClick(card, Qt::Key_Return);
    EXPECT_EQ(clicked.size(), 0);
    QTest::keyClick(card, Qt::Key_Space);
    EXPECT_EQ(clicked.size(), 1);
    EXPECT_FALSE(area.findChild<QWidget*>(QStringLiteral("calendar.resize.end"))->isVisible()) << "nothing selected";

    CalendarEntry done = entry;
    done.done = true;
    WeekGridLayout::Input input;
    input.days = {{at(1, 0), {{done, {done.startAt, done.dueAt}}}, {}}, {at(2, 0), {}, {}}, {at(3, 0), {}, {}}};
    // The grips show only for a selected card, so the entry is given again with its key as the
    // selection.
    input.selected = done.key;
    area.setInput(input);
    EXPECT_TRUE(card->accessibleDescription().endsWith(QStringLiteral(", Completed")));
    // A mark shows as its symbol alone: its words are read after the status.
    area.setLook({[](const CalendarEntry&) {
                      return std::optional<CalendarEntryMark>({QStringLiteral("lock.fill"), QStringLiteral("Private"),
                                                               Qt::darkGreen});
                  },
                  {}, {}});
    EXPECT_EQ(card->accessibleDescription(), CalendarGridRules::clockRange(QTime(10, 0), QTime(11, 0))
                                                 + QStringLiteral(", Completed, Private"));
    area.setLook({});

    QList<std::pair<CalendarInterval::Edge, double>> steps;
    int finished = 0;
    QObject::connect(&area, &WeekGridTimedArea::resizeStep, &area,
                     [&steps](const CalendarEntry&, CalendarInterval::Edge edge, double dy) { steps.append({edge, dy}); });
    QObject::connect(&area, &WeekGridTimedArea::resizeFinished, &area, [&finished] { ++finished; });
    auto* start = area.findChild<QWidget*>(QStringLiteral("calendar.resize.start"));
    auto* end = area.findChild<QWidget*>(QStringLiteral("calendar.resize.end"));
    ASSERT_TRUE(start && end);
    for (QWidget* grip : {start, end}) {
        EXPECT_TRUE(grip->isVisible());
        EXPECT_EQ(grip->accessibleName(), L10n::Calendar::Edit::resize());
    }
    EXPECT_EQ(start->accessibleDescription(), clock(at(1, 10)));
    EXPECT_EQ(end->accessibleDescription(), clock(at(1, 11)));
    // The grip takes no keys and no Tab focus, and offers no increment or
    // decrement: a card is resized only by dragging its grip.
    EXPECT_EQ(end->focusPolicy(), Qt::NoFocus);
    QTest::keyClick(end, Qt::Key_Down);
    EXPECT_TRUE(steps.isEmpty());
    for (QWidget* grip : {start, end}) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(grip);
        ASSERT_NE(face, nullptr);
        // A grip may have no action interface at all. If it has one, the two actions must not be
        // listed, and asking for them anyway must change nothing.
        if (QAccessibleActionInterface* actions = face->actionInterface()) {
            const QStringList names = actions->actionNames();
            EXPECT_FALSE(names.contains(QAccessibleActionInterface::increaseAction()));
            EXPECT_FALSE(names.contains(QAccessibleActionInterface::decreaseAction()));
            actions->doAction(QAccessibleActionInterface::increaseAction());
            actions->doAction(QAccessibleActionInterface::decreaseAction());
        }
    }
    EXPECT_TRUE(steps.isEmpty());
    EXPECT_EQ(finished, 0) << "nothing is resized or saved";

    area.setSaving(true);
    EXPECT_FALSE(end->isEnabled());
}

CalendarEntry timed(const QString& key, const QString& title, const QDateTime& start, const QDateTime& end)
{
    CalendarEntry made;
    made.key = key;
    made.itemId = key;
    made.title = title;
    made.startAt = start;
    made.dueAt = end;
    made.version = 1;
    return made;
}

// Draws the entry at its own times, with no pending move.
WeekGridLayout::Local shownAt(const CalendarEntry& entry)
{
    return {entry, {entry.startAt, entry.dueAt}};
}

// The hours are parted by hairlines across the days; no line runs down
// between the days.
TEST_F(WeekGridTimedAreaTest, OnlyHourLinesPartTheTimedArea)
{
    const QImage picture = area.grab().toImage();
    const WeekGridGeometry& g = area.geometry();
    const double w = area.columnWidth();
    // Sampled at 03:30, halfway between two hour lines, 10 points into the second column and far
    // from the card, so it is plain background.
    const QColor background = picture.pixelColor(int(g.columnX(1, w)) + 10, int(g.hourHeight() * 3.5));
    for (int c = 1; c < g.days().size(); ++c) {
        SCOPED_TRACE(c);
        // Takes the last pixel of one column and the first of the next, since a line could lie on
        // either side of the edge.
        for (const int x : {int(g.columnX(c, w)) - 1, int(g.columnX(c, w))})
            EXPECT_EQ(picture.pixelColor(x, int(g.hourHeight() * 3.5)), background) << x;
    }
}

TEST_F(WeekGridTimedAreaTest, TwoEntriesAtNineFanOutWithTheirTitles)
{
    const CalendarEntry standup = timed(QStringLiteral("s"), QStringLiteral("Standup"), at(1, 9), at(1, 10));
    const CalendarEntry review = timed(QStringLiteral("r"), QStringLiteral("Review"), at(1, 9), at(1, 10));
    WeekGridLayout::Input input;
    input.days = {{at(1, 0), {shownAt(standup), shownAt(review)}, {}}, {at(2, 0), {}, {}}, {at(3, 0), {}, {}}};
    area.setInput(input);
    // 100 wide columns: two thirds of 96 each, the second a third to the right.
    const QRectF left = *area.cardRect(QStringLiteral("r"));
    // Both entries have the same start and end. Review comes out on the left although it is given
    // second, so a tie is not settled by input order.
    const QRectF right = *area.cardRect(QStringLiteral("s"));
    EXPECT_EQ(left.top(), right.top());
    EXPECT_DOUBLE_EQ(right.left() - left.left(), 32);
    EXPECT_DOUBLE_EQ(left.width(), 64);
    EXPECT_DOUBLE_EQ(right.width(), 64);
    // Faces and cards are matched by index, so their numbers must agree before the loop reads
    // them.
    ASSERT_EQ(area.faces().size(), area.cards().size());
    for (qsizetype i = 0; i < area.cards().size(); ++i) {
        const WeekGridCardFace& face = area.faces().at(i);
        SCOPED_TRACE(area.cards().at(i).key.toStdString());
        ASSERT_FALSE(face.titleLines().isEmpty());
        // Only the first letter is compared, since a narrow card may break or shorten its title.
        EXPECT_EQ(face.titleLines().first().at(0), area.cards().at(i).entry->title.at(0));
    }
}

// Records what each paint was asked to draw.
class RecordingArea : public WeekGridTimedArea {
public:
    QRegion painted;

protected:
    // One change can arrive as several paint events, so their regions are added up. The region is
    // kept rather than its bounding rectangle, which would also take in parts that were not
    // repainted.
    void paintEvent(QPaintEvent* event) override
    {
        painted += event->region();
        WeekGridTimedArea::paintEvent(event);
    }
};

TEST(WeekGridTimedAreaRepaint, AMovedCardRepaintsWhereItWasAndIsAndNothingElse)
{
    // The recording subclass is set up here by hand, since the fixture's area does not record its
    // paints.
    RecordingArea area;
    const QList<QDateTime> days{at(1, 0), at(2, 0), at(3, 0)};
    area.setGeometryData(WeekGridGeometry(Calendar(zone), days));
    area.setNow([] { return at(1, 9); });
    area.setFixedSize(348, 24 * 48);
    const CalendarEntry moving = timed(QStringLiteral("m"), QStringLiteral("Moving"), at(1, 10), at(1, 11));
    const CalendarEntry still = timed(QStringLiteral("s"), QStringLiteral("Still"), at(3, 15), at(3, 16));
    WeekGridLayout::Input input;
    input.days = {{at(1, 0), {shownAt(moving)}, {}}, {at(2, 0), {}, {}}, {at(3, 0), {shownAt(still)}, {}}};
    area.setInput(input);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area, eventWaitMs));
    // The first showing paints the whole area. That has to be over before the record is cleared,
    // or it would count as part of the move.
    QCoreApplication::processEvents();
    const QRect was = area.cardRect(QStringLiteral("m"))->toAlignedRect();
    const QRect other = area.cardRect(QStringLiteral("s"))->toAlignedRect();
    area.painted = QRegion();

    // Only the shown interval changes, as in a pending move, and the entry keeps its own times.
    // The card goes from y 480 to y 576 in the first column.
    input.days[0].locals[0].shown = CalendarInterval(at(1, 12), at(1, 13));
    area.setInput(input);
    const QRect is = area.cardRect(QStringLiteral("m"))->toAlignedRect();
    // The new card rectangle can be read as soon as the input is set, but the repaint comes
    // through the event loop and has to be waited for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !area.painted.isEmpty(); }, eventWaitMs));
    // Each intersection must equal the whole rectangle: a part left out would leave traces of the
    // old card or gaps in the new one.
    EXPECT_EQ(area.painted.intersected(was), QRegion(was));
    EXPECT_EQ(area.painted.intersected(is), QRegion(is));
    // The card that stays is in the third column at 15:00, away from both rectangles, so a paint
    // there would mean that more was redrawn than changed.
    EXPECT_FALSE(area.painted.intersects(other));
}

} // namespace week_grid_timed_area_test
