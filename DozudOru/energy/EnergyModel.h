#pragma once

#include "api/records/DoneRewards.h"
#include "api/client/ZazorClient.h"

#include <QCoro/QCoroTask>
#include <QtCore/QDateTime>
#include <QtCore/QObject>

#include <optional>

class Clock;

// The user's energy points as the service last told them: the balance, the
// last increase a refresh saw (and when), and the completion rewards. The
// balance is absent until the first successful refresh, which never counts
// as a gain.
class EnergyModel : public QObject {
    Q_OBJECT
public:
    struct Gain {
        qint64 amount = 0;
        QDateTime at;
        bool operator==(const Gain&) const = default;
    };

    // `clock`: where the time of a gain comes from; the system's when none.
    explicit EnergyModel(QObject* parent = nullptr, Clock* clock = nullptr);

    std::optional<qint64> balance() const { return balance_; }
    const std::optional<Gain>& gain() const { return gain_; }
    void clearGain();
    const std::optional<DoneRewards>& next() const { return next_; }
    int refreshes() const { return refreshes_; }

    // Loads the balance and hands it to the widgets as the balance of
    // `userId`; a failure keeps everything as it was. Never fails.
    QCoro::Task<> refresh(ZazorClient client, QString userId);

Q_SIGNALS:
    void changed();

private:
    Clock* clock_;
    std::optional<qint64> balance_;
    std::optional<Gain> gain_;
    std::optional<DoneRewards> next_;
    int refreshes_ = 0;
};
