/*
 * Checks the shop's catalogue and its proposal of the next thing to buy. A catalogue built from
 * the service's config holds prices, disabled options and owned options under "kind:id" keys;
 * next() combines it with the shop's own items and a balance, and nameKey() turns the proposal
 * into a text key. The table cases fill a catalogue directly, so they don't depend on the config
 * conversion.
 */
#include "ZazorKit/world/WorldShop.h"

#include "api/schema/Schemas/WorldConfig.h"

#include <QtCore/QJsonDocument>

#include <gtest/gtest.h>

namespace world_shop_test {

using Kind = Components::Schemas::WorldCatalogKind;
using Config = Components::Schemas::WorldConfig;

TEST(WorldShopTest, CatalogFromConfig)
{
    Config config;
    // The kite is listed twice on purpose: the price must be 45, from the second entry, not 30.
    config.catalog = {{Kind::decor, QStringLiteral("kite"), 30},
                      {Kind::house, QStringLiteral("barn"), 90},
                      {Kind::decor, QStringLiteral("kite"), 45}};
    config.disabled = {{Kind::zone, QStringLiteral("pier")}};
    const WorldShop::Catalog withoutOwned(config);
    EXPECT_EQ(withoutOwned.prices.value(QStringLiteral("decor:kite")), 45) << "the later entry wins";
    EXPECT_EQ(withoutOwned.prices.value(QStringLiteral("house:barn")), 90);
    EXPECT_EQ(withoutOwned.disabled, QSet<QString>{QStringLiteral("zone:pier")});
    EXPECT_TRUE(withoutOwned.owned.isEmpty());

    // Until this point the config has no owned list at all, which must read as an empty set rather
    // than fail.
    config.owned = QList<Config::OwnedPayloadPayload>{{Kind::theme, QStringLiteral("maple")},
                                                      {Kind::piece, QStringLiteral("x")}};
    EXPECT_EQ(WorldShop::Catalog(config).owned,
              (QSet<QString>{QStringLiteral("theme:maple"), QStringLiteral("piece:x")}));
}

struct NextCase {
    const char* name;
    WorldShop::Catalog catalog;
    qint64 balance;
    // Empty when no option is left to propose.
    std::optional<WorldShop::Next> expected;
};

// The sets follow the prices as disabled, then owned; both are sets of strings, so swapped
// arguments would still compile.
WorldShop::Catalog priced(QHash<QString, qint64> prices, QSet<QString> disabled = {}, QSet<QString> owned = {})
{
    WorldShop::Catalog catalog;
    catalog.prices = std::move(prices);
    catalog.disabled = std::move(disabled);
    catalog.owned = std::move(owned);
    return catalog;
}

WorldShop::Catalog everythingOwned()
{
    WorldShop::Catalog catalog;
    for (const auto& [kind, ids] : WorldShop::items()) {
        for (const QString& id : ids)
            (catalog.owned.size() % 2 ? catalog.owned : catalog.disabled).insert(WorldShop::optionKey(kind, id));
    }
    return catalog;
}

TEST(WorldShopTest, NextTable)
{
    const QString flags = QStringLiteral("flags");
    // The last two numbers of an expected result are the price and what is still missing: with 10
    // in hand, flags at 30 lack 20, and the missing amount never drops below zero. An empty
    // catalogue still yields a proposal, since the shop has prices of its own. Ties follow shop
    // order, where lanterns precede flags and flags precede kite. A price of 0 or -3 removes the
    // option instead of restoring the shop's own price, so lanterns at 60 come next.
    const QList<NextCase> cases{
        {"empty catalogue, some energy", {}, 10, WorldShop::Next{"decor", flags, 30, 20}},
        {"negative balance counts as zero", {}, -5, WorldShop::Next{"decor", flags, 30, 30}},
        {"affordable", {}, 100, WorldShop::Next{"decor", flags, 30, 0}},
        {"a tie keeps the earlier option", priced({{"decor:kite", 30}}), 0, WorldShop::Next{"decor", flags, 30, 30}},
        {"an earlier option at the same price wins", priced({{"decor:kite", 30}, {"decor:lanterns", 30}}), 0,
         WorldShop::Next{"decor", QStringLiteral("lanterns"), 30, 30}},
        {"owned and disabled are skipped", priced({}, {"decor:flags"}, {"decor:flowerbed"}), 0,
         WorldShop::Next{"decor", QStringLiteral("lanterns"), 60, 60}},
        {"a zero or negative price is never proposed", priced({{"decor:flags", 0}, {"decor:flowerbed", -3}}), 0,
         WorldShop::Next{"decor", QStringLiteral("lanterns"), 60, 60}},
        {"a service price below every built-in one", priced({{"theme:oasis", 5}}), 2,
         WorldShop::Next{"theme", QStringLiteral("oasis"), 5, 3}},
        {"prices for options outside the shop are ignored", priced({{"decor:rocket", 1}}), 0,
         WorldShop::Next{"decor", flags, 30, 30}},
        {"everything owned or disabled", everythingOwned(), 1000, std::nullopt},
    };
    for (const NextCase& test : cases)
        EXPECT_EQ(WorldShop::next(test.catalog, test.balance), test.expected) << test.name;
}

TEST(WorldShopTest, NameKeys)
{
    // Price and missing amount play no part in the key. Theme, house and zone map to plural
    // groups, while a piece shares the decor group.
    const QList<std::pair<WorldShop::Next, QString>> cases{
        {{"theme", "maple", 1, 0}, "islands.themes.maple"},
        {{"house", "barn", 1, 0}, "islands.houses.barn"},
        {{"zone", "pier", 1, 0}, "islands.zones.pier"},
        {{"decor", "kite", 1, 0}, "islands.decor.kite"},
        {{"piece", "x", 1, 0}, "islands.decor.x"},
    };
    for (const auto& [next, key] : cases)
        EXPECT_EQ(next.nameKey(), key);
}

}  // namespace world_shop_test
