#include "design-system/ui/NavigationStack.h"

#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

namespace {

struct TestRoute {
    QString kind;
    int id = 0;
    bool operator==(const TestRoute&) const = default;
};

class NavigationStackTest : public ::testing::Test {
protected:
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

    ASSERT_EQ(reported.size(), 4);
    EXPECT_EQ(reported.at(1), (QList<TestRoute>{{QStringLiteral("space"), 1}, {QStringLiteral("item"), 7}}));
    EXPECT_TRUE(reported.at(3).isEmpty());
}

TEST_F(NavigationStackTest, ANewPathKeepsTheSharedPagesAndRebuildsTheRest)
{
    nav_.setPath({{QStringLiteral("space"), 1}, {QStringLiteral("item"), 7}});
    QPointer<QWidget> space = nav_.page(1);
    QPointer<QWidget> item = nav_.page(2);
    EXPECT_EQ(builds_, 2);

    nav_.setPath({{QStringLiteral("space"), 1}, {QStringLiteral("item"), 8}, {QStringLiteral("file"), 2}});
    EXPECT_EQ(nav_.page(1), space.data()); // kept
    EXPECT_NE(nav_.page(2), item.data());  // replaced
    EXPECT_EQ(builds_, 4);
    EXPECT_EQ(current(), QStringLiteral("file2"));
    EXPECT_EQ(nav_.path().size(), 3);

    nav_.setPath({});
    EXPECT_EQ(stack_.count(), 1);
    EXPECT_EQ(current(), QStringLiteral("root"));
}

} // namespace
