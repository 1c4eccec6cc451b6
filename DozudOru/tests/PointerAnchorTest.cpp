#include "DozudOru/root/layout/PointerAnchor.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

namespace pointer_anchor_test {

// A scrolled column of rows under a card, in a window with room beside the
// list for the pointer to go to.
struct Board {
    QWidget window;
    QScrollArea* area;
    QWidget* card;
    QList<QWidget*> rows;

    Board()
    {
        window.resize(400, 400);
        area = new QScrollArea(&window);
        area->setGeometry(0, 0, 300, 400);
        area->setWidgetResizable(true);
        area->setFrameShape(QFrame::NoFrame);
        auto* column = new QWidget;
        auto* layout = new QVBoxLayout(column);
        layout->setContentsMargins(16, 0, 16, 16);
        layout->setSpacing(12);
        card = new QWidget(column);
        layout->addWidget(card);
        for (int at = 0; at < 20; ++at) {
            auto* row = new QWidget(column);
            row->setFixedHeight(44);
            layout->addWidget(row);
            rows.append(row);
        }
        layout->addStretch(1);
        area->setWidget(column);
        new PointerAnchor(area);
        window.show();
        settle();
    }
    // The first `count` rows under a card of that height, shown or not.
    void reset(int count, int cardHeight, bool cardShown)
    {
        card->setFixedHeight(cardHeight);
        card->setVisible(cardShown);
        for (int at = 0; at < rows.size(); ++at)
            rows.at(at)->setVisible(at < count);
        settle();
    }
    // The list goes off screen and comes back, as on another page.
    void showAnew()
    {
        area->hide();
        area->show();
        settle();
    }
    int shownAt(const QWidget* row) const { return row->mapTo(&window, QPoint(0, 0)).y(); }
    static void settle()
    {
        for (int turn = 0; turn < 5; ++turn)
            QApplication::processEvents();
    }
};

// A card that comes or a hint that goes above the row under the pointer
// leaves that row where it was, at the list's top, scrolled, long or short;
// once the pointer leaves the list, no room stays held. With the pointer
// elsewhere the rows simply follow the column.
TEST(PointerAnchorTest, TheRowUnderThePointerStaysWhereItWas)
{
    struct Case {
        const char* what;
        int rows;
        int card;
        bool cardShown;
        int scrolled;
        bool pointerOnRow;
        // Whether the user pressed since the list came on screen.
        bool pressed = true;
    };
    const Case cases[] = {
        {"a hint above goes, the list at its top", 20, 94, true, 0, true},
        {"a hint above goes, the list scrolled", 20, 94, true, 150, true},
        {"a card comes above a long list", 20, 116, false, 0, true},
        {"a card comes above a short list", 3, 116, false, 0, true},
        {"a card comes while the pointer is beside the list", 20, 116, false, 0, false},
        // As at a start: the list comes on screen under a resting pointer,
        // and nothing was pressed or typed since.
        {"a card comes while the pointer rests on the list unpressed", 20, 116, false, 0, true, false},
    };
    Board board;
    QWidget* beside = &board.window;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTest::mouseMove(beside, QPoint(360, 220));
        board.reset(c.rows, c.card, c.cardShown);
        board.area->verticalScrollBar()->setValue(c.scrolled);
        Board::settle();
        QWidget* row = board.rows.at(std::min(c.rows - 1, 3));
        if (!c.pressed)
            board.showAnew();
        QTest::mouseMove(c.pointerOnRow ? row : beside, c.pointerOnRow ? row->rect().center() : QPoint(350, 200));
        if (c.pointerOnRow && c.pressed)
            QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
        Board::settle();
        const bool held = c.pointerOnRow && c.pressed;
        const int before = board.shownAt(row);

        board.card->setVisible(!c.cardShown);
        Board::settle();
        const int change = c.cardShown ? -(c.card + 12) : c.card + 12;
        EXPECT_EQ(board.shownAt(row), held ? before : before + change);

        QTest::mouseMove(beside, QPoint(360, 220));
        Board::settle();
        // The column's own margins, with no room held above or below.
        EXPECT_EQ(board.area->widget()->layout()->contentsMargins(), QMargins(16, 0, 16, 16));
    }
}

}  // namespace pointer_anchor_test
