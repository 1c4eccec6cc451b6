/*
 * Loads a keyed answer that a subclass stores. loadKey lets begin decide whether a request is due,
 * awaits the fetch, checks that the request is still current, and ends in succeeded or failed. The
 * key, the request identity and the arrival time carry the state between these steps.
 */
#include "DozudOru/calendar/busy/BusyTimesModel.h"

#include "api/client/APIError.h"
#include "platform/clock/Clock.h"

#include <QtCore/QLocale>
#include <QtCore/QPointer>

BusyTimesModel::BusyTimesModel(ZazorClient client, Clock& clock, QObject* parent)
    : QObject(parent), client_(std::move(client)), clock_(clock)
{
}

QString BusyTimesModel::keyPart(const QDateTime& moment)
{
    const double seconds = double(moment.toMSecsSinceEpoch()) / 1000.0;
    QString text = QString::number(seconds, 'f', QLocale::FloatingPointShortest);
    // 1500 ms gives "1.5" and stays; 2000 ms gives "2" and becomes "2.0".
    if (!text.contains(QLatin1Char('.')))
        text += QStringLiteral(".0");
    return text;
}

QCoro::Task<> BusyTimesModel::loadKey(QString key, bool force, Fetch fetch)
{
    const std::optional<QUuid> id = begin(key, force);
    if (!id)
        co_return;
    QPointer<BusyTimesModel> self(this);
    const ZazorClient client = client_;
    std::function<bool()> store;
    std::exception_ptr error;
    try {
        store = co_await fetch(client);
    } catch (...) {
        error = std::current_exception();
    }
    // `self` is tested first, since isCurrent reads members of a model that may have gone during
    // the await.
    if (!self || !self->isCurrent(key, *id))
        co_return;
    // An empty store stands for a fetch that threw, so a fetch must not return an empty function
    // itself.
    if (!store) {
        self->failed(error);
        co_return;
    }
    // The answer is stored only here, past the check, so a late one changes nothing.
    self->succeeded(store());
}

QDateTime BusyTimesModel::now() const
{
    return clock_.now();
}

void BusyTimesModel::retireIfStale()
{
    if (fetchedAt_ && fetchedAt_->secsTo(now()) >= retiredAfter.count())
        drop(true);
}

std::optional<QUuid> BusyTimesModel::begin(const QString& key, bool force)
{
    retireIfStale();
    // 59,999 ms old is still fresh; 60,000 ms is not.
    if (!force && key_ == key && fetchedAt_ && fetchedAt_->msecsTo(now()) < freshFor.count() * 1000)
        return std::nullopt;
    if (key_ != key) {
        // No answer for another circle or range stays on screen.
        fetchedAt_.reset();
        drop(false);
    }
    key_ = key;
    // A new identity even for the same key makes an earlier request fail isCurrent.
    requestId_ = QUuid::createUuid();
    return requestId_;
}

void BusyTimesModel::succeeded(bool replaced)
{
    fetchedAt_ = now();
    // Read before the reset: an unchanged answer must still be announced when it ends the unknown
    // state.
    const bool wasUnknown = unknown_;
    unknown_ = false;
    answered();
    if (replaced || wasUnknown)
        Q_EMIT changed();
}

void BusyTimesModel::failed(const std::exception_ptr& error)
{
    bool refused = false;
    try {
        std::rethrow_exception(error);
    } catch (const ZazorClient::APIError&) {
        refused = true;
    } catch (...) {
    }
    // An answer exactly 300 seconds old survives a failed connection.
    const bool keep = !refused && fetchedAt_ && fetchedAt_->msecsTo(now()) <= retiredAfter.count() * 1000;
    if (keep)
        return;
    fetchedAt_.reset();
    drop(true);
}

void BusyTimesModel::resetState()
{
    requestId_ = QUuid::createUuid();
    key_.reset();
    fetchedAt_.reset();
    drop(false);
}

void BusyTimesModel::drop(bool unknown)
{
    const bool cleared = clearAnswer();
    const bool flipped = unknown_ != unknown;
    // Set before the signal, so listeners read the new state.
    unknown_ = unknown;
    if (cleared || flipped)
        Q_EMIT changed();
}
