/*
 * Loads the busy times for a range through the base class and turns the held answer into people
 * ready to draw. load() passes fetch() to the base, which gets back a function that stores the
 * answer, so waiting and storing are separate steps.
 */
#include "DozudOru/calendar/busy/PeopleBusyModel.h"

#include "DozudOru/calendar/busy/BusyCircle.h"
#include "api/records/FamilyCircle.h"


using Components::Schemas::PeopleBusy;

namespace people_busy_model {

// The first circle that holds the user decides the name, so the order of the circles matters.
QString nameIn(const QList<FamilyCircle>& circles, const QString& userId)
{
    for (const auto& circle : circles) {
        if (const auto member = BusyCircle::member(circle, userId))
            return BusyCircle::displayName(*member);
    }
    return {};
}

}  // namespace people_busy_model

PeopleBusyModel::PeopleBusyModel(ZazorClient client, Clock& clock, QObject* parent)
    : BusyTimesModel(std::move(client), clock, parent)
{
}

QCoro::Task<> PeopleBusyModel::load(QDateTime from, QDateTime to, bool force)
{
    // The key is made of both ends of the range, so a change of either one makes a different key.
    const QString key = keyPart(from) + QLatin1Char(':') + keyPart(to);
    return loadKey(key, force, [this, from, to](const ZazorClient& client) { return fetch(client, from, to); });
}

QCoro::Task<std::function<bool()>> PeopleBusyModel::fetch(const ZazorClient& client, QDateTime from, QDateTime to)
{
    PeopleBusy answer = co_await client.peopleBusy(from, to);
    // Called only while this model is alive and the load still current.
    co_return [this, answer = std::move(answer)] {
        // An empty optional differs from any answer, so the first one always counts as a change;
        // an equal answer later does not.
        const bool replaced = busy_ != answer;
        busy_ = answer;
        return replaced;
    };
}

void PeopleBusyModel::reset()
{
    resetState();
}

// Tells whether there was an answer to drop, so clearing twice reports a change only once.
bool PeopleBusyModel::clearAnswer()
{
    if (!busy_)
        return false;
    busy_.reset();
    return true;
}

QList<BusyPerson> PeopleBusyModel::people(const QList<FamilyCircle>& circles, const QSet<QString>& hidden) const
{
    if (!busy_)
        return {};
    QList<BusyPerson> result;
    for (const auto& person : busy_->people) {
        if (hidden.contains(person.userId))
            continue;
        result.append({person.userId, people_busy_model::nameIn(circles, person.userId),
                       BusyPerson::hueFor(person.userId), BusyPerson::spansOf(person.spans)});
    }
    return result;
}
