#pragma once

#include "api/client/ZazorClient.h"

#include <QCoro/QCoroTask>
#include <QtCore/QObject>

class LocalStore;

// The finances of an account.
class FinanceModel : public QObject {
    Q_OBJECT
public:
    FinanceModel(ZazorClient client, LocalStore& store, QString me, QObject* parent = nullptr);

    int imports() const { return imports_; }
    // Moves pending automatic records into the finance outbox, then loads
    // the finance state.
    QCoro::Task<> importAndLoad();

private:
    ZazorClient client_;
    LocalStore& store_;
    QString me_;
    int imports_ = 0;
};
