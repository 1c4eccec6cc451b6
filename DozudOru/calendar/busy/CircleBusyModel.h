#pragma once

#include "DozudOru/calendar/busy/BusyPerson.h"
#include "DozudOru/calendar/busy/BusyTimesModel.h"
#include "api/schema/Schemas/CircleBusy.h"

#include <QCoro/QCoroTask>
#include <QtCore/QStringList>
#include <QtCore/QTimeZone>

class KeyedTasks;
struct FamilyCircle;

// One circle's busy times over one range: each sharing member's spans and
// the user's own. An answer leaves the screen 300 seconds after it came
// unless a newer one replaced it. Each screen that shows busy times owns
// its own model.
class CircleBusyModel : public BusyTimesModel {
    Q_OBJECT
public:
    CircleBusyModel(ZazorClient client, Clock& clock, QObject* parent = nullptr);

    const std::optional<Components::Schemas::CircleBusy>& busy() const { return busy_; }

    // Suspends until the request finished or was skipped; never throws.
    QCoro::Task<> load(QString circleId, QDateTime from, QDateTime to, bool force = false);
    void reset();

    // The circle's active sharing members that the answer holds, in member
    // order.
    QList<BusyPerson> people(const FamilyCircle& circle) const;
    // When the user and all those people are free: none when one of them
    // is missing from the answer; never before now, never outside the
    // answer's range, each at least `minutes` long.
    QList<CircleBusyMath::Span> windows(const QStringList& userIds, const QDateTime& from, qint64 days,
                                        qint64 minutes, CircleBusyMath::Part part) const;
    // When that person alone is free (the user's own spans left out).
    QList<CircleBusyMath::Span> freeWindows(const QString& userId, const QDateTime& from, qint64 days,
                                            qint64 minutes) const;
    // Whether a span of that person overlaps the range; false when the
    // range leaves the answer's bounds.
    bool isBusy(const QString& userId, const QDateTime& from, const QDateTime& to) const;

    // The device's zone unless set.
    void setTimeZone(const QTimeZone& zone) { timeZone_ = zone; }

protected:
    bool clearAnswer() override;
    void answered() override;

private:
    QCoro::Task<std::function<bool()>> fetch(const ZazorClient& client, QString circleId, QDateTime from,
                                             QDateTime to);
    const Components::Schemas::CircleBusy::PeoplePayloadPayload* entry(const QString& userId) const;
    QList<CircleBusyMath::Span> search(const QList<QList<CircleBusyMath::Span>>& busy, const QDateTime& from,
                                       qint64 days, qint64 minutes, CircleBusyMath::Part part) const;

    std::optional<Components::Schemas::CircleBusy> busy_;
    KeyedTasks* tasks_;
    QTimeZone timeZone_ = QTimeZone::systemTimeZone();
};
