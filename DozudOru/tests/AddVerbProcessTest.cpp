// The add verb runs as a process of the built program against the widgets'
// snapshot file, on a disk that takes only so many bytes of a file (the
// child's file size limit: what fits is written, then the write fails, as
// on a full disk). It runs only inside the temporary profile that
// testing/run-in-temp-home.sh gives this test program (the CTest test
// DozudOru_add_verb), never in the user's.

#include "ZazorKit/exchange/WidgetFiles.h"
#include "ZazorKit/exchange/WidgetShared.h"
#include "ZazorKit/exchange/WidgetSnapshot.h"
#include "testing/FileSizeLimit.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>

#include <gtest/gtest.h>

namespace add_verb_process_test {

constexpr int runWait = 30000;

class AddVerbProcess : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!qEnvironmentVariableIsSet("ZAZOR_TEMP_HOME") || qEnvironmentVariableIsEmpty("ZAZOR_PROGRAM"))
            GTEST_SKIP() << "starts the program only in a temporary profile";
        folder = WidgetShared::folder();
        ASSERT_TRUE(folder);
        // As the application leaves it: bound to an account, with the
        // personal island for captures.
        WidgetSnapshot snapshot = WidgetSnapshot::empty();
        snapshot.createdAt = QDateTime::currentDateTimeUtc();
        snapshot.locale = QStringLiteral("en");
        snapshot.accountId = QStringLiteral("acc1");
        snapshot.ownerId = QStringLiteral("acc1");
        snapshot.captureSpaceId = QStringLiteral("personal1");
        WidgetFiles::save(snapshot, *folder);
    }

    QByteArray snapshotFile() const
    {
        QFile file(QDir(*folder).filePath(WidgetFiles::snapshotFileName));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    struct Ran {
        int code = -1;
        QString out;
        QString error;
    };

    // `add` with the child's files limited to `limit` bytes.
    static Ran add(const QString& text, rlim_t limit)
    {
        QProcess process;
        process.setProgram(qEnvironmentVariable("ZAZOR_PROGRAM"));
        process.setArguments({QStringLiteral("add"), text});
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(environment);
        process.setChildProcessModifier([limit] { FileSizeLimit::applyInChild(limit); });
        process.start();
        EXPECT_TRUE(process.waitForFinished(runWait));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()).trimmed(),
                QString::fromUtf8(process.readAllStandardError()).trimmed()};
    }

    std::optional<QString> folder;
};

// On a full disk nothing is saved, the snapshot and the captures waiting in
// it stay whole, and the verb says so with the help's code for a file that
// could not be written; with room again the same task is saved.
TEST_F(AddVerbProcess, AFullDiskSavesNothingAndSaysSo)
{
    const Ran first = add(QStringLiteral("waiting"), RLIM_INFINITY);
    ASSERT_EQ(first.code, 0) << first.error.toStdString();
    const QByteArray before = snapshotFile();
    for (const rlim_t limit : {rlim_t(0), rlim_t(before.size() / 2)}) {
        SCOPED_TRACE(limit);
        const Ran full = add(QStringLiteral("Buy milk"), limit);
        EXPECT_EQ(full.code, 1);
        EXPECT_TRUE(full.out.isEmpty()) << full.out.toStdString();
        EXPECT_TRUE(full.error.endsWith(u"Could not save. Check the queue and try again.")) << full.error.toStdString();
        EXPECT_EQ(snapshotFile(), before);
    }
    const Ran saved = add(QStringLiteral("Buy milk"), RLIM_INFINITY);
    EXPECT_EQ(saved.code, 0) << saved.error.toStdString();
    EXPECT_TRUE(saved.out.startsWith(u"Saved in Zazor: Buy milk.")) << saved.out.toStdString();
    const std::optional<WidgetSnapshot> after = WidgetFiles::load(*folder);
    ASSERT_TRUE(after && after->captures);
    EXPECT_EQ(after->captures->size(), 2);
}

}  // namespace add_verb_process_test
