// The payment verbs run as their own processes of the built program, with no
// display, against the shared automatic-recording file. They run only inside
// the temporary profile that testing/run-in-temp-home.sh gives this test
// program (the CTest test DozudOru_payment_verbs), never in the user's.

#include "ZazorKit/exchange/WidgetShared.h"
#include "ZazorKit/finance/FinanceAutoStore.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QLockFile>
#include <QtCore/QProcess>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>

namespace payment_verbs_process_test {

constexpr int runWait = 30000;

class PaymentVerbsProcess : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!qEnvironmentVariableIsSet("ZAZOR_TEMP_HOME") || qEnvironmentVariableIsEmpty("ZAZOR_PROGRAM"))
            GTEST_SKIP() << "starts the program only in a temporary profile";
        folder = WidgetShared::folder();
        ASSERT_TRUE(folder);
        FinanceAutoStore::erase(folder);
        FinanceAutoRecord::Config config;
        config.baseAsset = QStringLiteral("KZT");
        config.defaultAccountId = QStringLiteral("a1");
        FinanceAutoRecord::Config::Account account;
        account.id = QStringLiteral("a1");
        account.name = QStringLiteral("Kaspi Gold");
        account.assets = {QStringLiteral("KZT")};
        account.cards = {QStringLiteral("1234")};
        config.accounts = {account};
        FinanceAutoStore::publish(QStringLiteral("acc1"), QStringLiteral("en"), true, config, folder);
    }

    // Without a display unless asked: the payment verbs need none, the
    // intent verbs run inside the application.
    std::unique_ptr<QProcess> start(const QStringList& arguments, bool display = false) const
    {
        auto process = std::make_unique<QProcess>();
        process->setProgram(qEnvironmentVariable("ZAZOR_PROGRAM"));
        process->setArguments(arguments);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), display ? QStringLiteral("offscreen") : QStringLiteral("xcb"));
        environment.insert(QStringLiteral("DISPLAY"), QString());
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QString());
        process->setProcessEnvironment(environment);
        process->start();
        EXPECT_TRUE(process->waitForStarted(runWait));
        return process;
    }

    struct Ran {
        int code = -1;
        QString out;
        QString error;
    };

    static Ran finish(QProcess& process)
    {
        EXPECT_TRUE(process.waitForFinished(runWait));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()).trimmed(),
                QString::fromUtf8(process.readAllStandardError()).trimmed()};
    }

    Ran run(const QStringList& arguments, bool display = false) const { return finish(*start(arguments, display)); }

    QByteArray sharedFile() const
    {
        QFile file(QDir(*folder).filePath(FinanceAutoStore::fileName));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    qsizetype pending() const { return FinanceAutoStore::pending(QStringLiteral("acc1"), folder).size(); }

    std::optional<QString> folder;
};

TEST_F(PaymentVerbsProcess, APaymentIsRecordedWithTheProgramClosedAndBadInputWritesNothing)
{
    const Ran recorded = run({"record-payment", "1250", "--currency", "KZT", "--merchant", "Magnum", "--card", "1234"});
    EXPECT_EQ(recorded.code, 0) << recorded.error.toStdString();
    EXPECT_TRUE(recorded.out.startsWith(u"Recorded ")) << recorded.out.toStdString();
    EXPECT_TRUE(recorded.out.endsWith(u", Magnum")) << recorded.out.toStdString();
    EXPECT_EQ(pending(), 1);

    const QByteArray before = sharedFile();
    const Ran badDate = run({"record-payment", "12", "--date", "someday"});
    EXPECT_EQ(badDate.code, 2);
    EXPECT_TRUE(badDate.out.isEmpty());
    EXPECT_TRUE(badDate.error.contains(u"someday")) << badDate.error.toStdString();
    const Ran ignored = run({"parse-bank-notification", "Ваш код: 4821", "--app", "Kaspi.kz"});
    EXPECT_EQ(ignored.code, 4) << "nothing to record";
    EXPECT_EQ(ignored.out, u"Doesn't look like a payment — not saved");
    EXPECT_EQ(sharedFile(), before);

    // An amount that does not read is recorded as none, for review.
    const Ran unread = run({"record-payment", "twelve"});
    EXPECT_EQ(unread.code, 0) << unread.error.toStdString();
    EXPECT_EQ(unread.out, u"Saved to Review");
    EXPECT_EQ(pending(), 2);
}

// A date the shared file could not hold is refused and strands nothing; a
// verb given a second verb changes nothing and says why.
TEST_F(PaymentVerbsProcess, AFarDateOrASecondVerbWritesNothing)
{
    ASSERT_EQ(run({"record-payment", "1", "--currency", "KZT", "--card", "1234"}).code, 0);
    const QByteArray before = sharedFile();
    const Ran far = run({"record-payment", "1", "--date", "6000-01-01"});
    EXPECT_EQ(far.code, 2);
    EXPECT_TRUE(far.error.contains(u"6000-01-01")) << far.error.toStdString();
    const Ran twoVerbs = run({"add", "Buy milk", "record-payment", "100"});
    EXPECT_EQ(twoVerbs.code, 2);
    EXPECT_TRUE(twoVerbs.error.contains(u"record-payment 100")) << twoVerbs.error.toStdString();
    EXPECT_EQ(sharedFile(), before);
    EXPECT_EQ(pending(), 1);
}

// A word that is no verb, option or address (a mistyped verb) starts
// nothing and is refused as a bad command line, with no display needed.
TEST_F(PaymentVerbsProcess, AWordThatIsNoVerbIsRefused)
{
    const std::pair<QStringList, QString> strays[] = {{{"adds", "Buy milk"}, "adds"},
                                                      {{"--guest", "Buy milk"}, "Buy milk"},
                                                      {{"zazor://tab/today", "record"}, "record"}};
    for (const auto& [arguments, word] : strays) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const Ran refused = run(arguments);
        EXPECT_EQ(refused.code, 2);
        EXPECT_TRUE(refused.out.isEmpty());
        EXPECT_TRUE(refused.error.startsWith(QStringLiteral("DozudOru: “") + word + QStringLiteral("” is not a command")))
            << refused.error.toStdString();
    }
    EXPECT_EQ(pending(), 0);
}

// A verb's terminal reads its answer alone: what the program's parts log
// goes nowhere there.
TEST_F(PaymentVerbsProcess, AVerbPrintsItsAnswerAlone)
{
    const Ran recorded = run({"record-payment", "1250", "--currency", "KZT", "--card", "1234"});
    EXPECT_EQ(recorded.code, 0);
    EXPECT_TRUE(recorded.error.isEmpty()) << recorded.error.toStdString();
    // What saved nothing is told as every refusal is: on standard error,
    // after the program's name.
    const Ran signedOut = run({"focus", "gym"}, true);
    EXPECT_EQ(signedOut.code, 3);
    EXPECT_TRUE(signedOut.out.isEmpty()) << signedOut.out.toStdString();
    EXPECT_TRUE(signedOut.error.startsWith(QStringLiteral("DozudOru: "))) << signedOut.error.toStdString();
}

TEST_F(PaymentVerbsProcess, AVerbWaitsForAnotherWriterAndConcurrentVerbsAllLand)
{
    // Another process holds the file: the verb waits for it, then records.
    QLockFile writer(QDir(*folder).filePath(FinanceAutoStore::lockName));
    ASSERT_TRUE(writer.tryLock(1000));
    std::unique_ptr<QProcess> waiting = start({"record-payment", "500", "--currency", "KZT", "--card", "1234"});
    EXPECT_FALSE(waiting->waitForFinished(1500)) << "the verb wrote past the lock";
    writer.unlock();
    EXPECT_EQ(finish(*waiting).code, 0);
    EXPECT_EQ(pending(), 1);

    std::vector<std::unique_ptr<QProcess>> verbs;
    for (int amount = 1; amount <= 4; ++amount)
        verbs.push_back(start({"record-payment", QString::number(amount * 100 + 1), "--currency", "KZT"}));
    for (const auto& verb : verbs)
        EXPECT_EQ(finish(*verb).code, 0);
    EXPECT_EQ(pending(), 5);
}

}  // namespace payment_verbs_process_test
