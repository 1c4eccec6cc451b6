// CalendarModel: the pending move or resize of one entry and its save.

#include "DozudOru/calendar/CalendarModel.h"

#include "DozudOru/analytics/AppAnalytics.h"
#include "DozudOru/app/AppData.h"
#include "DozudOru/main/Haptics.h"
#include "design-system/ui/KeyedTasks.h"
#include "store/LocalStore.h"

#include <QtCore/QJsonObject>
#include <QtCore/QPointer>

bool CalendarModel::isAdjustable(const CalendarEntry& entry)
{
    return !entry.done && !entry.slot && !entry.bookingId && entry.version.has_value();
}

CalendarInterval CalendarModel::interval(const CalendarEntry& entry) const
{
    if (adjustment_ && adjustment_->entry.key == entry.key)
        return CalendarInterval(adjustment_->startAt, adjustment_->dueAt);
    return CalendarInterval(entry.startAt, entry.dueAt);
}

void CalendarModel::adjust(const CalendarEntry& entry, const CalendarInterval& to)
{
    if (!isAdjustable(entry))
        return;
    // A further drag of the same entry keeps the scope already chosen.
    if (!adjustment_ || adjustment_->entry.key != entry.key)
        setAdjustmentScope(QStringLiteral("one"));
    setAdjustmentFailed(false);
    setAdjustment(Adjustment{QUuid::createUuid(), entry, to.end(), to.start()});
}

void CalendarModel::adjust(const CalendarEntry& entry, bool resize, double seconds)
{
    if (!isAdjustable(entry))
        return;
    double delta = seconds;
    if (resize) {
        const double length = entry.startAt ? double(entry.startAt->secsTo(entry.dueAt)) : 0.0;
        delta = std::max(delta, double(minimumResizeSeconds) - length);
    }
    const auto shifted = [delta](const QDateTime& instant) { return instant.addMSecs(qint64(delta * 1000.0)); };
    std::optional<QDateTime> start = entry.startAt;
    if (!resize && start)
        start = shifted(*start);
    setAdjustmentScope(QStringLiteral("one"));
    setAdjustmentFailed(false);
    setAdjustment(Adjustment{QUuid::createUuid(), entry, shifted(entry.dueAt), start});
    setShowsAdjustment(true);
}

void CalendarModel::startSaveAdjustment()
{
    tasks_->start(QStringLiteral("save"), [this](TaskGuard) { return saveAdjustment(); });
}

QCoro::Task<> CalendarModel::saveAdjustment()
{
    if (!adjustment_ || !adjustment_->entry.version || adjustmentSaving_)
        co_return;
    QPointer<CalendarModel> self(this);
    // The values of this moment are sent; a drag meanwhile changes only the
    // pending value.
    const Adjustment sent = *adjustment_;
    assign(adjustmentSaving_, true);
    const QDateTime occurrence = sent.entry.occurrenceAt.value_or(sent.entry.dueAt);
    bool saved = false;
    try {
        const Item changed = co_await client_.adjustCalendar(sent.entry.itemId, occurrence, sent.dueAt, sent.startAt,
                                                             adjustmentScope_, *sent.entry.version);
        // An answer that does not read, or an item the store cannot keep,
        // fails like a refused request: the entry stays drawn at its new
        // place so the user can save again or cancel.
        if (self) {
            data_.store().upsertItem(changed);
            saved = true;
        }
    } catch (const std::exception&) {
        saved = false;
    }
    if (!self)
        co_return;
    Haptics::tap();
    if (!saved) {
        assign(adjustmentFailed_, true);
        AppAnalytics::workflowFailure(QStringLiteral("calendar"), QStringLiteral("server"), now());
        assign(adjustmentSaving_, false);
        co_return;
    }
    AppAnalytics::track(QStringLiteral("calendar:action"), QJsonObject{{QStringLiteral("action"), QStringLiteral("edit")}});
    assign(adjustmentFailed_, false);
    assign(adjustment_, std::optional<Adjustment>());
    assign(showsAdjustment_, false);
    co_await load();
    if (self)
        assign(adjustmentSaving_, false);
}
