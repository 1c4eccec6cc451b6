#include "DozudOru/calendar/busy/PeopleBusyModel.h"

#include "DozudOru/calendar/busy/BusyCircle.h"
#include "api/records/FamilyCircle.h"

#include <QtCore/QPointer>

using Components::Schemas::PeopleBusy;

namespace people_busy_model {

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
    const QString key = keyPart(from) + QLatin1Char(':') + keyPart(to);
    const std::optional<QUuid> id = begin(key, force);
    if (!id)
        co_return;
    QPointer<PeopleBusyModel> self(this);
    const ZazorClient client = client_;
    std::optional<PeopleBusy> answer;
    std::exception_ptr error;
    try {
        answer = co_await client.peopleBusy(from, to);
    } catch (...) {
        error = std::current_exception();
    }
    if (!self || !self->isCurrent(key, *id))
        co_return;
    if (!answer) {
        self->failed(error);
        co_return;
    }
    const bool replaced = self->busy_ != answer;
    self->busy_ = std::move(answer);
    self->succeeded(replaced);
}

void PeopleBusyModel::reset()
{
    resetState();
}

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
