/*
 * Exercises the queue of finance operations waiting to be sent, without any network: drafts go in
 * under identifiers, a scripted sender plays the service, and the tests check what was sent and
 * what stayed behind. A flush meets three outcomes: success removes the entry, a passing error
 * stops the run with the entry still waiting, and a refusal marks the entry failed and moves on.
 * The later tests turn the queue into stored text and back, including text that is damaged or
 * holds no queue.
 */
#include "api/tests/ZazorClientTestSupport.h"

#include "api/client/TransportError.h"
#include "api/finance/FinanceOutbox.h"

#include <QtCore/QJsonArray>

#include <stdexcept>

namespace finance_outbox_test {

using namespace zazor_client_test;
using Components::Schemas::FinanceOperationKind;
using Components::Schemas::FinanceOperationStatus;
using Components::Schemas::FinanceSource;

// The odd 123 milliseconds are deliberate ballast for the storage test: a date cut to whole
// seconds would not read back equal.
const QDateTime now = QDateTime::fromMSecsSinceEpoch(1772359200123, Qt::UTC);

FinanceOperationDraft coffee(const char* amount = "120000")
{
    FinanceOperationDraft draft;
    draft.kind = FinanceOperationKind::expense;
    draft.status = FinanceOperationStatus::actual;
    draft.at = now;
    draft.from = FinanceLeg{"a1", "KZT", amount};
    return draft;
}

// The three drafts are identical, so the identifiers alone tell the entries apart and their order
// shows the sending order.
FinanceOutbox threeWaiting()
{
    FinanceOutbox outbox;
    outbox.add(coffee(), "e1", now);
    outbox.add(coffee(), "e2", now);
    outbox.add(coffee(), "e3", now);
    return outbox;
}

// A sender that fails the entries it is told to, passing or refused.
struct Script {
    QStringList sent;
    QString passingAt;
    QString refusedAt;

    // The returned function writes through this, so the Script must outlive the flush that uses
    // it. The entry is taken by value, which lets the coroutine own it whatever happens to the
    // queue meanwhile.
    FinanceOutbox::Send send()
    {
        return [this](FinanceOutbox::Entry entry) -> QCoro::Task<void> {
            // Recorded before either throw, so sent lists attempts, not successes.
            sent.append(entry.id);
            if (entry.id == passingAt)
                throw ZazorClient::TransportError::invalidResponse();
            if (entry.id == refusedAt)
                throw std::runtime_error("refused");
            co_return;
        };
    }
};

// Returns the number of entries the service accepted. A TransportError counts as passing and
// anything else as a refusal, whose stored failure is the fixed text from reason.
int flush(FinanceOutbox& outbox, Script& script)
{
    const auto isTransient = [](std::exception_ptr error) {
        try {
            // An exception_ptr cannot be inspected directly; rethrowing it is how its type is
            // found.
            std::rethrow_exception(error);
        } catch (const ZazorClient::TransportError&) {
            return true;
        } catch (...) {
            return false;
        }
    };
    const auto reason = [](std::exception_ptr) { return QStringLiteral("The service refused it"); };
    return run(outbox.flush(script.send(), isTransient, reason));
}

QStringList ids(const QList<FinanceOutbox::Entry>& entries)
{
    QStringList result;
    for (const auto& entry : entries)
        result.append(entry.id);
    return result;
}

TEST(FinanceOutbox, AddKeepsTheFirstEntryOfAnIdentifier)
{
    FinanceOutbox outbox;
    outbox.add(coffee("1"), "e1", now);
    outbox.add(coffee("2"), "e1", now);
    EXPECT_TRUE(outbox.addAuto(coffee(), "e2", FinanceSource::bankPush, "auto:k", true, now));
    EXPECT_FALSE(outbox.addAuto(coffee(), "e2", FinanceSource::wallet, "auto:other", false, now));
    // Only identifiers count: one source key under two identifiers is two entries.
    EXPECT_TRUE(outbox.addAuto(coffee(), "e3", FinanceSource::bankPush, "auto:k", true, now));
    ASSERT_EQ(ids(outbox.entries()), (QStringList{"e1", "e2", "e3"}));
    EXPECT_EQ(outbox.entries().at(0).draft.from.amount, "1");
    EXPECT_EQ(outbox.entries().at(1).source, FinanceSource::bankPush);
    // Failing an entry takes it out of waiting() but not out of entries(), as the last check below
    // confirms.
    outbox.fail("e2", "no");
    EXPECT_EQ(ids(outbox.waiting()), (QStringList{"e1", "e3"}));
    outbox.remove("e1");
    outbox.remove("missing");
    EXPECT_EQ(ids(outbox.entries()), (QStringList{"e2", "e3"}));
}

TEST(FinanceOutbox, FlushSendsInOrderStopsWhenPassingAndMarksRefusals)
{
    FinanceOutbox empty;
    Script none;
    EXPECT_EQ(flush(empty, none), 0);
    // A failed entry is not retried by a flush. The same Script serves both flushes, so the one
    // check on sent covers the empty queue too.
    FinanceOutbox failedOnly;
    failedOnly.add(coffee(), "e1", now);
    failedOnly.fail("e1", "no");
    EXPECT_EQ(flush(failedOnly, none), 0);
    EXPECT_TRUE(none.sent.isEmpty());

    FinanceOutbox passing = threeWaiting();
    Script busy{{}, "e2", {}};
    // e1 is accepted, e2 is tried and fails in passing, and e3 is never tried: one accepted, two
    // attempts, two still waiting in their old order.
    EXPECT_EQ(flush(passing, busy), 1);
    EXPECT_EQ(busy.sent, (QStringList{"e1", "e2"}));
    EXPECT_EQ(ids(passing.waiting()), (QStringList{"e2", "e3"}));

    FinanceOutbox refused = threeWaiting();
    Script refusal{{}, {}, "e2"};
    // The refusal of e2 does not hold up e3, so two are accepted and e2 alone remains, carrying
    // its reason.
    EXPECT_EQ(flush(refused, refusal), 2);
    ASSERT_EQ(ids(refused.entries()), QStringList{"e2"});
    EXPECT_EQ(refused.entries().at(0).failure, std::optional<QString>("The service refused it"));
    EXPECT_TRUE(refused.waiting().isEmpty());
}

// What is queued while a flush waits on the service is left for the next one.
TEST(FinanceOutbox, EntriesAddedDuringAFlushWait)
{
    FinanceOutbox outbox;
    outbox.add(coffee(), "e1", now);
    QStringList sent;
    const FinanceOutbox::Send send = [&](FinanceOutbox::Entry entry) -> QCoro::Task<void> {
        sent.append(entry.id);
        // Changes the queue from inside the flush, so flush must cope with the list growing while
        // it awaits a send. Had it picked up the new entry, the count would be 2 and sent would
        // also hold "late".
        outbox.add(coffee(), "late", now);
        co_return;
    };
    EXPECT_EQ(run(outbox.flush(send, [](std::exception_ptr) { return true; }, [](std::exception_ptr) { return QString(); })),
              1);
    EXPECT_EQ(sent, QStringList{"e1"});
    EXPECT_EQ(ids(outbox.waiting()), QStringList{"late"});
}

TEST(FinanceOutbox, StoredTextReadsBackEqual)
{
    FinanceOutbox outbox;
    // This amount is -2^127, far outside 64 bits, so it survives only if it is kept as text.
    outbox.add(coffee("-170141183460469231731687303715884105728"), "e1", now);
    FinanceOperationDraft linked = coffee();
    linked.itemId = "i1";
    linked.itemOccurrence = now.addDays(1);
    outbox.addAuto(linked, "e2", FinanceSource::_import, std::nullopt, false, now);
    outbox.fail("e2", "Счёт закрыт");
    const std::optional<QString> text = outbox.encoded();
    ASSERT_TRUE(text);
    EXPECT_EQ(FinanceOutbox::decode(text), outbox);

    // Dates are seconds since 2001 and an entry made by hand writes no
    // source, source key or review flag.
    const QJsonObject first = JsonReader::parse(text->toUtf8())["entries"][0].toObject();
    // 978307200 is 1 January 2001 in Unix seconds, so the stored number is about 794052000.123,
    // with the milliseconds as its fraction.
    EXPECT_DOUBLE_EQ(first["createdAt"].toDouble(), 1772359200.123 - 978307200);
    EXPECT_TRUE(first["draft"]["at"].isDouble());
    EXPECT_FALSE(first.contains("source") || first.contains("sourceKey") || first.contains("needsReview")
                 || first.contains("failure"));
    EXPECT_FALSE(first["draft"].toObject().contains("itemOccurrence"));
}

// An entry that cannot be read is set aside with its text; the others stay
// queued and the set-aside text survives the next write.
TEST(FinanceOutbox, UnreadableEntriesAreSetAsideNotDropped)
{
    FinanceOutbox outbox = threeWaiting();
    QJsonObject document = JsonReader::parse(outbox.encoded()->toUtf8()).toObject();
    QJsonArray entries = document["entries"].toArray();
    // JSON objects and arrays are copied by value, so each edited copy has to be put back into its
    // parent, up to the document, before serializing. The second entry loses a required key and
    // the third gets a kind the enum does not know.
    QJsonObject noCreatedAt = entries[1].toObject();
    noCreatedAt.remove("createdAt");
    QJsonObject laterKind = entries[2].toObject();
    QJsonObject draft = laterKind["draft"].toObject();
    draft["kind"] = "refund";
    laterKind["draft"] = draft;
    entries[1] = noCreatedAt;
    entries[2] = laterKind;
    document["entries"] = entries;

    const FinanceOutbox read = FinanceOutbox::decode(QString::fromUtf8(JsonWriter::serialize(document)));
    EXPECT_EQ(ids(read.entries()), QStringList{"e1"});
    ASSERT_EQ(read.setAside().size(), 2);
    EXPECT_EQ(JsonReader::parse(read.setAside().at(0).toUtf8()), QJsonValue(noCreatedAt));
    // Equality here covers the set-aside texts as well: encoding must write them out and decoding
    // must find them again.
    EXPECT_EQ(FinanceOutbox::decode(read.encoded()), read);

    // Texts that hold no outbox at all are kept whole; nothing is none.
    for (const char* text : {"not json", "[1,2]", R"({"entries":{}})"}) {
        SCOPED_TRACE(text);
        const FinanceOutbox whole = FinanceOutbox::decode(QString::fromLatin1(text));
        EXPECT_TRUE(whole.entries().isEmpty());
        EXPECT_EQ(whole.setAside(), QStringList{text});
    }
    // An object with no entries key is an empty queue, whereas one whose entries has the wrong
    // type, as above, is kept as unreadable text.
    for (const std::optional<QString>& nothing : {std::optional<QString>(), std::optional<QString>(""),
                                                  std::optional<QString>("{}")}) {
        EXPECT_EQ(FinanceOutbox::decode(nothing), FinanceOutbox());
    }
}

}  // namespace finance_outbox_test
