/*
 * Checks when a page counts as on screen, and how coroutines tied to a page or a key are started,
 * replaced and dropped. ProbeScreen records its appear and disappear calls in order. Time moves
 * only through ManualClock::advance(), which makes the order of results predictable. A coroutine
 * learns that it was dropped from its TaskGuard, so it tests the guard after a wait and before it
 * touches results.
 */
#include "design-system/ui/Screen.h"

#include "testing/ManualClock.h"

#include <QtWidgets/QStackedWidget>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace std::chrono_literals;

namespace {

class ProbeScreen : public Screen {
public:
    QStringList events;

protected:
    void appear() override { events << QStringLiteral("appear"); }
    void disappear() override { events << QStringLiteral("disappear"); }
};

TEST(Screen, AppearsAndDisappearsWithItsPage)
{
    QStackedWidget stack;
    auto* first = new ProbeScreen;
    auto* second = new ProbeScreen;
    stack.addWidget(first);
    stack.addWidget(second);
    stack.show();
    EXPECT_TRUE(first->isAppeared());
    EXPECT_FALSE(second->isAppeared());

    stack.setCurrentWidget(second);
    EXPECT_EQ(first->events, (QStringList{QStringLiteral("appear"), QStringLiteral("disappear")}));
    EXPECT_EQ(second->events, QStringList{QStringLiteral("appear")});
    stack.hide();
    EXPECT_FALSE(second->isAppeared());
}

TEST(Screen, AppearanceTasksRunWhileOnScreenAndRestartWithTheirId)
{
    ManualClock clock;
    QWidget window;
    auto* screen = new ProbeScreen;
    screen->setParent(&window);
    QStringList results;
    int starts = 0;
    screen->addAppearanceTask(QStringLiteral("load"), [&](TaskGuard guard) -> QCoro::Task<> {
        // Numbered before the wait, so the result names the start that got through.
        const int run = ++starts;
        co_await clock.sleep(100ms);
        if (!guard)
            co_return;
        results << QStringLiteral("loaded %1").arg(run);
    });
    EXPECT_EQ(starts, 0); // nothing before it appears

    window.show();
    EXPECT_EQ(starts, 1);
    screen->setTaskId(QStringLiteral("load"), 42); // a new id starts over
    EXPECT_EQ(starts, 2);
    // Both runs began at time 0 and wait for 100 ms, so both are due here; only the second still
    // has a valid guard.
    clock.advance(100ms);
    EXPECT_EQ(results, QStringList{QStringLiteral("loaded 2")}); // the first one was dropped
    EXPECT_FALSE(screen->tasks().isRunning(QStringLiteral("load")));

    screen->setTaskId(QStringLiteral("load"), 42); // same id: nothing
    EXPECT_EQ(starts, 2);

    // The window is still visible, so this changes nothing; the id 43 starts a run that hide()
    // drops before its wait ends.
    window.show();
    screen->setTaskId(QStringLiteral("load"), 43);
    window.hide(); // leaving the screen drops it
    clock.advance(100ms);
    EXPECT_EQ(results.size(), 1);
}

TEST(KeyedTasks, ANewerTaskUnderTheSameKeyWins)
{
    ManualClock clock;
    // On the heap so that the test can destroy the owner while a task still waits.
    auto tasks = std::make_unique<KeyedTasks>();
    QStringList results;
    auto load = [&](QString value, std::chrono::milliseconds wait) {
        // Copies value and wait, because load() has returned by the time the coroutine reads them.
        return [&, value, wait](TaskGuard guard) -> QCoro::Task<> {
            co_await clock.sleep(wait);
            if (guard)
                results << value;
        };
    };
    tasks->start(QStringLiteral("search"), load(QStringLiteral("old"), 300ms));
    tasks->start(QStringLiteral("search"), load(QStringLiteral("new"), 100ms));
    tasks->start(QStringLiteral("other"), load(QStringLiteral("other"), 200ms));
    // "new" is due at 100 ms, "other" at 200 and "old" at 300, but "old" was replaced, which
    // leaves two results in that order.
    clock.advance(300ms);
    EXPECT_EQ(results, (QStringList{QStringLiteral("new"), QStringLiteral("other")}));

    tasks->start(QStringLiteral("search"), load(QStringLiteral("late"), 100ms));
    tasks->cancel(QStringLiteral("search"));
    tasks->start(QStringLiteral("gone"), load(QStringLiteral("gone"), 100ms));
    tasks.reset(); // the owner is gone: its tasks return without a trace
    clock.advance(100ms);
    EXPECT_EQ(results.size(), 2);
}

TEST(KeyedTasks, AFailingTaskIsCaughtAndEnds)
{
    KeyedTasks tasks;
    bool finished = false;
    QObject::connect(&tasks, &KeyedTasks::finished, [&] { finished = true; });
    tasks.start(QStringLiteral("boom"), [](TaskGuard) -> QCoro::Task<> {
        throw std::runtime_error("no connection");
        // Never reached, yet it makes the lambda a coroutine, so the exception ends up in the task
        // and not in the caller.
        co_return;
    });
    EXPECT_TRUE(finished);
    EXPECT_FALSE(tasks.isRunning(QStringLiteral("boom")));
}

} // namespace
