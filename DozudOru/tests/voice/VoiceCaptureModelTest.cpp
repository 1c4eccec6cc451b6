#include "DozudOru/voice/VoiceCaptureModel.h"

#include "l10n/engine/L10n.h"
#include "l10n/generated/Voice.h"
#include "platform/audio/InMemoryAudioRecorder.h"
#include "platform/audio/InMemorySpeechRecognizer.h"
#include "testing/RunTask.h"
#include "testing/TempDir.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QtEndian>

#include <gtest/gtest.h>

#include <stdexcept>

namespace voice_capture_model_test {

using Phase = VoiceCaptureModel::Phase;

quint32 u32(const QByteArray& bytes, int at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

quint16 u16(const QByteArray& bytes, int at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

// Half a second of a rising ramp, as 16-bit little-endian samples.
QByteArray halfSecond()
{
    QByteArray pcm;
    for (int i = 0; i < 8000; ++i) {
        char sample[2];
        qToLittleEndian(qint16(i), sample);
        pcm.append(sample, 2);
    }
    return pcm;
}

class VoiceCaptureModelTest : public ::testing::Test {
protected:
    TempDir folder;
    InMemoryAudioRecorder* recorder = nullptr;
    std::shared_ptr<InMemorySpeechRecognizer> recognizer = std::make_shared<InMemorySpeechRecognizer>();
    bool online = true;
    QList<QByteArray> uploaded;
    // The service's answer; none fails the upload.
    std::optional<QString> service = QStringLiteral("buy milk");

    void SetUp() override { L10n::configure(QStringLiteral("en"), {}); }

    VoiceRecordings recordings() const { return VoiceRecordings(folder.filePath(QStringLiteral("voice"))); }

    std::unique_ptr<VoiceCaptureModel> capture(int limit = 60)
    {
        VoiceCaptureModel::Services services;
        services.makeRecorder = [this] {
            auto made = std::make_unique<InMemoryAudioRecorder>();
            recorder = made.get();
            return made;
        };
        services.recognizer = recognizer;
        services.cloud = [this](QByteArray wav, QString) -> QCoro::Task<QString> {
            uploaded.append(wav);
            if (!service)
                throw std::runtime_error("upload cut off");
            co_return *service;
        };
        services.cloudAllowed = [this] { return online; };
        services.locale = [] { return QStringLiteral("ru_RU"); };
        return std::make_unique<VoiceCaptureModel>(recordings(), services, limit);
    }
};

TEST_F(VoiceCaptureModelTest, ATakeIsAWavFileOnDiskBeforeItIsSent)
{
    service.reset();
    const auto model = capture();
    ASSERT_TRUE(model->start());
    recorder->feed(halfSecond());
    runTask(model->finish());

    // The upload failed: the take stays on disk, whole.
    EXPECT_EQ(model->phase(), Phase::failed);
    EXPECT_EQ(model->failure(), L10n::Voice::speechFailed());
    ASSERT_TRUE(model->take());
    const std::optional<QByteArray> wav = recordings().read(*model->take());
    ASSERT_TRUE(wav);
    ASSERT_EQ(wav->size(), 16000 + 44);
    EXPECT_EQ(wav->left(4), "RIFF");
    EXPECT_EQ(u32(*wav, 4), 16000u + 36);
    EXPECT_EQ(wav->mid(8, 8), "WAVEfmt ");
    EXPECT_EQ(u16(*wav, 20), 1);
    EXPECT_EQ(u16(*wav, 22), 1);
    EXPECT_EQ(u32(*wav, 24), 16000u);
    EXPECT_EQ(u32(*wav, 28), 32000u);
    EXPECT_EQ(u16(*wav, 34), 16);
    EXPECT_EQ(wav->mid(36, 4), "data");
    EXPECT_EQ(u32(*wav, 40), 16000u);
    EXPECT_EQ(wav->mid(44), halfSecond());
    EXPECT_EQ(uploaded, QList<QByteArray>{*wav});

    // After a restart the take is offered again, and sent once more.
    const QUuid take = *model->take();
    const auto restarted = capture();
    EXPECT_EQ(restarted->take(), take);
    EXPECT_EQ(restarted->phase(), Phase::failed);
    service = QStringLiteral("buy milk");
    runTask(restarted->retry());
    EXPECT_EQ(restarted->phase(), Phase::done);
    EXPECT_EQ(restarted->text(), QStringLiteral("buy milk"));
    EXPECT_TRUE(recordings().read(take).has_value());
    EXPECT_EQ(restarted->use(), QStringLiteral("buy milk"));
    EXPECT_FALSE(recordings().read(take).has_value());
    EXPECT_TRUE(recordings().pending().isEmpty());
}

TEST_F(VoiceCaptureModelTest, ATakeStopsAtItsLimit)
{
    const auto model = capture(1);
    ASSERT_TRUE(model->start());
    recorder->feed(halfSecond() + halfSecond() + halfSecond());
    // The limit ended the take by itself and sent exactly one second.
    ASSERT_EQ(uploaded.size(), 1);
    EXPECT_EQ(uploaded.at(0).size(), 32000 + 44);
    EXPECT_EQ(model->phase(), Phase::done);
}

TEST_F(VoiceCaptureModelTest, SpeechGoesToTheDeviceThenTheServiceElseNowhere)
{
    EXPECT_EQ(VoiceCaptureModel::speechRoute(true, false), VoiceCaptureModel::SpeechRoute::device);
    EXPECT_EQ(VoiceCaptureModel::speechRoute(false, true), VoiceCaptureModel::SpeechRoute::cloud);
    EXPECT_EQ(VoiceCaptureModel::speechRoute(false, false), VoiceCaptureModel::SpeechRoute::unavailable);

    recognizer->locales = {QStringLiteral("ru_RU")};
    recognizer->text = QStringLiteral("на устройстве");
    auto model = capture();
    model->start();
    recorder->feed(halfSecond());
    runTask(model->finish());
    EXPECT_EQ(model->text(), QStringLiteral("на устройстве"));
    EXPECT_TRUE(uploaded.isEmpty());
    model->use();

    // No recogniser here and no network: the take waits on disk.
    recognizer->locales.clear();
    online = false;
    model->start();
    recorder->feed(halfSecond());
    runTask(model->finish());
    EXPECT_EQ(model->failure(), L10n::Voice::unavailable());
    EXPECT_EQ(recordings().pending().size(), 1);

    // A silent take has nothing to keep.
    model->discard();
    model->start();
    runTask(model->finish());
    EXPECT_EQ(model->failure(), L10n::Voice::speechNoAudio());
    EXPECT_TRUE(recordings().pending().isEmpty());
}

TEST(VoiceRecordings, SetsAsideAFileItCannotName)
{
    TempDir folder;
    const VoiceRecordings recordings(folder.filePath(QStringLiteral("voice")));
    const QUuid id = QUuid::createUuid();
    ASSERT_TRUE(recordings.write(id, "RIFF"));
    QFile stray(recordings.folder() + QStringLiteral("/stray.wav"));
    ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
    stray.close();
    EXPECT_EQ(recordings.pending(), QList<QUuid>{id});
    EXPECT_TRUE(QFile::exists(recordings.folder() + QStringLiteral("/stray.wav.unreadable")));
    EXPECT_FALSE(VoiceRecordings::folderFor(QStringLiteral("../../etc")).contains(QStringLiteral("..")));
}

}  // namespace voice_capture_model_test
