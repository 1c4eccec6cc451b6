#include "api/records/ItemRotation.h"

#include "api/client/Json.h"

namespace item_rotation {

// `index` reduced into [0, count). The service may send any integer; a
// negative one counts from the end instead of failing.
qint64 position(qint64 index, qint64 count)
{
    const qint64 remainder = index % count;
    return remainder < 0 ? remainder + count : remainder;
}

}  // namespace item_rotation

std::optional<Assignee> ItemRotation::current() const
{
    if (order.isEmpty())
        return std::nullopt;
    return order.at(item_rotation::position(index, order.size()));
}

std::optional<ItemRotation::Turn> ItemRotation::afterCompletion() const
{
    const qint64 count = order.size();
    if (count < 2)
        return std::nullopt;
    // Reduce before adding so that the largest index does not overflow.
    const qint64 next = (item_rotation::position(index, count) + 1) % count;
    return Turn{ItemRotation{order, next}, order.at(next)};
}

ItemRotation ItemRotation::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("ItemRotation"));
    return {r.list<Assignee>("order"), r.integer("index")};
}

QJsonValue ItemRotation::toJson() const
{
    return JsonWriter().set("order", order).set("index", index);
}
