/*
 * Places a moved element by giving it a text key between its neighbours' keys, so a move normally
 * writes one key instead of the whole list. Control starts in keys(), which takes the items
 * already in their new order: keysUsable decides whether the existing keys can stay, then either
 * keyBetween makes one key or keysFor renumbers everything. ordered() later reads the same keys
 * back by plain text comparison, which works because the digits of the alphabet ascend in
 * character code.
 */
#include "ZazorKit/tasks/ManualOrder.h"

namespace manual_order {

// The order of these characters must stay ascending by code unit and agree with digit(); otherwise
// text comparison and digit arithmetic would disagree about which key comes first.
const QLatin1String alphabet("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
constexpr int base = 62;
constexpr int maxResultLength = 100;
// Neighbours of at most 89 digits yield a new key of at most 90, well within the loop limit of
// keyBetween. A list holding a longer key is renumbered on its next move.
constexpr int maxKeyLength = 89;

// The digit of a character, or -1 outside the alphabet.
int digit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'Z')
        return 10 + (u - u'A');
    if (u >= u'a' && u <= u'z')
        return 36 + (u - u'a');
    return -1;
}

// Fills the half-open range lo to hi by bisection: the middle slot gets a key between the bounds,
// then serves as the bound of both halves. This keeps keys short, since their length grows with
// the depth of halving and not with the count. Three slots give "F", "V", "k".
void fill(QStringList& keys, int lo, int hi, const std::optional<QString>& a,
          const std::optional<QString>& b)
{
    if (lo >= hi)
        return;
    const int mid = (lo + hi) / 2;
    keys[mid] = ManualOrder::keyBetween(a, b);
    fill(keys, lo, mid, a, keys[mid]);
    fill(keys, mid + 1, hi, keys[mid], b);
}

} // namespace manual_order

// Walks both keys digit by digit, copying the lower one until there is room for a digit in
// between. With no bounds the first digit is (0 + 62) / 2 = 31, "V". Between "A" and "B" (10 and
// 11) there is no room, so "A" is copied and the next digit is free: "AV".
QString ManualOrder::keyBetween(const std::optional<QString>& lower,
                                const std::optional<QString>& upper)
{
    using namespace manual_order;
    const QString low = lower.value_or(QString());
    bool upperInForce = upper.has_value();
    QString result;
    for (int i = 0; i < maxResultLength; ++i) {
        const int lowDigit = i < low.size() ? std::max(0, digit(low[i])) : 0;
        int highDigit = base;
        if (upperInForce && i < upper->size()) {
            const int d = digit((*upper)[i]);
            highDigit = d < 0 ? base : d;
        }
        // With a gap of two or more the middle digit lies strictly above the lower one, so it is
        // at least 1 and the key cannot end in "0".
        if (highDigit - lowDigit >= 2) {
            result.append(alphabet[(lowDigit + highDigit) / 2]);
            return result;
        }
        result.append(alphabet[lowDigit]);
        // The copied digit is already below the upper key's, so whatever follows stays below it
        // too.
        if (lowDigit < highDigit)
            upperInForce = false;
    }
    return result;
}

QStringList ManualOrder::keysFor(int count)
{
    if (count <= 0)
        return {};
    QStringList keys(count);
    manual_order::fill(keys, 0, count, std::nullopt, std::nullopt);
    return keys;
}

// A trailing "0" is refused because it leaves no room: no key sorts between "A" and "A0". An empty
// list passes.
bool ManualOrder::keysUsable(const QList<std::optional<QString>>& keys)
{
    QSet<QString> seen;
    for (const auto& key : keys) {
        if (!key || key->isEmpty() || key->size() > manual_order::maxKeyLength
            || key->endsWith(u'0'))
            return false;
        for (QChar c : *key) {
            if (manual_order::digit(c) < 0)
                return false;
        }
        seen.insert(*key);
    }
    return seen.size() == keys.size();
}

QList<Item> ManualOrder::ordered(const QList<Item>& items)
{
    const auto hasKey = [](const Item& item) { return item.order && !item.order->isEmpty(); };
    QList<Item> result = items;
    // Two unkeyed items compare as equal in both directions, which the sort needs for a consistent
    // order.
    std::stable_sort(result.begin(), result.end(), [&](const Item& a, const Item& b) {
        if (hasKey(a) != hasKey(b))
            return hasKey(a);
        return hasKey(a) && *a.order < *b.order;
    });
    return result;
}

QHash<QString, QString> ManualOrder::keys(const QList<Item>& items, const QString& movedId)
{
    QList<std::optional<QString>> current;
    for (const Item& item : items)
        current.append(item.order);
    QHash<QString, QString> changes;
    // One missing, repeated or overlong key anywhere in the list is enough to renumber every item.
    if (!keysUsable(current)) {
        const QStringList fresh = keysFor(int(items.size()));
        for (qsizetype i = 0; i < items.size(); ++i)
            changes.insert(items[i].id, fresh[i]);
        return changes;
    }
    const auto moved = std::find_if(items.cbegin(), items.cend(),
                                    [&](const Item& item) { return item.id == movedId; });
    if (moved == items.cend())
        return changes;
    const qsizetype at = moved - items.cbegin();
    const std::optional<QString> lower = at > 0 ? items[at - 1].order : std::nullopt;
    const std::optional<QString> upper = at + 1 < items.size() ? items[at + 1].order : std::nullopt;
    if (lower && upper && !(*lower < *upper))
        return changes;
    changes.insert(movedId, keyBetween(lower, upper));
    return changes;
}
