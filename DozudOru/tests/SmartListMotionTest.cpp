#include "DozudOru/mainwindow/ListRowMotion.h"
#include "DozudOru/mainwindow/RowMoves.h"
#include "DozudOru/spaces/SmartListModel.h"
#include "DozudOru/spaces/SmartListRows.h"
#include "DozudOru/spaces/SmartListView.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "design-system/ui/Animations.h"
#include "design-system/ui/SpringValue.h"
#include "store/LocalStore.h"

#include <QtTest/QSignalSpy>
#include <QtCore/QVariantAnimation>
#include <QtWidgets/QAbstractItemDelegate>
#include <QtWidgets/QListView>

#include <gtest/gtest.h>

using namespace app_data_fixture;

namespace smart_list_motion_test {

TEST(RowMoves, TellsWhichRowsCameWentAndMoved)
{
    struct Case {
        QStringList before;
        QStringList after;
        RowMoves moves;
    };
    const QList<Case> cases = {
        {{"a", "b"}, {"a", "b"}, {}},
        {{}, {"a", "b"}, {{"a", "b"}, {}, {}}},
        {{"a", "b"}, {}, {{}, {"a", "b"}, {}}},
        // One in front pushes the others down a place.
        {{"a", "b"}, {"n", "a", "b"}, {{"n"}, {}, {"a", "b"}}},
        // One taken from the end moves nothing else.
        {{"a", "b", "c"}, {"a", "b"}, {{}, {"c"}, {}}},
        {{"a", "b", "c"}, {"c", "a", "d"}, {{"d"}, {"b"}, {"c", "a"}}},
        {{"a", "b"}, {"b", "a"}, {{}, {}, {"b", "a"}}},
    };
    for (const Case& one : cases) {
        const RowMoves moves = RowMoves::between(one.before, one.after);
        EXPECT_EQ(moves, one.moves) << one.before.join(',').toStdString() << " → " << one.after.join(',').toStdString();
        EXPECT_EQ(moves.changed(), one.before != one.after);
    }
}

class SmartListMotion : public AppDataTest {
protected:
    std::unique_ptr<AppData> data;

    void SetUp() override
    {
        AppDataTest::SetUp();
        data = account(QStringLiteral("me"));
        for (const QString& id : {QStringLiteral("b"), QStringLiteral("a")})
            data->store().upsertItem(task(id));
    }
    void TearDown() override
    {
        Animations::setEnabled(false);
        data.reset();
        AppDataTest::TearDown();
    }
    Item task(const QString& id) const
    {
        Item item{.id = id, .spaceId = QStringLiteral("flat"), .title = QStringLiteral("Task ") + id};
        item.createdBy = QStringLiteral("me");
        item.createdAt = item.updatedAt = clock.now().addDays(-1);
        return item;
    }
    static QStringList keys(const QAbstractItemModel& rows)
    {
        QStringList out;
        for (int row = 0; row < rows.rowCount(); ++row)
            out.append(rows.index(row, 0).data(SmartListRows::MotionKeyRole).toString());
        return out;
    }
};

// The rows move when the sequence of open ids or of done ids changes, and
// an item that is completed leaves the open part and comes into
// "Completed"; an edit that keeps both sequences moves nothing.
TEST_F(SmartListMotion, RowsMoveWithTheSequencesOfIds)
{
    SmartListModel model(SmartList::all, *data, data->userId());
    SmartListRows rows(model, [this] { return clock.now(); });
    QSignalSpy moving(&rows, &SmartListRows::rowsMoving);
    QSignalSpy moved(&rows, &SmartListRows::rowsMoved);
    model.start();
    settle();
    EXPECT_EQ(keys(rows), QStringList({"open/b", "open/a"}));
    EXPECT_EQ(moved.size(), 1);

    Item renamed = model.items()[1];
    renamed.title = QStringLiteral("Renamed");
    data->store().upsertItem(renamed);
    settle();
    EXPECT_EQ(rows.index(1, 0).data().toString(), "Renamed");
    EXPECT_EQ(moving.size(), 1);
    EXPECT_EQ(moved.size(), 1);

    // The rows still show the old lists while the change is announced.
    QStringList shownWhileMoving;
    QObject::connect(&rows, &SmartListRows::rowsMoving, [&] { shownWhileMoving = keys(rows); });
    model.toggleDone(model.items()[0]);
    settle();
    EXPECT_EQ(moving.size(), 2);
    EXPECT_EQ(moved.size(), 2);
    EXPECT_EQ(shownWhileMoving, QStringList({"open/b", "open/a"}));
    EXPECT_EQ(keys(rows), QStringList({"open/a", "header", "done/b"}));
}

// With motion off the rows stand in their new places at once and nothing
// is drawn over them; with it on, the change runs on the 0.5 s spring over
// the list (clicks passing through) until it lands.
TEST_F(SmartListMotion, ACompletedRowMovesOnTheSpringOrAtOnce)
{
    SmartListView view(SmartList::all, *data);
    view.resize(600, 800);
    view.show();
    settle();
    ASSERT_EQ(view.model().items().size(), 2);
    QWidget* layer = view.motion().layer();
    EXPECT_EQ(layer->objectName(), "list.rowMotion");

    view.model().toggleDone(view.model().items()[0]);
    settle();
    EXPECT_FALSE(layer->isVisible());
    EXPECT_FALSE(view.motion().running());
    const QAbstractItemModel& rows = *view.list()->model();
    ASSERT_EQ(keys(rows), QStringList({"open/a", "header", "done/b"}));
    EXPECT_LT(view.list()->visualRect(rows.index(0, 0)).top(), view.list()->visualRect(rows.index(2, 0)).top());

    Animations::setEnabled(true);
    clock.setNow(clock.now().addSecs(60));
    view.model().toggleDone(view.model().items()[0]);
    settle();
    ASSERT_EQ(keys(rows), QStringList({"header", "done/a", "done/b"}));
    SpringValue* spring = view.motion().spring();
    ASSERT_TRUE(spring->running());
    EXPECT_EQ(spring->animation().duration(), int(SpringMotion{0.5, 0.85}.settle().count()));
    EXPECT_TRUE(layer->isVisible());
    EXPECT_TRUE(layer->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(layer->geometry(), view.list()->viewport()->rect());

    QVariantAnimation& clock = spring->animation();
    clock.pause();
    clock.setCurrentTime(clock.duration() / 4);
    // The row's check is replaced while the row travels.
    auto* turn = view.list()->itemDelegate()->findChild<QVariantAnimation*>();
    ASSERT_NE(turn, nullptr);
    turn->pause();
    turn->setCurrentTime(0);
    const QImage turning = layer->grab().toImage();
    turn->setCurrentTime(turn->duration() / 2);
    EXPECT_TRUE(layer->grab().toImage() != turning) << "the travelling row shows its check turning";
    turn->setCurrentTime(turn->duration());
    clock.setCurrentTime(clock.duration());
    EXPECT_FALSE(view.motion().running());
    EXPECT_FALSE(layer->isVisible());

    // A change that moves no row on screen draws nothing.
    Item renamed = view.model().completed()[0];
    renamed.title = QStringLiteral("Renamed");
    data->store().upsertItem(renamed);
    settle();
    EXPECT_FALSE(view.motion().running());
    EXPECT_FALSE(layer->isVisible());
}

} // namespace smart_list_motion_test
