#pragma once

#include "api/finance/FinanceDateForm.h"
#include "api/finance/FinanceLeg.h"
#include "api/records/WireWords.h"
#include "api/schema/Schemas/FinanceOperationKind.h"
#include "api/schema/Schemas/FinanceOperationStatus.h"

#include <QtCore/QDateTime>
#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// A finance operation as this client wants it created or written over:
// what the user or a recorder decides, without the service's bookkeeping
// (identifier, version, source, review flag). Request bodies wrap it and
// add their own keys.
struct FinanceOperationDraft {
    // The keys of the draft and of the create and replace bodies that wrap
    // it: the draft's fifteen, then the bodies' own five, which the draft
    // neither reads nor writes.
    enum class Key {
        kind, status, at, from, to, rate, fee, categoryId, objectIds, note, original, routeId, itemId,
        itemOccurrence, shareId, id, sourceKey, source, needsReview, expectedVersion
    };

    // A fee paid with the operation.
    struct Fee {
        QString accountId;
        QString asset;
        QString amount;
        std::optional<QString> categoryId;

        bool operator==(const Fee&) const = default;
        // "categoryId" is written as null when absent; missing or null reads as absent.
        static Fee fromJson(const QJsonValue& value);
        QJsonValue toJson() const;
    };
    // The amount as it was first stated, in another asset.
    struct Original {
        QString asset;
        QString amount;

        bool operator==(const Original&) const = default;
        static Original fromJson(const QJsonValue& value);
        QJsonValue toJson() const;
    };

    Components::Schemas::FinanceOperationKind kind{};
    Components::Schemas::FinanceOperationStatus status{};
    QDateTime at;
    FinanceLeg from;
    std::optional<FinanceLeg> to;
    std::optional<QString> rate;
    std::optional<Fee> fee;
    std::optional<QString> categoryId;
    QList<QString> objectIds;
    std::optional<QString> note;
    std::optional<Original> original;
    std::optional<QString> routeId;
    std::optional<QString> itemId;
    std::optional<QDateTime> itemOccurrence;
    std::optional<QString> shareId;

    bool operator==(const FinanceOperationDraft&) const = default;

    // Every key but the item link; an absent value is written as null.
    QJsonObject commonJson(FinanceDateForm dates = FinanceDateForm::wire) const;
    // The common keys, then "itemId" (null when absent) and
    // "itemOccurrence" (only when present).
    QJsonObject toJsonObject(FinanceDateForm dates = FinanceDateForm::wire) const;
    QJsonValue toJson() const { return toJsonObject(); }

    // "kind", "status", "at" and "from" are required; every other key may be
    // missing or null ("objectIds" then reads as empty), but a present value
    // must have its shape. Unknown keys are ignored, so a create or replace
    // body reads as a draft. Throws JsonDecodingError.
    static FinanceOperationDraft fromJson(const QJsonValue& value, FinanceDateForm dates = FinanceDateForm::wire);
};

constexpr std::array<std::pair<FinanceOperationDraft::Key, const char*>, 20> wireWords(FinanceOperationDraft::Key)
{
    using K = FinanceOperationDraft::Key;
    return {{{K::kind, "kind"}, {K::status, "status"}, {K::at, "at"}, {K::from, "from"}, {K::to, "to"},
             {K::rate, "rate"}, {K::fee, "fee"}, {K::categoryId, "categoryId"}, {K::objectIds, "objectIds"},
             {K::note, "note"}, {K::original, "original"}, {K::routeId, "routeId"}, {K::itemId, "itemId"},
             {K::itemOccurrence, "itemOccurrence"}, {K::shareId, "shareId"}, {K::id, "id"},
             {K::sourceKey, "sourceKey"}, {K::source, "source"}, {K::needsReview, "needsReview"},
             {K::expectedVersion, "expectedVersion"}}};
}
