/*
 * Builds the desktop widgets from made-up snapshots and checks what they show, through their
 * labels, object names, accessible names and rendered pixels. The helpers at the top make the
 * input and read the result back: `habit` and `snapshot` fill a `WidgetSnapshot` around 10 March
 * 2026, `labels` gathers visible words, and `drawnPixels` measures whether anything was painted.
 * Most tests wrap a snapshot in a `ZazorEntry` dated nine o'clock and hand it to a view with a
 * `WidgetFamily`. Static pickers such as `pickLarge` and `featured` are called without building a
 * view. Expected texts depend on the language in force, which the fixture sets to English.
 */
#include "DozudOruWidgets/art/IslandArt.h"
#include "DozudOruWidgets/art/VovuvadoArt.h"
#include "DozudOruWidgets/bundle/ZazorWidgetsBundle.h"
#include "DozudOruWidgets/views/HabitLine.h"
#include "DozudOruWidgets/views/HabitMarkChip.h"
#include "DozudOruWidgets/views/HabitsWidgetView.h"
#include "DozudOruWidgets/views/NextTaskView.h"
#include "DozudOruWidgets/views/ProgressRing.h"
#include "DozudOruWidgets/views/SayWidgetView.h"
#include "DozudOruWidgets/views/TaskLine.h"
#include "DozudOruWidgets/views/TodayWidgetView.h"
#include "DozudOruWidgets/views/VovuvadoWidgetView.h"
#include "DozudOruWidgets/views/WidgetLinkTarget.h"
#include "ZazorKit/tests/WidgetExchangeFixture.h"
#include "ZazorWorld/atlas/WorldAtlas.h"
#include "l10n/engine/L10n.h"
#include "design-system/Appearance.h"
#include "design-system/ZazorTokens.h"
#include "design-system/ui/ElidedLabel.h"
#include "testing/FocusRingCensus.h"
#include "testing/LanguageScope.h"

#include <gtest/gtest.h>

#include <QtGui/QAccessible>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>

#include <algorithm>
#include <initializer_list>
#include <memory>

namespace widget_views_test {

using exchange_fixture::entry;

// Fixes the day to the 10th so that tests name only an hour; a test that needs another day calls
// the fixture's own `at`.
QDateTime at(int hour) { return exchange_fixture::at(10, hour); }

// The values are positional, so a new field in `WidgetSnapshot::Habit` must be matched here in the
// same place. The day is 2026-03-10, the same day as `at`, and the owner is T1; tests for an
// ownerless habit reset it afterwards.
WidgetSnapshot::Habit habit(const QString& id, const QString& kind, qint64 streak = 3)
{
    return WidgetSnapshot::Habit{id, QStringLiteral("Habit ") + id, QStringLiteral("drop"), kind, std::nullopt,
                                 QStringLiteral("2026-03-10"), QStringLiteral("3 of 7"), streak, QStringLiteral("sprout"),
                                 QStringLiteral("T1")};
}

// Overdue tasks go into the same `open` list as the others and come first, so `snapshot(3, 2, 2)`
// gives late0, late1, open0, open1, open2 as open and done0, done1 as done. Tests rely on these
// ids and on this order.
WidgetSnapshot snapshot(int open, int done = 0, int overdue = 0)
{
    WidgetSnapshot s(at(8), QStringLiteral("en"), {}, {}, {});
    s.ownerId = QStringLiteral("T1");
    for (int i = 0; i < overdue; ++i) {
        WidgetSnapshot::Entry e = entry(QStringLiteral("late%1").arg(i), at(7));
        e.overdue = true;
        s.open << e;
    }
    // The hours wrap after ten tasks, running from 12 to 21, so that even fifty open tasks get a
    // valid hour on the same day. Tasks open0 and open10 therefore share noon.
    for (int i = 0; i < open; ++i)
        s.open << entry(QStringLiteral("open%1").arg(i), at(12 + i % 10));
    for (int i = 0; i < done; ++i) {
        WidgetSnapshot::Entry e = entry(QStringLiteral("done%1").arg(i), at(7));
        e.done = true;
        s.doneToday << e;
    }
    return s;
}

// Labels come before buttons whatever their place on screen, so tests look for a text in the list
// and not at a position. Labels without text, such as those holding a picture, are left out.
QStringList labels(const QWidget& view)
{
    QStringList texts;
    for (const QLabel* label : view.findChildren<QLabel*>())
        if (!label->text().isEmpty())
            texts << label->text();
    for (const QAbstractButton* button : view.findChildren<QAbstractButton*>())
        if (!button->text().isEmpty())
            texts << button->text();
    return texts;
}

// How many pixels differ from the top left corner's colour.
int drawnPixels(QWidget& view)
{
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    // A new `QImage` holds uninitialised memory, so without this fill the places the view leaves
    // unpainted would be counted at random.
    image.fill(Qt::transparent);
    view.render(&image);
    // The reference colour is taken in the middle of the width, two rows down. Only every second
    // column and row is compared, so the result is roughly a quarter of the differing pixels.
    const QRgb ground = image.pixel(view.width() / 2, 2);
    int drawn = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            drawn += image.pixel(x, y) != ground ? 1 : 0;
    return drawn;
}

class WidgetViewsTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so this scope is in place before a test body
    // starts. Tests of other languages open their own scope inside it.
    LanguageScope language{QStringLiteral("en")};
};

// Every widget of the bundle, in each of its sizes, with and without a
// snapshot, draws something and keeps its size.
TEST_F(WidgetViewsTest, IslandPictureComesFromTheShippedAtlas)
{
    // The fatal assertion matters here, because the canvas size on the following lines is read
    // through this pointer.
    const WorldAtlas* atlas = WorldAtlas::bundled();
    ASSERT_TRUE(atlas);
    const QSize canvas(int(atlas->island.w), int(atlas->island.h));
    // No island: the default personal island, the same on every call.
    const std::optional<QImage> first = IslandArt::image(std::nullopt, std::nullopt);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->size(), canvas);
    // `QImage` compares by content, so this holds even when the two calls return separate
    // pictures.
    EXPECT_EQ(*first, *IslandArt::image(std::nullopt, std::nullopt));
    // An unknown theme still draws an island. A crop is cut to where it
    // overlaps the picture; one wholly outside gives the whole picture.
    const WidgetSnapshot::Island odd{QStringLiteral("Home"), QStringLiteral("no-such-theme"), {}, {}, {}, 7};
    const std::optional<QImage> whole = IslandArt::image(odd, std::nullopt);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->size(), canvas);
    // `crop` is what the caller asks for and `cut` is the part of the whole picture expected back.
    // A crop at x = -5 that is 10 wide covers columns -5 to 4, of which 0 to 4 exist, so the cut
    // starts at 0 and is 5 wide. At the bottom right corner only 4 columns and 3 rows remain.
    const struct {
        const char* name;
        QRect crop;
        QRect cut;
    } crops[] = {
        {"inside", QRect(0, 0, 16, 8), QRect(0, 0, 16, 8)},
        {"the whole picture", QRect(QPoint(0, 0), canvas), QRect(QPoint(0, 0), canvas)},
        {"past the left edge", QRect(-5, 0, 10, 10), QRect(0, 0, 5, 10)},
        {"past the bottom right corner", QRect(canvas.width() - 4, canvas.height() - 3, 10, 10),
         QRect(canvas.width() - 4, canvas.height() - 3, 4, 3)},
        {"wholly outside", QRect(canvas.width() + 1, 0, 10, 10), QRect(QPoint(0, 0), canvas)},
        {"empty", QRect(3, 3, 0, 0), QRect(QPoint(0, 0), canvas)},
    };
    for (const auto& c : crops) {
        SCOPED_TRACE(c.name);
        const std::optional<QImage> picture = IslandArt::image(odd, c.crop);
        ASSERT_TRUE(picture);
        // `QImage::copy` pads whatever lies outside the picture with transparent pixels, so `cut`
        // has to be the clipped rectangle; copying with the raw crop would give a larger image.
        EXPECT_EQ(*picture, whole->copy(c.cut));
    }
}

// The mascot and the island are decoration: screen readers pass them by.
TEST_F(WidgetViewsTest, TheArtIsHiddenFromScreenReaders)
{
    VovuvadoArt mascot(30, true);
    IslandArt island(std::nullopt, std::nullopt);
    for (QWidget* art : std::initializer_list<QWidget*>{&mascot, &island}) {
        SCOPED_TRACE(art->metaObject()->className());
        // Qt keeps and owns the interface it returns here, so the test must not delete it.
        QAccessibleInterface* told = QAccessible::queryAccessibleInterface(art);
        ASSERT_TRUE(told);
        EXPECT_TRUE(told->state().invisible);
    }
}

TEST_F(WidgetViewsTest, EveryWidgetRendersInEachOfItsSizes)
{
    // Seven tasks, one habit of each kind, a tip and an energy value fill the optional parts of
    // the views, so the loop below also renders those parts.
    WidgetSnapshot full = snapshot(4, 2, 1);
    full.habits = QList<WidgetSnapshot::Habit>{habit("h1", "quit"), habit("h2", "build")};
    full.tips = {full.open.first()};
    full.energy = 12;
    // A widget added to or removed from the bundle must change this number too; it stops the test
    // from passing over a list that has silently shrunk.
    ASSERT_EQ(ZazorWidgetsBundle::widgets().size(), 5);
    for (const WidgetDescription& widget : ZazorWidgetsBundle::widgets())
        for (WidgetFamily family : widget.families)
            for (const std::optional<WidgetSnapshot>& shown : {std::optional<WidgetSnapshot>(full),
                                                                std::optional<WidgetSnapshot>()}) {
                // `view` returns a bare pointer without a parent, so the test takes ownership and
                // each view is gone before the next one is built.
                std::unique_ptr<QWidget> view(widget.view(ZazorEntry{at(9), shown}, family));
                // The view is never shown in this test, so its style has to be applied by hand
                // before its size and pixels are read.
                view->ensurePolished();
                EXPECT_EQ(view->size(), WidgetFamilies::size(family)) << qPrintable(widget.kind);
                // The count is of sampled pixels, so 50 stands for about 200 real ones: enough to
                // tell a drawn widget from a blank card.
                EXPECT_GT(drawnPixels(*view), 50) << qPrintable(widget.kind) << " " << qPrintable(WidgetFamilies::name(family));
                // Texts are looked up by keys that begin with "widgets.", so a label starting that
                // way would be showing its key in place of a translation.
                for (const QString& text : labels(*view))
                    EXPECT_FALSE(text.startsWith(QLatin1String("widgets."))) << qPrintable(text);
            }
}

// Every button, chip and box of every widget, in each of its sizes, shows
// the focus ring once Tab reaches it, in the light and in the dark.
TEST_F(WidgetViewsTest, EveryControlOfEveryWidgetShowsTheRingWhenTabReachesIt)
{
    WidgetSnapshot full = snapshot(4, 2, 1);
    full.habits = QList<WidgetSnapshot::Habit>{habit("h1", "quit"), habit("h2", "build")};
    full.tips = {full.open.first()};
    full.energy = 12;
    for (const auto preference : {Appearance::Preference::light, Appearance::Preference::dark}) {
        // The preference sits in a shared instance and outlives the view, so it is set before the
        // views are built and before the ring's current colour is read below.
        Appearance::instance().setPreference(preference);
        for (const WidgetDescription& widget : ZazorWidgetsBundle::widgets())
            for (WidgetFamily family : widget.families) {
                std::unique_ptr<QWidget> view(widget.view(ZazorEntry{at(9), full}, family));
                // Qt gives keyboard focus by Tab only to visible widgets, so a view left hidden
                // would have nothing for the census to reach.
                view->show();
                // Findings are collected before the check so that one failure names each control
                // without a ring in that view, with its place and kind.
                QStringList ringless;
                for (const FocusRingCensus::Finding& finding :
                     FocusRingCensus::ringless(view.get(), ZazorTokens::focusRing().current()))
                    ringless << finding.where + u' ' + finding.kind + u' ' + finding.fault;
                EXPECT_TRUE(ringless.isEmpty()) << qPrintable(widget.kind) << " "
                                                << qPrintable(WidgetFamilies::name(family)) << "\n"
                                                << ringless.join(u'\n').toStdString();
            }
    }
    // Puts the shared preference back for the tests that follow. The checks above are non-fatal,
    // so a failed one does not skip this line.
    Appearance::instance().setPreference(Appearance::Preference::system);
}

TEST_F(WidgetViewsTest, SignedOutWithoutSnapshotExceptQuickCapture)
{
    const ZazorEntry none{at(9), std::nullopt};
    // Each kind must be known to the bundle, because the result of `find` is dereferenced without
    // a check. The other two views are built directly below, since they answer a missing snapshot
    // differently: quick capture has no signed-out part, and the next task shows a line of text.
    for (const QString& kind : {QStringLiteral("app.zazor.widget.today"), QStringLiteral("app.zazor.widget.habits"),
                                QStringLiteral("app.zazor.widget.vovuvado")}) {
        std::unique_ptr<QWidget> view(ZazorWidgetsBundle::find(kind)->view(none, WidgetFamily::small));
        EXPECT_NE(view->findChild<QWidget*>(QStringLiteral("signedOut")), nullptr) << qPrintable(kind);
    }
    SayWidgetView say(none, WidgetFamily::small);
    EXPECT_EQ(say.findChild<QWidget*>(QStringLiteral("signedOut")), nullptr);
    NextTaskView next(none);
    EXPECT_TRUE(labels(next).contains(L10n::string(QStringLiteral("widgets.next.openPhone"))));
}

// A task on another day shows its day and short month as the widgets'
// language orders them.
TEST_F(WidgetViewsTest, TheNextTaskOnAnotherDayShowsItsDayInTheLanguagesOrder)
{
    // The only task is due on the 11th at noon while the entry is dated the 10th, so the view has
    // to name the day and cannot rely on the hour alone.
    WidgetSnapshot later = snapshot(0);
    later.open << entry(QStringLiteral("tomorrow"), exchange_fixture::at(11, 12));
    // Russian and Kazakh put the day before the month where English puts it after. The strings
    // hold non-Latin letters, so they are read as UTF-8 below.
    const struct {
        const char* language;
        const char* day;
    } cases[] = {{"en", "Mar 11"}, {"ru", "11 мар."}, {"kk", "11 нау."}};
    for (const auto& c : cases) {
        LanguageScope scope{QString::fromLatin1(c.language)};
        NextTaskView next(ZazorEntry{at(9), later});
        EXPECT_TRUE(labels(next).contains(QString::fromUtf8(c.day))) << c.language << ": "
                                                                       << qPrintable(labels(next).join(" | "));
    }
}

// The widgets live on this computer's desktop: neither the catalogue's
// descriptions nor the signed-out line send the user to a phone or a car.
TEST_F(WidgetViewsTest, TheWidgetTextsSpeakOfThisComputer)
{
    for (const char* language : {"en", "ru", "kk"}) {
        LanguageScope scope{QString::fromLatin1(language)};
        // The texts are fetched again inside each scope, because a string looked up earlier would
        // stay in the previous language.
        QStringList texts{L10n::string(QStringLiteral("widgets.next.openPhone"))};
        for (const WidgetDescription& widget : ZazorWidgetsBundle::widgets())
            texts << widget.description();
        for (const QString& text : texts)
            for (const char* word : {"iPhone", "CarPlay", "iOS", "Home Screen", "«Домой»"})
                EXPECT_FALSE(text.contains(QString::fromUtf8(word))) << language << ": " << qPrintable(text);
    }
}

TEST_F(WidgetViewsTest, HabitsWidgetFeaturesTheFirstHabitThatIsNotBuilt)
{
    // A habit of kind "quit" wins over an earlier one of kind "build". When there are only "build"
    // habits the first is taken, and an empty list gives no habit, so callers must check before
    // using the result.
    EXPECT_EQ(HabitsWidgetView::featured({habit("b", "build"), habit("q", "quit")})->id, QStringLiteral("q"));
    EXPECT_EQ(HabitsWidgetView::featured({habit("b1", "build"), habit("b2", "build")})->id, QStringLiteral("b1"));
    EXPECT_FALSE(HabitsWidgetView::featured({}).has_value());
    // The caption depends on both kind and streak: a "build" habit with a streak of 1 takes the
    // singular "day", and a "quit" habit counts the days without.
    EXPECT_EQ(HabitsWidgetView::caption(habit("b", "build", 1)), QStringLiteral("day in a row"));
    EXPECT_EQ(HabitsWidgetView::caption(habit("q", "quit", 5)), QStringLiteral("days without"));

    WidgetSnapshot empty = snapshot(0);
    HabitsWidgetView view(ZazorEntry{at(9), empty});
    // With no habits the view itself takes this object name, and a click near its corner still
    // leads to the habits screen.
    EXPECT_EQ(view.objectName(), QStringLiteral("habitsEmpty"));
    EXPECT_EQ(WidgetLinkTarget::at(&view, QPoint(10, 10)), QUrl(QStringLiteral("zazor://habits")));
}

TEST_F(WidgetViewsTest, MarkChipIsActiveOnlyForItsValueOnTheHabitsDay)
{
    WidgetSnapshot::Habit h = habit("h", "build");
    // The stored mark is "done" but belongs to the 9th, while the chip is asked about the 10th. A
    // mark counts only on its own day, so the chip is inactive and a click sends "done" afresh.
    h.today = QStringLiteral("done");
    h.day = QStringLiteral("2026-03-09");
    EXPECT_FALSE(HabitMarkChip::isActive(h, QStringLiteral("done"), QStringLiteral("2026-03-10"))) << "yesterday's mark";
    EXPECT_EQ(HabitMarkChip::sentValue(h, QStringLiteral("done"), QStringLiteral("2026-03-10")), QStringLiteral("done"));
    h.day = QStringLiteral("2026-03-10");
    EXPECT_TRUE(HabitMarkChip::isActive(h, QStringLiteral("done"), QStringLiteral("2026-03-10")));
    // On the matching day the chip works as a toggle: clicking the value already set sends an
    // empty string, which removes the mark.
    EXPECT_EQ(HabitMarkChip::sentValue(h, QStringLiteral("done"), QStringLiteral("2026-03-10")), QString()) << "clears";
    // The flag narrows the choice: with true only the "done" chip is offered, with false "skip"
    // comes after it.
    EXPECT_EQ(HabitLine::chipValues(h, true), QStringList{QStringLiteral("done")});
    EXPECT_EQ(HabitLine::chipValues(h, false), (QStringList{QStringLiteral("done"), QStringLiteral("skip")}));
    h.ownerId.reset();
    HabitMarkChip chip(h, QStringLiteral("done"), QStringLiteral("2026-03-10"));
    EXPECT_FALSE(chip.isEnabled()) << "no owner, no intent";
}

TEST_F(WidgetViewsTest, TodaySelectsItsTasksAsEachSizeNeeds)
{
    // The three overdue tasks stand first in the list, yet the small size picks the first task
    // that is not overdue. It falls back to an overdue one only when nothing else is open, and
    // finished tasks are never picked.
    EXPECT_EQ(TodayWidgetView::smallTask(snapshot(1, 0, 3))->id, QStringLiteral("open0"));
    EXPECT_EQ(TodayWidgetView::smallTask(snapshot(0, 0, 2))->id, QStringLiteral("late0"));
    EXPECT_FALSE(TodayWidgetView::smallTask(snapshot(0, 3)).has_value());

    // The medium size has three lines for tasks. A habit takes one of them, leaving two, and when
    // open tasks run short finished ones fill up: one open and four done give open0, done0, done1.
    WidgetSnapshot five = snapshot(5, 2);
    EXPECT_EQ(exchange_fixture::ids(TodayWidgetView::mediumLines(five)),
              (QStringList{QStringLiteral("open0"), QStringLiteral("open1"), QStringLiteral("open2")}));
    five.habits = QList<WidgetSnapshot::Habit>{habit("h", "build")};
    EXPECT_EQ(TodayWidgetView::mediumLines(five).size(), 2);
    EXPECT_EQ(exchange_fixture::ids(TodayWidgetView::mediumLines(snapshot(1, 4))),
              (QStringList{QStringLiteral("open0"), QStringLiteral("done0"), QStringLiteral("done1")}));

    // Limit 6: two overdue, three open, three habits, two done.
    WidgetSnapshot large = snapshot(3, 2, 2);
    large.habits = QList<WidgetSnapshot::Habit>{habit("a", "build"), habit("b", "quit"), habit("c", "quit")};
    const TodayWidgetView::LargePick pick = TodayWidgetView::pickLarge(large, 6);
    EXPECT_EQ(pick.overdue.size(), 1);
    EXPECT_EQ(pick.open.size(), 3);
    EXPECT_EQ(pick.habits.size(), 2);
    EXPECT_EQ(pick.done.size(), 0);
    EXPECT_EQ(pick.more, 4);
    // With no room at all everything is left over: the 7 tasks counted by `total()` and the 3
    // habits, which `total()` does not include.
    EXPECT_EQ(TodayWidgetView::pickLarge(large, 0).more, large.total() + 3);
}

// The snapshot lists only the first tasks of a long day and counts the
// rest: every number the widget shows is the whole day's.
TEST_F(WidgetViewsTest, TodayCountsTheWholeDayWhenTheSnapshotListsOnlyItsStart)
{
    // Open tasks are 50 listed + 103 counted = 153, finished ones 50 + 10 = 60, and the day's
    // total is 213. These sums are the numbers expected from each size below.
    WidgetSnapshot cut = snapshot(50, 50);
    cut.openMoreCount = 103;
    cut.doneTodayMoreCount = 10;
    const QString of = L10n::string(QStringLiteral("widgets.today.of"),
                                    {{QStringLiteral("done"), L10n::Argument::number(60)},
                                     {QStringLiteral("total"), L10n::Argument::number(213)}});
    const auto number = [](const char* key, int n) {
        return L10n::string(QString::fromLatin1(key), {{QStringLiteral("n"), L10n::Argument::number(n)}});
    };
    // The large header puts the date before the count in one label, so only the end of the text
    // can be compared without repeating the date.
    const auto endsWith = [](const QWidget& view, const QString& tail) {
        const QStringList texts = labels(view);
        return std::any_of(texts.begin(), texts.end(), [&](const QString& t) { return t.endsWith(tail); });
    };

    TodayWidgetView small(ZazorEntry{at(9), cut}, WidgetFamily::small);
    EXPECT_TRUE(labels(small).contains(QStringLiteral("153")));
    EXPECT_TRUE(labels(small).contains(number("widgets.today.left", 153)));
    // The ring draws its progress without words, so the whole-day count is checked through the
    // name it gives to screen readers.
    const ProgressRing* ring = small.findChild<ProgressRing*>();
    ASSERT_TRUE(ring);
    EXPECT_EQ(ring->accessibleName(), of);

    TodayWidgetView medium(ZazorEntry{at(9), cut}, WidgetFamily::medium);
    EXPECT_TRUE(labels(medium).contains(of));
    // Medium counts only open tasks as left over: 153 - 3 lines shown = 150. The large pick below
    // also counts finished ones, hence 213 - 6.
    EXPECT_TRUE(labels(medium).contains(number("widgets.today.more", 150)));

    TodayWidgetView large(ZazorEntry{at(9), cut}, WidgetFamily::large);
    EXPECT_TRUE(endsWith(large, QStringLiteral(" · ") + of));
    EXPECT_TRUE(labels(large).contains(QStringLiteral("153 ") + number("widgets.today.left", 153)));
    EXPECT_EQ(TodayWidgetView::pickLarge(cut, 6).more, 213 - 6);
    EXPECT_EQ(TodayWidgetView::pickLarge(cut, 0).more, 213);
}

// The large Today's header dates the day in the widgets' language's own
// order, the weekday abbreviated and the month in full; its footer keeps
// one line, shortened where the words are long.
TEST_F(WidgetViewsTest, TheLargeTodayDatesItsDayInTheLanguagesOrderOnOneLine)
{
    const struct {
        const char* language;
        const char* day;
    } cases[] = {{"en", "Tue, March 10 · "}, {"ru", "вт, 10 марта · "}, {"kk", "10 наурыз, сс · "}};
    for (const auto& c : cases) {
        LanguageScope scope{QString::fromLatin1(c.language)};
        // An empty day and one with four tasks are both tried, since the header and footer must
        // hold their form in either case.
        for (int open : {0, 4}) {
            TodayWidgetView large(ZazorEntry{at(9), snapshot(open)}, WidgetFamily::large);
            const QStringList texts = labels(large);
            EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                                    [&](const QString& t) { return t.startsWith(QString::fromUtf8(c.day)); }))
                << c.language << ": " << qPrintable(texts.join(" | "));
            const auto* left = large.findChild<QLabel*>(QStringLiteral("left"));
            ASSERT_TRUE(left);
            EXPECT_FALSE(left->wordWrap()) << c.language << open;
            // The plain `QLabel` lookup would accept a label that cuts its text off, so the cast
            // makes sure it is one that can shorten it.
            EXPECT_TRUE(qobject_cast<const ElidedLabel*>(left)) << c.language << open;
        }
    }
}

TEST_F(WidgetViewsTest, TodayRowsShowTheirStateAndDetail)
{
    WidgetSnapshot::Entry e = entry(QStringLiteral("a"), at(14));
    e.place = QStringLiteral("Home");
    // The start of the detail is the time, so only its end is compared. Once the task is overdue
    // the time is dropped and the place stands alone, without a separator.
    EXPECT_TRUE(TaskLine::detail(e).endsWith(QStringLiteral(" · Home")));
    e.overdue = true;
    EXPECT_EQ(TaskLine::detail(e), QStringLiteral("Home"));
    e.done = true;
    TaskLine done(e, true);
    EXPECT_FALSE(done.tickBox()->isEnabled()) << "a done task cannot be ticked again";
    e.done = false;
    // A task without an owner cannot be ticked either, even though it is still open.
    e.ownerId.reset();
    TaskLine ownerless(e, false);
    EXPECT_FALSE(ownerless.tickBox()->isEnabled());

    // The fraction stays within 0 and 1: a total of zero gives 0 and not a division by zero, and 5
    // of 3 is held at 1.
    EXPECT_DOUBLE_EQ(ProgressRing(0, 0, 4).fraction(), 0);
    EXPECT_DOUBLE_EQ(ProgressRing(3, 3, 4).fraction(), 1);
    EXPECT_DOUBLE_EQ(ProgressRing(5, 3, 4).fraction(), 1);

    // A day with neither open nor finished tasks looks different in each size: small turns into
    // its all-done view, large shows the calm line, and medium says there is nothing. No energy
    // value is set, so the large view has no energy part.
    WidgetSnapshot calm = snapshot(0);
    TodayWidgetView small(ZazorEntry{at(9), calm}, WidgetFamily::small);
    EXPECT_EQ(small.objectName(), QStringLiteral("todayAllDone"));
    TodayWidgetView large(ZazorEntry{at(9), calm}, WidgetFamily::large);
    EXPECT_TRUE(labels(large).contains(L10n::string(QStringLiteral("widgets.vovuvado.calm"))));
    EXPECT_EQ(large.findChild<QWidget*>(QStringLiteral("energy")), nullptr);
    // The large list holds what it takes and its "more" link, never the
    // medium's "Nothing for today": an empty day leaves it empty.
    EXPECT_FALSE(labels(large).contains(L10n::string(QStringLiteral("widgets.today.nothing"))));
    TodayWidgetView medium(ZazorEntry{at(9), calm}, WidgetFamily::medium);
    EXPECT_TRUE(labels(medium).contains(L10n::string(QStringLiteral("widgets.today.nothing"))));
}

TEST_F(WidgetViewsTest, TheSmallTodayKeepsItsWordsWholeInEveryLanguage)
{
    for (const char* language : {"en", "ru", "kk"}) {
        LanguageScope scope{QString::fromLatin1(language)};
        // The counts 1, 3 and 12 take three different plural forms in Russian, so each form of the
        // words is measured for width.
        for (int open : {1, 3, 12}) {
            TodayWidgetView small(ZazorEntry{at(9), snapshot(open)}, WidgetFamily::small);
            small.show();
            // Lets the pending layout events run, so that the labels have their final width before
            // they are asked whether they had to shorten their text.
            QCoreApplication::processEvents();
            EXPECT_EQ(small.objectName(), QStringLiteral("todaySmall")) << language << open;
            for (const ElidedLabel* label : small.findChildren<ElidedLabel*>())
                EXPECT_FALSE(label->isElided()) << language << " " << open << " " << label->text().toStdString();
            const QString left = L10n::string(QStringLiteral("widgets.today.left"), {{QStringLiteral("n"), L10n::Argument::number(open)}});
            EXPECT_TRUE(labels(small).contains(left)) << language << open;
        }
    }
}

TEST_F(WidgetViewsTest, MascotAndQuickCaptureShowWhatTheSnapshotHolds)
{
    WidgetSnapshot s = snapshot(5);
    WidgetSnapshot::Entry tip = s.open.first();
    tip.place = QStringLiteral("Office");
    // The separator belongs to the place: without a place the subtitle ends after the first word.
    EXPECT_EQ(VovuvadoWidgetView::tipSubtitle(tip), QStringLiteral("Overdue · Office"));
    tip.place.reset();
    EXPECT_EQ(VovuvadoWidgetView::tipSubtitle(tip), QStringLiteral("Overdue"));

    // Five open tasks are not enough to wake the mascot: while `tips` is empty the view stays
    // calm.
    VovuvadoWidgetView calm(ZazorEntry{at(9), s}, WidgetFamily::small);
    EXPECT_EQ(calm.objectName(), QStringLiteral("vovuvadoCalm"));
    // Two tips tell the sizes apart: large offers a "later" button for both, medium for one only.
    s.tips = {s.open[0], s.open[1]};
    VovuvadoWidgetView large(ZazorEntry{at(9), s}, WidgetFamily::large);
    EXPECT_EQ(large.findChildren<QAbstractButton*>(QRegularExpression(QStringLiteral("^later-"))).size(), 2);
    // The header's island spans the whole card below its top inset.
    large.show();
    // The geometry compared below is final only after the window has been shown and laid out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&large));
    const auto* island = large.findChild<IslandArt*>();
    ASSERT_TRUE(island);
    const QWidget* card = island->parentWidget();
    EXPECT_GT(card->width(), 130);
    // The island starts 26 pixels below the card's top and its height is reduced by the same 26,
    // so it ends exactly at the card's bottom edge.
    EXPECT_EQ(island->geometry(), QRect(0, 26, card->width(), card->height() - 26));
    VovuvadoWidgetView medium(ZazorEntry{at(9), s}, WidgetFamily::medium);
    EXPECT_EQ(medium.findChildren<QAbstractButton*>(QRegularExpression(QStringLiteral("^later-"))).size(), 1);

    SayWidgetView say(ZazorEntry{at(9), s}, WidgetFamily::large);
    // Five tasks are open, but quick capture lists only three of them.
    EXPECT_EQ(say.findChildren<QLabel*>(QRegularExpression(QStringLiteral("^upcoming-"))).size(), 3);
    EXPECT_EQ(say.findChild<QAbstractButton*>(QStringLiteral("mic"))->size(), QSize(48, 48));
    SayWidgetView tile(ZazorEntry{at(9), std::nullopt}, WidgetFamily::small);
    // Quick capture needs no snapshot: a click in the middle of the tile opens voice input even
    // without one.
    EXPECT_EQ(WidgetLinkTarget::at(&tile, QPoint(80, 80)), QUrl(QStringLiteral("zazor://voice")));
}

}  // namespace widget_views_test
