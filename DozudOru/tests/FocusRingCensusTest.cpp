/*
 * Draws painted controls in a window, in the light and the dark appearance, and checks that
 * keyboard focus is visible on them. One test takes a table of builders with the fill expected of
 * each control and reads the pixels from its left side inward. The other puts a group of controls
 * into one window and lets the census name those without a ring. The appearance is shared by the
 * whole process, so it is set before the controls are made and put back after each test.
 */
#include "DozudOru/aisettings/AiWayRow.h"
#include "DozudOru/app/MacSidebarRow.h"
#include "DozudOru/assistant/view/SymbolSwapButton.h"
#include "DozudOru/calendar/grids/NowVovuvadoButton.h"
#include "DozudOru/calls/TalkCallRoundButton.h"
#include "DozudOru/dump/DumpSpeakButton.h"
#include "DozudOru/finance/FinanceText.h"
#include "DozudOru/habits/HabitMarkButton.h"
#include "DozudOru/islands/PressCard.h"
#include "DozudOru/itemcard/MarkDayCell.h"
#include "DozudOru/root/layout/ToolbarIconButton.h"
#include "DozudOru/sheets/DailiesBar.h"
#include "DozudOru/sheets/DayChip.h"
#include "DozudOru/talk/TalkCallPill.h"
#include "DozudOru/talk/composer/TalkAiToggle.h"
#include "DozudOru/talk/media/TalkDraftItem.h"
#include "DozudOru/talk/media/TalkUploadRing.h"
#include "DozudOru/today/TodayPastToggle.h"
#include "DozudOru/world/room/PetCoatSwatch.h"
#include "DozudOru/world/room/RoomSymbolButton.h"
#include "design-system/Appearance.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ZazorTokens.h"
#include "design-system/ui/CachedToolButton.h"
#include "testing/FocusRingCensus.h"
#include "testing/FocusRingReading.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QVBoxLayout>

#include <functional>

#include <gtest/gtest.h>

namespace focus_ring_census_test {

// One row of the table: a name for the failure message, a builder, and the fill that the reading
// must meet after the gap.
struct PaintedControl {
    const char* what;
    // Called anew for each appearance, with a fresh window as the parent, which then owns the
    // control.
    std::function<QWidget*(QWidget* parent)> make;
    DynamicColor fill;
};

// Checked, because the table expects the fill of a chosen day.
QWidget* chosenDay(QWidget* parent)
{
    auto* chip = new DayChip(QStringLiteral("M"), parent);
    chip->setChecked(true);
    return chip;
}

QWidget* aiOn(QWidget* parent)
{
    auto* toggle = new TalkAiToggle(QStringLiteral("talk.ai"), parent);
    toggle->setText(QStringLiteral("AI"));
    toggle->setChecked(true);
    return toggle;
}

// Picked, because the table expects the warning colour as its fill.
QWidget* skippedHabit(QWidget* parent)
{
    auto* mark = new HabitMarkButton(HabitMarkButton::Value::skip, {}, parent);
    mark->setText(QStringLiteral("Skip"));
    mark->setPicked(true);
    return mark;
}

// Used by both tests, once for the order of ring and fill and once for the ring alone.
QWidget* currentDay(QWidget* parent)
{
    auto* cell = new MarkDayCell(parent);
    cell->setDay(12, ItemMarkOutcome::current, true, false, false);
    return cell;
}

QWidget* hangUp(QWidget* parent)
{
    auto* button = new TalkCallRoundButton(QStringLiteral("call.end"), QSize(56, 56), parent);
    // The same colour as in this control's table row; the two have to change together.
    button->setFill(Theme::danger());
    return button;
}

QWidget* openingCard(QWidget* parent)
{
    auto* card = new PressCard(FinanceText::financeColors().tint, std::nullopt, 18, {}, parent);
    // The reading is given half the control's width, here 80, so the card needs a definite size.
    card->setFixedSize(160, 64);
    return card;
}

class FocusRingCensusTest : public ::testing::Test {
protected:
    // Runs also after a failed assertion, so a test that stops in the dark round does not pass
    // that appearance on to the next one.
    void TearDown() override { Appearance::instance().setPreference(Appearance::Preference::system); }
};

// The program's own painted controls, reached with Tab, show the ring in its
// own colour with a gap before their fill, also where the fill is of the
// ring's colour (a chosen day, the speak disc) or near it (the accent in the
// dark, a warning, the red of hanging up, a swatch of any colour): read from
// the left of the control's middle inward, the ring, something else, then the
// fill.
TEST_F(FocusRingCensusTest, TheRingStandsApartFromEveryPaintedFill)
{
    // Taken as a name because the swatch below is given its coat as text.
    const QString ringLight = ZazorTokens::focusRing().resolve(ColorScheme::light).name();
    const PaintedControl controls[] = {
        {"a chosen day", chosenDay, Theme::primary()},
        {"the speak button", [](QWidget* p) { return new DumpSpeakButton(p); }, Theme::primary()},
        {"the assistant toggle, on", aiOn, Theme::accent()},
        {"a round symbol button", [](QWidget* p) {
             return new RoomSymbolButton(QStringLiteral("room.done"), QStringLiteral("checkmark"),
                                         RoomSymbolButton::Look::disc, 36, p);
         }, Theme::primary()},
        {"a skipped habit mark", skippedHabit, Theme::warning()},
        {"the hang-up button", hangUp, Theme::danger()},
        {"a card that opens what it shows", openingCard, FinanceText::financeColors().tint},
        {"the marks calendar's current day", currentDay, Theme::primary()},
        {"a coat swatch of the ring's colour", [ringLight](QWidget* p) {
             // The fill is the light ring's colour in both appearances. In the light round ring
             // and fill are therefore equal, and the gap alone can tell them apart.
             return new PetCoatSwatch(QStringLiteral("pet.coat"), ringLight, PetEditorLayout::drawn, p);
         }, DynamicColor(ringLight, ringLight)},
    };
    for (auto [preference, scheme] : {std::pair{Appearance::Preference::light, ColorScheme::light},
                                      std::pair{Appearance::Preference::dark, ColorScheme::dark}}) {
        Appearance::instance().setPreference(preference);
        // Resolved for the scheme of this round, as is the fill, so the reading looks for the
        // colours that this appearance should draw.
        const QColor ring = ZazorTokens::focusRing().resolve(scheme);
        for (const PaintedControl& c : controls) {
            SCOPED_TRACE(std::string(c.what) + (scheme == ColorScheme::dark ? ", dark" : ", light"));
            // A window for each control, so that Tab has nothing else of the table to stop at and
            // no neighbour is painted near the ring.
            QWidget window;
            QWidget* control = c.make(&window);
            const QImage image = FocusRingReading::tabbedOnto(window, control);
            ASSERT_FALSE(image.isNull());
            // Without the focus no ring is due, and the reading below would blame the painting for
            // it.
            ASSERT_EQ(QApplication::focusWidget(), control);

            // The control is a direct child of the window, so its geometry is already in the
            // window's coordinates.
            const QRect box = control->geometry();
            // Begins 4 pixels outside the control, where a ring drawn around it would lie, at half
            // its height.
            const QPoint left(box.left() - 4, box.center().y());
            const QString read =
                FocusRingReading::inward(image, left, QPoint(1, 0), box.width() / 2, ring, c.fill.resolve(scheme));
            // Compares the beginning only, because a symbol or text may follow the fill further
            // in. This does not stop the loop, so the remaining controls are still read, unlike
            // after the assertions above.
            EXPECT_TRUE(read.startsWith(FocusRingReading::ringThenFill(ring, c.fill.resolve(scheme))))
                << read.toStdString();
        }
    }
}

// The painted controls that the gallery's screens show only in states it
// does not reach (a call running minimised, an upload on its way, a pushed
// screen's round buttons, the sidebar), and those drawn through the style
// with a face of their own, each show the ring once Tab reaches it.
TEST_F(FocusRingCensusTest, PaintedControlsOffTheGalleryShowTheRing)
{
    for (const auto preference : {Appearance::Preference::light, Appearance::Preference::dark}) {
        Appearance::instance().setPreference(preference);
        // New in each round and the parent of all the controls, so they go with it before the next
        // appearance is set.
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        auto* swap = new SymbolSwapButton(&window);
        // The icon is made with a theme colour, hence after the preference is set.
        swap->setSymbol(SymbolTable::icon(u"mic", Theme::primary()), false);
        auto* cached = new CachedToolButton(&window);
        cached->setText(QStringLiteral("Island"));
        auto* past = new TodayPastToggle(&window);
        past->setText(QStringLiteral("Earlier today"));
        auto* dailies = new DailiesBar({}, &window);
        dailies->setDailies(Dailies{QStringLiteral("2026-03-10"),
                                    {Daily{QStringLiteral("a"), QStringLiteral("personal"), 1, 3, 10, false, false,
                                           std::nullopt}}});
        auto upload = std::make_shared<TalkDraftItem>(QStringLiteral("x.bin"), QStringLiteral("application/octet-stream"),
                                                      TalkDraftItem::Kind::file);
        auto* walker = new NowVovuvadoButton(&window);
        walker->setFixedSize(120, 40);
        // The element type is spelled out because pointers to different classes would not be
        // deduced as one list. Left alignment keeps the column from stretching the controls to the
        // window's width.
        for (QWidget* control : std::initializer_list<QWidget*>{
                 new ToolbarIconButton(QStringLiteral("chevron.left"), &window), swap, cached, past, dailies,
                 new TalkCallPill(&window), new TalkUploadRing(upload, 28, &window), currentDay(&window),
                 new AiWayRow(QStringLiteral("way"), QStringLiteral("Cloud"), QStringLiteral("Fast"), std::nullopt,
                              false, &window),
                 new MacSidebarRow(QStringLiteral("sidebar.today"), QStringLiteral("Today"), QStringLiteral("calendar"),
                                   &window),
                 walker})
            column->addWidget(control, 0, Qt::AlignLeft);
        // Shown before the census, since Tab reaches visible widgets only.
        window.show();
        // Findings are gathered and joined, so one failure names every control at fault in that
        // appearance.
        QStringList ringless;
        for (const FocusRingCensus::Finding& finding :
             FocusRingCensus::ringless(&window, ZazorTokens::focusRing().current()))
            ringless.append(finding.kind + u' ' + finding.fault);
        EXPECT_TRUE(ringless.isEmpty()) << ringless.join(u'\n').toStdString();
    }
}

} // namespace focus_ring_census_test
