#pragma once

#include "DozudOru/calendar/busy/BusyPerson.h"
#include "DozudOru/calendar/busy/BusyTimesModel.h"
#include "api/schema/Schemas/PeopleBusy.h"

#include <QCoro/QCoroTask>
#include <QtCore/QSet>

struct FamilyCircle;

// The busy times of everyone the user shares a circle with, over one
// range. Its answer is retired only when a later load finds it too old.
class PeopleBusyModel : public BusyTimesModel {
    Q_OBJECT
public:
    PeopleBusyModel(ZazorClient client, Clock& clock, QObject* parent = nullptr);

    const std::optional<Components::Schemas::PeopleBusy>& busy() const { return busy_; }

    // Suspends until the request finished or was skipped; never throws.
    QCoro::Task<> load(QDateTime from, QDateTime to, bool force = false);
    void reset();

    // The answer's people in its order, without the hidden ones, each named
    // after the first of the circles that holds them (empty when none does).
    QList<BusyPerson> people(const QList<FamilyCircle>& circles, const QSet<QString>& hidden) const;

protected:
    bool clearAnswer() override;

private:
    QCoro::Task<std::function<bool()>> fetch(const ZazorClient& client, QDateTime from, QDateTime to);

    std::optional<Components::Schemas::PeopleBusy> busy_;
};
