#pragma once

#include "platform/power/SleepInhibitor.h"

#include <QtCore/QHash>
#include <QtCore/QList>

// Records inhibitions in memory, for tests.
class InMemorySleepInhibitor final : public SleepInhibitor {
public:
    quint32 begin(const QString& reason) override
    {
        const quint32 token = ++last_;
        active_.insert(token, reason);
        ++begun_;
        return token;
    }
    void end(quint32 token) override
    {
        if (active_.remove(token))
            ++ended_;
    }

    // The reasons of the inhibitions held now, by token.
    const QHash<quint32, QString>& active() const { return active_; }
    int begun() const { return begun_; }
    int ended() const { return ended_; }

private:
    quint32 last_ = 0;
    QHash<quint32, QString> active_;
    int begun_ = 0;
    int ended_ = 0;
};
