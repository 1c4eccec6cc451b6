#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <optional>

namespace Components::Schemas {
struct WorldConfig;
}

// The island shop: the looks sold for energy with their built-in prices,
// and which one the user's balance reaches for next. The service's world
// configuration can change prices, switch looks off and say what the user
// owns. Pure: no storage, no network, no clock.
namespace WorldShop {

// The shop's own lists: kind ("theme", "house", "zone", "decor") with its
// identifiers, in the order the shop offers them.
const QList<QPair<QString, QStringList>>& items();
// Built-in prices by option key ("house:igloo").
const QHash<QString, int>& prices();

// "kind:id".
QString optionKey(const QString& kind, const QString& id);
// Whether the shop sells this identifier in this kind.
bool isShopItem(const QString& kind, const QString& id);

// What the service says about the shop for this user, by option key.
struct Catalog {
    QHash<QString, qint64> prices;
    QSet<QString> disabled;
    QSet<QString> owned;

    Catalog() = default;
    // A key listed twice takes its later price; no owned list owns nothing.
    explicit Catalog(const Components::Schemas::WorldConfig& config);

    bool operator==(const Catalog&) const = default;
};

// What one look option means for this user: buy it at a price, soon on
// sale at a price (priced by the service but not in the shop), free, owned
// or switched off.
struct Option {
    enum class Kind { buy, soon, free, owned, off };
    Kind kind = Kind::free;
    qint64 price = 0;  // for buy and soon

    static Option buy(qint64 price) { return {Kind::buy, price}; }
    static Option soon(qint64 price) { return {Kind::soon, price}; }
    static Option free() { return {Kind::free, 0}; }
    static Option owned() { return {Kind::owned, 0}; }
    static Option off() { return {Kind::off, 0}; }
    bool operator==(const Option&) const = default;
};
// Without a catalogue every shop item is on sale at its built-in price and
// everything else is free.
Option option(const std::optional<Catalog>& catalog, const QString& kind, const QString& id);

// The option to aim for next and the energy still missing for it.
struct Next {
    QString kind;
    QString id;
    qint64 price = 0;
    qint64 left = 0;

    // The catalogue key of its display name: "islands.houses.barn".
    QString nameKey() const;

    bool operator==(const Next&) const = default;
};

// The cheapest option neither disabled nor owned and costing at least 1
// (the earlier one on equal prices); none when nothing qualifies. A
// negative balance counts as 0.
std::optional<Next> next(const Catalog& catalog, qint64 balance);

}  // namespace WorldShop
