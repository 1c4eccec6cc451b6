#pragma once

#include "api/client/ZazorClient.h"
#include "api/schema/Schemas/FinanceShare.h"

#include <QCoro/QCoroTask>
#include <QtCore/QObject>

// The shared finance of an account: the spaces of money it shares with other
// people. For now only the spaces are kept, so that a record can be shared;
// people, debts and their details come with the shared-finance screens.
class FinanceTogetherModel : public QObject {
    Q_OBJECT
public:
    FinanceTogetherModel(ZazorClient client, QString me, QObject* parent = nullptr);

    // Refreshes the spaces; a failure keeps the last ones. Never throws.
    QCoro::Task<> load();
    // The spaces in which the user is an active member, in the service's order.
    QList<Components::Schemas::FinanceShare> activeShares() const;
    void setShares(QList<Components::Schemas::FinanceShare> shares);

Q_SIGNALS:
    void changed();

private:
    ZazorClient client_;
    QString me_;
    QList<Components::Schemas::FinanceShare> shares_;
};
