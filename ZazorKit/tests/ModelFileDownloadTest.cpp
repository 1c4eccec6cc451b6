#include "ZazorKit/models/ModelFileDownload.h"

#include "platform/network/plugin/QtHttpTransport.h"
#include "testing/FakeModelHub.h"
#include "testing/LoopbackServer.h"
#include "testing/TempDir.h"
#include "testing/WaitFor.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

using Failure = DeviceModels::Failure;

// A generated model file on the fake hub and a folder to download it into.
class ModelFileDownloadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        body.resize(5 * 1024 * 1024 + 123);
        for (qsizetype i = 0; i < body.size(); ++i)
            body[i] = char((i * 7919) >> 3);
        source.writeFile(QStringLiteral("model.gguf"), body);
        model.id = QStringLiteral("tiny");
        model.url = hub.addFile(QStringLiteral("model.gguf"), source.filePath(QStringLiteral("model.gguf")));
        model.sizeBytes = body.size();
        model.sha256 = QString::fromLatin1(QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex());
        model.minRamGb = 1;
    }

    // Runs one transfer to its end and gives its outcome.
    std::optional<std::optional<Failure>> run(ModelFileDownload::Options options = {})
    {
        if (options.idleTimeout == std::chrono::seconds(60))
            options.idleTimeout = std::chrono::milliseconds(2000);
        ModelFileDownload download(network, model, folder.path(), options);
        std::optional<std::optional<Failure>> outcome;
        QObject::connect(&download, &ModelFileDownload::progressed, [&](qint64 received, double fraction) {
            fractions.append(fraction);
            mostReceived = std::max(mostReceived, received);
        });
        QObject::connect(&download, &ModelFileDownload::finished,
                         [&](std::optional<Failure> failure) { outcome = failure; });
        download.start();
        EXPECT_FALSE(outcome.has_value()) << "an outcome from inside start()";
        waitFor([&] { return outcome.has_value(); });
        return outcome;
    }

    QString installed() const { return DeviceModels::file(model, folder.path()); }
    QString part() const { return DeviceModels::partFile(model, folder.path()); }

    FakeModelHub hub;
    TempDir source;
    TempDir folder;
    QtHttpTransport network;
    QByteArray body;
    AiConfig::DeviceModel model;
    QList<double> fractions;
    qint64 mostReceived = 0;
};

TEST_F(ModelFileDownloadTest, fetchesVerifiesAndInstallsAFreshFile)
{
    const auto outcome = run();
    ASSERT_TRUE(outcome.has_value());
    EXPECT_FALSE(outcome->has_value());
    EXPECT_EQ(QFileInfo(installed()).size(), body.size());
    EXPECT_FALSE(QFile::exists(part()));
    EXPECT_EQ(hub.ranges(), QList<QByteArray>{QByteArray()});
    // A report per mebibyte or more written, never above 1, the last exactly 1.
    ASSERT_GE(fractions.size(), 2);
    EXPECT_LE(fractions.size(), 8);
    EXPECT_TRUE(std::all_of(fractions.cbegin(), fractions.cend(), [](double f) { return f <= 1.0; }));
    EXPECT_EQ(fractions.last(), 1.0);

    // Installed already: no request at all.
    EXPECT_FALSE(run()->has_value());
    EXPECT_EQ(hub.ranges().size(), 1);
}

TEST_F(ModelFileDownloadTest, aDroppedConnectionResumesWithTheTailOnly)
{
    hub.dropNextAfter(2 * 1024 * 1024 + 10);
    const auto first = run();
    ASSERT_TRUE(first.has_value() && first->has_value());
    EXPECT_EQ((*first)->kind, Failure::Kind::network);
    const qint64 held = QFileInfo(part()).size();
    EXPECT_GT(held, 0);
    EXPECT_LE(held, 2 * 1024 * 1024 + 10);
    EXPECT_FALSE(QFile::exists(installed()));

    EXPECT_FALSE(run()->has_value());
    ASSERT_EQ(hub.ranges().size(), 2);
    EXPECT_EQ(hub.ranges().at(1), "bytes=" + QByteArray::number(held) + "-");
    QFile file(installed());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), body);
}

TEST_F(ModelFileDownloadTest, aRangeThatStartsElsewhereRestartsFromZero)
{
    folder.writeFile(QFileInfo(part()).fileName(), body.left(1000));
    hub.wrongRangeNext();
    EXPECT_FALSE(run()->has_value());
    ASSERT_EQ(hub.ranges().size(), 2);
    EXPECT_EQ(hub.ranges().at(0), QByteArray("bytes=1000-"));
    EXPECT_EQ(hub.ranges().at(1), QByteArray());
    EXPECT_EQ(QFileInfo(installed()).size(), body.size());
}

TEST_F(ModelFileDownloadTest, aServerIgnoringTheRangeRestartsAfterASpaceCheckForTheWhole)
{
    folder.writeFile(QFileInfo(part()).fileName(), body.left(1000));
    hub.ignoreRangeNext();
    ModelFileDownload::Options options;
    // Room for the tail, not for the whole file.
    options.availableBytes = [&](const QString&) { return std::optional<qint64>(body.size() - 500); };
    const auto outcome = run(options);
    ASSERT_TRUE(outcome->has_value());
    EXPECT_EQ((*outcome)->kind, Failure::Kind::space);
    EXPECT_EQ((*outcome)->space.remainingBytes, body.size());

    hub.ignoreRangeNext();
    EXPECT_FALSE(run()->has_value());
    EXPECT_EQ(QFileInfo(installed()).size(), body.size());
}

TEST_F(ModelFileDownloadTest, failuresKeepOrDropThePartialFileAsTheyShould)
{
    // A stall past the idle time-out: network, bytes kept.
    folder.writeFile(QFileInfo(part()).fileName(), body.left(1000));
    hub.stallNext(std::chrono::milliseconds(1500));
    ModelFileDownload::Options impatient;
    impatient.idleTimeout = std::chrono::milliseconds(200);
    auto outcome = run(impatient);
    ASSERT_TRUE(outcome->has_value());
    EXPECT_EQ((*outcome)->kind, Failure::Kind::network);
    EXPECT_EQ(QFileInfo(part()).size(), 1000);

    // An unexpected status: http with it, bytes kept.
    hub.answerNext(503);
    outcome = run();
    ASSERT_TRUE(outcome->has_value());
    EXPECT_EQ(**outcome, Failure::http(503));
    EXPECT_EQ(QFileInfo(part()).size(), 1000);

    // Too little room before asking: space, no request.
    const int asked = int(hub.ranges().size());
    ModelFileDownload::Options full;
    full.availableBytes = [](const QString&) { return std::optional<qint64>(10); };
    outcome = run(full);
    ASSERT_TRUE(outcome->has_value());
    EXPECT_EQ(**outcome, Failure::noSpace(DeviceModels::Space(body.size(), 1000, 10)));
    EXPECT_EQ(hub.ranges().size(), asked);

    // A wrong digest: checksum, the partial file goes, an installed one stays.
    model.sha256 = QString(64, QLatin1Char('a'));
    folder.writeFile(QFileInfo(installed()).fileName(), "older");
    outcome = run();
    ASSERT_TRUE(outcome->has_value());
    EXPECT_EQ(**outcome, Failure::checksum());
    EXPECT_FALSE(QFile::exists(part()));
    EXPECT_EQ(folder.readFile(QFileInfo(installed()).fileName()), QByteArray("older"));
}

// An answer longer than the model's file ends the transfer as soon as it
// says so or sends it, and none of it is kept.
TEST_F(ModelFileDownloadTest, moreThanTheModelsSizeEndsTheTransferAsADamagedFile)
{
    LoopbackServer endless;
    // Chunks without a length, past the size, then a connection that stays open.
    LoopbackServer::Response flood;
    for (int i = 0; i < 3; ++i)
        flood.chunks.append(LoopbackServer::Chunk{QByteArray(700 * 1024, 'x'), {}});
    flood.chunks.append(LoopbackServer::Chunk{QByteArray("x"), std::chrono::seconds(30)});
    endless.enqueue(flood);
    struct Case {
        const char* name;
        qint64 held;
        bool flooding;
    };
    for (const Case& c : {Case{"a whole file longer than the model", 0, false},
                          Case{"a range that promises more than the rest", 1000, false},
                          Case{"a stream that goes on past the size", 0, true}}) {
        SCOPED_TRACE(c.name);
        model.sizeBytes = 1024 * 1024;
        if (c.flooding)
            model.url = endless.baseUrl().resolved(QUrl(QStringLiteral("flood.gguf")));
        if (c.held > 0)
            folder.writeFile(QFileInfo(part()).fileName(), body.left(c.held));
        mostReceived = 0;
        const auto outcome = run();
        ASSERT_TRUE(outcome.has_value() && outcome->has_value());
        EXPECT_EQ(**outcome, Failure::checksum());
        EXPECT_LE(mostReceived, model.sizeBytes);
        EXPECT_FALSE(QFile::exists(part()));
        EXPECT_FALSE(QFile::exists(installed()));
    }
}

// A range whose last byte is near the largest number would wrap its length
// to a small one and pass for the file's own: it is refused like any range
// that cannot be read, and nothing of that answer is installed.
TEST_F(ModelFileDownloadTest, aRangeThatOverflowsItsLengthIsRefused)
{
    model.sizeBytes = 1000;
    model.sha256 = QString::fromLatin1(QCryptographicHash::hash(body.left(1000), QCryptographicHash::Sha256).toHex());
    LoopbackServer server;
    LoopbackServer::Response answer;
    answer.status = 206;
    answer.headers.append({QByteArray("Content-Range"), QByteArray("bytes 0-9223372036854775807/1000")});
    answer.body = body.left(1000);
    server.enqueue(answer);
    server.enqueue(answer);
    model.url = server.baseUrl().resolved(QUrl(QStringLiteral("huge.gguf")));
    const auto outcome = run();
    ASSERT_TRUE(outcome.has_value() && outcome->has_value());
    EXPECT_EQ(**outcome, Failure::http(206));
    EXPECT_FALSE(QFile::exists(installed()));
}

TEST_F(ModelFileDownloadTest, aFullDiskIsReportedAsSpace)
{
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full";
    // Every write to the partial file fails as on a full disk.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), part()));
    const auto outcome = run();
    ASSERT_TRUE(outcome->has_value());
    EXPECT_EQ((*outcome)->kind, Failure::Kind::space);
    EXPECT_FALSE(QFile::exists(installed()));
}

TEST_F(ModelFileDownloadTest, aCancelledTransferKeepsItsBytesAndSaysNothing)
{
    ModelFileDownload download(network, model, folder.path(), {});
    bool finished = false;
    QObject::connect(&download, &ModelFileDownload::finished, [&] { finished = true; });
    // Cancelled (twice) at its first written piece.
    bool cancelled = false;
    QObject::connect(&download, &ModelFileDownload::progressed, [&] {
        if (cancelled)
            return;
        cancelled = true;
        download.cancel();
        download.cancel();
    });
    download.start();
    ASSERT_TRUE(waitFor([&] { return cancelled; }));
    QTest::qWait(300);
    EXPECT_FALSE(finished);
    EXPECT_GE(QFileInfo(part()).size(), 1024 * 1024);
    EXPECT_FALSE(QFile::exists(installed()));
}

}  // namespace
