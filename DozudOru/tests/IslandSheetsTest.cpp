/*
 * Drives the island sheets through clicks, keys and drags and checks the rules beneath them. Timed
 * behaviour runs on a manual clock, so a test can stop one millisecond before a deadline and then
 * cross it without waiting. The pull sheet is tested twice: first its pure geometry, which turns a
 * drag into a position and a resting state, then the live widget, which must show the same
 * results. Language, motion, animation and press-guard settings are shared between tests, so the
 * tests that hand over a local clock or desktop detach it before they end.
 */
#include "DozudOru/islands/BoatMap.h"
#include "DozudOru/islands/BoatTripSheet.h"
#include "DozudOru/islands/IconField.h"
#include "DozudOru/islands/NotificationPermissionSheet.h"
#include "DozudOru/islands/PressButton.h"
#include "DozudOru/islands/PressGuard.h"
#include "DozudOru/islands/PullSheet.h"
#include "DozudOru/islands/PullSheetRules.h"
#include "DozudOru/root/motion/Motion.h"
#include "design-system/ZazorButton.h"
#include "design-system/ui/Animations.h"
#include "l10n/engine/L10n.h"
#include "platform/async/SharedOutcome.h"
#include "testing/InMemoryDesktopMotion.h"
#include "testing/ManualClock.h"
#include "testing/WaitFor.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGraphicsDropShadowEffect>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace island_sheets_test {

Space island(const QString& id)
{
    Space made;
    made.id = id;
    made.name = id;
    made.owner = {QStringLiteral("user"), QStringLiteral("u1")};
    made.kind = QStringLiteral("home");
    return made;
}

// The points are computed in floating point, so exact equality would be too strict.
void expectNear(QPointF actual, QPointF expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
}

// Arguments are the island, the current island and the count. The distance from the current one
// sets the share of a full turn: island 2 from 1 of 4 is a quarter turn, from (0.2, 0.5) to the
// top at (0.5, 0.16). Island 0 wraps round to three quarters, at the bottom. A count of zero still
// gives the starting spot.
TEST(BoatTrip, SpotsGoAroundTheEllipseFromTheLeftMiddle)
{
    expectNear(BoatTripSheet::spot(1, 1, 4), {0.2, 0.5});
    expectNear(BoatTripSheet::spot(2, 1, 4), {0.5, 0.16});
    expectNear(BoatTripSheet::spot(3, 1, 4), {0.8, 0.5});
    expectNear(BoatTripSheet::spot(0, 1, 4), {0.5, 0.84});
    expectNear(BoatTripSheet::spot(0, 0, 1), {0.2, 0.5});
    expectNear(BoatTripSheet::spot(0, 0, 0), {0.2, 0.5});
}

// The desktop's reduce-motion setting as it stands at the tap decides the
// voyage: the boat jumps and the island opens after 0.2 s, else it glides
// and the island opens after 1.1 s.
TEST(BoatTrip, APickSailsOnceThenArrivesAndCloses)
{
    L10n::configure(QStringLiteral("en"), {});
    struct Case {
        bool reducedAtOpen;
        bool reducedAtTap;
        int waitMs;
    };
    // The last two cases change the setting between opening and tapping, so a sheet that
    // remembered the value from opening would fail both.
    const Case cases[] = {{false, false, 1100}, {false, true, 200}, {true, false, 1100}};
    Animations::setEnabled(true);
    InMemoryDesktopMotion desktop;
    Motion::followDesktop(&desktop);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.waitMs);
        desktop.setAnimationsOff(c.reducedAtOpen);
        // The clock, the picks and the counter are declared before the sheet, so they outlive it
        // and the callbacks that refer to them.
        ManualClock clock;
        QList<int> picks;
        int dismissals = 0;
        BoatTripSheet sheet({island("a"), island("b"), island("c"), island("d")}, 1,
                            [&](int index) { picks.append(index); }, clock);
        sheet.setDismiss([&] { ++dismissals; });
        sheet.resize(420, 560);
        sheet.show();
        QPushButton* here = sheet.map()->marker(1);
        EXPECT_FALSE(here->isEnabled());
        EXPECT_TRUE(here->accessibleName().endsWith(QStringLiteral("you are here")));
        // Picking the island one is already on starts no voyage.
        sheet.pick(1);
        EXPECT_FALSE(sheet.target().has_value());

        desktop.setAnimationsOff(c.reducedAtTap);
        const QPointF start = sheet.map()->boatSpot();
        QTest::mouseClick(sheet.map()->marker(3), Qt::LeftButton);
        ASSERT_EQ(sheet.target(), std::optional<int>(3));
        EXPECT_EQ(sheet.title()->text(), "Sailing…");
        EXPECT_FALSE(sheet.map()->marker(0)->isEnabled());
        // Once a voyage has begun, a second pick is ignored and the target stays 3.
        sheet.pick(0);
        EXPECT_EQ(sheet.target(), std::optional<int>(3));
        // Read before the clock moves: a glide has not left its start yet, while a jump is already
        // at the target.
        EXPECT_EQ(sheet.map()->boatSpot(), c.reducedAtTap ? BoatTripSheet::spot(3, 1, 4) : start)
            << "jumps only under reduced motion";

        // One millisecond short of the deadline nothing has been picked, which pins the delay
        // exactly.
        clock.advance(std::chrono::milliseconds(c.waitMs - 1));
        EXPECT_TRUE(picks.isEmpty());
        // Cancelled meanwhile: the sheet closes, the pick still arrives.
        QTest::mouseClick(sheet.cancelButton(), Qt::LeftButton);
        EXPECT_EQ(dismissals, 1);
        // Arrival dismisses again after the cancel, so on this path the dismiss callback runs
        // twice.
        clock.advance(std::chrono::milliseconds(1));
        EXPECT_EQ(picks, QList<int>({3}));
        EXPECT_EQ(dismissals, 2);
    }
    // The desktop is a local of this test, so Motion has to let go of it before it is destroyed.
    Motion::followDesktop(nullptr);
    Animations::setEnabled(false);
}

// One character here means what a reader sees as one, which may span several code points. The pair
// of regional indicators forms one flag and the joined pair one picture, so cutting after the
// first code unit or code point would break them. Leading spaces are skipped, and blanks alone
// give an empty text.
TEST(IconFieldTest, KeepsOneWholeCharacter)
{
    const QList<QPair<QString, QString>> cases{
        {"ab", "a"},
        {"  \U0001F3E0 my home", "\U0001F3E0"},
        {"   ", ""},
        {"\U0001F1F0\U0001F1FF", "\U0001F1F0\U0001F1FF"},
        {"\U0001F469\u200D\U0001F467 x", "\U0001F469\u200D\U0001F467"},
    };
    for (const auto& [typed, kept] : cases)
        EXPECT_EQ(IconField::normalizedText(typed), kept) << typed.toStdString();

    IconField field;
    // A value set by code is kept whole; the cut applies to typing, where xy ends as x.
    field.setIcon(QStringLiteral("Long"));
    EXPECT_EQ(field.icon(), "Long");
    field.field()->clear();
    QTest::keyClicks(field.field(), QStringLiteral("xy"));
    EXPECT_EQ(field.icon(), "x");
    field.field()->selectAll();
    QTest::keyClick(field.field(), Qt::Key_Backspace);
    EXPECT_EQ(field.icon(), "");
    QString chosen;
    // Connected only now, so the signal checked below comes from the suggestion click and not from
    // the typing above.
    QObject::connect(&field, &IconField::iconChanged, [&](const QString& icon) { chosen = icon; });
    QTest::mouseClick(field.suggestionButtons().at(2), Qt::LeftButton);
    EXPECT_EQ(field.icon(), IconField::suggestions().at(2));
    EXPECT_EQ(chosen, IconField::suggestions().at(2));
}

TEST(NotificationPermission, EachDecisionRunsItsOwnActionThenCloses)
{
    int enables = 0, laters = 0, dismissals = 0;
    // Both enable calls wait on this one outcome, so the test decides when they end.
    SharedOutcome<bool> answered;
    NotificationPermissionSheet sheet(
        [&]() -> QCoro::Task<> {
            ++enables;
            co_await answered;
        },
        [&] { ++laters; });
    sheet.setDismiss([&] { ++dismissals; });
    sheet.show();
    QTest::mouseClick(sheet.laterButton(), Qt::LeftButton);
    EXPECT_EQ(laters, 1);
    EXPECT_EQ(enables, 0);
    EXPECT_EQ(dismissals, 1);

    // Enable stays usable while its call runs: two presses make two calls,
    // and each closes the sheet once its own call ends.
    QTest::mouseClick(sheet.enableButton(), Qt::LeftButton);
    EXPECT_TRUE(sheet.enableButton()->isEnabled());
    QTest::mouseClick(sheet.enableButton(), Qt::LeftButton);
    EXPECT_EQ(enables, 2);
    // Still 1, from the later button: neither enable press closes the sheet while its call is
    // pending.
    EXPECT_EQ(dismissals, 1);
    // Resolving resumes both waiting calls before it returns, so the count goes from 1 to 3 at
    // once.
    answered.resolve(true);
    EXPECT_EQ(dismissals, 3);
    EXPECT_EQ(laters, 1);
}

// Bounds take the height, the collapsed top and the expanded top, and return the height, then the
// expanded and the collapsed top. Tops never go negative here (-30 becomes 0), a collapsed top of
// 900 in a height of 600 is held at 579, and one of 40 is raised to the expanded 80, so collapsed
// is never above expanded.
TEST(PullSheetGeometry, BoundsAndOffsets)
{
    EXPECT_EQ(PullSheetRules::bounds(15, 100, 50), (PullSheetBounds{15, 0, 0}));
    EXPECT_EQ(PullSheetRules::bounds(600, 400, -30), (PullSheetBounds{600, 0, 400}));
    EXPECT_EQ(PullSheetRules::bounds(600, 900, 80), (PullSheetBounds{600, 80, 579}));
    EXPECT_EQ(PullSheetRules::bounds(600, 40, 80), (PullSheetBounds{600, 80, 80}));

    const PullSheetBounds b = PullSheetRules::bounds(600, 400, 80);
    auto drag = [](bool expanded, bool canRefresh, qreal dy) {
        return PullSheetDrag{expanded, true, canRefresh, QSizeF(0, dy)};
    };
    struct Case {
        bool expanded;
        std::optional<PullSheetDrag> drag;
        qreal top;
    };
    // A drag adds to the resting top: expanded at 80 plus 60 gives 140. The result stops at 80
    // upward and, without refresh, at 400 downward. With refresh allowed, a pull of 200 goes past
    // the rest position, but only to 480. The last drag does not handle the sheet, so it moves
    // nothing.
    const QList<Case> cases{
        {false, std::nullopt, 400},
        {true, std::nullopt, 80},
        {true, drag(true, false, -50), 80},
        {true, drag(true, false, 60), 140},
        {false, drag(false, false, 50), 400},
        {false, drag(false, false, -500), 80},
        {false, drag(false, true, 200), 480},
        {false, drag(false, true, -100), 300},
        {false, PullSheetDrag{false, false, false, QSizeF(0, -100)}, 400},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PullSheetRules::offset(b, c.expanded, c.drag), c.top);
}

// A sideways-leaning start such as (10, 10) is left alone, and an expanded sheet takes a downward
// pull only when the third argument is true. Refresh needs more than 60 points and its last
// argument true.
TEST(PullSheetGeometry, RoutingRefreshAndSettling)
{
    using PullSheetRules::begin;
    EXPECT_FALSE(begin({10, 10}, false, true, false).handlesSheet);
    EXPECT_TRUE(begin({2, -12}, false, false, false).handlesSheet);
    EXPECT_TRUE(begin({0, 12}, true, true, false).handlesSheet);
    EXPECT_FALSE(begin({0, 12}, true, false, false).handlesSheet);
    EXPECT_FALSE(begin({0, -12}, true, true, false).handlesSheet);

    const PullSheetDrag collapsedRefresh{false, true, true, {}};
    EXPECT_FALSE(PullSheetRules::refreshes(collapsedRefresh, {0, 60}, true));
    EXPECT_TRUE(PullSheetRules::refreshes(collapsedRefresh, {0, 61}, true));
    EXPECT_FALSE(PullSheetRules::refreshes(collapsedRefresh, {0, 61}, false));

    const PullSheetDrag expanded{true, true, false, {}};
    // Either vector alone can flip the state, and both limits are strict. Expanded, 80 with 240
    // stays open, while 81 in the first or 241 in the second collapses it. Collapsed, the limits
    // are 40 and 160 upward.
    EXPECT_TRUE(PullSheetRules::expandedAfter(expanded, {0, 80}, {0, 240}));
    EXPECT_FALSE(PullSheetRules::expandedAfter(expanded, {0, 81}, {0, 81}));
    EXPECT_FALSE(PullSheetRules::expandedAfter(expanded, {0, 10}, {0, 241}));
    const PullSheetDrag collapsed{false, true, false, {}};
    EXPECT_FALSE(PullSheetRules::expandedAfter(collapsed, {0, -40}, {0, -160}));
    EXPECT_TRUE(PullSheetRules::expandedAfter(collapsed, {0, -41}, {0, -41}));
    EXPECT_TRUE(PullSheetRules::expandedAfter(collapsed, {0, -5}, {0, -161}));
    // A drag that does not handle the sheet leaves its state as it was, however far it went.
    EXPECT_TRUE(PullSheetRules::expandedAfter({true, false, false, {}}, {0, 300}, {0, 900}));
}

TEST(PullSheetView, TheGrabberTogglesUnlessADragJustEnded)
{
    ManualClock clock;
    PressGuard::setClock(&clock);
    // The guard's state is shared, so a press or drag from an earlier test must not count here.
    PressGuard::reset();
    QWidget scene;
    // Modal, so that no window an earlier test left open blocks the
    // window's own events below.
    scene.setWindowModality(Qt::ApplicationModal);
    scene.resize(400, 600);
    auto* content = new QLabel(QStringLiteral("tasks"));
    // The collapsed top is 400 and the expanded top 80; the scene is the parent and deletes the
    // sheet.
    auto* sheet = new PullSheet(400, 80, content, {}, &scene);
    scene.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&scene, eventWaitMs));
    EXPECT_EQ(sheet->geometry(), scene.rect());
    EXPECT_EQ(sheet->sheetTop(), 400);
    EXPECT_EQ(sheet->grabber()->accessibleName(), "Show island tasks");
    QTest::mouseClick(sheet->grabber(), Qt::LeftButton);
    EXPECT_TRUE(sheet->isExpanded());
    EXPECT_EQ(sheet->sheetTop(), 80);
    EXPECT_EQ(sheet->grabber()->accessibleName(), "Collapse tasks");

    // A drag down by 100 points collapses it, and the release right after
    // it does not press the grabber.
    QWidget* grabber = sheet->grabber();
    QTest::mousePress(grabber, Qt::LeftButton, {}, QPoint(200, 10));
    // A move names no button as its cause and carries the held left button in the button state,
    // which marks it as a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(200, 110), grabber->mapToGlobal(QPointF(200, 110)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grabber, &move);
    // The pointer went from 10 to 110, so the top is 80 + 100 = 180. That is past the 80-point
    // limit, so the release collapses the sheet.
    EXPECT_EQ(sheet->sheetTop(), 180);
    clock.advance(std::chrono::milliseconds(100));
    QTest::mouseRelease(grabber, Qt::LeftButton, {}, QPoint(200, 110));
    EXPECT_FALSE(sheet->isExpanded());
    EXPECT_EQ(sheet->sheetTop(), 400);

    // The same pull through the window, as the desktop delivers it (the
    // window sees each event before the widget under the pointer): the
    // release settles the sheet open instead of leaving it where it was let go.
    QWindow* window = scene.windowHandle();
    ASSERT_TRUE(window);
    const QPoint from = grabber->mapTo(&scene, QPoint(200, 10));
    QTest::mousePress(window, Qt::LeftButton, {}, from);
    // Five steps of 40 points make a 200-point pull upward, well over the 40 needed to open. The
    // clock advances with each step, so the moves are spread over time as in a real drag.
    for (int step = 1; step <= 5; ++step) {
        clock.advance(std::chrono::milliseconds(40));
        QTest::mouseMove(window, from - QPoint(0, step * 40));
    }
    EXPECT_LT(sheet->sheetTop(), 400) << "the sheet follows the pointer";
    clock.advance(std::chrono::milliseconds(40));
    QTest::mouseRelease(window, Qt::LeftButton, {}, from - QPoint(0, 200));
    EXPECT_TRUE(sheet->isExpanded());
    EXPECT_EQ(sheet->sheetTop(), 80);
    // The guard must drop this test's local clock before it goes out of scope.
    PressGuard::setClock(nullptr);
    PressGuard::reset();
}

// The panel's shadow, black at 0.08, blurred 12 and raised 2, falls on what
// lies above the panel and follows it; it takes no click.
TEST(PullSheetView, ThePanelCastsItsShadowUpward)
{
    QWidget scene;
    scene.resize(400, 600);
    scene.setAutoFillBackground(true);
    QPalette ground = scene.palette();
    // On a plain white ground, any grey above the panel can only be the shadow.
    ground.setColor(QPalette::Window, Qt::white);
    scene.setPalette(ground);
    auto* sheet = new PullSheet(400, 80, new QLabel(QStringLiteral("tasks")), {}, &scene);
    scene.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&scene, eventWaitMs));
    auto* shadow = scene.findChild<QGraphicsDropShadowEffect*>(QStringLiteral("world.drawer.shadow"));
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->blurRadius(), 12);
    // The tolerance allows for alpha kept in coarse steps: 20/255 is about 0.078.
    EXPECT_NEAR(shadow->color().alphaF(), 0.08, 0.005);
    // The colour's rgb value includes an opaque alpha byte, so the mask keeps just the three
    // channels.
    EXPECT_EQ(shadow->color().rgb() & 0xffffff, 0u);
    EXPECT_EQ(shadow->offset(), QPointF(0, -2));
    auto* caster = qobject_cast<QWidget*>(shadow->parent());
    ASSERT_NE(caster, nullptr);
    EXPECT_TRUE(caster->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(caster->geometry().top(), 400);
    const QImage shot = scene.grab().toImage();
    // The panel begins at 400. Row 397 lies within the reach of the blur, while row 340, 60 points
    // above the edge, must stay pure white.
    EXPECT_LT(qGray(shot.pixel(200, 397)), qGray(shot.pixel(200, 340))) << "shaded just above the panel";
    EXPECT_EQ(qGray(shot.pixel(200, 340)), 255) << "and nowhere far from it";
    sheet->setExpanded(true);
    EXPECT_EQ(caster->geometry().top(), 80);
}

} // namespace island_sheets_test
