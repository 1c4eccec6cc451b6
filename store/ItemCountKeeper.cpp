/*
 * Keeps each count beside its predicate, so that apply() can test a changed row's old and new
 * columns without a query.
 */
#include "store/ItemCountKeeper.h"

qint64 ItemCountKeeper::count(const QString& key, const Matches& matches, const std::function<qint64()>& countNow)
{
    const auto found = kept_.constFind(key);
    if (found != kept_.cend())
        return found->value;
    if (kept_.size() >= mostKept)
        kept_.clear();
    const qint64 value = countNow();
    kept_.insert(key, Kept{matches, value});
    return value;
}

void ItemCountKeeper::apply(const ItemChanges& changes)
{
    for (Kept& kept : kept_) {
        for (const ItemChange& change : changes) {
            const bool was = change.before && kept.matches(*change.before);
            const bool is = change.after && kept.matches(*change.after);
            // A row that matched before but not after gives 0 - 1 = -1; one that matches both
            // times gives 0.
            kept.value += int(is) - int(was);
        }
    }
}
