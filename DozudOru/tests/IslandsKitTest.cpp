/*
 * Builds the island kit's widgets directly, drives them with QTest mouse and key events, and
 * checks what they report, how they are laid out and which pixels they paint; the plain rules for
 * ageing, greetings and dates are checked through tables of inputs and expected results. The press
 * guard, the language and the animation switch are set through static calls and outlive a single
 * test, so tests that depend on them set them first, and some put them back afterwards. Press
 * holds are timed by a manual clock, while springs run in real time and are polled with a bounded
 * wait. Rows that need application data get it from the account fixture, and the other widgets
 * stand alone.
 */
#include "DozudOru/energy/EnergyFlight.h"
#include "DozudOru/islands/AgingBanner.h"
#include "DozudOru/islands/AskBar.h"
#include "DozudOru/islands/ClampedLabel.h"
#include "DozudOru/islands/IslandCard.h"
#include "DozudOru/islands/IslandChip.h"
#include "DozudOru/islands/IslandTaskCheck.h"
#include "design-system/ui/Animations.h"
#include "DozudOru/islands/IslandTaskRow.h"
#include "DozudOru/islands/IslandsKit.h"
#include "DozudOru/islands/MascotTile.h"
#include "DozudOru/islands/PressButton.h"
#include "DozudOru/islands/PressFeel.h"
#include "DozudOru/islands/PressGuard.h"
#include "DozudOru/islands/PressStyle.h"
#include "DozudOru/islands/OverlayPill.h"
#include "DozudOru/islands/SheetHero.h"
#include "DozudOru/islands/VovuvadoEmpty.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "DozudOru/world/MascotSprite.h"
#include "ZazorKit/tasks/Calendar.h"
#include "design-system/PaintedFill.h"
#include "design-system/Theme.h"
#include "testing/WaitFor.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <cmath>

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>

namespace islands_kit_test {

using namespace app_data_fixture;

// Fills in the same owner, sharing mode and member scope for each caller, so a test varies just
// the id, name and kind. The look stays unset, and a test that needs a house or zones has to add
// one.
Space island(const QString& id, const QString& name, const QString& kind = QStringLiteral("home"))
{
    Space made;
    made.id = id;
    made.owner = {QStringLiteral("circle"), QStringLiteral("c1")};
    made.kind = kind;
    made.name = name;
    made.encMode = QStringLiteral("shared");
    made.memberScope = QStringLiteral("all");
    return made;
}

// Leaves the due date, recurrence, place and status at their defaults, so each test sets only the
// field its rule depends on. The default space "s1" matches the id given to the home island in the
// where-line test.
Item task(const QString& id, const QString& spaceId = QStringLiteral("s1"))
{
    Item made;
    made.id = id;
    made.spaceId = spaceId;
    made.title = QStringLiteral("Water the plants");
    return made;
}

// Runs the guard on a clock the test moves by hand, so the edges of a hold can be checked to the
// millisecond without sleeping.
class PressGuardTest : public ::testing::Test {
protected:
    ManualClock clock;
    void SetUp() override { PressGuard::setClock(&clock); PressGuard::reset(); }
    // The guard was given a pointer to this fixture's clock, which dies with the fixture. It has
    // to be let go here, or the next press in another test would read a destroyed object. The
    // reset also ends a hold that the test left running.
    void TearDown() override { PressGuard::setClock(nullptr); PressGuard::reset(); }
};

// Pins the end of the hold: a click 290 ms after it begins is dropped and one at 300 ms runs, so
// the limit lies after 290 ms and no later than 300.
TEST_F(PressGuardTest, APressWithinTheHoldIsIgnored)
{
    int runs = 0;
    PressButton* button = pressButton([&] { ++runs; }, new QLabel(QStringLiteral("Go")));
    // The button has no parent to delete it, so the test owns it; the label passed in belongs to
    // the button's content.
    std::unique_ptr<PressButton> owner(button);
    button->resize(80, 30);
    button->show();
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(runs, 1);

    PressGuard::hold(clock.now());
    clock.advance(std::chrono::milliseconds(290));
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(runs, 1);
    clock.advance(std::chrono::milliseconds(10));
    // The two later clicks land 2 px from opposite corners of the 80 by 30 button, away from the
    // label's middle, so the whole area has to react and not just the text.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(78, 28));
    EXPECT_EQ(runs, 2);
}

// Feedback and action are separate: the press style follows the finger even while the guard drops
// the action. The values are read straight after the press and the release with no waiting, so the
// style must reach them at once here.
TEST_F(PressGuardTest, AHeldButtonShrinksAndDimsEvenWhenTheGuardIgnoresIt)
{
    int runs = 0;
    std::unique_ptr<PressButton> button(pressButton([&] { ++runs; }, new QLabel(QStringLiteral("Go"))));
    button->resize(80, 30);
    button->show();
    PressGuard::hold(clock.now());
    QTest::mousePress(button.get(), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(button->pressStyle()->scale(), PressStyle::pressedScale);
    EXPECT_DOUBLE_EQ(button->pressStyle()->opacity(), PressStyle::pressedOpacity);
    QTest::mouseRelease(button.get(), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(button->pressStyle()->scale(), 1.0);
    EXPECT_EQ(runs, 0);
}

// A push button that takes the kit's feel (a card row of Today) is held and
// let go as a kit button is, and keeps to the guard with the mouse and with
// Space alike; outside the hold it clicks as before.
TEST_F(PressGuardTest, APushButtonGivenTheFeelShrinksAndKeepsToTheGuard)
{
    QPushButton button(QStringLiteral("Row"));
    PressStyle* style = PressFeel::give(&button);
    // The style is installed as the button's graphics effect, which Qt makes the widget own. The
    // pointer is therefore good for as long as the button lives and must not be deleted by the
    // caller.
    ASSERT_EQ(button.graphicsEffect(), style);
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] { ++clicks; });
    button.resize(120, 40);
    button.show();
    button.setFocus();

    PressGuard::hold(clock.now());
    QTest::mousePress(&button, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(style->scale(), PressStyle::pressedScale);
    EXPECT_DOUBLE_EQ(style->opacity(), PressStyle::pressedOpacity);
    QTest::mouseRelease(&button, Qt::LeftButton);
    // Dropping the click must not leave the push button stuck in its down state, which a filter
    // that swallowed the release alone would do.
    EXPECT_FALSE(button.isDown());
    EXPECT_DOUBLE_EQ(style->scale(), 1.0);
    // The key reaches the button by another path than the mouse, so it needs its own check: no
    // click comes through, and the style is not left pressed once the key is up.
    QTest::keyClick(&button, Qt::Key_Space);
    EXPECT_FALSE(style->isPressed());
    EXPECT_EQ(clicks, 0);

    // Advancing by exactly the hold time is enough, so the end of the hold already counts as
    // outside it. One mouse click and one Space then make two clicks.
    clock.advance(PressGuard::holdTime);
    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::keyClick(&button, Qt::Key_Space);
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(style->isPressed());
}

// Without a subtitle no label is created at all, so callers have to expect null. An island is
// reported only for island art, and island art given none of its own falls back to a sample with
// the id "sheet-hero".
TEST(SheetHeroTest, ArtTitleAndOptionalSubtitle)
{
    SheetHero bare(SheetHero::Art::vovuvado(true), QStringLiteral("Archive"), std::nullopt);
    EXPECT_EQ(bare.subtitleLabel(), nullptr);
    EXPECT_EQ(bare.titleLabel()->text(), "Archive");
    EXPECT_FALSE(bare.island().has_value());

    SheetHero sample(SheetHero::Art::island(), QStringLiteral("Join"), QStringLiteral("A circle invites you"));
    ASSERT_TRUE(sample.island().has_value());
    EXPECT_EQ(sample.island()->id, "sheet-hero");
    EXPECT_EQ(sample.island()->kind, "home");
    ASSERT_NE(sample.subtitleLabel(), nullptr);
    EXPECT_EQ(sample.subtitleLabel()->text(), "A circle invites you");

    // The inner call is this file's helper that makes a space; the outer one makes the art from
    // it. The given island must replace the sample.
    SheetHero given(SheetHero::Art::island(island("s7", "Dacha", "dacha")), QStringLiteral("x"), std::nullopt);
    EXPECT_EQ(given.island()->id, "s7");
}

// The mascot's tile shows the world's pixel mascot in its middle, its
// pixels kept sharp: a few colours of the sprite, none blended.
TEST(SheetHeroTest, TheMascotTileShowsThePixelMascotInItsMiddle)
{
    SheetHero hero(SheetHero::Art::vovuvado(false), QStringLiteral("Archive"), std::nullopt);
    auto* tile = hero.findChild<MascotTile*>();
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->size(), QSize(72, 72));
    QImage drawn(tile->size(), QImage::Format_ARGB32);
    // A new image holds undefined pixels, and render paints over what is there, so it is cleared
    // before any pixel is read.
    drawn.fill(Qt::transparent);
    tile->render(&drawn);
    QSet<QRgb> colours;
    // A 44-point picture centred in the 72-point tile covers 14 to 57, since (72 - 44) / 2 = 14.
    // Sampling 16 to 55 stays 2 px inside that, clear of the tile's own edges.
    for (int y = 16; y < 56; ++y)
        for (int x = 16; x < 56; ++x)
            colours.insert(drawn.pixel(x, y));
    // With the background taken out, a tile that shows no mascot leaves an empty set, and smooth
    // scaling would show up as many in-between colours.
    colours.remove(MascotTile::fill().rgba());
    EXPECT_FALSE(colours.isEmpty()) << "no mascot in the tile";
    EXPECT_LT(colours.size(), 16) << "the mascot's edges were blended";
    EXPECT_EQ(drawn.pixel(4, 36), MascotTile::fill().rgba()) << "the mascot keeps to its 44-point middle";
}

// The sleeping marks stick out past the square's top trailing corner; the
// square itself stays where the awake one is.
TEST(SheetHeroTest, TheSleepingMarksStickOutOfTheTileWhichKeepsItsPlace)
{
    SheetHero awake(SheetHero::Art::vovuvado(false), QStringLiteral("Archive"), std::nullopt);
    SheetHero asleep(SheetHero::Art::vovuvado(true), QStringLiteral("Archive"), std::nullopt);
    for (SheetHero* hero : {&awake, &asleep}) {
        hero->resize(320, 400);
        // The heroes are never shown, so the layout is run by hand; until then the tiles' geometry
        // means nothing.
        hero->layout()->activate();
    }
    auto* open = awake.findChild<MascotTile*>();
    auto* closed = asleep.findChild<MascotTile*>();
    ASSERT_TRUE(open && closed);
    // The sleeping tile's widget is larger than its square by the overhang, which gives the marks
    // room to paint. Taking those margins off gives the square in the hero's coordinates, which
    // can be compared directly with the awake tile.
    const QRect square = closed->geometry().marginsRemoved(closed->overhang());
    EXPECT_EQ(square, open->geometry());
    EXPECT_EQ(square.size(), QSize(72, 72));

    QImage drawn(closed->size(), QImage::Format_ARGB32);
    drawn.fill(Qt::transparent);
    closed->render(&drawn);
    // In the tile's own coordinates the square begins after the left overhang, so this is the
    // first column beyond its right edge. A pixel with any alpha from there on belongs to the
    // marks.
    const int right = square.width() + closed->overhang().left();
    int outside = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = right; x < drawn.width(); ++x)
            outside += qAlpha(drawn.pixel(x, y)) > 0 ? 1 : 0;
    EXPECT_GT(outside, 0) << "the marks stay inside the square";
}

// The second half of the line depends on the item's place: none gives the name of the island's
// house, and an area gives the name of the zone on that side. An item whose island is not in the
// list gets an empty line.
TEST(IslandsKitWhereLine, NamesTheIslandAndThePlace)
{
    L10n::configure(QStringLiteral("en"), {});
    Space home = island("s1", "Home");
    home.island = IslandLook{};
    home.island->house = QStringLiteral("izba");
    home.island->left = QStringLiteral("garden");
    home.island->right = QStringLiteral("pier");
    Item item = task("i1");
    // Another island comes first in the list, so the match has to be made by the item's space id
    // and not by position.
    EXPECT_EQ(IslandsKit::whereLine(item, {island("s0", "Other"), home}),
              QStringLiteral("Home \u00B7 ") + L10n::string("islands.houses.izba"));
    item.place = ItemPlace{};
    // The area names a side and not a zone: "right" is looked up in the island's look, where it is
    // "pier", and that key gives the localised name.
    item.place->area = QStringLiteral("right");
    EXPECT_EQ(IslandsKit::whereLine(item, {home}), QStringLiteral("Home \u00B7 ") + L10n::string("islands.zones.pier"));
    item.spaceId = QStringLiteral("gone");
    EXPECT_EQ(IslandsKit::whereLine(item, {home}), QString());
}

using IslandTaskRowTest = AppDataAccountTest;

TEST_F(IslandTaskRowTest, CompletingARepeatingItemShowsDoneAtOnceAndRecordsTheOrigin)
{
    Item repeating = task("abc");
    repeating.recurrence = Recurrence{};
    // Declared before the window, so it is destroyed after it. The window deletes the row, and the
    // row never outlives the flight it was handed.
    EnergyFlight flight;
    int toggles = 0;
    QWidget window;
    auto* row = new IslandTaskRow(*data, repeating, QString(), true, [&] { ++toggles; data->toggleDone(repeating); },
                                  {}, &window);
    row->setEnergyFlight(&flight);
    // The row is set off from the window's corner on purpose, so that a point in row coordinates
    // differs from the same point in window coordinates.
    row->setGeometry(10, 20, 360, 60);
    window.resize(400, 120);
    window.show();

    auto* check = window.findChild<IslandTaskCheck*>("item.toggle.abc");
    ASSERT_NE(check, nullptr);
    EXPECT_FALSE(check->isDone());
    EXPECT_DOUBLE_EQ(check->squareScale(), 1.0);
    QTest::mouseClick(check, Qt::LeftButton);
    // The counter and the checks below are read right after the click, with no event loop in
    // between: the row must show done by itself and not wait for changed data to come round.
    EXPECT_EQ(toggles, 1);
    EXPECT_TRUE(row->isDone());
    EXPECT_TRUE(check->isDone());
    EXPECT_TRUE(check->isChecked());
    EXPECT_DOUBLE_EQ(check->squareScale(), 1.08);
    ASSERT_TRUE(flight.origin().has_value());
    EXPECT_EQ(flight.origin()->point, check->squareInWindow().center());
    EXPECT_EQ(flight.origin()->at, clock.now());
    // The row begins at x = 10 in the window, so a centre given in window coordinates must lie to
    // the right of that.
    EXPECT_GT(flight.origin()->point.x(), 10);

    // Reopening a done item records no origin.
    Item done = task("d1");
    done.status = ItemStatus::done;
    EnergyFlight other;
    IslandTaskRow doneRow(*data, done, QString(), false, [&] { ++toggles; }, {});
    doneRow.setEnergyFlight(&other);
    doneRow.show();
    QTest::mouseClick(doneRow.check(), Qt::LeftButton);
    // The same counter goes from 1 to 2: reopening still calls the toggle, and only the origin is
    // left out.
    EXPECT_EQ(toggles, 2);
    EXPECT_FALSE(other.origin().has_value());
}

// With motion, the check mark grows from 40 % as it fades in and goes the
// same way, on the square's own bouncy spring: it passes its whole together
// with the square before both settle. With less motion it is simply there
// or not.
TEST(IslandTaskCheck, TheMarkScalesAndFadesInAndOut)
{
    // The switch is kept and put back at the end because the test turns motion both on and off,
    // and later tests expect the setting they started with.
    const bool animated = Animations::enabled();
    IslandTaskCheck check;
    check.show();
    EXPECT_DOUBLE_EQ(check.markShown(), 0.0);
    Animations::setEnabled(true);
    check.setDone(true);
    EXPECT_LT(check.markShown(), 1.0) << "the mark comes in over time";
    bool together = true;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        // The square grows by 8 % of the mark's progress: at 0.5 it stands at 1.04, at 1 at 1.08,
        // and past 1 it overshoots with the mark. The flag is carried from poll to poll, so a
        // single mismatch anywhere on the way fails the test.
        together = together && std::abs(check.squareScale() - (1 + 0.08 * check.markShown())) < 1e-9;
        return check.markShown() > 1.0;
    }, eventWaitMs)) << "the mark overshoots on the spring";
    EXPECT_TRUE(together) << "the mark and the square move as one";
    // Compared exactly, so the spring has to finish on 1.0 itself and not merely come close; the
    // same goes for 0.0 on the way out.
    EXPECT_TRUE(QTest::qWaitFor([&] { return check.markShown() == 1.0; }, eventWaitMs));
    check.setDone(false);
    EXPECT_GT(check.markShown(), 0.0) << "the mark goes over time";
    EXPECT_TRUE(QTest::qWaitFor([&] { return check.markShown() == 0.0; }, eventWaitMs));
    Animations::setEnabled(false);
    check.setDone(true);
    EXPECT_DOUBLE_EQ(check.markShown(), 1.0);
    EXPECT_DOUBLE_EQ(check.squareScale(), 1.08);
    Animations::setEnabled(animated);
}

// The due text's colour follows the clock: a minute late is shown in the danger colour, an hour
// ahead in the muted one. With no due date the label is hidden and not removed.
TEST_F(IslandTaskRowTest, OpenAreaAndDueText)
{
    Item dated = task("abc");
    dated.dueAt = clock.now().addSecs(-60);
    int opened = 0;
    IslandTaskRow row(*data, dated, QStringLiteral("Home \u00B7 Garden"), false, {}, [&] { ++opened; });
    row.resize(360, 60);
    row.show();
    QTest::mouseClick(row.findChild<PressButton*>("item.open.abc"), Qt::LeftButton);
    EXPECT_EQ(opened, 1);
    auto* due = row.findChild<QLabel*>("item.due.abc");
    ASSERT_NE(due, nullptr);
    EXPECT_FALSE(due->text().isEmpty());
    EXPECT_EQ(due->palette().color(QPalette::WindowText), Theme::danger().current());

    dated.dueAt = clock.now().addSecs(3600);
    // The label found earlier is read again after each change, so giving the row a new item has to
    // update its labels in place; building them anew would leave this pointer dangling.
    row.setItem(dated);
    EXPECT_EQ(due->palette().color(QPalette::WindowText), Theme::textMuted().current());

    dated.dueAt.reset();
    row.setItem(dated);
    EXPECT_TRUE(due->isHidden());
}

// The label keeps what it measured only while the text, font and width it
// was measured for hold: each change shows and measures again.
TEST(ClampedLabelTest, ShowsAndMeasuresAgainWhenTheTextFontOrWidthChange)
{
    ClampedLabel label(2);
    label.resize(120, 40);
    label.show();
    label.setFullText(QStringLiteral("Milk"));
    const int oneLine = label.heightForWidth(120);
    EXPECT_EQ(label.text(), QStringLiteral("Milk"));
    // Asking twice with nothing changed must give the same height, whether it was kept or measured
    // again.
    EXPECT_EQ(label.heightForWidth(120), oneLine);

    const QString longer = QStringLiteral("Milk, bread, butter, eggs, cheese, apples and a bag of flour");
    label.setFullText(longer);
    // The clamp writes its line break into the text itself, so one newline means two lines, the
    // limit given to the constructor.
    EXPECT_EQ(label.text().count(QLatin1Char('\n')), 1) << label.text().toStdString();
    const int twoLines = label.heightForWidth(120);
    EXPECT_GT(twoLines, oneLine);

    // Wider, the same text takes fewer characters onto its second line.
    const QString narrow = label.text();
    // Only the width changes here. The label has to clamp again from the full text it was given,
    // because the text on show has already lost what was cut.
    label.resize(200, 40);
    EXPECT_NE(label.text(), narrow);
    EXPECT_EQ(label.text(), ClampedLabel::clamp(longer, label.font(), label.contentsRect().width(), 2));

    QFont larger = label.font();
    larger.setPointSizeF(larger.pointSizeF() * 2);
    // Measured at the same width before and after the font doubles. The line limit still caps the
    // text at two, so the growth has to come from taller lines, and a height kept for the old font
    // would fail here.
    const int before = label.heightForWidth(200);
    label.setFont(larger);
    EXPECT_GT(label.heightForWidth(200), before);
    EXPECT_EQ(label.text(), ClampedLabel::clamp(longer, larger, label.contentsRect().width(), 2));
}

// Its height at a width is the one a plain wrapping label showing the clamp
// at that width measures, for any width a layout asks at; a label no layout
// has sized yet holds its whole text, and clamps it once it has a width.
TEST(ClampedLabelTest, MeasuresAsAPlainLabelShowingItsClampAndClampsOnceSized)
{
    // Covers the cases where clamping differs: nothing to show, text that fits, text that must be
    // cut, a long run with no spaces to break at, and letters outside Latin.
    const QStringList texts{QString(), QStringLiteral("Milk"),
                            QStringLiteral("Milk, bread, butter, eggs, cheese, apples and a bag of flour"),
                            QStringLiteral("https://example.org/a/very/long/address/without/any/spaces/in/it"),
                            QStringLiteral("\u041A\u0443\u043F\u0438\u0442\u044C \u043C\u043E\u043B\u043E\u043A\u043E "
                                           "\u0438 \u0445\u043B\u0435\u0431 \u043D\u0430 \u0432\u0435\u0441\u044C "
                                           "\u0434\u043E\u043C")};
    for (const int lines : {1, 2}) {
        for (const QString& text : texts) {
            ClampedLabel label(lines);
            label.setFullText(text);
            EXPECT_EQ(label.text(), text) << "unsized";
            label.show();
            for (const int width : {40, 120, 333, 2000}) {
                // A plain label showing the already clamped text serves as the yardstick. Only the
                // two-line case wraps and has a height that depends on the width; a single line is
                // measured by its size hint.
                QLabel plain(ClampedLabel::clamp(text, label.font(), width, lines));
                plain.setWordWrap(lines > 1);
                const int expected = lines > 1 ? plain.heightForWidth(width) : plain.sizeHint().height();
                if (lines > 1) {
                    // Asked before the resize, while the label still has its previous width,
                    // because a layout may try widths it never settles on. The answer must follow
                    // the argument and not the current size.
                    EXPECT_EQ(label.heightForWidth(width), expected) << text.toStdString() << " at " << width;
                }
                label.resize(width, 40);
                EXPECT_EQ(label.text(), plain.text()) << text.toStdString() << " at " << width;
                // Empty text is the exception: its hint is that of an empty plain label, even
                // where two lines are allowed.
                const int hint = text.isEmpty() ? plain.sizeHint().height() : expected;
                EXPECT_EQ(label.sizeHint().height(), hint) << text.toStdString() << " at " << width;
            }
        }
    }
}

TEST(IslandsKitToday, GreetingByHourAndDateLine)
{
    L10n::configure(QStringLiteral("en"), {});
    // Each greeting is tested at both ends of its span: morning 5 to 11, afternoon 12 to 17,
    // evening 18 to 22, and night from 23 through midnight to 4.
    const QList<QPair<int, QString>> hours{{4, "Good night"},      {5, "Good morning"},   {11, "Good morning"},
                                           {12, "Good afternoon"}, {17, "Good afternoon"}, {18, "Good evening"},
                                           {22, "Good evening"},   {23, "Good night"},     {0, "Good night"}};
    for (const auto& [hour, text] : hours)
        EXPECT_EQ(IslandsKit::greeting(std::nullopt, hour), text) << hour;
    // An empty name counts as no name, so no comma is left hanging after the greeting.
    EXPECT_EQ(IslandsKit::greeting(QString(), 9), "Good morning");
    EXPECT_EQ(IslandsKit::greeting(QStringLiteral("Ann"), 9), "Good morning, Ann");
    // The hour is that of the calendar's zone. With Almaty five hours ahead, 23:30 UTC is 04:30
    // the next day, so the result is 4 and not 23.
    EXPECT_EQ(IslandsKit::hour(QDateTime(QDate(2026, 3, 1), QTime(23, 30), Qt::UTC),
                               Calendar(QTimeZone("Asia/Almaty"))), 4);

    const QDateTime thursday(QDate(2026, 12, 17), QTime(9, 0), Qt::UTC);
    EXPECT_EQ(IslandsKit::dateLine(thursday, Calendar::utc()), "Thu, December 17");
    L10n::configure(QStringLiteral("ru"), {});
    const QString russian = IslandsKit::dateLine(thursday, Calendar::utc());
    // Russian writes weekdays in lower case, so the line's first letter has to be raised
    // separately. The wording comes from locale data, which is why only the capital and the day
    // number are checked.
    EXPECT_TRUE(russian.at(0).isUpper()) << russian.toStdString();
    EXPECT_TRUE(russian.contains(QStringLiteral("17"))) << russian.toStdString();
    // Each language's own order: Kazakh names the day first, the weekday last.
    L10n::configure(QStringLiteral("kk"), {});
    const QString kazakh = IslandsKit::dateLine(thursday, Calendar::utc());
    EXPECT_TRUE(kazakh.startsWith(QStringLiteral("17 "))) << kazakh.toStdString();
    EXPECT_TRUE(kazakh.contains(QStringLiteral(", "))) << kazakh.toStdString();
    // The language is set through a static call, so it is put back to English for the tests that
    // follow.
    L10n::configure(QStringLiteral("en"), {});
}

// Kit buttons pressed here find no hold that an earlier test left.
class IslandsKitViews : public ::testing::Test {
protected:
    void SetUp() override { PressGuard::reset(); }
};

// Checks that a chip's click only runs its action. Whether it is picked changes through setPicked
// alone, so the owner decides, and a click on a picked chip leaves it picked.
TEST_F(IslandsKitViews, ChipsPillsAndTheAskBar)
{
    int runs = 0;
    IslandChip chip(QStringLiteral("All"), false, [&] { ++runs; });
    chip.show();
    QTest::mouseClick(&chip, Qt::LeftButton);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(chip.isPicked());
    chip.setPicked(true);
    EXPECT_TRUE(chip.isChecked());
    QTest::mouseClick(&chip, Qt::LeftButton);
    EXPECT_TRUE(chip.isPicked());
    EXPECT_DOUBLE_EQ(chip.pickedLook(), 1.0) << "without motion the pick shows at once";
    // With motion the pick springs to the other look.
    const bool animated = Animations::enabled();
    Animations::setEnabled(true);
    chip.setPicked(false);
    // Read straight after the change, the look is still on its way; a jump would already give 0.
    // The wait then needs it to settle on exactly 0.
    EXPECT_GT(chip.pickedLook(), 0.0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return chip.pickedLook() == 0.0; }, eventWaitMs));
    Animations::setEnabled(animated);

    OverlayPill dark(true, new QLabel(QStringLiteral("2 / 4")));
    EXPECT_EQ(dark.plateColor().alphaF(), 0.6f);
    EXPECT_EQ(dark.contentColor(), QColor(Qt::white));
    OverlayPill light(false, new QLabel(QStringLiteral("Home")));
    // The tolerance leaves room for alpha kept in 255 steps, where 0.88 becomes 224 / 255, about
    // 0.878. The light pill takes its text colour from the theme, while the dark one stays white.
    EXPECT_NEAR(light.plateColor().alphaF(), 0.88, 0.01);
    EXPECT_EQ(light.contentColor(), Theme::text().current());

    int typed = 0, spoken = 0;
    AskBar bar(QStringLiteral("Say or type a task…"), [&] { ++typed; }, [&] { ++spoken; });
    bar.resize(360, 56);
    bar.show();
    // The point is in the button's own coordinates. The bar has two separate targets, and the
    // counters show that a press on one never runs the other's action.
    QTest::mouseClick(bar.findChild<PressButton*>("global.addTask"), Qt::LeftButton, {}, QPoint(200, 20));
    EXPECT_EQ(typed, 1);
    EXPECT_EQ(spoken, 0);
    QTest::mouseClick(bar.microphone(), Qt::LeftButton);
    EXPECT_EQ(typed, 1);
    EXPECT_EQ(spoken, 1);
}

// A row that fills itself up to the card's edges keeps to the card's
// rounded corners and leaves its border showing.
TEST_F(IslandsKitViews, ACardsRowsKeepToItsRoundedCorners)
{
    // A row that paints its full rectangle in one loud colour, so whatever the card's shape fails
    // to cut away shows up as red in the grabbed picture.
    class Filled : public QWidget {
    public:
        using QWidget::QWidget;

    protected:
        void paintEvent(QPaintEvent*) override
        {
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            QPainterPath all;
            all.addRect(QRectF(rect()));
            painter.fillPath(IslandCard::clipped(this, all), Qt::red);
        }
    };
    IslandCard card;
    card.resize(200, 100);
    auto* row = new Filled;
    // As tall as the card, so the row reaches both the top and the bottom corners.
    row->setFixedHeight(100);
    card.addWidget(row);
    card.show();
    const QImage shot = card.grab().toImage();
    // Nearly pure red is required: a pixel mixed with a light background has too much green to
    // pass, so a partly covered edge does not count as filled.
    const auto red = [&shot](int x, int y) { return shot.pixelColor(x, y).red() > 200 && shot.pixelColor(x, y).green() < 60; };
    EXPECT_TRUE(red(100, 50));
    EXPECT_TRUE(red(60, 2)) << "along the straight edge the row fills to the border";
    // The card is 200 by 100, so 198 and 98 lie 1 px in from the far edges. The point at 3, 3 is
    // deeper in, where a very small rounding would still let the row show.
    for (const QPoint corner : {QPoint(1, 1), QPoint(198, 1), QPoint(1, 98), QPoint(198, 98), QPoint(3, 3)})
        EXPECT_FALSE(red(corner.x(), corner.y())) << corner.x() << "," << corner.y();
    EXPECT_FALSE(red(100, 0)) << "the border stays over the row";
    EXPECT_TRUE(IslandCard::shapeFor(&card).isEmpty()) << "a card lies in no card";
}

TEST_F(IslandsKitViews, EmptyIslandCard)
{
    L10n::configure(QStringLiteral("en"), {});
    EXPECT_EQ(VovuvadoEmpty::doneText(std::nullopt), "Everything is done");
    EXPECT_EQ(VovuvadoEmpty::doneText(QStringLiteral("Home")), QStringLiteral("Everything on \u201CHome\u201D is done"));
    int added = 0;
    VovuvadoEmpty empty(QString(), [&] { ++added; });
    empty.show();
    EXPECT_TRUE(empty.newTaskChip()->isPicked());
    // The chip is drawn picked as the card's main action. Two clicks give two calls, so it stays
    // usable after the first.
    QTest::mouseClick(empty.newTaskChip(), Qt::LeftButton);
    QTest::mouseClick(empty.newTaskChip(), Qt::LeftButton);
    EXPECT_EQ(added, 2);
}

// The sleeping mascot is the atlas's sprite, 52 by 48, kept sharp and a
// little see-through, with its marks at the top trailing corner reaching
// out past it; without the sprite only the marks are drawn.
TEST_F(IslandsKitViews, TheEmptyIslandCardsArtIsTheSleepingSprite)
{
    const QImage sprite = MascotSprite::idle();
    ASSERT_FALSE(sprite.isNull());
    VovuvadoEmpty empty(QString(), [] {});
    auto* shown = empty.findChild<VovuvadoEmpty::Art*>(QStringLiteral("islands.allDone.mascot"));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->artRect().size(), QSize(52, 48));

    const auto drawn = [](const VovuvadoEmpty::Art& art) {
        QImage image(art.sizeHint(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        // Only children are asked for, which leaves out the window background that render paints
        // by default; otherwise no pixel would stay transparent and the alpha checks would mean
        // nothing. The cast is needed because render is not const.
        const_cast<VovuvadoEmpty::Art&>(art).render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    };
    // Gives the rightmost column and the topmost row that hold any paint, which may come from
    // different pixels: paint at 10, 5 and at 40, 20 gives 40, 5. An empty picture gives x = -1,
    // which the check without the sprite relies on.
    const auto marksTopRight = [](const QImage& image) {
        QPoint corner(-1, image.height());
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)))
                    corner = QPoint(std::max(corner.x(), x), std::min(corner.y(), y));
        return corner;
    };

    const VovuvadoEmpty::Art art(sprite);
    const QImage picture = drawn(art);
    const QRect frame = art.artRect();
    int spritePixels = 0;
    // Skips the top 4 rows and the trailing columns, where the marks may overlap the sprite and
    // add to its alpha. Of the 52 by 48 frame, 31 columns and 44 rows are left.
    for (int y = frame.top() + 4; y <= frame.bottom(); ++y)
        for (int x = frame.left(); x < frame.right() - 20; ++x)
            if (const int alpha = qAlpha(picture.pixel(x, y))) {
                ++spritePixels;
                // 0.85 * 255 is 216.75, so alphas from 215 to 218 pass. A softened edge would give
                // lower values; fully clear pixels are skipped by the condition above.
                EXPECT_NEAR(alpha, 0.85 * 255, 2) << "the sprite is drawn sharp at 0.85, at " << x << "," << y;
            }
    EXPECT_GT(spritePixels, 0);
    const QPoint corner = marksTopRight(picture);
    EXPECT_GT(corner.x(), frame.right()) << "the marks reach out past the sprite's trailing edge";
    EXPECT_LT(corner.y(), frame.top()) << "and up past its top";

    const VovuvadoEmpty::Art bare{QImage()};
    const QImage marksOnly = drawn(bare);
    EXPECT_GE(marksTopRight(marksOnly).x(), 0) << "the marks are drawn without the sprite";
    EXPECT_LT(bare.artRect().width(), 52);
}

TEST(IslandAgingRules, StagesAndThresholds)
{
    using IslandAging::Stage;
    const IslandAging::Thresholds defaults;
    // A stage begins on the very day of its threshold, with 2, 7, 14 and 30 as the defaults: day 1
    // is still fresh, day 2 wilts, and day 29 is the last one of weeds.
    const QList<QPair<int, Stage>> ages{{0, Stage::fresh}, {1, Stage::fresh}, {2, Stage::wilt}, {7, Stage::dust},
                                        {14, Stage::weeds}, {29, Stage::weeds}, {30, Stage::webs}};
    for (const auto& [age, stage] : ages)
        EXPECT_EQ(IslandAging::stage(age, defaults), stage) << age;
    // The thresholds need not rise. Six days is short of the 10 for wilt but past the 5 for dust,
    // and the later stage wins.
    EXPECT_EQ(IslandAging::stage(6, IslandAging::Thresholds(10, 5, 14, 30)), Stage::dust);

    // Pieces that are empty or not a number are dropped, and exactly four must remain, or the
    // defaults apply. In "1, 2,3,4" the piece with the space is dropped, leaving three, while
    // "a,1,2,3,4" still has its four.
    const QList<QPair<QString, QString>> raws{
        {"1,2,3,4", "1,2,3,4"}, {",1,,2,3,4,", "1,2,3,4"}, {"1, 2,3,4", "2,7,14,30"},
        {"1,2,3", "2,7,14,30"}, {"1,2,3,4,5", "2,7,14,30"}, {"a,1,2,3,4", "1,2,3,4"}, {"", "2,7,14,30"},
    };
    for (const auto& [raw, expected] : raws)
        EXPECT_EQ(IslandAging::Thresholds(raw).raw(), expected) << raw.toStdString();

    const QDateTime now(QDate(2026, 1, 15), QTime(9, 0), Qt::UTC);
    Item missed = task("m");
    // Three days and ten seconds late counts as three, because only whole days are taken.
    missed.dueAt = now.addDays(-3).addSecs(-10);
    Item forgiven = task("f");
    forgiven.dueAt = now.addDays(-20);
    forgiven.recurrence = Recurrence{};
    // A repeating task that skips missed turns does not age the island, and neither does a
    // finished one. They are 20 and 40 days late here, so counting either would change the
    // expected 3.
    forgiven.recurrence->missed = Recurrence::missedSkip;
    Item closed = task("c");
    closed.dueAt = now.addDays(-40);
    closed.status = ItemStatus::done;
    EXPECT_EQ(IslandAging::age({missed, forgiven, closed}, now), 3);
    EXPECT_EQ(IslandAging::age({forgiven, closed}, now), 0);
    EXPECT_EQ(IslandAging::overdue({missed, forgiven, closed}, now).size(), 1);
}

TEST(AgingBannerTest, StageTextsBadgeAndButton)
{
    L10n::configure(QStringLiteral("en"), {});
    const IslandAging::Thresholds defaults;
    // One day is still fresh, so the banner hides itself and builds no title; callers have to
    // expect null there.
    AgingBanner fresh(1, defaults, 3, false, {});
    EXPECT_TRUE(fresh.isHidden());
    EXPECT_EQ(fresh.title(), nullptr);

    int cleans = 0;
    AgingBanner wilt(2, defaults, 3, false, [&] { ++cleans; });
    EXPECT_EQ(wilt.title()->text(), "Wilting");
    EXPECT_EQ(wilt.badge()->text(), "2 days");
    // The capsule is painted, not styled, and keeps the stage's colours in the dark.
    EXPECT_TRUE(wilt.badge()->styleSheet().isEmpty());
    // The fill sits on the badge's parent, the capsule, and not on the label. Resolving it for the
    // dark scheme must give the plain stage colour, which shows that it does not change with the
    // theme.
    const std::optional<DynamicColor> capsule = PaintedFill::of(wilt.badge()->parentWidget());
    ASSERT_TRUE(capsule.has_value());
    EXPECT_EQ(capsule->resolve(ColorScheme::dark), AgingBanner::badgeFill(IslandAging::Stage::wilt));
    EXPECT_EQ(wilt.badge()->palette().color(QPalette::WindowText), AgingBanner::badgeText(IslandAging::Stage::wilt));
    ASSERT_NE(wilt.button(), nullptr);
    EXPECT_EQ(wilt.button()->text(), "Tidy up \u00B7 3");
    QTest::mouseClick(wilt.button(), Qt::LeftButton);
    EXPECT_EQ(cleans, 1);
    // The title and the days stand on one baseline.
    wilt.resize(320, wilt.sizeHint().height());
    wilt.show();
    // Lets the layouts place the labels, since the baselines below are read from their final
    // positions.
    QCoreApplication::processEvents();
    // Rebuilds where the label puts its text: a strip one font height tall, aligned as the label
    // aligns, plus the ascent. A strip starting at 4 with an ascent of 11 has its baseline at 15.
    // The labels have different parents, so both results are mapped to the banner before they are
    // compared.
    const auto baseline = [&wilt](const QLabel* label) {
        const QRect text = QStyle::alignedRect(label->layoutDirection(), label->alignment(),
                                               QSize(1, label->fontMetrics().height()), label->contentsRect());
        return label->mapTo(&wilt, QPoint(0, text.top() + label->fontMetrics().ascent())).y();
    };
    EXPECT_EQ(baseline(wilt.title()), baseline(wilt.badge()));

    AgingBanner cleaning(30, defaults, 3, true, {});
    EXPECT_EQ(cleaning.title()->text(), "Cobwebs and moss");
    EXPECT_EQ(cleaning.button()->text(), "All tasks");
    EXPECT_EQ(AgingBanner::badgeText(IslandAging::Stage::webs), QColor(0xB8, 0x3A, 0x2E));
    // Eight days is well into dust, yet with no overdue task there is nothing to act on, so the
    // button is not created even though the flag is set.
    AgingBanner nothingOverdue(8, defaults, 0, true, {});
    EXPECT_EQ(nothingOverdue.button(), nullptr);
}

} // namespace islands_kit_test
