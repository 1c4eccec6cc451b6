/*
 * Settles the service's answer to one pushed mutation and words the notice for the user. apply()
 * chooses by status: applied, merged and dropped mutations are resolved at once, while a rejected
 * one either stays queued or has its typed text kept before it is resolved. The text comes from
 * recoverableText(), which reads the stored mutation bytes, and is gathered under one meta key.
 */
#include "store/sync/SyncEngine.h"

#include "api/client/Json.h"
#include "l10n/generated/Item.h"
#include "l10n/generated/Sync.h"

namespace sync_engine_results {

// Between two recoverable texts under "rejectedText": a blank line, two em
// dashes, a blank line.
const QString separator = QStringLiteral("\n\n\u2014\u2014\n\n");

// Texts pile up: "A" and then "B" leaves both with the separator between them. A text equal to the
// whole kept value is not added a second time.
void keepRejectedText(LocalStore& store, const QString& text)
{
    const QString key = QStringLiteral("rejectedText");
    const std::optional<QString> earlier = store.meta(key);
    if (earlier && !earlier->isEmpty() && *earlier != text)
        store.setMeta(key, *earlier + separator + text);
    else
        store.setMeta(key, text);
}

// A known code gets its own wording only when the answer carries the limit to show; otherwise the
// service's message is used, and the general text comes last.
QString rejectionText(const SyncMutationResult& result)
{
    const QString code = result.code.value_or(QString());
    if (code == QLatin1String("steps_too_many") && result.limit)
        return L10n::Item::Card::stepsTooMany(*result.limit);
    if (code == QLatin1String("step_title_too_long") && result.limit)
        return L10n::Item::Card::stepTooLong(*result.limit);
    if (result.message)
        return *result.message;
    return L10n::Sync::rejected();
}

QString mergedText(const SyncMutationResult& result)
{
    if (result.code == QLatin1String("assignee_not_member"))
        return L10n::Sync::assigneeNotMember();
    QStringList labels;
    for (const QString& field : result.rejectedFields.value_or(QStringList()))
        labels.append(SyncEngine::fieldLabel(field));
    // Without an item in the answer the title part is empty and the labels stand alone.
    const QString title = result.item ? QStringLiteral("«") + result.item->title + QStringLiteral("»: ") : QString();
    return L10n::Sync::merged({title, labels.join(QStringLiteral(", "))});
}

}  // namespace sync_engine_results

using namespace sync_engine_results;

std::optional<SyncNotice> SyncEngine::apply(LocalStore& store, const SyncMutationResult& result,
                                            const LocalStore::QueuedMutation& mutation)
{
    const QString code = result.code.value_or(QString());
    switch (result.status) {
    case SyncMutationResult::Status::applied:
        store.resolve(mutation.mutationId, result.item, false, false);
        return std::nullopt;
    case SyncMutationResult::Status::merged:
        store.resolve(mutation.mutationId, result.item, false, false);
        return SyncNotice{mutation.itemId, mergedText(result)};
    case SyncMutationResult::Status::dropped:
        store.resolve(mutation.mutationId, result.item, false, code == QLatin1String("not_found"));
        return std::nullopt;
    case SyncMutationResult::Status::rejected:
        break;
    }
    // SyncEngine::push() tests the same two codes to stop sending, so the two places must change
    // together.
    if (code == QLatin1String("in_progress") || code == QLatin1String("server_error"))
        return std::nullopt;  // stays queued for the next run
    // The text is kept before the mutation is resolved: if the store fails in between, the
    // mutation is still queued and nothing typed is lost.
    const QString typed = recoverableText(mutation.body).value_or(QString());
    if (!typed.isEmpty())
        keepRejectedText(store, typed);
    store.resolve(mutation.mutationId, std::nullopt, true, false);
    const QString text = rejectionText(result);
    // Holds just the latest rejection, unlike "rejectedText", which grows.
    store.setMeta(QStringLiteral("syncLastRejection"), text);
    return SyncNotice{mutation.itemId, text};
}

QString SyncEngine::fieldLabel(const QString& field)
{
    using Label = QString (*)();
    static const QHash<QString, Label> labels{
        {QStringLiteral("title"), &L10n::Sync::Field::title},
        {QStringLiteral("notes"), &L10n::Sync::Field::notes},
        {QStringLiteral("dueAt"), &L10n::Sync::Field::dueAt},
        {QStringLiteral("remindAt"), &L10n::Sync::Field::remindAt},
        {QStringLiteral("recurrence"), &L10n::Sync::Field::recurrence},
        {QStringLiteral("assigneeId"), &L10n::Sync::Field::assigneeId},
        {QStringLiteral("assignees"), &L10n::Sync::Field::assigneeId},
        {QStringLiteral("important"), &L10n::Sync::Field::important},
        {QStringLiteral("spaceId"), &L10n::Sync::Field::spaceId},
        {QStringLiteral("status"), &L10n::Sync::Field::status},
    };
    // The table holds functions, so a label is produced at each call; an unknown name yields a
    // null pointer and falls back to the name itself.
    const Label label = labels.value(field);
    return label ? label() : field;
}

std::optional<QString> SyncEngine::recoverableText(const QByteArray& body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isObject())
        return std::nullopt;
    QJsonObject source = document.object();
    // Some bodies nest the values under "fields" and others hold them at the top. A "fields" title
    // "Milk" with one step "Oat" gives "Milk", a blank line, "Oat".
    if (source.value(QLatin1String("fields")).isObject())
        source = source.value(QLatin1String("fields")).toObject();
    QStringList texts;
    for (const char* key : {"title", "notes"}) {
        const QJsonValue value = source.value(QLatin1String(key));
        if (value.isString())
            texts.append(value.toString());
    }
    // A missing or malformed "steps" reads as an empty array, and a step that is no object as an
    // empty one, so neither adds text.
    for (const QJsonValue& step : source.value(QLatin1String("steps")).toArray()) {
        const QJsonValue title = step.toObject().value(QLatin1String("title"));
        if (title.isString())
            texts.append(title.toString());
    }
    return texts.join(QStringLiteral("\n\n"));
}
