#pragma once

#include "api/client/ZazorClient.h"

#include <QCoro/QCoroTask>
#include <QtCore/QObject>

#include <optional>

// The user's energy points; the balance is absent until it is loaded.
class EnergyModel : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    std::optional<qint64> balance() const { return balance_; }
    int refreshes() const { return refreshes_; }
    // Loads the balance; never fails.
    QCoro::Task<> refresh(ZazorClient client, QString userId);

Q_SIGNALS:
    void changed();

private:
    std::optional<qint64> balance_;
    int refreshes_ = 0;
};
