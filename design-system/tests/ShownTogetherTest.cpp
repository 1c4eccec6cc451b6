#include "design-system/ui/ShownTogether.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace shown_together_test {

// A widget of a fixed height that notes the widths it was given.
class Block : public QWidget {
public:
    explicit Block(QWidget* parent) : QWidget(parent) { setFixedHeight(20); }
    QList<int> widths;

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        widths.append(event->size().width());
        QWidget::resizeEvent(event);
    }
};

// Counts the moves of a widget.
class Moves : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Move)
            ++count;
        return false;
    }
};

// A shown column with a last widget under the ones added above it.
struct Column {
    QWidget window;
    QVBoxLayout* layout = new QVBoxLayout(&window);
    QWidget* last = new Block(&window);
    Moves moves;

    Column()
    {
        layout->setContentsMargins(10, 0, 10, 0);
        layout->setSpacing(0);
        layout->addWidget(last);
        layout->addStretch();
        window.resize(300, 400);
        window.show();
        QCoreApplication::sendPostedEvents();
        last->installEventFilter(&moves);
    }
    QList<Block*> add(int count, bool together)
    {
        QList<Block*> added;
        for (int at = 0; at < count; ++at) {
            auto* block = new Block(&window);
            if (together)
                ShownTogether::add(&window, block);
            layout->insertWidget(at, block);
            added.append(block);
        }
        return added;
    }
};

// Qt shows each widget added to a shown layout by itself, and the column
// moves what lies under them once for each; together they show with one
// layout of the column, each first laid out at the column's width. One
// hidden on purpose stays hidden and takes no room.
TEST(ShownTogether, WidgetsAddedInOneTurnShowWithOneLayoutOfTheirColumn)
{
    {
        Column column;
        column.add(4, false);
        QCoreApplication::sendPostedEvents();
        EXPECT_GT(column.moves.count, 1) << "each show by itself lays the column out again";
    }
    Column column;
    const QList<Block*> added = column.add(5, true);
    added.at(2)->hide();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(column.moves.count, 1);
    int top = 0;
    for (Block* block : added) {
        if (block == added.at(2)) {
            EXPECT_FALSE(block->isVisible());
            continue;
        }
        EXPECT_TRUE(block->isVisible());
        EXPECT_EQ(block->geometry(), QRect(10, top, 280, 20));
        EXPECT_EQ(block->widths, QList<int>{280});
        top += 20;
    }
    EXPECT_EQ(column.last->y(), top);
}

// Rows new to two cards of a column and a card new to the column, in one
// turn: the column is laid out once for all of them, not once for each.
TEST(ShownTogether, WidgetsOfSeveralParentsInOneTurnShowWithOneLayoutOfTheirColumn)
{
    Column column;
    QList<QWidget*> cards;
    for (int at = 0; at < 2; ++at) {
        auto* card = new QWidget(&column.window);
        auto* rows = new QVBoxLayout(card);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(0);
        rows->addWidget(new Block(card));
        column.layout->insertWidget(at, card);
        cards.append(card);
    }
    QCoreApplication::sendPostedEvents();
    column.moves.count = 0;

    for (QWidget* card : cards) {
        auto* row = new Block(card);
        ShownTogether::add(card, row);
        static_cast<QVBoxLayout*>(card->layout())->addWidget(row);
    }
    const QList<Block*> added = column.add(1, true);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(column.moves.count, 1);
    EXPECT_EQ(added.first()->geometry(), QRect(10, 0, 280, 20));
    EXPECT_EQ(cards.at(0)->geometry(), QRect(10, 20, 280, 40));
    EXPECT_EQ(cards.at(1)->geometry(), QRect(10, 60, 280, 40));
    EXPECT_EQ(column.last->y(), 100);
}

// Under a column that does not show they wait for it, and show with it.
TEST(ShownTogether, UnderAHiddenParentTheyShowWithIt)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* block = new Block(&window);
    ShownTogether::add(&window, block);
    layout->addWidget(block);
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(block->isVisible());
    window.show();
    EXPECT_TRUE(block->isVisible());
}

}  // namespace shown_together_test
