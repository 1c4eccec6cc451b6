/*
 * Keeps the model's stored state and answers lookups over it. The constructor restores the outbox
 * and the snapshot from the store, each on its own, and a read that throws a standard exception is
 * logged while construction goes on. Saving writes the current fields back under the same keys,
 * and a failed write leaves the values in memory as they are. Later changes of the outbox are made
 * on a copy and handed to `assign`, which is what lets `changed` be emitted for a real difference.
 */
#include "DozudOru/finance/FinanceModel.h"

#include "DozudOru/finance/FinanceTogetherModel.h"
#include "api/client/APIError.h"
#include "api/client/JsonReader.h"
#include "api/client/JsonWriter.h"
#include "api/client/NetworkError.h"
#include "platform/clock/Clock.h"
#include "store/LocalStore.h"

#include <QtCore/QLoggingCategory>

Q_LOGGING_CATEGORY(financeModelLog, "app.zazor.client.finance")

using Components::Schemas::Goal;

namespace finance_model {

const QString outboxKey = QStringLiteral("finance.outbox");
const QString snapshotKey = QStringLiteral("finance.snapshot");

}  // namespace finance_model

FinanceModel::Snapshot FinanceModel::Snapshot::fromJson(const QByteArray& json)
{
    const JsonReader reader(JsonReader::parse(json), QStringLiteral("FinanceModel.Snapshot"));
    Snapshot snapshot;
    snapshot.overview = reader.record<Overview>("overview");
    // Without a stored base the text is empty; it then differs from any non-empty main currency,
    // and rates() gives no rates.
    snapshot.ratesBase = reader.optString("ratesBase").value_or(QString());
    snapshot.rates = reader.map<QString>("rates");
    snapshot.month = reader.list<Operation>("month");
    snapshot.recent = reader.list<Operation>("recent");
    snapshot.recentCursor = reader.optString("recentCursor");
    snapshot.planned = reader.list<Operation>("planned");
    snapshot.routes = reader.list<Route>("routes");
    // Budgets and piggy banks are read as optional, so a stored text without them still gives a
    // snapshot, with empty lists.
    snapshot.budgets = reader.optList<Budget>("budgets").value_or(QList<Budget>());
    snapshot.budgetsCursor = reader.optString("budgetsCursor");
    snapshot.piggies = reader.optList<Goal>("piggies").value_or(QList<Goal>());
    return snapshot;
}

QByteArray FinanceModel::Snapshot::toJson() const
{
    JsonWriter writer;
    // The keys have to stay the ones fromJson reads. Renaming a key on one side alone either makes
    // the snapshot unreadable or, for the optional ones, quietly loses the value.
    writer.set("overview", overview)
        .set("ratesBase", ratesBase)
        .set("rates", rates)
        .set("month", month)
        .set("recent", recent)
        .set("recentCursor", recentCursor)
        .set("planned", planned)
        .set("routes", routes)
        .set("budgets", budgets)
        .set("budgetsCursor", budgetsCursor)
        .set("piggies", piggies);
    return JsonWriter::serialize(QJsonValue(writer.object()));
}

// The together model is built from the members, not the parameters, since the client and `me` have
// been moved out of those by then. This relies on client_, store_ and me_ being declared before
// together_.
FinanceModel::FinanceModel(ZazorClient client, LocalStore* store, QString me, Clock* clock, bool available,
                           QObject* parent)
    : QObject(parent),
      client_(std::move(client)),
      store_(store),
      me_(std::move(me)),
      clock_(clock),
      available_(available),
      together_(new FinanceTogetherModel(client_, store_, me_, this))
{
    restore();
}

FinanceModel::~FinanceModel() = default;

void FinanceModel::restore()
{
    if (!store_)
        return;
    // Each value is read on its own: an outbox that cannot be read still
    // leaves the offline screen its snapshot.
    std::optional<QString> outboxText;
    try {
        outboxText = store_->meta(finance_model::outboxKey);
    } catch (const std::exception& error) {
        qCWarning(financeModelLog) << "finance outbox not read:" << error.what();
    }
    outbox_ = FinanceOutbox::decode(outboxText);
    if (!outbox_.setAside().isEmpty())
        qCWarning(financeModelLog) << "finance outbox entries set aside:" << outbox_.setAside().size();
    std::optional<QString> snapshotText;
    try {
        snapshotText = store_->meta(finance_model::snapshotKey);
    } catch (const std::exception& error) {
        qCWarning(financeModelLog) << "finance snapshot not read:" << error.what();
    }
    if (!snapshotText)
        return;
    try {
        applySnapshot(Snapshot::fromJson(snapshotText->toUtf8()));
    } catch (const std::exception& error) {
        // Nothing of a snapshot that does not read is applied; the next
        // successful load writes a good one over it.
        qCWarning(financeModelLog) << "finance snapshot not read:" << error.what();
    }
}

// Sets the fields directly, without `changed`: restore() calls this during construction, before
// anyone can be connected to the signal.
void FinanceModel::applySnapshot(Snapshot snapshot)
{
    overview_ = std::move(snapshot.overview);
    ratesBase_ = std::move(snapshot.ratesBase);
    rates_ = std::move(snapshot.rates);
    month_ = std::move(snapshot.month);
    recent_ = std::move(snapshot.recent);
    recentCursor_ = std::move(snapshot.recentCursor);
    planned_ = std::move(snapshot.planned);
    routes_ = std::move(snapshot.routes);
    budgets_ = std::move(snapshot.budgets);
    budgetsCursor_ = std::move(snapshot.budgetsCursor);
    piggies_ = std::move(snapshot.piggies);
}

QDateTime FinanceModel::now() const
{
    return clock_ ? clock_->now() : QDateTime::currentDateTimeUtc();
}

QMap<QString, QString> FinanceModel::rates() const
{
    const std::optional<QString> base = baseAsset();
    // Rates quoted in USD under an overview whose base is EUR give an empty map here, though
    // rates_ still holds them.
    if (!base || ratesBase_ != *base)
        return {};
    return rates_;
}

std::optional<QString> FinanceModel::baseAsset() const
{
    if (!overview_)
        return std::nullopt;
    return overview_->profile.baseAsset;
}

QList<FinanceModel::Account> FinanceModel::activeAccounts() const
{
    QList<Account> active;
    if (!overview_)
        return active;
    for (const Account& account : overview_->accounts) {
        if (!account.archived)
            active.append(account);
    }
    return active;
}

std::optional<FinanceModel::Account> FinanceModel::account(const QString& id) const
{
    if (!overview_)
        return std::nullopt;
    for (const Account& account : overview_->accounts) {
        if (account.id == id)
            return account;
    }
    return std::nullopt;
}

void FinanceModel::saveOutbox()
{
    if (!store_)
        return;
    // An empty outbox leaves no stored text; one with entries set aside
    // keeps them, so that they are never dropped.
    std::optional<QString> text;
    if (!outbox_.entries().isEmpty() || !outbox_.setAside().isEmpty()) {
        text = outbox_.encoded();
        // Entries that could not be encoded leave the stored text as it was; going on with no text
        // would clear it.
        if (!text)
            return;
    }
    try {
        store_->setMeta(finance_model::outboxKey, text);
    } catch (const std::exception& error) {
        qCWarning(financeModelLog) << "finance outbox not kept:" << error.what();
    }
}

void FinanceModel::saveSnapshot()
{
    // Before the first overview there is nothing worth keeping, and a snapshot stored earlier is
    // not overwritten with empty lists.
    if (!overview_ || !store_)
        return;
    // The values are matched to the fields by position. Month, recent and planned share one type,
    // so a swapped pair would compile and be stored under the wrong names.
    Snapshot snapshot{*overview_, ratesBase_,     rates_,  month_,         recent_, recentCursor_,
                      planned_,   routes_,        budgets_, budgetsCursor_, piggies_};
    try {
        store_->setMeta(finance_model::snapshotKey, QString::fromUtf8(snapshot.toJson()));
    } catch (const std::exception& error) {
        qCWarning(financeModelLog) << "finance snapshot not kept:" << error.what();
    }
}

void FinanceModel::setOutbox(FinanceOutbox outbox)
{
    assign(outbox_, std::move(outbox));
}

void FinanceModel::removeOutboxEntry(const QString& id)
{
    // Edited as a copy, because `assign` compares the new value with the field: an entry removed
    // from outbox_ in place would leave nothing to compare and no `changed`.
    FinanceOutbox outbox = outbox_;
    outbox.remove(id);
    setOutbox(std::move(outbox));
    saveOutbox();
}

QCoro::Task<> FinanceModel::importAndLoad()
{
    // Imported first, so that the load, which begins by sending the outbox, already takes the new
    // records along.
    importAutoRecords();
    co_await load();
}

// Rethrows the error to learn its type, so the pointer must hold an exception; rethrowing a null
// one is undefined. A 503 or a lost connection gives true, a 404 or 409 false, and so does any
// type not named here.
bool FinanceModel::isTransient(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const ZazorClient::APIError& apiError) {
        const int status = apiError.status;
        return status == 401 || status == 408 || status == 429 || status > 499;
    } catch (const ZazorClient::NetworkError&) {
        return true;
    } catch (...) {
        return false;
    }
}
