/*
 * Drives the room overlay against a real account store and checks the title it builds, its bar and
 * the items its room shows. The fixture fills the store before each overlay test, a test then
 * builds an overlay on that data, shows it and calls settle() before it looks at the room.
 * Everything after that is read back through the overlay's own widgets and models, so what is
 * checked is the whole path from stored item to shown room.
 */
#include "DozudOru/items/ItemsModel.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "DozudOru/world/room/SpaceWorldModel.h"
#include "DozudOru/world/room/SpaceWorldView.h"
#include "DozudOru/world/room/WorldRoomOverlay.h"
#include "design-system/ui/ElidedLabel.h"

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>

namespace world_room_overlay_test {

using namespace app_data_fixture;

// The id goes through Latin-1 and the name through UTF-8, so names may hold any script while ids
// stay plain ASCII. Without an icon argument the space has none, which is the first title case
// below.
Space space(const char* id, const char* name, std::optional<QString> icon = std::nullopt)
{
    Space made;
    made.id = QString::fromLatin1(id);
    made.name = QString::fromUtf8(name);
    made.icon = icon;
    made.kind = QStringLiteral("home");
    made.owner = {QStringLiteral("user"), QStringLiteral("acc1")};
    return made;
}

TEST(WorldRoomOverlayTitle, TheIconLeadsTheNameOnlyWhenItIsOne)
{
    EXPECT_EQ(WorldRoomOverlay::spaceTitle(space("s1", "Dacha")), "Dacha");
    EXPECT_EQ(WorldRoomOverlay::spaceTitle(space("s1", "Dacha", QStringLiteral("🌻"))), "🌻 Dacha");
    EXPECT_EQ(WorldRoomOverlay::spaceTitle(space("s1", "Dacha", QStringLiteral("ab"))), "Dacha");
}

class WorldRoomOverlayTest : public AppDataTest {
protected:
    std::unique_ptr<AppData> data;

    // The base SetUp runs first because account() belongs to the fixture. The items are split
    // unevenly, i1 in s1 and i2 and i3 in s2, so a room showing the wrong space is caught by its
    // ids.
    void SetUp() override
    {
        AppDataTest::SetUp();
        data = account();
        for (const auto& [id, spaceId] : {std::pair{"i1", "s1"}, std::pair{"i2", "s2"}, std::pair{"i3", "s2"}}) {
            Item item;
            item.id = QString::fromLatin1(id);
            item.spaceId = QString::fromLatin1(spaceId);
            item.title = QStringLiteral("Task ") + item.id;
            item.createdAt = item.updatedAt = QDateTime::currentDateTimeUtc();
            item.version = 1;
            data->store().upsertItem(item);
        }
    }
    // Undoes SetUp in reverse: the account data goes while the fixture beneath it still stands.
    void TearDown() override
    {
        data.reset();
        AppDataTest::TearDown();
    }
    static QStringList ids(const QList<Item>& items)
    {
        QStringList shown;
        for (const Item& item : items)
            shown << item.id;
        return shown;
    }
};

// The bar sits under the host's navigation area and leads back or on; the
// room appears with the model and follows another space's items.
TEST_F(WorldRoomOverlayTest, TheBarLeadsBackAndTheRoomShowsTheSpaceShown)
{
    // Declared before the overlay, since the callbacks hold it by reference and must not outlive
    // it.
    QStringList log;
    WorldRoomOverlay::Actions actions;
    actions.onBack = [&log] { log << "back"; };
    actions.onOpenSpace = [&log] { log << "open"; };
    const QString longName = QStringLiteral("A very long name of an island that does not fit on the bar at all");
    // The byte array from toUtf8() lives until this statement ends, and space() has copied it into
    // a QString by then.
    WorldRoomOverlay overlay(*data, nullptr, space("s1", longName.toUtf8().constData()), actions, 56, 120);
    // Checked before the overlay is shown and events are settled: the bar's owner exists at once,
    // the room comes later.
    EXPECT_FALSE(overlay.room());
    overlay.resize(600, 800);
    overlay.show();
    settle();

    auto* bar = overlay.findChild<QWidget*>("worldRoom.bar");
    ASSERT_TRUE(bar);
    // With 56 passed for the top, the bar is expected at y = 56 + 12 = 68, and 12 from the left
    // edge.
    EXPECT_EQ(bar->pos(), QPoint(12, 68));
    auto* name = overlay.findChild<ElidedLabel*>("worldRoom.spaceName");
    EXPECT_LE(name->parentWidget()->width(), 190);
    // Eliding changes what is drawn, not what the label holds, so text() must still give the full
    // name.
    EXPECT_TRUE(name->isElided());
    EXPECT_EQ(name->text(), longName);
    QTest::mouseClick(overlay.findChild<QAbstractButton*>("worldRoom.back"), Qt::LeftButton);
    QTest::mouseClick(overlay.findChild<QAbstractButton*>("worldRoom.space"), Qt::LeftButton);
    EXPECT_EQ(log, (QStringList{"back", "open"}));

    ASSERT_TRUE(overlay.room());
    // The room fills the whole overlay and so runs beneath the bar instead of starting below it.
    EXPECT_EQ(overlay.room()->geometry(), overlay.rect());
    EXPECT_EQ(ids(overlay.room()->model().items()), QStringList{"i1"});
    // The same overlay is switched, not rebuilt. The overlay's model and the room's model must
    // both move to s2, and the label found earlier must survive the switch, as it is read again at
    // the end.
    overlay.setSpace(space("s2", "Work"));
    settle();
    EXPECT_EQ(overlay.model()->scope().spaceId(), "s2");
    EXPECT_EQ(overlay.room()->model().space().id, "s2");
    EXPECT_EQ(ids(overlay.room()->model().items()), (QStringList{"i2", "i3"}));
    EXPECT_EQ(name->text(), "Work");
}

// A title typed in the room becomes a task of the shown space.
TEST_F(WorldRoomOverlayTest, ATitleTypedInTheRoomIsAddedToTheSpace)
{
    WorldRoomOverlay overlay(*data, nullptr, space("s2", "Work"), {}, 56, 120);
    overlay.resize(600, 800);
    overlay.show();
    settle();
    ASSERT_TRUE(overlay.room());
    overlay.room()->model().setDraft(QStringLiteral("Call the bank"));
    overlay.room()->model().finishDraft();
    settle();
    // Titles are read from the overlay's model, not from the room that took the draft, which shows
    // that the new task went past the input. The check is for containment because "Task i2" and
    // "Task i3" are already in this space.
    QStringList titles;
    for (const Item& item : overlay.model()->stored())
        titles << item.title;
    EXPECT_TRUE(titles.contains("Call the bank")) << titles.join(", ").toStdString();
}

}  // namespace world_room_overlay_test
