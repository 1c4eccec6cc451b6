/*
 * Exercises a stack of pages that follows a path of routes, with plain labels as pages. A builder
 * turns a route into a label that reads as its kind and id, so a test can tell the page on top by
 * its text, and a count of builds tells kept pages from new ones. The path listener hears of push,
 * pop and the back key, while setPath changes the pages without calling it.
 */
#include "design-system/ui/NavigationStack.h"

#include "testing/WaitFor.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

namespace {

struct TestRoute {
    QString kind;
    int id = 0;
    // Equal only when kind and id both match, so item 7 and item 8 are different routes.
    bool operator==(const TestRoute&) const = default;
};

class NavigationStackTest : public ::testing::Test {
protected:
    // The root is handed over ready made, so builds_ counts pages made from routes only. The route
    // {space, 1} becomes a label reading "space1".
    NavigationStackTest()
        : root_(new QLabel(QStringLiteral("root"))),
          nav_(&stack_, root_, [this](const TestRoute& route) {
              ++builds_;
              auto* page = new QLabel(route.kind + QString::number(route.id));
              page->setObjectName(page->text());
              return page;
          })
    {
    }

    QString current() const { return qobject_cast<QLabel*>(nav_.currentPage())->text(); }

    // The order matters: nav_ is constructed from stack_ and root_, so both come before it, and it
    // is destroyed before the stack it works on.
    QStackedWidget stack_;
    QLabel* root_;
    NavigationStack<TestRoute> nav_;
    int builds_ = 0;
};

TEST_F(NavigationStackTest, PushAndPopFollowThePath)
{
    QList<QList<TestRoute>> reported;
    nav_.setOnPathChanged([&](const QList<TestRoute>& path) { reported << path; });
    EXPECT_EQ(current(), QStringLiteral("root"));

    nav_.push({QStringLiteral("space"), 1});
    nav_.push({QStringLiteral("item"), 7});
    EXPECT_EQ(stack_.count(), 3);
    EXPECT_EQ(current(), QStringLiteral("item7"));

    nav_.pop();
    EXPECT_EQ(current(), QStringLiteral("space1"));
    EXPECT_EQ(stack_.count(), 2);
    nav_.popToRoot();
    EXPECT_EQ(current(), QStringLiteral("root"));
    nav_.pop(); // nothing below the root
    EXPECT_EQ(current(), QStringLiteral("root"));

    // Two pushes, one pop and popToRoot make four reports; the pop at the root adds none. Each
    // report carries the whole path, so entry 1 holds both routes and entry 3 is empty.
    ASSERT_EQ(reported.size(), 4);
    EXPECT_EQ(reported.at(1), (QList<TestRoute>{{QStringLiteral("space"), 1}, {QStringLiteral("item"), 7}}));
    EXPECT_TRUE(reported.at(3).isEmpty());
}

TEST_F(NavigationStackTest, ANewPathKeepsTheSharedPagesAndRebuildsTheRest)
{
    nav_.setPath({{QStringLiteral("space"), 1}, {QStringLiteral("item"), 7}});
    // A QPointer turns null when its page is deleted, so the comparisons below can't be fooled by
    // a new page at an old address.
    QPointer<QWidget> space = nav_.page(1);
    QPointer<QWidget> item = nav_.page(2);
    EXPECT_EQ(builds_, 2);

    nav_.setPath({{QStringLiteral("space"), 1}, {QStringLiteral("item"), 8}, {QStringLiteral("file"), 2}});
    EXPECT_EQ(nav_.page(1), space.data()); // kept
    EXPECT_NE(nav_.page(2), item.data());  // replaced
    // Only item 8 and file 2 are built, 2 + 2 = 4, since the shared space page stays.
    EXPECT_EQ(builds_, 4);
    EXPECT_EQ(current(), QStringLiteral("file2"));
    EXPECT_EQ(nav_.path().size(), 3);

    nav_.setPath({});
    EXPECT_EQ(stack_.count(), 1);
    EXPECT_EQ(current(), QStringLiteral("root"));
}

TEST_F(NavigationStackTest, AltLeftGoesBackFromInsideAPageAndEscapeDoesNot)
{
    QList<QList<TestRoute>> reported;
    nav_.setOnPathChanged([&](const QList<TestRoute>& path) { reported << path; });
    nav_.setPath({{QStringLiteral("space"), 1}, {QStringLiteral("item"), 7}});

    // Escape belongs to sheets and popovers: a page stays.
    QTest::keyClick(nav_.currentPage(), Qt::Key_Escape);
    EXPECT_EQ(current(), QStringLiteral("item7"));
    EXPECT_TRUE(reported.isEmpty());
    QTest::keyClick(nav_.currentPage(), Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(current(), QStringLiteral("space1"));
    QTest::keyClick(nav_.currentPage(), Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(current(), QStringLiteral("root"));
    // One report for each of the two back presses.
    EXPECT_EQ(reported.size(), 2);
    EXPECT_TRUE(reported.last().isEmpty());

    // Other keys, and the key on a root that has no way back, go on to the
    // parents; a root opened from elsewhere goes back there.
    QTest::keyClick(nav_.currentPage(), Qt::Key_Left);
    QTest::keyClick(nav_.currentPage(), Qt::Key_Left, Qt::AltModifier);
    EXPECT_FALSE(nav_.canGoBack());
    EXPECT_EQ(reported.size(), 2);
    int rootBacks = 0;
    nav_.setRootBack([&] { ++rootBacks; });
    QTest::keyClick(nav_.currentPage(), Qt::Key_Escape);
    EXPECT_EQ(rootBacks, 0);
    QTest::keyClick(nav_.currentPage(), Qt::Key_Left, Qt::AltModifier);
    // Only Alt+Left reaches the root's own way back; Escape left the count at 0.
    EXPECT_EQ(rootBacks, 1);
}

TEST_F(NavigationStackTest, ThePageShownTakesTheFocusItsPredecessorHad)
{
    stack_.resize(200, 100);
    stack_.show();
    QApplication::setActiveWindow(&stack_);
    // A widget can hold the focus only in an active window, so the checks below depend on this
    // wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&stack_, eventWaitMs));
    nav_.push({QStringLiteral("item"), 7});
    auto* field = new QLineEdit(nav_.currentPage());
    // A child added to a page already on screen stays hidden until shown, and a hidden field can't
    // take the focus.
    field->show();
    field->setFocus();
    ASSERT_TRUE(field->hasFocus());

    nav_.pop();
    QWidget* focus = QApplication::focusWidget();
    // The focus must not be lost with the popped page: a null focus widget fails both halves of
    // this check.
    EXPECT_TRUE(focus == &stack_ || stack_.isAncestorOf(focus));

    // Escape in a field with text neither leaves the field nor the page.
    nav_.push({QStringLiteral("item"), 8});
    auto* note = new QLineEdit(QStringLiteral("half a note"), nav_.currentPage());
    note->show();
    note->setFocus();
    QTest::keyClick(note, Qt::Key_Escape);
    EXPECT_EQ(current(), QStringLiteral("item8"));
    EXPECT_TRUE(note->hasFocus());
    EXPECT_EQ(note->text(), QStringLiteral("half a note"));
}

} // namespace
