/*
 * Keeps the latest busy answer for a circle and works out from it who is busy and when people are
 * free. load hands the base class a key and a fetch function, and the fetched answer is stored
 * only when the function that fetch returns is called. Each query reads that one stored answer and
 * yields nothing, or false, while there is none. An answer also starts a timer that leads to its
 * retirement.
 */
#include "DozudOru/calendar/busy/CircleBusyModel.h"

#include "DozudOru/calendar/busy/BusyCircle.h"
#include "api/records/FamilyCircle.h"
#include "design-system/ui/KeyedTasks.h"
#include "platform/clock/Clock.h"


using Components::Schemas::CircleBusy;
using CircleBusyMath::Span;

CircleBusyModel::CircleBusyModel(ZazorClient client, Clock& clock, QObject* parent)
    : BusyTimesModel(std::move(client), clock, parent), tasks_(new KeyedTasks(this))
{
}

QCoro::Task<> CircleBusyModel::load(QString circleId, QDateTime from, QDateTime to, bool force)
{
    // Circle, start and end together identify a request, so another circle or range gives another
    // key.
    const QString key = circleId + QLatin1Char(':') + keyPart(from) + QLatin1Char(':') + keyPart(to);
    return loadKey(key, force, [this, circleId, from, to](const ZazorClient& client) {
        return fetch(client, circleId, from, to);
    });
}

QCoro::Task<std::function<bool()>> CircleBusyModel::fetch(const ZazorClient& client, QString circleId, QDateTime from,
                                                          QDateTime to)
{
    CircleBusy answer = co_await client.circleBusy(circleId, from, to);
    // Called only while this model is alive and the load still current.
    co_return [this, answer = std::move(answer)] {
        // The result tells whether the stored data changed. An empty optional differs from any
        // answer, so the first one counts as a change.
        const bool replaced = busy_ != answer;
        busy_ = answer;
        return replaced;
    };
}

void CircleBusyModel::reset()
{
    // The pending expiry belongs to the answer being dropped, so it is cancelled along with it.
    tasks_->cancel(QStringLiteral("expiry"));
    resetState();
}

bool CircleBusyModel::clearAnswer()
{
    // Returns true only if there was an answer to remove.
    if (!busy_)
        return false;
    busy_.reset();
    return true;
}

void CircleBusyModel::answered()
{
    // The guard dies with the model, so a late wake-up does nothing.
    tasks_->start(QStringLiteral("expiry"), [this](TaskGuard guard) -> QCoro::Task<> {
        co_await clock_.sleep(retiredAfter);
        if (guard)
            retireIfStale();
    });
}

const CircleBusy::PeoplePayloadPayload* CircleBusyModel::entry(const QString& userId) const
{
    // The returned pointer leads into busy_. It is valid only until the answer is replaced or
    // cleared and must not be kept across a suspension.
    if (!busy_)
        return nullptr;
    for (const auto& person : busy_->people) {
        if (person.userId == userId)
            return &person;
    }
    return nullptr;
}

QList<BusyPerson> CircleBusyModel::people(const FamilyCircle& circle) const
{
    QList<BusyPerson> result;
    for (const auto& member : BusyCircle::membersSharingBusy(circle, std::nullopt)) {
        // A member whom the circle lists as sharing but the answer lacks is left out, not shown as
        // free.
        if (const auto* person = entry(member.userId)) {
            result.append({member.userId, BusyCircle::displayName(member), BusyPerson::hueFor(member.userId),
                           BusyPerson::spansOf(person->spans)});
        }
    }
    return result;
}

QList<Span> CircleBusyModel::search(const QList<QList<Span>>& busy, const QDateTime& from, qint64 days,
                                    qint64 minutes, CircleBusyMath::Part part) const
{
    const QDateTime current = now();
    // With from at 09:00 and now at 11:30, the search starts at 11:30.
    const QDateTime start = from > current ? from : current;
    const auto candidates = CircleBusyMath::windows(busy, start, days, minutes, part, timeZone_);
    QList<Span> result;
    // Reads busy_ unchecked, so callers must first make sure there is an answer. Clipping can
    // shorten a window, hence the second length test: for 60 minutes, a window 20:00–22:00 with an
    // answer ending at 20:30 keeps 1800 of the needed 3600 seconds and is dropped.
    for (const Span& window : CircleBusyMath::clip(candidates, busy_->from, busy_->to)) {
        if (window.duration() >= double(minutes) * 60)
            result.append(window);
    }
    return result;
}

QList<Span> CircleBusyModel::windows(const QStringList& userIds, const QDateTime& from, qint64 days, qint64 minutes,
                                     CircleBusyMath::Part part) const
{
    if (!busy_)
        return {};
    // One unknown person voids the whole result, since their missing spans would otherwise pass
    // for free time.
    for (const QString& userId : userIds) {
        if (!entry(userId))
            return {};
    }
    // The user's own spans always take part, so an empty userIds gives the windows when the user
    // alone is free.
    QList<QList<Span>> busy{BusyPerson::spansOf(busy_->mine)};
    for (const auto& person : busy_->people) {
        if (userIds.contains(person.userId))
            busy.append(BusyPerson::spansOf(person.spans));
    }
    return search(busy, from, days, minutes, part);
}

QList<Span> CircleBusyModel::freeWindows(const QString& userId, const QDateTime& from, qint64 days,
                                         qint64 minutes) const
{
    const auto* person = entry(userId);
    // A found entry also proves that busy_ is set, which search relies on.
    if (!person)
        return {};
    return search({BusyPerson::spansOf(person->spans)}, from, days, minutes, CircleBusyMath::Part::any);
}

bool CircleBusyModel::isBusy(const QString& userId, const QDateTime& from, const QDateTime& to) const
{
    const auto* person = entry(userId);
    if (!person || from < busy_->from || to > busy_->to)
        return false;
    // Touching ends do not overlap: a span ending at 10:00 leaves a range starting at 10:00 free.
    return std::any_of(person->spans.cbegin(), person->spans.cend(),
                       [&](const auto& span) { return span.start < to && span.end > from; });
}
