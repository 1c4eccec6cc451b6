#include "DozudOru/calendar/SpacesCache.h"
#include "DozudOru/islands/SheetHero.h"
#include "DozudOru/itemcard/ItemCardModel.h"
#include "DozudOru/sheets/DelegateItemSheet.h"
#include "DozudOru/tests/ItemCardFixture.h"

#include <QtCore/QJsonArray>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace delegate_item_sheet_test {

using namespace item_card_fixture;

class DelegateSheet : public ItemCardTest {
protected:
    std::unique_ptr<ItemCardModel> card;
    int moved = 0;

    void closeCard() override { card.reset(); }

    void SetUp() override
    {
        ItemCardTest::SetUp();
        QJsonArray spaces{island("s1", "user", "acc1").toJson(), island("f1", "circle", "family").toJson()};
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
        if (!hero)
            continue;
        EXPECT_EQ(hero->titleLabel()->text(), QStringLiteral("Hand over “Water the plants”"));
        ASSERT_TRUE(hero->island());
        EXPECT_NE(hero->island()->id, QStringLiteral("s1")) << "the task's own island is no target";
        EXPECT_EQ(sheet.findChildren<SheetHero*>().size(), 1) << "a reload keeps one header";
    }
}

TEST_F(DelegateSheet, NothingCallsBackOnceTheSheetIsGone)
{
    auto sheet = std::make_unique<DelegateItemSheet>(*data, *card, data->client(), [this] { ++moved; });
    const Space target = sheet->targets().at(0);
    sheet->select(target);
    SharedOutcome<bool> gate;
    service.gate = gate;
    auto move = sheet->confirmMove();
    EXPECT_TRUE(sheet->busy());
    sheet.reset();
    gate.resolve(true);
    runTask(std::move(move));
    settle();
    EXPECT_EQ(lastFields().value("spaceId"), "f1") << "the move itself stands";
    EXPECT_EQ(moved, 0);
}

} // namespace delegate_item_sheet_test
