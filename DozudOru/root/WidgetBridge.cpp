#include "DozudOru/root/WidgetBridge.h"

#include "DozudOru/app/AppData.h"
#include "ZazorKit/exchange/WidgetActions.h"
#include "ZazorKit/exchange/WidgetShared.h"
#include "ZazorKit/exchange/WidgetSnapshot.h"
#include "ZazorKit/tasks/Calendar.h"
#include "l10n/engine/L10n.h"
#include "platform/clock/Clock.h"
#include "store/LocalStore.h"

#include <QtCore/QLoggingCategory>

namespace widget_bridge {

Q_LOGGING_CATEGORY(log, "app.zazor.client.widgets")

// Logs outside coroutine frames, which must not hold the category's types.
void note(const char* context, const char* detail)
{
    qCInfo(log) << context << detail;
}

[[maybe_unused]] void warn(const char* context, const char* detail = "")
{
    qCWarning(log) << context << detail;
}

struct Binding {
    QString accountId;
    QString ownerId;
};

std::optional<Binding>& binding()
{
    static std::optional<Binding> value;
    return value;
}

std::optional<WidgetSnapshot>& lastWritten()
{
    static std::optional<WidgetSnapshot> value;
    return value;
}

// Equal but for the time stamp.
bool sameContent(WidgetSnapshot a, WidgetSnapshot b)
{
    a.createdAt = b.createdAt;
    return a == b;
}

}  // namespace widget_bridge

namespace WidgetBridge {

void activate(const QString& accountId)
{
    try {
        const QString owner = WidgetSnapshot::activate(accountId, WidgetShared::folder());
        widget_bridge::binding() = widget_bridge::Binding{accountId, owner};
        widget_bridge::lastWritten().reset();
    } catch (const std::exception& error) {
        widget_bridge::note("exchange not bound:", error.what());
        widget_bridge::binding().reset();
    }
}

std::optional<QString> activeAccount()
{
    if (const auto& bound = widget_bridge::binding())
        return bound->accountId;
    return std::nullopt;
}

void writeSnapshot(LocalStore& store, const QString& userId)
{
    const auto& bound = widget_bridge::binding();
    if (!bound || bound->accountId != userId)
        return;
    try {
        const QDateTime now = QDateTime::currentDateTimeUtc();
        WidgetSnapshot snapshot = WidgetSnapshot::build(store.items(LocalStore::Filter::all()), store.spaces(), now,
                                                        Calendar::current(), L10n::locale(), std::nullopt,
                                                        bound->accountId, bound->ownerId);
        if (widget_bridge::lastWritten() && widget_bridge::sameContent(*widget_bridge::lastWritten(), snapshot))
            return;
        snapshot.write(WidgetShared::folder());
        widget_bridge::lastWritten() = snapshot;
    } catch (const std::exception& error) {
        widget_bridge::note("snapshot not written:", error.what());
    }
}

void replayActions(AppData& data)
{
    const auto& bound = widget_bridge::binding();
    if (!bound || bound->accountId != data.userId())
        return;
    const std::optional<QString> folder = WidgetShared::folder();
    QList<WidgetAction> done;
    for (const WidgetAction& action : WidgetActions::pending(folder)) {
        if (action.kind != WidgetAction::Kind::complete || (action.ownerId && *action.ownerId != bound->ownerId))
            continue;
        try {
            const std::optional<Item> item = data.store().item(action.itemId);
            if (item && !item->isDone() && !data.setCompleted(*item, true, action.id()))
                continue;
            done.append(action);
        } catch (const std::exception& error) {
            widget_bridge::note("widget action not replayed:", error.what());
        }
    }
    if (!done.isEmpty())
        WidgetActions::acknowledge(done, folder);
}

}  // namespace WidgetBridge
