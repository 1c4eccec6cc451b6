/*
 * Keeps the queue of widget actions inside the snapshot file. Each operation loads, and where
 * needed changes and saves, within one WidgetFiles::coordinate call, using the folder passed to
 * it, so no change is based on a snapshot read earlier. Actions are matched by WidgetAction::id().
 */
#include "ZazorKit/exchange/WidgetActions.h"

#include "ZazorKit/exchange/WidgetFiles.h"
#include "ZazorKit/tasks/Calendar.h"

namespace WidgetActions {

void append(const WidgetAction& action, const std::optional<QString>& folder)
{
    WidgetFiles::coordinate<void>(folder, [&action](const QString& granted) {
        std::optional<WidgetSnapshot> snapshot = WidgetFiles::load(granted);
        // Two absent owners count as equal, so a snapshot without an owner accepts an action
        // without one.
        if (!snapshot || snapshot->ownerId != action.ownerId)
            throw WidgetFiles::Failure(WidgetFiles::Failure::Kind::staleOwner);
        const QString id = action.id();
        QList<WidgetAction> stored = snapshot->actions.value_or(QList<WidgetAction>());
        // A newer mark of the same habit and day replaces one not yet queued.
        if (action.kind == WidgetAction::Kind::markHabit)
            stored.removeIf([&](const WidgetAction& s) { return s.id() == id && !s.staged.value_or(false); });
        // An action still queued under this id ends the append with nothing written: completing
        // one item twice at the same version stores it once.
        for (const WidgetAction& s : stored) {
            if (s.id() == id)
                return;
        }
        const Calendar calendar = Calendar::current();
        // The snapshot is brought to the action's moment before the action is applied. The queue
        // is set after the projection, so what is passed on is the list built here.
        WidgetSnapshot changed = snapshot->projected(action.at, calendar);
        stored.append(action);
        changed.actions = stored;
        changed = changed.applying(action, calendar);
        WidgetFiles::save(changed, granted);
    });
}

QList<WidgetAction> pending(const std::optional<QString>& folder)
{
    try {
        return WidgetFiles::coordinate<QList<WidgetAction>>(folder, [](const QString& granted) {
            const std::optional<WidgetSnapshot> snapshot = WidgetFiles::load(granted);
            return snapshot ? snapshot->actions.value_or(QList<WidgetAction>()) : QList<WidgetAction>();
        });
    } catch (const std::exception&) {
        // A failure looks the same as an empty queue to the caller, so an empty result does not
        // prove that nothing waits.
        return {};
    }
}

void markStaged(const WidgetAction& action, const std::optional<QString>& folder)
{
    WidgetFiles::coordinate<void>(folder, [&action](const QString& granted) {
        std::optional<WidgetSnapshot> snapshot = WidgetFiles::load(granted);
        if (!snapshot || !snapshot->actions)
            return;
        const QString id = action.id();
        for (WidgetAction& stored : *snapshot->actions) {
            if (stored.id() == id) {
                // The file is written only when a match is found.
                stored.staged = true;
                WidgetFiles::save(*snapshot, granted);
                return;
            }
        }
    });
}

void acknowledge(const QList<WidgetAction>& actions, const std::optional<QString>& folder)
{
    WidgetFiles::coordinate<void>(folder, [&actions](const QString& granted) {
        std::optional<WidgetSnapshot> snapshot = WidgetFiles::load(granted);
        if (!snapshot)
            return;
        if (snapshot->actions) {
            snapshot->actions->removeIf([&](const WidgetAction& stored) {
                const QString id = stored.id();
                return std::any_of(actions.begin(), actions.end(), [&](const WidgetAction& done) {
                    if (done.id() != id)
                        return false;
                    // Identity settles a completion or a move. A mark's id() leaves out its value,
                    // so value and receipt must agree too: if "1" was read for replay and then
                    // replaced by "2", acknowledging "1" leaves "2" waiting.
                    if (stored.kind != WidgetAction::Kind::markHabit)
                        return true;
                    return done.value == stored.value && done.watchReceiptId == stored.watchReceiptId;
                });
            });
        }
        WidgetFiles::save(*snapshot, granted);
    });
}

}  // namespace WidgetActions
