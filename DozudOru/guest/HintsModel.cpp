/*
 * Keeps the hint state of a window and tells listeners through changed() when it differs. load()
 * takes the state from the settings for a guest or from the service for an account, where
 * adoptGuestHints() first merges in what the last guest had. markSeen() and disableAll() change
 * the state in memory first, then write it to whichever of the two load() chose. A generation
 * number and a QPointer guard the code that resumes after the service answers.
 */
#include "DozudOru/guest/HintsModel.h"

#include "DozudOru/app/UserDefaults.h"
#include "platform/settings/SettingsWrite.h"

#include <QtCore/QSettings>
#include <QtCore/QVariant>
#include <QtWidgets/QWidget>

namespace hints_model {

const char* const property = "zazor.hintsModel";
const QString lastGuestKey = QStringLiteral("hints.lastGuest");

// A missing key gives an invalid value and so an empty list; a lone stored "a" comes back as the
// list ["a"].
QStringList stringList(const QVariant& value)
{
    // The INI form reads a one-element list back as a plain string.
    if (value.typeId() != QMetaType::QStringList && value.typeId() != QMetaType::QVariantList
        && value.typeId() != QMetaType::QString)
        return {};
    return value.toStringList();
}

}  // namespace hints_model

HintsModel::HintsModel(QObject* parent) : HintsModel(UserDefaults::standard(), parent) {}

// The settings are held by plain pointer and must outlive the model.
HintsModel::HintsModel(QSettings& defaults, QObject* parent) : QObject(parent), defaults_(&defaults) {}

QString HintsModel::key(const QString& owner, const char* part) const
{
    return QStringLiteral("hints.") + owner + QLatin1Char('.') + QLatin1String(part);
}

void HintsModel::setState(const std::optional<HintsState>& state)
{
    if (state_ == state)
        return;
    state_ = state;
    Q_EMIT changed();
}

QCoro::Task<> HintsModel::load(ZazorClient client, std::optional<QString> localOwner)
{
    // If load A took 1 and load B then took 2, A resumes, finds 1 != 2 and leaves B's state alone.
    const quint64 generation = ++generation_;
    localOwner_ = localOwner;
    if (localOwner) {
        client_.reset();
        SettingsWrite::setIfChanged(*defaults_, hints_model::lastGuestKey, *localOwner);
        HintsState guest;
        guest.seen = hints_model::stringList(defaults_->value(key(*localOwner, "seen")));
        guest.disabled = defaults_->value(key(*localOwner, "disabled"), false).toBool();
        setState(guest);
        co_return;
    }
    client_ = client;
    // Cleared before the request, so the previous owner's hints do not show while the service
    // answers.
    setState(std::nullopt);
    const QPointer<HintsModel> self(this);
    std::optional<HintsState> account;
    try {
        account = co_await client.hints();
    } catch (const std::exception&) {
    }
    // The model may be gone after the wait, so self is tested before generation_ is read.
    if (!self || generation != generation_)
        co_return;
    if (!account) {
        setState(std::nullopt);
        co_return;
    }
    const HintsState merged = co_await adoptGuestHints(*account, client, self);
    if (self && generation == generation_)
        setState(merged);
}

// The guest's seen ids the account lacks and the guest's "off" are sent to
// the service; the marker goes only once all of it was accepted, so a
// failure carries the same guest over again at the next load.
QCoro::Task<HintsState> HintsModel::adoptGuestHints(HintsState account, ZazorClient client, QPointer<HintsModel> self)
{
    // Bound before the first wait: later lines can then reach the settings without going through a
    // model that may be gone.
    QSettings& defaults = *defaults_;
    const QVariant lastGuest = defaults.value(hints_model::lastGuestKey);
    if (lastGuest.typeId() != QMetaType::QString)
        co_return account;
    const QString guest = lastGuest.toString();
    const QStringList guestSeen = hints_model::stringList(defaults.value(key(guest, "seen")));
    const bool guestDisabled = defaults.value(key(guest, "disabled"), false).toBool();
    // Still the calling load's number, as nothing suspends between its check and this line.
    const quint64 generation = generation_;
    const auto current = [&self, generation] { return self && self->generation_ == generation; };

    // Guest ["a", "a", "b"] against account ["b"] leaves ["a"] to send, and the merged list
    // becomes ["b", "a"].
    QStringList missing;
    for (const QString& id : guestSeen) {
        if (!account.seen.contains(id) && !missing.contains(id))
            missing.append(id);
    }
    bool complete = true;
    for (const QString& id : missing) {
        // Once a newer load has begun, the remaining ids are passed over unsent and the marker
        // stays.
        if (!current()) {
            complete = false;
            continue;
        }
        try {
            (void)co_await client.seeHint(id);
        } catch (const std::exception&) {
            complete = false;
        }
    }
    if (guestDisabled && !account.disabled) {
        if (!current()) {
            complete = false;
        } else {
            try {
                (void)co_await client.disableHints();
            } catch (const std::exception&) {
                complete = false;
            }
        }
    }
    if (complete && current())
        defaults.remove(hints_model::lastGuestKey);
    HintsState merged = account;
    // Ids the service failed to take are merged too, so a hint the guest has seen stays hidden in
    // this window.
    merged.seen.append(missing);
    merged.disabled = account.disabled || guestDisabled;
    co_return merged;
}

QCoro::Task<> HintsModel::markSeen(QString hint)
{
    if (!state_)
        co_return;
    HintsState next = *state_;
    next.seen.append(hint);
    setState(next);
    if (localOwner_) {
        defaults_->setValue(key(*localOwner_, "seen"), QStringList(next.seen));
        co_return;
    }
    if (!client_)
        co_return;
    // Copied into the coroutine, since client_ may be replaced or the model deleted during the
    // wait; no member is touched afterwards, so no guard is needed.
    const ZazorClient client = *client_;
    try {
        (void)co_await client.seeHint(hint);
    } catch (const std::exception&) {
        // The hint stays hidden here; the next load shows what the service kept.
    }
}

QCoro::Task<> HintsModel::disableAll()
{
    if (!state_)
        co_return;
    HintsState next = *state_;
    next.disabled = true;
    setState(next);
    if (localOwner_) {
        defaults_->setValue(key(*localOwner_, "disabled"), true);
        co_return;
    }
    if (!client_)
        co_return;
    const ZazorClient client = *client_;
    try {
        (void)co_await client.disableHints();
    } catch (const std::exception&) {
    }
}

HintsModel* HintsModel::of(const QWidget* widget)
{
    // The walk starts at the widget itself and follows parents across window borders, so a dialog
    // finds the model of its parent's window.
    for (const QWidget* at = widget; at; at = at->parentWidget()) {
        if (auto* model = qobject_cast<HintsModel*>(at->property(hints_model::property).value<QObject*>()))
            return model;
    }
    return nullptr;
}

void HintsModel::provide(QWidget* window)
{
    // The property is a plain pointer and does not keep the model alive: the model must last as
    // long as widgets in the window may call of().
    window->setProperty(hints_model::property, QVariant::fromValue<QObject*>(this));
}
