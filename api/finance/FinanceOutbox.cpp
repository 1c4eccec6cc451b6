/*
 * Queues finance operations that are still to be sent and keeps them as JSON text. An entry
 * without a failure is waiting; flush sends the waiting ones in the order they were added, removes
 * each one that gets through and marks each one that is refused for good. Stored data that cannot
 * be read is held as raw text in a separate list and written back by encoded, so loading and
 * saving does not lose it.
 */
#include "api/finance/FinanceOutbox.h"

#include "api/client/Json.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>

#include <algorithm>

using Components::Schemas::FinanceSource;

namespace finance_outbox {

QString textOf(const QJsonValue& value)
{
    return QString::fromUtf8(JsonWriter::serialize(value));
}

}  // namespace finance_outbox

FinanceOutbox::Entry FinanceOutbox::Entry::fromJson(const QJsonValue& value, FinanceDateForm dates)
{
    const JsonReader r(value, QStringLiteral("Entry"));
    Entry entry;
    entry.id = r.string("id");
    try {
        entry.draft = FinanceOperationDraft::fromJson(r.raw("draft"), dates);
    } catch (JsonDecodingError& error) {
        if (error.kind() != JsonDecodingError::Kind::keyNotFound || !error.codingPath().isEmpty())
            error.prependPath(QStringLiteral("draft"));
        throw;
    }
    entry.createdAt = FinanceDates::read(r, "createdAt", dates);
    entry.failure = r.optString("failure");
    entry.source = r.optWord("source", [](const QString& text) { return Components::Schemas::fromRaw<FinanceSource>(text); });
    entry.sourceKey = r.optString("sourceKey");
    entry.needsReview = r.optBoolean("needsReview");
    return entry;
}

QJsonValue FinanceOutbox::Entry::toJson(FinanceDateForm dates) const
{
    return JsonWriter()
        .set("id", id)
        .set("draft", draft.toJsonObject(dates))
        .set("createdAt", FinanceDates::encode(createdAt, dates))
        .set("failure", failure)
        .set("source", source)
        .set("sourceKey", sourceKey)
        .set("needsReview", needsReview);
}

QList<FinanceOutbox::Entry> FinanceOutbox::waiting() const
{
    QList<Entry> result;
    for (const Entry& entry : entries_) {
        if (!entry.failure)
            result.append(entry);
    }
    return result;
}

// An id already in the queue is left as it is, even if its entry has failed, so a repeated call
// neither duplicates the operation nor changes the stored draft.
void FinanceOutbox::add(const FinanceOperationDraft& draft, const QString& id, const QDateTime& now)
{
    Entry entry;
    entry.id = id;
    entry.draft = draft;
    entry.createdAt = now;
    if (std::none_of(entries_.cbegin(), entries_.cend(), [&](const Entry& e) { return e.id == id; }))
        entries_.append(std::move(entry));
}

// Queues an operation with its source details; false means the id was already there and nothing
// changed.
bool FinanceOutbox::addAuto(const FinanceOperationDraft& draft, const QString& id, FinanceSource source,
                            const std::optional<QString>& sourceKey, bool needsReview, const QDateTime& now)
{
    if (std::any_of(entries_.cbegin(), entries_.cend(), [&](const Entry& e) { return e.id == id; }))
        return false;
    // The values follow the field order of Entry, so reordering its fields would break this line.
    // The nullopt is the failure, which makes the entry waiting.
    entries_.append(Entry{id, draft, now, std::nullopt, source, sourceKey, needsReview});
    return true;
}

void FinanceOutbox::remove(const QString& id)
{
    entries_.removeIf([&](const Entry& e) { return e.id == id; });
}

// The entry stays in the queue with its reason, but waiting no longer returns it, so later flushes
// pass it by. An unknown id changes nothing.
void FinanceOutbox::fail(const QString& id, const QString& reason)
{
    for (Entry& entry : entries_) {
        if (entry.id == id) {
            entry.failure = reason;
            return;
        }
    }
}

QCoro::Task<int> FinanceOutbox::flush(Send send, IsTransient isTransient, Reason reason)
{
    // Loops over a copy, because remove and fail change entries_ and other code may add to it
    // while a send is awaited. Entries added meanwhile are left for the next flush.
    const QList<Entry> taken = waiting();
    int sent = 0;
    for (const Entry& entry : taken) {
        std::exception_ptr failure;
        try {
            co_await send(entry);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!failure) {
            remove(entry.id);
            ++sent;
        } else if (isTransient(failure)) {
            // A transient failure ends the run without marking the entry, so it and those after it
            // keep their order and stay waiting. With three entries and such a failure on the
            // second, the result is 1 and two remain.
            break;
        } else {
            fail(entry.id, reason(failure));
        }
    }
    co_return sent;
}

// Takes over the texts set aside by earlier loads. A missing key arrives as undefined, which is no
// array, and adds nothing.
void FinanceOutbox::readSetAside(const QJsonValue& value)
{
    if (!value.isArray())
        return;
    // An element that is not a string is kept as its JSON text instead of being dropped.
    for (const QJsonValue& text : value.toArray())
        setAside_.append(text.isString() ? text.toString() : finance_outbox::textOf(text));
}

FinanceOutbox FinanceOutbox::decode(const std::optional<QString>& text)
{
    FinanceOutbox outbox;
    if (!text || text->trimmed().isEmpty())
        return outbox;
    const QJsonDocument document = QJsonDocument::fromJson(text->toUtf8());
    const QJsonObject object = document.object();
    const QJsonValue entries = object.value(QLatin1String("entries"));
    // Accepts an array of entries or a wholly empty object. So {} gives an empty outbox, while
    // text that is not JSON, or an object with other keys but no entries, is kept whole.
    const bool readable = document.isObject() && (entries.isArray() || (entries.isUndefined() && object.isEmpty()));
    if (!readable) {
        // Not an outbox this version can read: keep the whole text.
        outbox.setAside_.append(*text);
        return outbox;
    }
    outbox.readSetAside(object.value(QLatin1String("setAside")));
    for (const QJsonValue& value : entries.toArray()) {
        // Each entry is tried on its own, so one that cannot be read is set aside while the others
        // still load.
        try {
            outbox.entries_.append(Entry::fromJson(value));
        } catch (const JsonDecodingError&) {
            outbox.setAside_.append(finance_outbox::textOf(value));
        }
    }
    return outbox;
}

std::optional<QString> FinanceOutbox::encoded() const
{
    QJsonArray entries;
    for (const Entry& entry : entries_)
        entries.append(entry.toJson());
    JsonWriter writer;
    writer.set("entries", entries);
    // Written only when there is something to keep. An empty outbox still has its "entries" array,
    // which decode accepts.
    if (!setAside_.isEmpty())
        writer.set("setAside", setAside_);
    return finance_outbox::textOf(writer);
}
