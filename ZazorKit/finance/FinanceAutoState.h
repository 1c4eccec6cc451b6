#pragma once

#include "ZazorKit/finance/FinanceAutoConfig.h"
#include "api/finance/FinanceOutbox.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// What the automatic recording file holds: whose it is, the interface
// language, whether finance is on, how payments are placed, and the records
// waiting for the application (oldest first). Dates are seconds since 1970.
struct FinanceAutoState {
    QString ownerId;
    QString locale;
    bool enabled = false;
    std::optional<FinanceAutoRecord::Config> config;
    QList<FinanceOutbox::Entry> pending;

    bool operator==(const FinanceAutoState&) const = default;

    // Throws JsonDecodingError for invalid JSON, a missing required key or a
    // value of the wrong type.
    static FinanceAutoState decode(const QByteArray& json);
    QByteArray encoded() const;
};
