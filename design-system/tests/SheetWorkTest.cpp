/*
 * Checks that a sheet with work in progress stays up when the user tries to close it, and closes
 * once the work has ended. The fixture shows a window with a host and counts write-backs, and
 * expectStaysUp tries several ways of closing in a row. One test marks the sheet busy through a
 * predicate, the other through scoped SheetWork objects and an awaited task.
 */
#include "design-system/ui/SheetWork.h"

#include "design-system/ui/SheetHost.h"
#include "platform/async/SharedOutcome.h"

#include <QtTest/QTest>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

namespace sheet_work_test {

class SheetWorkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(300, 200);
        window.show();
        host.setWriteBack([this] { ++writeBacks; });
    }

    // Escape, whether the dialog or a widget inside has it, the window's
    // close button and the content's own close all leave a busy sheet up.
    void expectStaysUp()
    {
        QDialog* dialog = host.dialog();
        ASSERT_TRUE(dialog);
        QTest::keyClick(dialog, Qt::Key_Escape);
        QTest::keyClick(content(), Qt::Key_Escape);
        EXPECT_FALSE(dialog->close());
        EXPECT_FALSE(SheetHost::dismissSheet(content()));
        EXPECT_TRUE(host.isPresented());
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(writeBacks, 0);
    }

    // Looked up afresh on each call, so it follows whichever sheet is up; null while the host has
    // no dialog.
    QLabel* content() const { return host.dialog() ? host.dialog()->findChild<QLabel*>() : nullptr; }

    QWidget window;
    // Declared after window and so destroyed before it, while the widget it was given, a child of
    // window, still exists.
    SheetHost host{new QWidget(&window)};
    int writeBacks = 0;
};

TEST_F(SheetWorkTest, ASheetWhoseModelIsBusyStaysUntilTheWorkEnds)
{
    bool busy = true;
    host.present(QStringLiteral("move"), [&] {
        auto* label = new QLabel(QStringLiteral("move"));
        SheetWork::busyWhile(label, [&] { return busy; });
        return label;
    });
    expectStaysUp();

    busy = false;
    QTest::keyClick(host.dialog(), Qt::Key_Escape);
    EXPECT_FALSE(host.isPresented());
    EXPECT_EQ(writeBacks, 1);

    // The model may always close it.
    busy = true;
    host.present(QStringLiteral("again"), [] { return new QLabel; });
    ASSERT_TRUE(host.isPresented());
    host.present(QString(), nullptr);
    EXPECT_FALSE(host.isPresented());
}

TEST_F(SheetWorkTest, WorkHoldsTheSheetUntilItEndsAndLetsGoBeforeItsCallerGoesOn)
{
    host.present(QStringLiteral("save"), [] { return new QLabel; });
    {
        SheetWork first(content());
        SheetWork second(content());
        // Two holds lie on one sheet: giving up the first must not free it, so it stays busy until
        // second leaves the scope.
        first.release();
        expectStaysUp();
    }
    EXPECT_FALSE(host.isBusy());

    // The content closes its own sheet once the work has answered.
    SharedOutcome<bool> answer;
    bool closed = false;
    auto save = [](SharedOutcome<bool> outcome) -> QCoro::Task<bool> { co_return co_await outcome; };
    // The closure has a name because the coroutine reaches its captures through it, and so it must
    // outlive the suspended task.
    auto run = [&](QWidget* inside) -> QCoro::Task<> {
        const bool saved = co_await SheetWork::during(inside, save(answer));
        closed = saved && SheetHost::dismissSheet(inside);
    };
    QCoro::Task<> running = run(content());
    expectStaysUp();
    answer.resolve(true);
    // No event loop runs in between: resolve has to carry the coroutine on to its end before it
    // returns.
    EXPECT_TRUE(closed);
    EXPECT_FALSE(host.isPresented());

    // A widget in no sheet holds nothing.
    QWidget loose;
    SheetWork nothing(&loose);
    EXPECT_FALSE(SheetWork::holds(&loose));
}

}  // namespace sheet_work_test
