#pragma once

#include "api/client/ZazorClient.h"
#include "api/schema/Schemas/FinanceOverview.h"
#include "api/schema/Schemas/Goal.h"

#include <QCoro/QCoroTask>
#include <QtCore/QObject>

#include <optional>

class LocalStore;

// The finances of an account: as yet the overview (accounts and profile)
// and the goals that carry savings, the piggy banks.
class FinanceModel : public QObject {
    Q_OBJECT
public:
    FinanceModel(ZazorClient client, LocalStore& store, QString me, QObject* parent = nullptr);

    int imports() const { return imports_; }
    // Moves pending automatic records into the finance outbox, then loads
    // the finance state.
    QCoro::Task<> importAndLoad();

    const std::optional<Components::Schemas::FinanceOverview>& overview() const { return overview_; }
    // The last load failed for want of a connection.
    bool offline() const { return offline_; }
    const QList<Components::Schemas::Goal>& piggies() const { return piggies_; }
    // The profile's base asset, none before an overview.
    std::optional<QString> baseAsset() const;
    QList<Components::Schemas::FinanceAccount> activeAccounts() const;

    // Never throws: a failure leaves what was loaded.
    QCoro::Task<> load();
    // The open goals that carry savings; a failure changes nothing.
    QCoro::Task<> loadPiggies();

Q_SIGNALS:
    void changed();

private:
    ZazorClient client_;
    LocalStore& store_;
    QString me_;
    int imports_ = 0;
    std::optional<Components::Schemas::FinanceOverview> overview_;
    bool offline_ = false;
    QList<Components::Schemas::Goal> piggies_;
};
