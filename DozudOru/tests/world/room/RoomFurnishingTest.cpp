#include "DozudOru/app/AppRouter.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "DozudOru/world/room/RoomEditorPanel.h"
#include "DozudOru/world/room/RoomFurnishing.h"
#include "DozudOru/world/room/SpaceWorldModel.h"
#include "DozudOru/world/room/SpaceWorldView.h"

#include <QtTest/QTest>

#include <deque>

namespace room_furnishing_test {

using namespace app_data_fixture;

Space home()
{
    Space space;
    space.id = QStringLiteral("s1");
    space.kind = QStringLiteral("home");
    space.name = QStringLiteral("Home");
    space.owner = {QStringLiteral("user"), QStringLiteral("acc1")};
    space.encMode = QStringLiteral("standard");
    space.memberScope = QStringLiteral("inherit");
    return space;
}

// Saves that wait until the test settles them, in any order.
struct Saves {
    std::deque<SharedOutcome<bool>> pending;
    QList<SpaceRoom> sent;

    RoomFurnishing::Save save()
    {
        return [this](QString id, SpaceRoom room) -> QCoro::Task<Space> {
            sent.append(room);
            const SharedOutcome<bool> gate;
            pending.push_back(gate);
            const bool ok = co_await gate;
            if (!ok)
                throw std::runtime_error("refused");
            Space answered = home();
            answered.id = id;
            answered.room = room;
            co_return answered;
        };
    }
};

TEST(RoomFurnishing, EveryChangeIsSavedAndAFailedSaveDropsTheDraft)
{
    Saves saves;
    RoomFurnishing furnishing(saves.save());
    QList<Space> saved;
    int failures = 0;
    QObject::connect(&furnishing, &RoomFurnishing::saved, [&saved](const Space& space) { saved.append(space); });
    QObject::connect(&furnishing, &RoomFurnishing::failed, [&failures] { ++failures; });
    const Space space = home();
    furnishing.open();
    furnishing.addPiece(space, RoomKit::PieceKind::sofa);
    EXPECT_EQ(furnishing.picked(), std::optional<QString>("sofa-6-14"));
    ASSERT_TRUE(furnishing.draft());
    EXPECT_EQ(furnishing.draft()->pieces.size(), 7);
    EXPECT_EQ(furnishing.shown(space).room, RoomKit::stored(*furnishing.draft()));
    furnishing.turnPicked(space, -1);
    EXPECT_EQ(furnishing.draft()->pieces.last().turn, 3);
    ASSERT_EQ(saves.sent.size(), 2);
    // The whole room is sent, default pieces included.
    EXPECT_EQ(saves.sent.first().pieces->size(), 7);

    // The second save goes through first, then the first one fails.
    saves.pending.at(1).resolve(true);
    EXPECT_EQ(saved.size(), 1);
    EXPECT_TRUE(furnishing.draft());
    saves.pending.at(0).resolve(false);
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(furnishing.draft());
    EXPECT_EQ(furnishing.room(space), RoomKit::defaultRoom(WorldMap::PlotKind::home));

    // Removing an unknown pick still saves and clears it; closing keeps the draft.
    furnishing.setFloor(space, RoomKit::FloorTone::stone);
    furnishing.removePicked(space);
    EXPECT_FALSE(furnishing.picked());
    EXPECT_EQ(saves.sent.size(), 4);
    furnishing.close();
    EXPECT_FALSE(furnishing.isEditing());
    EXPECT_EQ(furnishing.room(space).style.floor, RoomKit::FloorTone::stone);
    while (!saves.pending.empty()) {
        saves.pending.front().resolve(true);
        saves.pending.pop_front();
    }
}

class RoomFurnishingView : public AppDataTest {};

// The Furnish button opens the panel over the room of a space one may
// furnish; a tile saves the room with the new piece; done closes it.
TEST_F(RoomFurnishingView, TheFurnishButtonOpensThePanelAndItsChangesAreSaved)
{
    std::unique_ptr<AppData> data = account();
    QList<Space> changed;
    SpaceWorldView::Inputs inputs;
    inputs.space = home();
    inputs.onSpaceChanged = [&changed](const Space& space) { changed.append(space); };
    service.answer("PATCH /api/v1/spaces/s1", 200, QJsonDocument(home().toJson().toObject()).toJson());
    SpaceWorldView view(inputs, *data);
    view.resize(420, 760);
    view.show();
    settle();
    auto* furnish = view.findChild<QAbstractButton*>("room.furnish");
    ASSERT_TRUE(furnish);
    ASSERT_TRUE(furnish->isVisible());
    EXPECT_EQ(furnish->text(), "Furnish");
    QTest::mouseClick(furnish, Qt::LeftButton);
    ASSERT_TRUE(view.editorPanel());
    EXPECT_TRUE(view.editorPanel()->isVisible());
    EXPECT_FALSE(furnish->isVisible());
    EXPECT_TRUE(data->router().roomEditorIsOpen());

    service.requests.clear();
    QTest::mouseClick(view.editorPanel()->findChild<QAbstractButton*>("roomEditor.piece.chair"), Qt::LeftButton);
    settle();
    ASSERT_EQ(service.requests.size(), 1);
    EXPECT_EQ(ScriptedService::key(service.requests.first()), "PATCH /api/v1/spaces/s1");
    EXPECT_EQ(view.model().room().pieces.size(), 7);
    EXPECT_EQ(view.editorPanel()->picked(), std::optional<QString>("chair-6-14"));
    EXPECT_EQ(changed.size(), 1);

    QTest::mouseClick(view.editorPanel()->findChild<QAbstractButton*>("roomEditor.done"), Qt::LeftButton);
    EXPECT_FALSE(view.editorPanel()->isVisible());
    EXPECT_TRUE(furnish->isVisible());
    EXPECT_FALSE(data->router().roomEditorIsOpen());
    // The local room stays on show after closing.
    EXPECT_EQ(view.model().room().pieces.size(), 7);
}

}  // namespace room_furnishing_test
