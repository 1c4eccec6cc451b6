/*
 * Checks automatic payment recording from both ends: the settings section and wizard that choose
 * the default account and card digits, and the command line verbs that record payments. The wizard
 * tests work on a model loaded from scripted answers and judge it by the requests it sends. The
 * verb tests add a shared file on disk: the model publishes its settings there, a verb appends a
 * pending record, and the model later moves that record into its outbox. Publishing therefore has
 * to come before a verb can record. The fixture for the verbs builds on the one for the wizard and
 * plays both the closed and the running program.
 */
#include "DozudOru/finance/FinanceAutoBridge.h"
#include "DozudOru/finance/FinanceAutoSection.h"
#include "DozudOru/finance/FinanceAutoWizard.h"
#include "DozudOru/finance/FinanceModel.h"
#include "DozudOru/finance/ParseBankNotificationIntent.h"
#include "DozudOru/finance/RecordPaymentIntent.h"
#include "DozudOru/root/intents/PaymentVerbs.h"
#include "DozudOru/root/intents/VerbExit.h"
#include "DozudOru/root/intents/ZazorShortcuts.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Finance.h"
#include "ZazorKit/exchange/WidgetShared.h"
#include "ZazorKit/finance/FinanceAutoStore.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "DozudOru/tests/finance/FinanceFixtures.h"
#include "design-system/ui/SheetHost.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSet>
#include <QtWidgets/QLabel>

#include <algorithm>

namespace finance_auto_test {

using namespace app_data_fixture;
namespace f = finance_fixtures;

// Three active accounts (the first with the cards 1234 and 5678) and an
// archived one.
QByteArray overview(const char* autoAccount)
{
    // The cards are spliced in just before the closing brace, so the account JSON must end with
    // that brace and nothing after it.
    QByteArray kaspi = f::accountJson("a1", "Kaspi Gold", "KZT", "0");
    kaspi.insert(kaspi.size() - 1, R"(,"cards":["1234","5678"])");
    QByteArray json = f::overviewJson({kaspi, f::accountJson("a2", "Wallet", "USD", "0"),
                                       f::accountJson("a4", "Halyk", "KZT", "0"),
                                       f::accountJson("a3", "Old card", "KZT", "0", true)});
    // Works by matching the fixture's exact text: for "a2" the profile ends in
    // "monthStart":1,"autoAccountId":"a2"}. If the fixture spelled that part differently, replace
    // would change nothing and the account would silently stay unset. A null pointer leaves the
    // key out.
    if (autoAccount)
        json.replace(R"("monthStart":1})", QByteArray(R"("monthStart":1,"autoAccountId":")") + autoAccount + "\"}");
    return json;
}

// Base for the tests below: loads the model from the scripted overview and counts what is sent for
// an account.
class FinanceAuto : public AppDataAccountTest {
protected:
    void load(const char* autoAccount = nullptr)
    {
        f::answerLoad(service, overview(autoAccount));
        runTask(data->finance().load());
        settle();
    }
    int patches(const char* id) const
    {
        // Counts from the start of the test, so a test with several steps has to compare with an
        // earlier count.
        return service.count(QStringLiteral("PATCH /api/v1/finance/accounts/") + QString::fromLatin1(id));
    }
};

TEST_F(FinanceAuto, TheDefaultAccountIsNamedOnlyWhileItIsActive)
{
    // The section is made before anything is loaded, and the same one is kept through the loop, so
    // its label has to follow each load by itself.
    FinanceAutoSection section(*data);
    EXPECT_EQ(section.defaultAccountName(), std::nullopt);
    EXPECT_EQ(section.findChild<QLabel*>("finance.auto.defaultAccount")->text(), u"Not set");
    // a2 is active and shows its name. a3 is archived and a9 is not in the overview at all, and
    // both read as not set although the server names them.
    for (const auto& [chosen, shown] : {std::pair{"a2", "Wallet"}, std::pair{"a3", "Not set"}, std::pair{"a9", "Not set"}}) {
        SCOPED_TRACE(chosen);
        load(chosen);
        EXPECT_EQ(section.findChild<QLabel*>("finance.auto.defaultAccount")->text(), QString::fromUtf8(shown));
    }
}

TEST_F(FinanceAuto, ClosingTheReviewReloadsTheFinancesAndClosingTheWizardDoesNot)
{
    load();
    FinanceAutoSection section(*data);
    // The load above has already asked once, so only the difference from this count matters.
    const int loads = service.count("GET /api/v1/finance");
    section.openWizard();
    // Asserted rather than expected: if the wizard did not close, the unchanged count below would
    // prove nothing.
    ASSERT_TRUE(SheetHost::dismissSheet(section.sheetHost().dialog()->findChild<FinanceAutoWizard*>()));
    settle();
    EXPECT_EQ(service.count("GET /api/v1/finance"), loads);
    section.openReview();
    EXPECT_EQ(section.sheetHost().identity(), u"auto-review");
    ASSERT_TRUE(SheetHost::dismissSheet(section.sheetHost().dialog()->findChild<QWidget*>("finance.review")));
    settle();
    EXPECT_EQ(service.count("GET /api/v1/finance"), loads + 1);
}

TEST_F(FinanceAuto, TheDefaultAccountIsSentOnEveryChoice)
{
    // a1 is already the stored default, so the first choice below repeats it. It is sent all the
    // same, and clearing the choice makes the second PATCH.
    load("a1");
    service.answer("PATCH /api/v1/finance/profile", 200, R"({"baseAsset":"KZT","monthStart":1,"autoAccountId":"a1"})");
    FinanceAutoWizard wizard(*data);
    wizard.prepare();
    runTask(wizard.chooseAccount(QStringLiteral("a1")));
    runTask(wizard.chooseAccount(std::nullopt));
    EXPECT_EQ(service.count("PATCH /api/v1/finance/profile"), 2);
    // The last request being a GET shows that the finances are read again after the choice was
    // sent.
    EXPECT_EQ(service.requests.last().method, "GET");
    // From here the same PATCH answers with a conflict. The wizard must turn it into a message and
    // drop its busy state, or it could not be used further.
    service.answer("PATCH /api/v1/finance/profile", 409, R"({"error":{"code":"conflict","message":"x"}})");
    runTask(wizard.chooseAccount(QStringLiteral("a2")));
    EXPECT_EQ(wizard.failure(), u"Changed on another device — refresh");
    EXPECT_FALSE(wizard.busy());
    // Next on the first page only moves on; Back keeps what was typed.
    runTask(wizard.advance());
    EXPECT_EQ(wizard.step(), FinanceAutoWizard::Step::cards);
    wizard.setCards("a2", "1111");
    wizard.back();
    EXPECT_EQ(wizard.step(), FinanceAutoWizard::Step::account);
    EXPECT_EQ(wizard.cards().value("a2"), u"1111");
    // A raw value outside the known steps gives no step instead of a wrong one.
    EXPECT_EQ(FinanceAutoWizard::stepFromRaw(5), std::nullopt);
}

TEST_F(FinanceAuto, CardDigitsAreSentOnlyForTheAccountsTheyChange)
{
    // One edit of both card fields, with the expected result of saveCards, the number of PATCH
    // requests for each account and the message, empty when there is none.
    struct Case {
        const char* name;
        QString kaspi, wallet;
        bool saved;
        int kaspiPatches, walletPatches;
        QString failure;
    };
    // Commas, semicolons and spaces all separate cards, so "1234,5678" equals the stored list and
    // sends nothing. Order counts as a change. In the last case "9999" alone would be valid, but
    // "123" on the other account stops both: everything is checked before the first request goes
    // out.
    const QList<Case> cases = {
        {"the stored list again", "1234,5678", "", true, 0, 0, {}},
        {"reordered", "5678, 1234", "", true, 1, 0, {}},
        {"emptied", "", "", true, 1, 0, {}},
        {"a new card on the second", "1234 5678", "4321; 4321", true, 0, 1, {}},
        {"the second invalid", "9999", "123", false, 0, 0, "Use 4 digits: 1234, 5678"},
    };
    load();
    service.answer("PATCH /api/v1/finance/accounts/a1", 200, f::accountJson("a1", "Kaspi Gold", "KZT", "0"));
    service.answer("PATCH /api/v1/finance/accounts/a2", 200, f::accountJson("a2", "Wallet", "USD", "0"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has a wizard of its own, and the check after prepare makes sure that it starts
        // from the stored cards and not from the previous case's edits.
        FinanceAutoWizard wizard(*data);
        wizard.prepare();
        EXPECT_EQ(wizard.cards().value("a1"), u"1234, 5678");
        // The request log grows over the cases, so the counts are taken before saving and
        // subtracted afterwards.
        const int kaspi = patches("a1");
        const int wallet = patches("a2");
        wizard.setCards("a1", c.kaspi);
        wizard.setCards("a2", c.wallet);
        EXPECT_EQ(runTask(wizard.saveCards()), c.saved);
        EXPECT_EQ(patches("a1") - kaspi, c.kaspiPatches);
        EXPECT_EQ(patches("a2") - wallet, c.walletPatches);
        EXPECT_EQ(wizard.failure().value_or(QString()), c.failure);
    }
    // Only one case changes the second account, so each request to its path must carry the same
    // body. The typed "4321; 4321" arrives as the single card "4321", and comparing whole objects
    // also catches a field that should not be there.
    const QList<ZazorClient::Request> sent = service.requests;
    bool found = false;
    for (const auto& request : sent) {
        if (request.url.path() == u"/api/v1/finance/accounts/a2") {
            EXPECT_EQ(QJsonDocument::fromJson(request.body.value_or(QByteArray())).object(),
                      QJsonObject({{"expectedVersion", 1}, {"cards", QJsonArray({"4321"})}}));
            found = true;
        }
    }
    // Without this the test would pass even if the loop had met no such request.
    EXPECT_TRUE(found);
}

TEST_F(FinanceAuto, AFailedSaveKeepsTheEarlierAccountsAndSendsNoLaterOne)
{
    // The accounts are saved in the order a1, a2, a4. The first succeeds, the second gets a 500,
    // and the third must not be tried.
    load();
    service.answer("PATCH /api/v1/finance/accounts/a1", 200, f::accountJson("a1", "Kaspi Gold", "KZT", "0"));
    service.answer("PATCH /api/v1/finance/accounts/a2", 500, "{}");
    FinanceAutoWizard wizard(*data);
    wizard.prepare();
    // This call only moves from the account page to the cards page; the next advance is the one
    // that saves.
    runTask(wizard.advance());
    wizard.setCards("a1", "1111");
    wizard.setCards("a2", "2222");
    wizard.setCards("a4", "3333");
    runTask(wizard.advance());
    // A failed save keeps the wizard on the page, so the user can try again with the digits still
    // there.
    EXPECT_EQ(wizard.step(), FinanceAutoWizard::Step::cards);
    EXPECT_EQ(wizard.failure(), u"Not saved — try again");
    EXPECT_EQ(patches("a1"), 1);
    EXPECT_EQ(patches("a2"), 1);
    EXPECT_EQ(patches("a4"), 0);
    EXPECT_FALSE(wizard.busy());
    // A pasted text is held to 60 characters.
    wizard.setCards("a4", QString(70, u'1'));
    EXPECT_EQ(wizard.cards().value("a4").size(), 60);
}

}  // namespace finance_auto_test

namespace finance_auto_test {

// The payment verbs of the command line against the file the finance model
// published, the program closed (nothing takes the hand-over) or running
// (the hand-over reaches the model through the intent handler).
class PaymentVerbsTest : public FinanceAuto {
protected:
    void SetUp() override
    {
        FinanceAuto::SetUp();
        load("a1");
        // Writes the shared file from the model just loaded. The verbs read their settings from
        // it, and without it they answer notSetUp.
        data->finance().publishAutoSettings();
        // A verb is a process of its own, where no finance model listens.
        running = FinanceAutoBridge::shared().onPending;
        // With the handler left in place, the model could take a record in at once, and tests of
        // the closed program would find the file empty.
        FinanceAutoBridge::shared().onPending = nullptr;
    }
    // The bridge handler and the interface language are shared by the whole process, so both are
    // put back here, or the next test would inherit a missing handler or another language.
    void TearDown() override
    {
        FinanceAutoBridge::shared().onPending = running;
        L10n::configure(QStringLiteral("en"), {});
        FinanceAuto::TearDown();
    }

    // Runs one verb in this process and returns its exit code. The printed lines and complaints
    // are those of the last run only, while handOvers adds up over the test. The parameter hides
    // the member of the same name, so inside this method it means whether the program is open.
    int run(const QStringList& arguments, bool running = false)
    {
        printed.clear();
        complaints.clear();
        // Stands in for passing an address to the open program. An attempt is counted even when
        // nobody takes it, which is why a closed program still gives handOvers 1. When running,
        // the address is parsed back into a command and handled on the spot, so the address format
        // is tested as well.
        const PaymentVerbs::Send send = [this, running](const QUrl& address) {
            ++handOvers;
            if (!running)
                return false;
            if (const std::optional<IntentCommand> command = IntentCommand::fromAddress(address))
                runTask(ZazorShortcuts::handle(*command, clock));
            return true;
        };
        const int code = PaymentVerbs::run(
            arguments, clock.now(), WidgetShared::folder(), send, [this](const QString& line) { printed.append(line); },
            [this](const QString& line) { complaints.append(line); });
        // Lets work started by the hand-over finish before the test looks at the outbox or the
        // requests.
        settle();
        return code;
    }
    // The raw bytes, for comparing before and after a run. A file that cannot be opened gives an
    // empty array, so a test relying on equality should first know that there was something to
    // read.
    static QByteArray sharedFile()
    {
        QFile file(QDir(*WidgetShared::folder()).filePath(FinanceAutoStore::fileName));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Records waiting in the shared file, not yet taken in by the model.
    static QList<FinanceOutbox::Entry> pending()
    {
        return FinanceAutoStore::pending(QStringLiteral("acc1"), WidgetShared::folder());
    }

    // The automatic records the model holds or has sent, by identifier.
    QSet<QString> taken() const
    {
        // A record may still be in the outbox or already be posted, depending on how far sending
        // got, so both places are searched. The set counts a record found in both once, but a copy
        // under a new identifier would show up as a second one.
        QSet<QString> ids;
        for (const FinanceOutbox::Entry& entry : data->finance().outbox().entries()) {
            if (entry.source)
                ids.insert(entry.id);
        }
        for (const ZazorClient::Request& request : service.requests) {
            if (ScriptedService::key(request) == u"POST /api/v1/finance/operations")
                ids.insert(QJsonDocument::fromJson(request.body.value_or(QByteArray())).object().value(u"id").toString());
        }
        return ids;
    }

    // Output of the last run, one entry for each line.
    QStringList printed;
    QStringList complaints;
    int handOvers = 0;
    // The model's own handler, kept while the bridge has none; a test of the running program puts
    // it back.
    FinanceAutoBridge::Handler running;
};

TEST_F(PaymentVerbsTest, APaymentWaitsForTheClosedProgramAndReachesTheOutboxOnce)
{
    using Verbs = QStringList;
    // The merchant is typed with spaces and a line break around it, and the printed line must
    // still end in plain ", Magnum".
    EXPECT_EQ(run(Verbs{"record-payment", "1250", "--currency", "KZT", "--merchant", "  Magnum\n", "--card",
                        "Visa •1234"}),
              0);
    EXPECT_TRUE(complaints.isEmpty());
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(printed.first().startsWith(u"Recorded ")) << printed.first().toStdString();
    EXPECT_TRUE(printed.first().endsWith(u", Magnum")) << printed.first().toStdString();
    // The hand-over was tried and refused, yet the run succeeded: the record in the file is what
    // counts, and telling the program is only an extra.
    EXPECT_EQ(handOvers, 1);
    ASSERT_EQ(pending().size(), 1);
    const QString id = pending().first().id;
    EXPECT_TRUE(taken().isEmpty());

    // The next load of the finances takes it in, once.
    f::answerLoad(service, overview("a1"));
    runTask(data->finance().importAndLoad());
    settle();
    EXPECT_TRUE(pending().isEmpty());
    runTask(data->finance().importAndLoad());
    settle();
    // Comparing with the identifier read from the file shows that it is kept on the way to the
    // outbox, so that importing twice cannot create a second operation.
    EXPECT_EQ(taken(), QSet<QString>{id});
}

TEST_F(PaymentVerbsTest, ARunningProgramTakesTheRecordInAtOnce)
{
    f::answerLoad(service, overview("a1"));
    const QStringList payment{"record-payment", "980", "--currency", "KZT", "--card", "5678", "--date",
                              "2026-12-28T18:30"};
    // Connects the model again, which SetUp had cut off; the hand-over then leads to an import
    // within the run itself.
    FinanceAutoBridge::shared().onPending = running;
    EXPECT_EQ(run(payment, true), VerbExit::done);
    EXPECT_EQ(handOvers, 1);
    // The record has left the file and is held by the model, so it exists in one place and not in
    // both.
    EXPECT_TRUE(pending().isEmpty());
    EXPECT_EQ(taken().size(), 1);
    // A second hand-over finds nothing left to take.
    runTask(ZazorShortcuts::handle(IntentCommand{IntentCommand::Verb::financePending, {}}, clock));
    settle();
    EXPECT_EQ(taken().size(), 1);
}

TEST_F(PaymentVerbsTest, BadInputIsRefusedAndWritesNothing)
{
    const QByteArray before = sharedFile();
    // Two empty reads would also compare equal, so the file has to have content first.
    ASSERT_FALSE(before.isEmpty());
    // Missing and blank values, unreadable dates, an option without its value and unknown options
    // must all be refused before the file is touched.
    const QList<QStringList> cases{
        {"record-payment"},
        {"record-payment", "   "},
        {"record-payment", "12", "--date", "yesterday"},
        {"record-payment", "12", "--date", "2026-13-40"},
        {"record-payment", "12", "--date"},
        {"record-payment", "12", "--colour", "red"},
        {"parse-bank-notification"},
        {"parse-bank-notification", "Покупка 500 ₸", "--bank", "Kaspi"},
        // A second word, or a second verb, is not joined into the first.
        {"record-payment", "100", "200"},
        {"record-payment", "100", "parse-bank-notification", "Покупка 500 ₸"},
        {"parse-bank-notification", "Покупка", "500 ₸"},
        // ISO 8601 as a whole, and a date the shared file can hold.
        {"record-payment", "12", "--date", "2026-12-29 at 18:30"},
        {"record-payment", "12", "--date", "2026-12-29t18:30"},
        {"record-payment", "12", "--date", "2026-12-29_18:30"},
        {"record-payment", "12", "--date", "2026-12-29T18:30 tomorrow"},
        {"record-payment", "12", "--date", "6000-01-01"},
        {"record-payment", "12", "--date", "9999-12-31"},
    };
    for (const QStringList& arguments : cases) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        EXPECT_EQ(run(arguments), VerbExit::refused);
        EXPECT_TRUE(printed.isEmpty());
        // Exactly one complaint for each refusal, asserted because the checks after the loop read
        // the first one.
        ASSERT_EQ(complaints.size(), 1);
        EXPECT_EQ(sharedFile(), before);
    }
    // Holds over all the cases: a refused verb does not bother the program either.
    EXPECT_EQ(handOvers, 0);
    // A complaint names the argument in one short line, without its controls.
    run({"record-payment", "12", "--date", QString(131000, u'7') + QStringLiteral("x\x1b[2J")});
    ASSERT_EQ(complaints.size(), 1);
    // The 131000 typed digits are cut to 80 and an ellipsis, which leaves room for the sentence
    // around them under 200 characters.
    EXPECT_LT(complaints.first().size(), 200);
    EXPECT_TRUE(complaints.first().contains(QString(80, u'7') + QStringLiteral("…")));
    EXPECT_FALSE(complaints.first().contains(QChar(0x1b)));
    // A missing value is asked for, in the interface language.
    run({"record-payment"});
    EXPECT_TRUE(complaints.first().startsWith(u"How much was paid?")) << complaints.first().toStdString();
    run({"parse-bank-notification", "  "});
    EXPECT_TRUE(complaints.first().startsWith(u"Which text should be read?")) << complaints.first().toStdString();
    run({"record-payment", "12", "--date", "9999-12-31"});
    // A well-formed date can be refused too, here for its year, and it gets the same wording as an
    // unreadable one.
    EXPECT_EQ(complaints.first(), u"the date “9999-12-31” is not a date (write it as 2026-12-29 or 2026-12-29T18:30)");
}

// The verb hands the amount and the currency to the payment action as
// typed: one it cannot read is recorded as no amount, left for review, as
// the action does; a date far from today is kept as given.
TEST_F(PaymentVerbsTest, WhatTheActionCannotReadIsLeftForReview)
{
    // The order matters: the checks after the loop take the first entry for "a lot" and the last
    // for the year 1.
    const QList<QStringList> cases{
        {"record-payment", "a lot"},
        {"record-payment", "12:30"},
        {"record-payment", "0"},
        {"record-payment", "12", "--currency", "ZZZZZZZZ"},
        {"record-payment", "1.5", "--currency", "JPY"},
        {"record-payment", QString(40, u'9')},
        {"record-payment", "12", "--date", "1970-01-01"},
        {"record-payment", "12", "--date", "0001-01-01"},
    };
    for (const QStringList& arguments : cases) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        // The records pile up over the cases, so each one is checked against the count just before
        // it.
        const qsizetype waiting = pending().size();
        EXPECT_EQ(run(arguments), VerbExit::done);
        EXPECT_TRUE(complaints.isEmpty()) << complaints.value(0).toStdString();
        ASSERT_EQ(pending().size(), waiting + 1);
        EXPECT_TRUE(pending().last().needsReview.value_or(false));
    }
    const QList<FinanceOutbox::Entry> kept = pending();
    // Text without a readable amount is stored as "0" together with the review mark, so the
    // payment is not lost.
    EXPECT_EQ(kept.first().draft.from.amount, u"0") << "no amount read";
    // A date without a time means the start of that day in local time, stored as UTC.
    EXPECT_EQ(kept.last().draft.at, QDate(1, 1, 1).startOfDay().toUTC());
}

TEST_F(PaymentVerbsTest, ANotificationIsRecordedOnlyWhenItReadsAsAPayment)
{
    const QByteArray before = sharedFile();
    // Both texts contain numbers, 4821 and 50, but neither is a payment. This is an answer and not
    // an error: the line is printed, the exit code is its own, and the file stays as it was.
    for (const char* text : {"Код подтверждения: 4821. Никому не сообщайте", "Скидки до 50% на всё в Magnum!"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(run({"parse-bank-notification", QString::fromUtf8(text), "--app", "Kaspi.kz"}), VerbExit::nothingToRecord);
        EXPECT_EQ(printed, QStringList{"Doesn't look like a payment — not saved"});
        EXPECT_EQ(sharedFile(), before);
    }
    EXPECT_EQ(run({"parse-bank-notification", "Покупка 2 500 ₸ Magnum, карта *1234", "--app", "Kaspi.kz"}), 0);
    ASSERT_EQ(pending().size(), 1);
    // One hand-over in total, so the two texts above did not cause any.
    EXPECT_EQ(handOvers, 1);
    // Only the first 2000 characters are read: a payment beyond them is not seen.
    EXPECT_EQ(run({"parse-bank-notification", QString(2000, u' ') + "Покупка 700 ₸ Magnum, карта *1234"}),
              VerbExit::nothingToRecord);
    EXPECT_EQ(printed, QStringList{"Doesn't look like a payment — not saved"});
}

// Nothing recorded is no success: the exit code says which way nothing
// was, and every line is in the language of the file.
TEST_F(PaymentVerbsTest, TheAnswerIsInTheFileLanguageAndSaysWhyNothingWasRecorded)
{
    // Publishes the settings again in Russian and with the finances switched off, replacing what
    // SetUp wrote.
    FinanceAutoStore::publish(QStringLiteral("acc1"), QStringLiteral("ru"), false, std::nullopt, WidgetShared::folder());
    EXPECT_EQ(run({"parse-bank-notification", "Покупка 2 500 ₸ Magnum, карта *1234"}), VerbExit::notSetUp);
    EXPECT_EQ(complaints, QStringList{"Финансы выключены"});
    EXPECT_EQ(run({"record-payment", "12"}), VerbExit::notSetUp);
    EXPECT_EQ(complaints, QStringList{"Финансы выключены"});
    // Arguments are judged before the settings: a bad date is refused as such even though the
    // finances are off, and still in the language of the file.
    EXPECT_EQ(run({"record-payment", "12", "--date", "someday"}), VerbExit::refused);
    EXPECT_EQ(complaints, QStringList{"«someday» — не дата (пишите так: 2026-12-29 или 2026-12-29T18:30)"});
    EXPECT_EQ(run({"record-payment", "12", "--colour", "red"}), VerbExit::refused);
    EXPECT_EQ(complaints, QStringList{"неизвестный параметр --colour"});

    // No file at all: as a guest, or before the finance screen ever opened.
    FinanceAutoStore::erase(WidgetShared::folder());
    // With the file gone there is no language to take from it, so the test sets the one in which
    // it expects the next complaint.
    L10n::configure(QStringLiteral("en"), {});
    EXPECT_EQ(run({"record-payment", "12"}), VerbExit::notSetUp);
    EXPECT_EQ(complaints, QStringList{"Sign in to Zazor on this computer"});
    EXPECT_EQ(handOvers, 0);
}

TEST_F(PaymentVerbsTest, AFullQueueRecordsNothingMore)
{
    // Fills the queue exactly to its limit, with the amounts 100, 101 and so on, so that no two
    // payments are alike.
    for (qsizetype i = 0; i < FinanceAutoStore::limit; ++i)
        ASSERT_EQ(run({"record-payment", QString::number(100 + i), "--currency", "KZT", "--card", "1234"}), VerbExit::done);
    const QByteArray before = sharedFile();
    EXPECT_EQ(run({"record-payment", "99", "--currency", "KZT", "--card", "1234"}), VerbExit::notSaved);
    EXPECT_EQ(complaints, QStringList{"Open Zazor: records are piling up"});
    // Unchanged bytes show that the queue does not make room by dropping an older record.
    EXPECT_EQ(sharedFile(), before);
}

TEST_F(PaymentVerbsTest, AnAmountReadsAsAWholeWithItsGroupsAndCurrency)
{
    // Covers grouping by spaces, commas and dots, a currency sign before or after the number, and
    // a currency code. Parsing only has to accept these and pass them on; it does not turn "1
    // 250,50" into a number.
    const QStringList amounts{"1250", "1 250,50", "1,250.50", "12.50 $", "$12.50", "1500 ₸", "1500 KZT",
                              "100 200", "0,5", "12.345", "1.234.567,89", QString(15, u'9')};
    for (const QString& amount : amounts) {
        SCOPED_TRACE(amount.toStdString());
        const PaymentVerbs::Parsed parsed = PaymentVerbs::parse({"record-payment", amount});
        // Asserted because the next line dereferences the intent.
        ASSERT_TRUE(parsed.intent) << parsed.error.toStdString();
        EXPECT_EQ(std::get<RecordPaymentIntent>(*parsed.intent).amount, amount) << "handed on as typed";
    }
    // Lower case, surrounding spaces and the four-letter USDT must pass as well as the usual
    // three-letter codes.
    for (const char* currency : {"usd", " EUR ", "JPY", "KWD", "USDT"}) {
        const PaymentVerbs::Parsed parsed =
            PaymentVerbs::parse({"record-payment", "12", "--currency", currency});
        EXPECT_TRUE(parsed.intent) << currency << ": " << parsed.error.toStdString();
    }
    for (const char* date : {"2017-06-01", "2035-06-01T12:00"}) {
        const PaymentVerbs::Parsed parsed = PaymentVerbs::parse({"record-payment", "12", "--date", date});
        EXPECT_TRUE(parsed.intent) << date << ": " << parsed.error.toStdString();
    }
}

// What a script hands in may hold terminal escapes, bells, line breaks and
// text-direction overrides: none is kept in the file or printed back.
TEST_F(PaymentVerbsTest, ControlCharactersAreNeitherKeptNorPrinted)
{
    // True when the text has no C0 controls (below 0x20, line breaks included), no DEL or C1
    // controls (0x7F to 0x9F), and no embedding, override or isolate characters for text direction
    // (U+202A to U+202E, U+2066 to U+2069).
    const auto clean = [](const QString& text) {
        return std::none_of(text.cbegin(), text.cend(), [](QChar c) {
            return c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F)
                   || (c.unicode() >= 0x202A && c.unicode() <= 0x202E) || (c.unicode() >= 0x2066 && c.unicode() <= 0x2069);
        });
    };
    EXPECT_EQ(run({"record-payment", "1250", "--currency", "KZT", "--card", "1234", "--merchant",
                   "Mag\x1b[2Jnum\a\n\u202Eevil"}),
              0);
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(clean(printed.first())) << printed.first().toStdString();
    EXPECT_EQ(run({"parse-bank-notification", "Покупка 500 ₸ Mag\x1b[2Jnum\u202E\u2066, карта *1234", "--app",
                   "Kaspi.kz"}),
              0);
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(clean(printed.first())) << printed.first().toStdString();
    const QList<FinanceOutbox::Entry> kept = pending();
    ASSERT_EQ(kept.size(), 2);
    for (const FinanceOutbox::Entry& entry : kept) {
        // The note is optional, so it is checked before the lines below dereference it.
        ASSERT_TRUE(entry.draft.note);
        EXPECT_TRUE(clean(*entry.draft.note)) << entry.draft.note->toStdString();
        // Dropping the whole note would also leave no controls, so the readable start has to
        // survive.
        EXPECT_TRUE(entry.draft.note->startsWith(u"Mag")) << entry.draft.note->toStdString();
    }
}

// A shared file that is there but does not read is said to be so, in the
// file's words, not as a sign-in.
TEST_F(PaymentVerbsTest, AnUnreadableSharedFileIsSaidToBeUnreadable)
{
    QFile file(QDir(*WidgetShared::folder()).filePath(FinanceAutoStore::fileName));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("{not json");
    // Closing writes the buffered text out, so the verb meets the broken file and not an empty
    // one.
    file.close();
    // The code differs from the notSetUp given for a missing file, so a script can tell the two
    // apart.
    EXPECT_EQ(run({"record-payment", "12"}), VerbExit::notSaved);
    EXPECT_EQ(complaints, QStringList{L10n::Finance::Auto::unreadable()});
    EXPECT_EQ(run({"parse-bank-notification", "Покупка 2 500 ₸ Magnum, карта *1234"}), VerbExit::notSaved);
    EXPECT_EQ(complaints, QStringList{L10n::Finance::Auto::unreadable()});
    // If both messages had the same text, the comparisons above could not tell which one was
    // given.
    EXPECT_NE(L10n::Finance::Auto::unreadable(), L10n::Finance::Auto::signedOut());
}

TEST_F(PaymentVerbsTest, TheIntentsReadTheirInputAsTheyAreGiven)
{
    RecordPaymentIntent payment;
    payment.amount = QStringLiteral("1 250 ₸");
    payment.merchant = QStringLiteral("Magnum");
    EXPECT_EQ(payment.summary(), u"Записать 1 250 ₸ — Magnum");
    // Covers the form --name=value, a date with a space in place of the T, and "--", after which a
    // text that begins with dashes is no longer taken for an option.
    const QList<PaymentVerbs::Parsed> parsed{
        PaymentVerbs::parse({"record-payment", "12.50 $", "--merchant=Café", "--date", "2026-12-29"}),
        PaymentVerbs::parse({"record-payment", "7", "--date", "2026-12-29 18:30+05:00"}),
        PaymentVerbs::parse({"parse-bank-notification", "--app", "Halyk", "--", "--Покупка 5"}),
    };
    for (const PaymentVerbs::Parsed& one : parsed)
        ASSERT_TRUE(one.intent) << one.error.toStdString();
    const auto& first = std::get<RecordPaymentIntent>(*parsed[0].intent);
    EXPECT_EQ(first.amount, u"12.50 $");
    EXPECT_EQ(first.merchant, u"Café");
    EXPECT_EQ(first.date, QDate(2026, 12, 29).startOfDay().toUTC());
    // 18:30 at an offset of +05:00 is 13:30 in UTC, so a written offset is applied and the local
    // time zone plays no part.
    EXPECT_EQ(std::get<RecordPaymentIntent>(*parsed[1].intent).date,
              QDateTime(QDate(2026, 12, 29), QTime(13, 30), Qt::UTC));
    const auto& third = std::get<ParseBankNotificationIntent>(*parsed[2].intent);
    EXPECT_EQ(third.text, u"--Покупка 5");
    EXPECT_EQ(third.app, u"Halyk");
}

}  // namespace finance_auto_test
