/*
 * Hands a task over to another island through a sheet and checks what that leaves behind. The
 * fixture prepares the spaces, a circle and a started card first, because a sheet built on them
 * works out its targets from that data. The move tests then follow one path: select a target,
 * confirm, and read the queued fields and the count of callback calls.
 */
#include "DozudOru/calendar/SpacesCache.h"
#include "DozudOru/islands/SheetHero.h"
#include "DozudOru/itemcard/ItemCardModel.h"
#include "DozudOru/sheets/DelegateItemSheet.h"
#include "DozudOru/tests/ItemCardFixture.h"
#include "design-system/ui/SheetHost.h"

#include <QtCore/QJsonArray>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace delegate_item_sheet_test {

using namespace item_card_fixture;

class DelegateSheet : public ItemCardTest {
protected:
    std::unique_ptr<ItemCardModel> card;
    // Counts calls of the callback given to a sheet, so a hand-over told twice fails as surely as
    // one never told.
    int moved = 0;

    void closeCard() override { card.reset(); }

    void SetUp() override
    {
        ItemCardTest::SetUp();
        // s1 is the user's own and f1 belongs to the circle saved below; of the two, f1 alone
        // becomes a target.
        QJsonArray spaces{island("s1", "user", "acc1").toJson(), island("f1", "circle", "family").toJson()};
        // The answer must be in place before loadSpaces() runs further down.
        service.answer("GET /api/v1/spaces", 200, QJsonDocument(QJsonObject{{"items", spaces}}).toJson());
        SpacesCache::save(data->store(), {familyOfMe()});
        card = std::make_unique<ItemCardModel>(stored(), *data, data->client());
        card->startObservation();
        runTask(card->loadSpaces());
        settle();
    }
};

TEST_F(DelegateSheet, AConfirmedMoveQueuesTheNewIslandAndHandsOver)
{
    DelegateItemSheet sheet(*data, *card, data->client(), [this] { ++moved; });
    ASSERT_EQ(sheet.targets().size(), 1);
    EXPECT_NE(sheet.findChild<QPushButton*>("item.delegate.island.f1"), nullptr);
    sheet.select(sheet.targets().at(0));
    runTask(sheet.confirmMove());
    EXPECT_EQ(lastFields().value("spaceId"), "f1");
    EXPECT_EQ(moved, 1);
    EXPECT_FALSE(sheet.busy());
}

// The pixel world heads the sheet with the task's island when it is one of
// the targets, else with a sample island; the plain look has no header.
TEST_F(DelegateSheet, ThePixelWorldHeadsTheSheetWithTheTasksIsland)
{
    for (const bool pixel : {true, false}) {
        SCOPED_TRACE(pixel);
        defaults->setValue(QStringLiteral("world.pixel.enabled"), pixel);
        DelegateItemSheet sheet(*data, *card, data->client(), [] {});
        auto* hero = sheet.findChild<SheetHero*>(QStringLiteral("item.delegate.hero"));
        ASSERT_EQ(hero != nullptr, pixel);
        // The plain round ends here, as the checks below would go through a null pointer.
        if (!hero)
            continue;
        EXPECT_EQ(hero->titleLabel()->text(), QStringLiteral("Hand over “Water the plants”"));
        ASSERT_TRUE(hero->island());
        EXPECT_NE(hero->island()->id, QStringLiteral("s1")) << "the task's own island is no target";
        EXPECT_EQ(sheet.findChildren<SheetHero*>().size(), 1) << "a reload keeps one header";
    }
}

// Cancel closes the sheet also while its move runs; the move goes on and
// still tells the card.
TEST_F(DelegateSheet, CancelClosesTheSheetWhileAMoveRunsAndTheCardStillHears)
{
    QWidget window;
    window.resize(800, 700);
    window.show();
    SheetHost host(&window);
    host.present("delegate", [&]() -> QWidget* {
        return new DelegateItemSheet(*data, *card, data->client(), [this] { ++moved; });
    });
    ASSERT_NE(host.dialog(), nullptr);
    // The sheet sits inside the dialog and goes when that is deleted, so after the click on Cancel
    // the test reads the host and the counter, no longer this pointer.
    auto* sheet = host.dialog()->findChild<DelegateItemSheet*>();
    ASSERT_NE(sheet, nullptr);
    sheet->select(sheet->targets().at(0));
    SharedOutcome<bool> gate;
    // Set before confirmMove(), so that the move is still waiting for its answer when Cancel is
    // clicked.
    service.gate = gate;
    auto move = sheet->confirmMove();
    EXPECT_TRUE(sheet->busy());
    host.dialog()->findChild<QPushButton*>("item.delegate.cancel")->click();
    settle();
    EXPECT_FALSE(host.isPresented());
    // Resolved after the sheet has closed, which is what shows that the move outlives it.
    gate.resolve(true);
    runTask(std::move(move));
    settle();
    EXPECT_EQ(lastFields().value("spaceId"), "f1") << "the move itself stands";
    EXPECT_EQ(moved, 1);
}

} // namespace delegate_item_sheet_test
