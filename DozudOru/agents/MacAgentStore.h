#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

class QSettings;

// The coding-agent tool settings of one user.
class MacAgentStore : public QObject {
    Q_OBJECT
public:
    MacAgentStore(QString userId, QSettings& defaults, QObject* parent = nullptr)
        : QObject(parent), userId_(std::move(userId)), defaults_(defaults)
    {
    }

    const QString& userId() const { return userId_; }

private:
    QString userId_;
    QSettings& defaults_;
};
