/*
 * Decides what a look costs and what it means for a user by laying the service's Catalog over
 * built-in lists and prices. Both sides meet through optionKey, so prices, disabled and owned
 * looks are all found under the same "kind:id" text. next walks the whole shop for a goal, while
 * option judges a single look, and the two apply the same price order: catalogue first, built-in
 * second. The built-in tables are constant, and everything else comes in as arguments.
 */
#include "ZazorKit/world/WorldShop.h"

#include "api/schema/Schemas/WorldCatalogKind.h"
#include "api/schema/Schemas/WorldConfig.h"

#include <algorithm>

namespace WorldShop {

const QList<QPair<QString, QStringList>>& items()
{
    static const QList<QPair<QString, QStringList>> lists{
        {QStringLiteral("theme"),
         {QStringLiteral("maple"), QStringLiteral("aurora"), QStringLiteral("clouds"), QStringLiteral("savanna"),
          QStringLiteral("rainforest"), QStringLiteral("oasis")}},
        {QStringLiteral("house"),
         {QStringLiteral("houseboat"), QStringLiteral("teahouse"), QStringLiteral("lighthome"),
          QStringLiteral("mushroom"), QStringLiteral("igloo"), QStringLiteral("treetop")}},
        {QStringLiteral("zone"),
         {QStringLiteral("greenhouse"), QStringLiteral("apiary"), QStringLiteral("windmill"), QStringLiteral("pier"),
          QStringLiteral("telescope"), QStringLiteral("mailbox")}},
        {QStringLiteral("decor"),
         {QStringLiteral("lanterns"), QStringLiteral("flowerbed"), QStringLiteral("flags"), QStringLiteral("pierboat"),
          QStringLiteral("kite"), QStringLiteral("fireflies")}},
    };
    return lists;
}

const QHash<QString, int>& prices()
{
    // Each key has to match a kind and identifier in items(). A shop item priced neither here nor
    // by the catalogue counts as 0, so next skips it and option calls it free.
    static const QHash<QString, int> built{
        {QStringLiteral("theme:maple"), 500},      {QStringLiteral("theme:aurora"), 800},
        {QStringLiteral("theme:clouds"), 600},     {QStringLiteral("theme:savanna"), 500},
        {QStringLiteral("theme:rainforest"), 550}, {QStringLiteral("theme:oasis"), 650},
        {QStringLiteral("house:houseboat"), 700},  {QStringLiteral("house:teahouse"), 600},
        {QStringLiteral("house:lighthome"), 900},  {QStringLiteral("house:mushroom"), 650},
        {QStringLiteral("house:igloo"), 500},      {QStringLiteral("house:treetop"), 800},
        {QStringLiteral("zone:greenhouse"), 250},  {QStringLiteral("zone:apiary"), 220},
        {QStringLiteral("zone:windmill"), 300},    {QStringLiteral("zone:pier"), 180},
        {QStringLiteral("zone:telescope"), 350},   {QStringLiteral("zone:mailbox"), 150},
        {QStringLiteral("decor:lanterns"), 60},    {QStringLiteral("decor:flowerbed"), 40},
        {QStringLiteral("decor:flags"), 30},       {QStringLiteral("decor:pierboat"), 200},
        {QStringLiteral("decor:kite"), 80},        {QStringLiteral("decor:fireflies"), 120},
    };
    return built;
}

QString optionKey(const QString& kind, const QString& id)
{
    return kind + u':' + id;
}

Catalog::Catalog(const Components::Schemas::WorldConfig& config)
{
    using Components::Schemas::toRaw;
    // toRaw has to give the same kind texts as items() uses, or the entry would never be found by
    // its key.
    for (const auto& entry : config.catalog)
        prices.insert(optionKey(toRaw(entry.kind), entry.id), entry.price);
    for (const auto& entry : config.disabled)
        disabled.insert(optionKey(toRaw(entry.kind), entry.id));
    if (config.owned) {
        for (const auto& entry : *config.owned)
            owned.insert(optionKey(toRaw(entry.kind), entry.id));
    }
}

QString Next::nameKey() const
{
    // The group is the plural of the kind, except decor, which is also the fallback for any other
    // kind.
    const QString group = kind == QLatin1String("zone")    ? QStringLiteral("zones")
                          : kind == QLatin1String("house") ? QStringLiteral("houses")
                          : kind == QLatin1String("theme") ? QStringLiteral("themes")
                                                           : QStringLiteral("decor");
    return QStringLiteral("islands.") + group + u'.' + id;
}

std::optional<Next> next(const Catalog& catalog, qint64 balance)
{
    const qint64 have = std::max<qint64>(balance, 0);
    std::optional<Next> kept;
    for (const auto& [kind, ids] : items()) {
        for (const QString& id : ids) {
            const QString key = optionKey(kind, id);
            if (catalog.disabled.contains(key) || catalog.owned.contains(key))
                continue;
            // A catalogue price wins even when it is 0, which then drops the look below instead of
            // bringing back the built-in price.
            const qint64 price = catalog.prices.value(key, prices().value(key, 0));
            if (price < 1)
                continue;
            // The balance plays no part in the choice, so a look the user can already afford may
            // be kept, with nothing left to save.
            if (!kept || price < kept->price)
                kept = Next{kind, id, price, 0};
        }
    }
    // With an empty catalogue and a balance of 20 the choice is decor:flags at 30, which leaves
    // 10.
    if (kept)
        kept->left = std::max<qint64>(kept->price - have, 0);
    return kept;
}

// The kind has to match as well: "igloo" is sold as a house but not as a theme.
bool isShopItem(const QString& kind, const QString& id)
{
    for (const auto& [itemKind, ids] : items()) {
        if (itemKind == kind)
            return ids.contains(id);
    }
    return false;
}

Option option(const std::optional<Catalog>& catalog, const QString& kind, const QString& id)
{
    const QString key = optionKey(kind, id);
    // Switched off is tested first, so it hides even a look the user owns.
    if (catalog && catalog->disabled.contains(key))
        return Option::off();
    // Kept optional to tell a catalogue price of 0 from no price at all; only the latter lets the
    // built-in price in further down.
    std::optional<qint64> price;
    if (catalog && catalog->prices.contains(key))
        price = catalog->prices.value(key);
    // A look outside the shop is answered before ownership is examined, so it is never reported as
    // owned or for sale.
    if (!isShopItem(kind, id))
        return price && *price > 0 ? Option::soon(*price) : Option::free();
    if (catalog && catalog->owned.contains(key))
        return Option::owned();
    if (!price && prices().contains(key))
        price = prices().value(key);
    // A catalogue price of 0 for theme:oasis makes it free, although its built-in price is 650.
    return price && *price > 0 ? Option::buy(*price) : Option::free();
}

}  // namespace WorldShop
