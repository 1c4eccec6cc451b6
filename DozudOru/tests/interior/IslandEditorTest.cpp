/*
 * Tests the island editor from its model up to its sheet, against a loopback server whose answers
 * each test sets. A choice first changes the local look; a locked one becomes an offer in
 * buying(), which confirmBuying() turns into a request, and the item is placed when the answer
 * arrives. Saving is a separate step that sends the look and then a changed name. Routes have to
 * be set before the model or sheet that reads them is loaded. The requests the server received
 * serve as proof of what was sent and what was not.
 */
#include "DozudOru/root/layout/NativeLayout.h"
#include "DozudOru/tests/energy/LoopbackAppData.h"
#include "DozudOru/world/interior/IslandEditorModel.h"
#include "DozudOru/world/interior/IslandEditorSheet.h"
#include "DozudOru/world/interior/ShopCard.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/generated/Islands.h"
#include "testing/WaitFor.h"

#include <QtCore/QJsonArray>
#include <QtGui/QAccessible>
#include <QtTest/QTest>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace island_editor_test {

using loopback_app_data::LoopbackAppDataTest;
using Components::Schemas::WorldCatalogKind;

// Has no stored look, so an editor opened on it starts from the look resolved from the id and the
// kind.
Space island()
{
    Space space;
    space.id = QStringLiteral("s1");
    space.name = QStringLiteral("Home");
    space.kind = QStringLiteral("home");
    space.owner = {QStringLiteral("user"), QStringLiteral("acc1")};
    return space;
}

// The server's answer is the test space written by its own toJson, so it reads back as the same
// space with just the name replaced.
QByteArray spaceJson(const QString& name)
{
    Space space = island();
    space.name = name;
    return QJsonDocument(space.toJson().toObject()).toJson(QJsonDocument::Compact);
}

// Holds the model's save callback target and shortcuts for the shop routes on top of the loopback
// fixture.
class IslandEditorTest : public LoopbackAppDataTest {
protected:
    // Filled by the callback that editor() passes in, in the order of the calls; it stays empty as
    // long as no save succeeds.
    QList<Space> saved;

    // The callback captures this, so the model must not outlive the fixture. With build false the
    // model is ready at once, without loadWorld(), as the saving test checks.
    std::unique_ptr<IslandEditorModel> editor(bool build = true)
    {
        return std::make_unique<IslandEditorModel>(*data, island(), std::nullopt, build,
                                                   [this](const Space& space) { saved.append(space); });
    }
    // The parameter owned is raw JSON and must be a whole array. The default balance of 150 pays
    // for the kite at 80 or the flags at 30, but not for the pier boat at 200 or the maple theme
    // at 500.
    void world(const QByteArray& owned = "[]", qint64 balance = 150)
    {
        reply("GET /api/v1/world", 200,
              R"({"pixel":true,"catalog":[],"disabled":[],"owned":)" + owned + "}");
        reply("GET /api/v1/me/energy", 200, QByteArray(R"({"balance":)") + QByteArray::number(balance) + "}");
    }
    void load(IslandEditorModel& model) { runTask(model.loadWorld()); }
    // Counts what reached the server, so a purchase sent twice shows up even if the model hides
    // it.
    int purchases() const { return int(requestsTo(QStringLiteral("POST /api/v1/world/shop/buy")).size()); }
};

TEST_F(IslandEditorTest, EnoughEnergyBuysOnceThenPlacesTheDecor)
{
    world();
    reply("POST /api/v1/world/shop/buy", 200, R"({"balance":70,"owned":[{"kind":"decor","id":"kite"}]})");
    auto model = editor();
    load(*model);
    ASSERT_EQ(model->balance(), std::optional<qint64>(150));
    // Read after loading, so that the later difference of one belongs to the purchase alone.
    const qint64 revision = data->revision(AppData::Revision::energy);

    model->pickDecor(QStringLiteral("a"), QStringLiteral("kite"));
    ASSERT_TRUE(model->buying().has_value());
    EXPECT_EQ(model->buying()->price, 80);
    EXPECT_FALSE(model->decorAt(QStringLiteral("a")).has_value()) << "nothing applies before the service confirms";

    model->confirmBuying();
    // A second Unlock (a double click) asks for nothing more; a new tap while
    // the request runs offers the purchase again, as nothing is locked.
    model->confirmBuying();
    model->pickDecor(QStringLiteral("a"), QStringLiteral("kite"));
    EXPECT_TRUE(model->buying().has_value());
    // Withdraws the second offer but not the request already running: the kite is still placed by
    // the first confirmation.
    model->cancelBuying();
    ASSERT_TRUE(waitFor([&] { return model->decorAt(QStringLiteral("a")).has_value(); }));

    EXPECT_EQ(purchases(), 1);
    // The request names kind and id but no price; the comparison is exact, so an extra field would
    // fail it.
    const QJsonArray items = body(requestsTo(QStringLiteral("POST /api/v1/world/shop/buy")).first())["items"].toArray();
    EXPECT_EQ(items, QJsonArray({QJsonObject{{"kind", "decor"}, {"id", "kite"}}}));
    EXPECT_EQ(model->decorAt(QStringLiteral("a")), std::optional<QString>(QStringLiteral("kite")));
    // 150 less the price of 80 is 70, the figure the answer carries.
    EXPECT_EQ(model->balance(), std::optional<qint64>(70));
    EXPECT_EQ(model->shopOption(WorldCatalogKind::decor, QStringLiteral("kite")), WorldShop::Option::owned());
    EXPECT_EQ(data->revision(AppData::Revision::energy), revision + 1);
    EXPECT_TRUE(model->purchasing().isEmpty());

    // Owned now: a tap in another spot places it at once.
    model->pickDecor(QStringLiteral("b"), QStringLiteral("kite"));
    EXPECT_FALSE(model->buying().has_value());
    EXPECT_EQ(model->decorAt(QStringLiteral("b")), std::optional<QString>(QStringLiteral("kite")));
    // Still the one purchase from before, so placing an owned piece in a second spot costs
    // nothing.
    EXPECT_EQ(purchases(), 1);
}

TEST_F(IslandEditorTest, FailedPurchasesKeepTheLookAndSayWhy)
{
    struct Case {
        const char* name;
        int status;
        // An empty balance makes the energy route fail, which leaves the model without a known
        // balance.
        std::optional<qint64> balance;
        QString error;
    };
    // The shortfall is the price less the balance: the pier boat costs 200, so with 150 in hand 50
    // are missing. With the balance unknown the whole 200 is named. A status other than 409 gives
    // the general message, although the body carries the same code in all three cases.
    const Case cases[] = {
        {"not enough energy", 409, 150, L10n::Islands::Shop::short_(50)},
        {"not enough, balance unknown", 409, std::nullopt, L10n::Islands::Shop::short_(200)},
        {"refused otherwise", 400, 150, L10n::Islands::Shop::failed()},
    };
    for (const Case& c : cases) {
        reply("GET /api/v1/world", 200, R"({"pixel":true,"catalog":[],"disabled":[]})");
        if (c.balance)
            reply("GET /api/v1/me/energy", 200, QByteArray(R"({"balance":)") + QByteArray::number(*c.balance) + "}");
        else
            reply("GET /api/v1/me/energy", 500, R"({"error":{"code":"x","message":"x"}})");
        reply("POST /api/v1/world/shop/buy", c.status, R"({"error":{"code":"energy_short","message":"short"}})");
        // A new model for each case, so that neither an error nor a look is carried over from the
        // one before.
        auto model = editor();
        load(*model);
        // Taken after loading and before the pick, so any trace that the refused purchase leaves
        // in the look would show.
        const IslandLook before = model->look();
        model->pickDecor(QStringLiteral("pier"), QStringLiteral("pierboat"));
        model->confirmBuying();
        ASSERT_TRUE(waitFor([&] { return model->error().has_value(); })) << c.name;
        EXPECT_EQ(model->error(), std::optional<QString>(c.error)) << c.name;
        EXPECT_EQ(model->look(), before) << c.name;
        // Covers the unknown balance too: it has to stay empty and not turn into 0.
        EXPECT_EQ(model->balance(), c.balance) << c.name;
    }
}

// A failure whose outcome is unclear keeps the look, the configuration and
// the balance as they were, and the next tap offers the purchase again;
// a second tap while a purchase runs offers it as well.
TEST_F(IslandEditorTest, AnUnclearFailureKeepsEverythingAndTheNextTapOffersAgain)
{
    world();
    reply("POST /api/v1/world/shop/buy", 502, R"({"error":{"code":"bad_gateway","message":"x"}})");
    auto model = editor();
    load(*model);
    const std::optional<qint64> balance = model->balance();
    // Counted after the load, so the comparison at the end shows whether the failure made the
    // model read the configuration again.
    const int configReads = int(requestsTo(QStringLiteral("GET /api/v1/world")).size());
    model->pickOption(QStringLiteral("theme"), QStringLiteral("maple"));
    model->confirmBuying();
    model->pickOption(QStringLiteral("theme"), QStringLiteral("maple"));
    EXPECT_TRUE(model->buying().has_value()) << "nothing is locked while the purchase runs";
    model->cancelBuying();
    ASSERT_TRUE(waitFor([&] { return model->error().has_value(); }));
    EXPECT_EQ(model->error(), std::optional<QString>(L10n::Islands::Shop::failed()));
    EXPECT_NE(model->look().theme, std::optional<QString>(QStringLiteral("maple")));
    EXPECT_EQ(model->balance(), balance);

    // The failed attempt has ended by now, so this offer shows that the model is not left stuck in
    // a purchase.
    model->pickOption(QStringLiteral("theme"), QStringLiteral("maple"));
    EXPECT_TRUE(model->buying().has_value());
    EXPECT_EQ(int(requestsTo(QStringLiteral("GET /api/v1/world")).size()), configReads);
    // The last pick is not confirmed, so an offer by itself must send nothing.
    EXPECT_EQ(purchases(), 1);
}

// Goes the whole way through the widgets: prices on the cards, a click, the alert, its button, and
// the card once the piece is owned.
TEST_F(IslandEditorTest, TheSheetOffersPricesAndConfirmsThroughItsAlert)
{
    world();
    reply("POST /api/v1/world/shop/buy", 200, R"({"balance":90,"owned":[{"kind":"decor","id":"flags"}]})");
    IslandEditorSheet sheet(*data, island(), std::nullopt, true, {});
    sheet.resize(720, 900);
    sheet.show();
    // The sheet loads the world by itself after it is made; the alert's balance line needs the
    // answer, so the test waits for it before clicking.
    ASSERT_TRUE(waitFor([&] { return sheet.model().balance().has_value(); }));

    ShopCard* maple = sheet.card(QStringLiteral("islandEditor.theme.maple"));
    ASSERT_NE(maple, nullptr);
    EXPECT_EQ(maple->badge(), L10n::Islands::Shop::price(500));
    ShopCard* none = sheet.card(QStringLiteral("islandEditor.decor.pier.none"));
    ASSERT_NE(none, nullptr);
    // The island has no decor yet, so the empty choice is the selected one, and it carries no
    // price.
    EXPECT_TRUE(none->isSelected());
    EXPECT_EQ(none->badge(), QString());

    ShopCard* flags = sheet.card(QStringLiteral("islandEditor.decor.c.flags"));
    ASSERT_NE(flags, nullptr);
    QTest::mouseClick(flags, Qt::LeftButton);
    // The click has to open the alert at once, as nothing is waited for between the two.
    QMessageBox* alert = sheet.confirmation();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->text(), L10n::Islands::Shop::confirm({L10n::string("islands.decor.flags"), 30}));
    EXPECT_EQ(alert->informativeText(), L10n::Islands::Shop::balance(150));
    QPushButton* unlock = alert->findChild<QPushButton*>(QStringLiteral("islandEditor.confirm.buy"));
    ASSERT_NE(unlock, nullptr);
    unlock->click();
    ASSERT_TRUE(waitFor([&] { return sheet.model().decorAt(QStringLiteral("c")).has_value(); }));
    EXPECT_EQ(purchases(), 1);
    // Looked up again instead of reusing the old pointer, because a change of the look can rebuild
    // the rows and replace the cards.
    flags = sheet.card(QStringLiteral("islandEditor.decor.c.flags"));
    EXPECT_TRUE(flags->isSelected());
    EXPECT_EQ(flags->badge(), QString());
    // Once the purchase is through, the sheet must hold no alert, or the next offer would meet an
    // old one.
    EXPECT_EQ(sheet.confirmation(), nullptr);
}

// The editor's window is named by its title, for a screen reader as for the
// window's title bar.
TEST_F(IslandEditorTest, TheSheetsWindowIsNamedByItsTitle)
{
    world();
    QWidget window;
    window.resize(900, 900);
    window.show();
    SheetHost host(&window);
    host.present(QStringLiteral("islandEditor"), [this]() -> QWidget* {
        return NativeLayout::sheetFrame(new IslandEditorSheet(*data, island(), std::nullopt, false, {}), 720, 760);
    });
    ASSERT_NE(host.dialog(), nullptr);
    // Asks Qt's accessibility layer, the same way a screen reader gets the name, instead of
    // reading the window title.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(host.dialog());
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), L10n::Islands::Editor::title());
}

// Saving runs twice: once refused, which must report the reason and tell nobody, and once
// accepted, with a new name.
TEST_F(IslandEditorTest, DoneSavesTheLookThenAChangedNameAndReportsRefusals)
{
    // Both reads fail on purpose: saving must work without the shop or the balance.
    reply("GET /api/v1/world", 500, "");
    reply("GET /api/v1/me/energy", 500, "");
    reply("PATCH /api/v1/spaces/s1", 403, R"({"error":{"code":"forbidden","message":"no"}})");
    auto model = editor(false);
    EXPECT_EQ(model->mode(), IslandEditorModel::Mode::ready);
    // Resolving the same id and kind must give the same house and seed each time, since this
    // result is compared with the one the model worked out for itself.
    const ResolvedIsland resolved = IslandResolve::resolve(QStringLiteral("s1"), QStringLiteral("home"), std::nullopt);
    EXPECT_EQ(model->look().house, std::optional<QString>(resolved.house));
    EXPECT_EQ(model->look().seed, std::optional<qint64>(resolved.seed));

    runTask(model->saveIsland());
    EXPECT_EQ(model->error(), std::optional<QString>(L10n::Islands::Editor::forbidden()));
    EXPECT_FALSE(model->isSaving());
    EXPECT_TRUE(saved.isEmpty());

    // Counts from the replaced route on, so the refused request is not in it. The first answer
    // still says Home, because that request carries the look and not the name; the second one says
    // Dacha.
    int patches = 0;
    routes.insert("PATCH /api/v1/spaces/s1", [&patches](const LoopbackServer::Request&) {
        ++patches;
        return LoopbackServer::Response::json(200, patches == 1 ? spaceJson("Home") : spaceJson("Dacha"));
    });
    // The blanks around the name must be gone from the request, which is compared as a whole
    // below.
    model->setName(QStringLiteral("  Dacha "));
    runTask(model->saveIsland());
    const auto sent = requestsTo(QStringLiteral("PATCH /api/v1/spaces/s1"));
    // One refused request and two from this save: sent[1] holds the look, sent[2] the name and
    // nothing else.
    ASSERT_EQ(sent.size(), 3);
    EXPECT_TRUE(body(sent[1]).contains("island"));
    EXPECT_EQ(body(sent[2]), QJsonObject({{"name", "Dacha"}}));
    // The callback comes once for both requests, with the space from the last answer, so its
    // receiver never sees the new look under the old name.
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved.first().name, QStringLiteral("Dacha"));
    // Counts over both saves, so a total of 1 shows that the refused one recorded no event and
    // that the accepted one recorded it once despite two requests.
    int customized = 0;
    for (const auto& [name, properties] : events)
        customized += name == QLatin1String("world:island_customize");
    EXPECT_EQ(customized, 1);
}

// These lists are static and need neither model nor server. Their order is checked along with
// their contents, since it is the order on screen.
TEST(IslandEditorRules, SpotsOfferTheirDecorAndCategoriesComeInChipOrder)
{
    EXPECT_EQ(IslandEditorModel::decorFor(QStringLiteral("pier")), QStringList{QStringLiteral("pierboat")});
    EXPECT_EQ(IslandEditorModel::decorFor(QStringLiteral("a")),
              QStringList({"lanterns", "flowerbed", "flags", "kite", "fireflies"}));
    EXPECT_EQ(IslandEditorModel::categories(), QStringList({"all", "family", "rest", "work", "exotic"}));
}

// Runs the local edits one after another and shows at the end that none of them sent the island to
// the server.
TEST_F(IslandEditorTest, ChoicesChangeOnlyTheLocalLook)
{
    Space space = island();
    // The decor is stored with spot b before spot a, and pets before garden, so that the checks
    // below can tell a set order from the stored one.
    space.island = IslandLook{QStringLiteral("meadow"), std::nullopt, QStringLiteral("pets"), QStringLiteral("garden"),
                              std::nullopt, QList<IslandDecorItem>{{QStringLiteral("b"), QStringLiteral("lanterns")},
                                                                   {QStringLiteral("a"), QStringLiteral("flags")}}};
    IslandEditorModel model(*data, space, std::nullopt, true, {});
    model.setDecor(QStringLiteral("a"), QStringLiteral("kite"));
    model.setDecor(QStringLiteral("b"), QStringLiteral("flags"));
    // The result is in spot order: b, a became a, b, with the new piece in each spot and no spot
    // listed twice.
    EXPECT_EQ(model.look().decor, (QList<IslandDecorItem>{{"a", "kite"}, {"b", "flags"}}));
    EXPECT_EQ(model.livesIds(), QStringList({"garden", "pets"}));

    model.setCategory(QStringLiteral("work"));
    const QStringList lands = model.filteredIds(QStringLiteral("theme"), IslandResolve::themes(), model.look().theme);
    // The current choice leads the list whether or not it belongs to the category, which is why
    // the loop below leaves the first entry out.
    EXPECT_EQ(lands.first(), QStringLiteral("meadow"));
    for (const QString& id : lands.mid(1))
        EXPECT_TRUE(IslandLooks::contains(QStringLiteral("theme"), id, QStringLiteral("work"))) << id.toStdString();

    const IslandLook before = model.look();
    // The seed is drawn at random, so one round would prove little about its range; 0 and seedMax
    // both count as valid.
    for (int i = 0; i < 20; ++i) {
        model.shuffle();
        ASSERT_TRUE(model.look().seed.has_value());
        EXPECT_GE(*model.look().seed, 0);
        EXPECT_LE(*model.look().seed, IslandResolve::seedMax);
    }
    // A shuffle must leave the theme and the placed decor alone, as the user chose them.
    EXPECT_EQ(model.look().theme, before.theme);
    EXPECT_EQ(model.look().decor, before.decor);
    EXPECT_TRUE(requestsTo(QStringLiteral("PATCH /api/v1/spaces/s1")).isEmpty());
}

}  // namespace island_editor_test

namespace island_editor_test {

// Clicks a tile whose own handler causes the row to be built anew, and checks that the choice
// holds and the new tile shows it.
TEST_F(IslandEditorTest, PickingATileThatRebuildsItsRowIsSafe)
{
    world();
    IslandEditorSheet sheet(*data, island(), std::nullopt, true, {});
    sheet.resize(720, 900);
    sheet.show();
    sheet.model().setCategory(QStringLiteral("work"));
    // Under a category the row keeps the current choice in view, so a pick
    // rebuilds the rows from inside the tile's own click.
    const QStringList lands =
        sheet.model().filteredIds(QStringLiteral("theme"), IslandResolve::themes(), sheet.model().look().theme);
    QString other;
    // Takes the last theme that is free and not the current one. A locked theme would open the
    // purchase alert instead of applying, and the current one would change nothing.
    for (const QString& id : lands) {
        if (id != sheet.model().look().theme && sheet.model().shopOption(WorldCatalogKind::theme, id).kind ==
                                                     WorldShop::Option::Kind::free)
            other = id;
    }
    ASSERT_FALSE(other.isEmpty());
    ShopCard* tile = sheet.card(QStringLiteral("islandEditor.theme.") + other);
    ASSERT_NE(tile, nullptr);
    QTest::mouseClick(tile, Qt::LeftButton);
    // Lets the work queued by the click run before the sheet is looked at.
    QCoreApplication::processEvents();
    EXPECT_EQ(sheet.model().look().theme, std::optional<QString>(other));
    // The old tile may be gone after the rebuild, so it is not touched again; the card is found
    // anew by its name.
    ShopCard* shown = sheet.card(QStringLiteral("islandEditor.theme.") + other);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isSelected());
}

}  // namespace island_editor_test

// A decor card widens for a long word of its title, so that its title does
// not run into the next card's; a longer word still breaks inside the card.
TEST(ShopCardTest, ADecorCardWidensForItsLongestWordUpToItsMost)
{
    ShopCard card(64, 64, 64, 8);
    card.setState(false, WorldShop::Option::free(), QStringLiteral("Kite"));
    // The width for a short title is the base that the other two are measured against.
    const int plain = card.sizeHint().width();
    card.setState(false, WorldShop::Option::free(), QString::fromUtf8("Жарқырауықтар"));
    const int wide = card.sizeHint().width();
    EXPECT_GT(wide, plain) << "the card did not follow its title";
    // Sixty letters without a space are one word that cannot fit, so this reaches the upper limit:
    // at most twice the plain width, but no less than the long word got.
    card.setState(false, WorldShop::Option::free(), QString(60, QLatin1Char('W')));
    EXPECT_LE(card.sizeHint().width(), 2 * plain);
    EXPECT_GE(card.sizeHint().width(), wide);
}
