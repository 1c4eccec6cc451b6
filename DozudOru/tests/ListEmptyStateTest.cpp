/*
 * Checks the words laid over a list or scroll area while it has nothing to show. With an item view
 * they follow the rows of the model, with a plain scroll area the caller says when it is empty.
 * While loading, the words wait for a delay before they appear.
 */
#include "DozudOru/mainwindow/ListEmptyState.h"
#include "l10n/generated/Common.h"
#include "testing/WaitFor.h"

#include <QtCore/QElapsedTimer>
#include <QtGui/QStandardItemModel>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>

#include <gtest/gtest.h>

namespace list_empty_state_test {

class ListEmptyStateTest : public ::testing::Test {
protected:
    QListView view;
    QStandardItemModel model;
    // Declared last so that it is destroyed first, while the view and the model it watches still
    // exist.
    std::unique_ptr<ListEmptyState> state;

    void SetUp() override
    {
        view.setModel(&model);
        view.resize(320, 240);
        view.show();
        state = std::make_unique<ListEmptyState>(&view);
        state->setMessage(QStringLiteral("No chats yet"));
    }
};

TEST_F(ListEmptyStateTest, SaysSoInTheViewportWhileTheModelHasNoRows)
{
    EXPECT_TRUE(state->label()->isVisible());
    EXPECT_EQ(state->label()->text(), QStringLiteral("No chats yet"));
    EXPECT_TRUE(view.viewport()->isAncestorOf(state->label()));
    // The label's place is turned into viewport coordinates, so the check holds however deeply the
    // label is nested.
    const QRect placed(state->label()->mapTo(view.viewport(), QPoint(0, 0)), state->label()->size());
    EXPECT_TRUE(view.viewport()->rect().contains(placed));

    model.appendRow(new QStandardItem(QStringLiteral("Family")));
    // No event loop runs in between: the label has to react to the model's own signals at once.
    EXPECT_FALSE(state->label()->isVisible());
    model.clear();
    EXPECT_TRUE(state->label()->isVisible());
}

TEST_F(ListEmptyStateTest, LoadingShowsOnlyAfterHalfASecond)
{
    QElapsedTimer loading;
    loading.start();
    state->setLoading(true);
    // A quick load never flashes "Loading…", nor the empty words before the list arrives.
    EXPECT_FALSE(state->isShowing());
    // A fifth of the delay, well short of the moment when the words may appear.
    QTest::qWait(ListEmptyState::loadingDelayMs / 5);
    // Only while the delay has surely not passed: a busy machine may have
    // slept past it meanwhile.
    const bool shownEarly = state->isShowing();
    if (loading.elapsed() < ListEmptyState::loadingDelayMs) {
        EXPECT_FALSE(shownEarly);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->isShowing(); }, eventWaitMs));
    EXPECT_EQ(state->text(), L10n::Common::loading());

    model.appendRow(new QStandardItem(QStringLiteral("Family")));
    // The row came first, so when loading ends the list is no longer empty and no words are left
    // to show.
    state->setLoading(false);
    EXPECT_FALSE(state->isShowing());
}

TEST(ListEmptyStateLayout, TheWordsFollowTheViewportWhenShownLater)
{
    // Made and filled before its window shows, as screens are built.
    QListView view;
    QStandardItemModel model;
    view.setModel(&model);
    ListEmptyState state(&view);
    state.setMessage(QStringLiteral("No chats yet"));
    // The resize comes after the label was made and filled, so its place must be worked out again.
    view.resize(320, 240);
    view.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.label()->isVisible(); }, eventWaitMs));
    EXPECT_GT(state.label()->width(), 0);
    const QRect placed(state.label()->mapTo(view.viewport(), QPoint(0, 0)), state.label()->size());
    EXPECT_TRUE(view.viewport()->rect().contains(placed));
}

TEST(ListEmptyStateArea, ARowListSaysWhenItIsEmpty)
{
    QScrollArea area;
    area.resize(320, 240);
    area.show();
    ListEmptyState state(&area);
    state.setMessage(QStringLiteral("Nothing here yet"));
    // A scroll area has no model to count rows in, so nothing shows until the caller calls it
    // empty.
    EXPECT_FALSE(state.isShowing());
    state.setEmpty(true);
    EXPECT_TRUE(state.label()->isVisible());
    EXPECT_EQ(state.text(), QStringLiteral("Nothing here yet"));
}

} // namespace list_empty_state_test
