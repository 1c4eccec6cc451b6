#pragma once

#include "api/finance/FinanceOperationDraft.h"
#include "api/schema/Schemas/FinanceSource.h"

#include <QCoro/QCoroTask>

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <exception>
#include <functional>
#include <optional>

// The offline queue of finance operations the service has not accepted yet.
// A plain value kept by its owner: changed only through the operations
// below, stored as one JSON text (dates as seconds since 1 January 2001) and
// read back from it.
//
// A stored entry that cannot be read is never dropped with the rest: it is
// set aside with its text, kept out of the queue and written back under
// "setAside", so that a later version of the program, or a person, can still
// recover it.
class FinanceOutbox {
public:
    struct Entry {
        // The identifier the operation will carry on the service; unique here.
        QString id;
        FinanceOperationDraft draft;
        QDateTime createdAt;
        // Why the service refused the entry; a failed entry is not sent again.
        std::optional<QString> failure;
        // How the operation was recorded; none for one made by hand.
        std::optional<Components::Schemas::FinanceSource> source;
        std::optional<QString> sourceKey;
        std::optional<bool> needsReview;

        bool operator==(const Entry&) const = default;

        // The stored form (dates in `dates`, the outbox's own by default);
        // throws JsonDecodingError.
        static Entry fromJson(const QJsonValue& value, FinanceDateForm dates = FinanceDateForm::referenceSeconds);
        QJsonValue toJson(FinanceDateForm dates = FinanceDateForm::referenceSeconds) const;
    };

    // Sends one entry; throws what the request throws.
    using Send = std::function<QCoro::Task<void>(Entry)>;
    // Whether a failure of `send` may pass (no connection, a busy service).
    using IsTransient = std::function<bool(std::exception_ptr)>;
    // The failure text a refused entry is marked with.
    using Reason = std::function<QString(std::exception_ptr)>;

    FinanceOutbox() = default;
    explicit FinanceOutbox(QList<Entry> entries) : entries_(std::move(entries)) {}

    // Oldest first.
    const QList<Entry>& entries() const { return entries_; }
    // The entries without a failure, in queue order.
    QList<Entry> waiting() const;
    // The texts of stored entries that could not be read, oldest first.
    const QStringList& setAside() const { return setAside_; }

    // Appends an entry made by hand, unless one with that identifier is queued.
    void add(const FinanceOperationDraft& draft, const QString& id, const QDateTime& now);
    // Appends a recorded entry; false (and nothing changed) when one with that
    // identifier is queued, whatever its source key.
    bool addAuto(const FinanceOperationDraft& draft, const QString& id, Components::Schemas::FinanceSource source,
                 const std::optional<QString>& sourceKey, bool needsReview, const QDateTime& now);
    // Removes every entry with that identifier.
    void remove(const QString& id);
    // Marks the first entry with that identifier as refused.
    void fail(const QString& id, const QString& reason);

    // Sends the entries waiting at the start, one at a time and in order: a
    // sent entry is removed, a refused one marked with `reason`'s text, and a
    // passing failure ends the flush with the rest left waiting. Gives the
    // number sent; never throws. The outbox must outlive the flush and is
    // changed only by it meanwhile.
    QCoro::Task<int> flush(Send send, IsTransient isTransient, Reason reason);

    // An absent or empty text is an empty outbox; unreadable entries, or a
    // whole text that is no outbox document, are set aside.
    static FinanceOutbox decode(const std::optional<QString>& text);
    // Compact JSON text; none only if it cannot be written.
    std::optional<QString> encoded() const;

    bool operator==(const FinanceOutbox&) const = default;

private:
    void readSetAside(const QJsonValue& value);

    QList<Entry> entries_;
    QStringList setAside_;
};
