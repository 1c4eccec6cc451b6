/*
 * Keeps the shared-finance state in memory and mirrors its lists to the account's store as one
 * JSON text. Construction restores that copy, and saveSnapshot writes the current one. Fields
 * change through small setters that emit `changed`, most of them by way of assign, which stays
 * silent for an equal value. The lookups below work on the loaded lists alone and send no request.
 */
#include "DozudOru/finance/FinanceTogetherModel.h"

#include "DozudOru/finance/FinanceModel.h"
#include "api/client/APIError.h"
#include "api/client/JsonReader.h"
#include "api/client/JsonWriter.h"
#include "api/client/NetworkError.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Finance.h"
#include "store/LocalStore.h"

#include <QtCore/QLoggingCategory>

Q_LOGGING_CATEGORY(financeTogetherLog, "app.zazor.client.finance.together")

using Components::Schemas::FinanceShareMember;
using Components::Schemas::FinanceShareMemberStatus;
using Components::Schemas::FinanceSettlement;
using Components::Schemas::FinanceShareSummary;
using Components::Schemas::FinanceSharedAccount;
using Components::Schemas::FinanceSharedOperation;

namespace finance_together {

// restore and saveSnapshot must share this key; under a new one an existing copy would no longer
// be found.
const QString snapshotKey = QStringLiteral("finance.together");

}  // namespace finance_together

// The cached lists, as one JSON object; a text without one of the lists is
// ignored whole.
struct FinanceTogetherModel::Snapshot {
    // The order of these fields is part of the contract: fromJson and saveSnapshot fill them by
    // position. The selection, the offline flag, running pages and recorded transfers are not
    // kept, so they start afresh with each model.
    QList<Share> shares;
    QList<Person> people;
    QMap<QString, Detail> details;
    QList<Debt> debts;
    std::optional<QString> debtsCursor;
    QList<Debt> settled;
    std::optional<QString> settledCursor;

    static Snapshot fromJson(const QByteArray& json)
    {
        const JsonReader reader(JsonReader::parse(json), QStringLiteral("FinanceTogetherModel.Snapshot"));
        // The keys must match those in toJson. Only the two cursors may be absent.
        return Snapshot{reader.list<Share>("shares"), reader.list<Person>("people"),
                        reader.map<Detail>("details"),  reader.list<Debt>("debts"),
                        reader.optString("debtsCursor"), reader.list<Debt>("settled"),
                        reader.optString("settledCursor")};
    }
    QByteArray toJson() const
    {
        JsonWriter writer;
        writer.set("shares", shares)
            .set("people", people)
            .set("details", details)
            .set("debts", debts)
            .set("debtsCursor", debtsCursor)
            .set("settled", settled)
            .set("settledCursor", settledCursor);
        return JsonWriter::serialize(QJsonValue(writer.object()));
    }
};

FinanceTogetherModel::Detail FinanceTogetherModel::Detail::fromJson(const QJsonValue& value)
{
    const JsonReader reader(value, QStringLiteral("FinanceTogetherModel.Detail"));
    // Filled by position, in the order the struct declares. The summary and both cursors are
    // optional.
    return Detail{reader.optRecord<FinanceShareSummary>("summary"), reader.list<FinanceSharedAccount>("accounts"),
                  reader.list<FinanceSharedOperation>("operations"), reader.optString("operationsCursor"),
                  reader.list<FinanceSettlement>("settlements"),       reader.optString("settlementsCursor")};
}

QJsonValue FinanceTogetherModel::Detail::toJson() const
{
    JsonWriter writer;
    writer.set("summary", summary)
        .set("accounts", accounts)
        .set("operations", operations)
        .set("operationsCursor", operationsCursor)
        .set("settlements", settlements)
        .set("settlementsCursor", settlementsCursor);
    return writer.object();
}

// The store is not owned and has to outlive the model, which goes back to it at every save.
FinanceTogetherModel::FinanceTogetherModel(ZazorClient client, LocalStore* store, QString me, QObject* parent)
    : QObject(parent), client_(std::move(client)), store_(store), me_(std::move(me))
{
    // Runs last because it needs store_. It sets the fields without emitting, as nobody can be
    // connected yet.
    restore();
}

void FinanceTogetherModel::restore()
{
    if (!store_)
        return;
    try {
        const std::optional<QString> text = store_->meta(finance_together::snapshotKey);
        if (!text)
            return;
        // The text is read in full into a local before any field is touched, so a failure halfway
        // leaves the model empty and not half filled.
        Snapshot snapshot = Snapshot::fromJson(text->toUtf8());
        shares_ = std::move(snapshot.shares);
        people_ = std::move(snapshot.people);
        details_ = std::move(snapshot.details);
        debts_ = std::move(snapshot.debts);
        debtsCursor_ = std::move(snapshot.debtsCursor);
        settled_ = std::move(snapshot.settled);
        settledCursor_ = std::move(snapshot.settledCursor);
    } catch (const std::exception& error) {
        // Nothing of a cache that does not read is used; the next load
        // writes a good one over it.
        qCWarning(financeTogetherLog) << "shared finance cache not read:" << error.what();
    }
}

// A failed write is logged and goes no further: the state in memory stays valid, and only the copy
// for the next start is older.
void FinanceTogetherModel::saveSnapshot()
{
    if (!store_)
        return;
    const Snapshot snapshot{shares_, people_, details_, debts_, debtsCursor_, settled_, settledCursor_};
    try {
        store_->setMeta(finance_together::snapshotKey, QString::fromUtf8(snapshot.toJson()));
    } catch (const std::exception& error) {
        qCWarning(financeTogetherLog) << "shared finance cache not kept:" << error.what();
    }
}

void FinanceTogetherModel::noteFailure(std::exception_ptr error)
{
    // Only a request that got no answer at all means the service is out of
    // reach; an error status is an answer.
    try {
        // Rethrown only to sort the error by its type. It must not be null, which
        // rethrow_exception does not allow.
        std::rethrow_exception(error);
    } catch (const ZazorClient::NetworkError&) {
        // This only ever raises the flag; noteFailure does not lower it after an answer.
        assign(offline_, true);
    } catch (...) {
    }
}

const FinanceTogetherModel::Detail* FinanceTogetherModel::detail(const QString& shareId) const
{
    // The pointer leads into details_ and may dangle once the map changes, so use it at once and
    // do not hold it across a setDetail. Null means nothing is loaded for the share.
    const auto found = details_.constFind(shareId);
    return found == details_.cend() ? nullptr : &*found;
}

void FinanceTogetherModel::setDetail(const QString& shareId, Detail detail)
{
    // Replaces the earlier detail whole. Both this and the removal below come before the signal,
    // so a listener sees them together.
    details_.insert(shareId, std::move(detail));
    // The new summary knows what was recorded.
    recorded_.remove(shareId);
    Q_EMIT changed();
}

void FinanceTogetherModel::setDebtList(bool settled, QList<Debt> debts, std::optional<QString> cursor)
{
    // Each assign notifies by itself: a call that changes both list and cursor emits twice, the
    // first time with the cursor still old.
    assign(settled ? settled_ : debts_, std::move(debts));
    assign(settled ? settledCursor_ : debtsCursor_, std::move(cursor));
}

void FinanceTogetherModel::setSelected(std::optional<QString> shareId)
{
    // The id is not checked against the shares; current() falls back when it names no active one.
    assign(selected_, std::move(shareId));
}

// Claims a key for one running page. On false a page is already under way and the caller should
// not start another. Each true needs a matching endPage, or the key stays taken and later pages
// are refused.
bool FinanceTogetherModel::beginPage(const QString& key)
{
    if (paging_.contains(key))
        return false;
    paging_.insert(key);
    Q_EMIT changed();
    return true;
}

void FinanceTogetherModel::endPage(const QString& key)
{
    // remove tells whether the key was held, so a surplus call emits nothing.
    if (paging_.remove(key))
        Q_EMIT changed();
}

std::optional<FinanceShareMemberStatus> FinanceTogetherModel::myStatus(const Share& share) const
{
    // A user listed twice is judged by the first entry.
    for (const FinanceShareMember& member : share.members) {
        if (member.userId == me_)
            return member.status;
    }
    return std::nullopt;
}

QList<FinanceTogetherModel::Share> FinanceTogetherModel::activeShares() const
{
    QList<Share> active;
    for (const Share& share : shares_) {
        // For a share that does not list the user, myStatus is empty and equals no status, so it
        // is left out here and in invitations().
        if (myStatus(share) == FinanceShareMemberStatus::active)
            active.append(share);
    }
    return active;
}

QList<FinanceTogetherModel::Share> FinanceTogetherModel::invitations() const
{
    QList<Share> invited;
    for (const Share& share : shares_) {
        if (myStatus(share) == FinanceShareMemberStatus::invited)
            invited.append(share);
    }
    return invited;
}

// With a and b active and b selected, this gives b. Once b is no longer active it gives a, though
// selected_ still says b, so b returns if it becomes active again.
std::optional<FinanceTogetherModel::Share> FinanceTogetherModel::current() const
{
    const QList<Share> active = activeShares();
    for (const Share& share : active) {
        if (selected_ && share.id == *selected_)
            return share;
    }
    if (active.isEmpty())
        return std::nullopt;
    return active.first();
}

std::optional<FinanceTogetherModel::Share> FinanceTogetherModel::share(const QString& id) const
{
    for (const Share& share : shares_) {
        if (share.id == id)
            return share;
    }
    return std::nullopt;
}

// Tries in turn the word for the user, the name in the share, the name in the loaded summary and a
// general word for a member. The result is never missing, so callers can put it straight into a
// sentence.
QString FinanceTogetherModel::memberName(const QString& userId, const Share& share) const
{
    if (userId == me_)
        return L10n::Finance::Share::me();
    for (const FinanceShareMember& member : share.members) {
        if (member.userId == userId) {
            if (member.name)
                return *member.name;
            // The first entry for the user decides; if it has no name, the summary is tried next.
            break;
        }
    }
    if (const Detail* loaded = detail(share.id); loaded && loaded->summary) {
        for (const FinanceShareSummary::MembersPayloadPayload& member : loaded->summary->members) {
            if (member.userId == userId) {
                if (member.name)
                    return *member.name;
                break;
            }
        }
    }
    return L10n::Finance::Share::member();
}

// Codes that begin with "share_" have texts of their own: "share_x" looks up
// "finance.share.errors.share_x". The two owner codes are excepted.
QString FinanceTogetherModel::message(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const ZazorClient::APIError& apiError) {
        const QString& code = apiError.code;
        if (code.startsWith(u"share_") && code != u"share_owner_only" && code != u"share_owner_cannot_leave") {
            // A code this build has no text for shows as its key.
            return L10n::string(QStringLiteral("finance.share.errors.") + code);
        }
    } catch (...) {
    }
    // Reached by the two excepted codes, by other service codes and by every other kind of
    // exception, since the handlers above swallow what they do not answer.
    return FinanceModel::failureText(error);
}
