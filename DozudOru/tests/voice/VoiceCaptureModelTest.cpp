#include "DozudOru/analytics/AppAnalytics.h"
#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/root/motion/LevelWave.h"
#include "DozudOru/voice/VoiceCaptureModel.h"
#include "DozudOru/voice/VoiceCaptureSheet.h"
#include "DozudOru/mainwindow/SheetHeader.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "DozudOru/voice/VoiceLanguagePicker.h"
#include "l10n/generated/Dump.h"
#include "DozudOru/voice/VoicePlatform.h"
#include "design-system/ZazorButton.h"
#include "design-system/ui/SheetHost.h"

#include "l10n/engine/L10n.h"
#include "l10n/generated/Ai.h"
#include "l10n/generated/Voice.h"
#include "ZazorKit/voice/SpeechWAV.h"
#include "testing/InMemoryAudioRecorder.h"
#include "testing/ManualClock.h"
#include "platform/audio/MicrophoneRecorder.h"
#include "testing/InMemorySpeechRecognizer.h"
#include "testing/InMemorySleepInhibitor.h"
#include "speech-engine/WhisperSpeechRecognizer.h"
#include "testing/RunTask.h"
#include "testing/SpeechSamples.h"
#include "testing/TempDir.h"
#include "testing/WaitFor.h"
#include "testing/WhisperTestModel.h"

#include <QCoro/QCoroTimer>
#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QJsonObject>
#include <QtCore/QPointer>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QtEndian>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <chrono>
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
    InMemorySleepInhibitor inhibitor;
    InMemoryAudioRecorder* recorder = nullptr;
    std::shared_ptr<InMemorySpeechRecognizer> recognizer = std::make_shared<InMemorySpeechRecognizer>();
    // A network is there and the user chose the cloud for speech.
    bool online = true;
    // Offline, with AI work waiting for a connection.
    bool waits = false;
    // The service's answer on whether it can transcribe (asked at every
    // cloud take); it fails outright, or comes a little later.
    bool cloudReady = true;
    bool statusFails = false;
    bool slowStatus = false;
    int statusAsked = 0;
    // The microphone refuses this many starts (another program holds it).
    int busyFor = 0;
    // This computer has a microphone for the program.
    bool microphone = true;
    // The waits between tries of a busy microphone, and whether each lasts.
    int pauses = 0;
    bool slowPause = false;
    // The longest take it transcribes.
    int cloudSeconds = 60;
    int recordersMade = 0;
    QList<QByteArray> uploaded;
    // The service's answer; none fails the upload.
    std::optional<QString> service = QStringLiteral("buy milk");

    QSettings defaults{folder.filePath(QStringLiteral("defaults.ini")), QSettings::IniFormat};

    void SetUp() override
    {
        UserDefaults::setStandard(&defaults);
        L10n::configure(QStringLiteral("en"), {});
        VoicePlatform::setShared({{}, {}, recognizer});
    }
    void TearDown() override
    {
        VoicePlatform::setShared({});
        UserDefaults::setStandard(nullptr);
    }

    // What a take left on disk: every file of the test's folder but its
    // settings.
    QStringList written() const
    {
        QStringList files;
        QDirIterator it(folder.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            if (!file.endsWith(QStringLiteral("defaults.ini")))
                files.append(file);
        }
        return files;
    }

    std::unique_ptr<VoiceCaptureModel> capture(int limit = 60)
    {
        VoiceCaptureModel::Services services;
        services.makeRecorder = [this] {
            auto made = std::make_unique<InMemoryAudioRecorder>();
            recorder = made.get();
            ++recordersMade;
            made->hasInput = recordersMade > busyFor;
            return made;
        };
        services.recognizer = recognizer;
        services.inhibitor = &inhibitor;
        services.microphoneAllowed = [this] { return microphone; };
        services.pause = [this]() -> QCoro::Task<bool> {
            ++pauses;
            if (slowPause)
                co_await QCoro::sleepFor(std::chrono::milliseconds(5));
            co_return true;
        };
        services.cloud = [this](QByteArray wav, QString) -> QCoro::Task<QString> {
            uploaded.append(wav);
            if (!service)
                throw std::runtime_error("upload cut off");
            // A copy: the task takes what it returns.
            const QString answer = *service;
            co_return answer;
        };
        services.cloudAllowed = [this] { return online; };
        services.locale = [] { return QStringLiteral("ru_RU"); };
        services.waitsForConnection = [this] { return waits; };
        services.chooseCloud = [this] { online = true; };
        services.cloudStatus = [this]() -> QCoro::Task<std::optional<int>> {
            ++statusAsked;
            if (slowStatus)
                co_await QCoro::sleepFor(std::chrono::milliseconds(10));
            if (statusFails)
                throw std::runtime_error("no answer");
            const std::optional<int> limit = cloudReady ? std::optional<int>(cloudSeconds) : std::nullopt;
            co_return limit;
        };
        return std::make_unique<VoiceCaptureModel>(services, limit);
    }
};

TEST_F(VoiceCaptureModelTest, ATakeIsAWavInMemoryAndNothingOnDisk)
{
    service.reset();
    const auto model = capture();
    ASSERT_TRUE(model->start());
    recorder->feed(halfSecond());
    runTask(model->finish());

    // The upload failed: the take stays in memory, whole, and no file holds it.
    EXPECT_EQ(model->phase(), Phase::failed);
    EXPECT_EQ(model->failure(), L10n::Voice::speechFailed());
    ASSERT_TRUE(model->take());
    const QByteArray wav = *model->take();
    ASSERT_EQ(wav.size(), 16000 + 44);
    EXPECT_EQ(wav.left(4), "RIFF");
    EXPECT_EQ(u32(wav, 4), 16000u + 36);
    EXPECT_EQ(wav.mid(8, 8), "WAVEfmt ");
    EXPECT_EQ(u16(wav, 20), 1);
    EXPECT_EQ(u16(wav, 22), 1);
    EXPECT_EQ(u32(wav, 24), 16000u);
    EXPECT_EQ(u32(wav, 28), 32000u);
    EXPECT_EQ(u16(wav, 34), 16);
    EXPECT_EQ(wav.mid(36, 4), "data");
    EXPECT_EQ(u32(wav, 40), 16000u);
    EXPECT_EQ(wav.mid(44), halfSecond());
    EXPECT_EQ(uploaded, QList<QByteArray>{wav});
    EXPECT_EQ(written(), QStringList());

    // Tried again, the same take is sent once more and kept until its text is used.
    service = QStringLiteral("buy milk");
    runTask(model->retry());
    EXPECT_EQ(model->phase(), Phase::done);
    EXPECT_EQ(model->text(), QStringLiteral("buy milk"));
    EXPECT_EQ(uploaded, (QList<QByteArray>{wav, wav}));
    EXPECT_EQ(model->take(), wav);
    EXPECT_EQ(model->use(), QStringLiteral("buy milk"));
    EXPECT_FALSE(model->take());

    // A new dictation starts with nothing of an earlier one.
    const auto next = capture();
    EXPECT_EQ(next->phase(), Phase::idle);
    EXPECT_FALSE(next->take());
    EXPECT_FALSE(next->failure());
    EXPECT_EQ(written(), QStringList());
}

TEST_F(VoiceCaptureModelTest, TheComputerStaysAwakeExactlyWhileATakeRecords)
{
    service = QStringLiteral("buy milk");
    auto model = capture();
    EXPECT_TRUE(inhibitor.active().isEmpty());
    ASSERT_TRUE(model->start());
    ASSERT_EQ(inhibitor.active().size(), 1);
    EXPECT_EQ(inhibitor.active().begin().value(), RecordingScreenAwake::reason);
    recorder->feed(halfSecond());
    runTask(model->finish());
    EXPECT_TRUE(inhibitor.active().isEmpty());

    // A take thrown away, and a model dropped while it records, let go too.
    ASSERT_TRUE(model->start());
    model->discard();
    EXPECT_TRUE(inhibitor.active().isEmpty());
    ASSERT_TRUE(model->start());
    model.reset();
    EXPECT_TRUE(inhibitor.active().isEmpty());
    EXPECT_EQ(inhibitor.begun(), 3);
}

TEST_F(VoiceCaptureModelTest, ATakeStopsAtItsLimit)
{
    VoiceCaptureSheet sheet(capture(1).release(), [](QString) {});
    sheet.show();
    QLabel* notice = sheet.findChild<QLabel*>(QStringLiteral("voice.capture.limit"));
    EXPECT_FALSE(notice->isVisibleTo(&sheet));
    // The time left in the segment shows while it records; the running
    // time stays in the header after it.
    auto* remaining = sheet.findChild<QLabel*>(QStringLiteral("voice.capture.remaining"));
    auto* time = sheet.findChild<QLabel*>(QStringLiteral("voice.capture.time"));
    ASSERT_TRUE(remaining && time);
    EXPECT_TRUE(remaining->isVisibleTo(&sheet));
    EXPECT_EQ(remaining->text(), L10n::Voice::Capture::remaining(QStringLiteral("1")));
    recorder->feed(halfSecond() + halfSecond() + halfSecond());
    // The limit ended the take by itself, sent exactly one second and says so.
    ASSERT_EQ(uploaded.size(), 1);
    EXPECT_EQ(uploaded.at(0).size(), 32000 + 44);
    EXPECT_EQ(sheet.model()->phase(), Phase::done);
    EXPECT_TRUE(sheet.model()->review());
    EXPECT_TRUE(notice->isVisibleTo(&sheet));
    EXPECT_EQ(notice->text(), L10n::Voice::Capture::limit());
    EXPECT_FALSE(remaining->isVisibleTo(&sheet));
    EXPECT_TRUE(time->isVisibleTo(&sheet));
    EXPECT_EQ(time->text(), QStringLiteral("0:00"));

    // The next take starts without the notice.
    QTest::mouseClick(sheet.pauseButton(), Qt::LeftButton);
    EXPECT_FALSE(notice->isVisibleTo(&sheet));
}

TEST_F(VoiceCaptureModelTest, SpeechGoesToTheChosenCloudThenTheDeviceElseNowhere)
{
    using Route = VoiceCaptureModel::SpeechRoute;
    const struct {
        bool cloudChosen, onDevice;
        Route route;
    } cases[] = {
        {true, true, Route::cloud},
        {true, false, Route::cloud},
        {false, true, Route::device},
        {false, false, Route::unavailable},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VoiceCaptureModel::speechRoute(c.cloudChosen, c.onDevice), c.route)
            << c.cloudChosen << c.onDevice;

    // Cloud chosen with a network: the take goes to the service even though
    // the device could recognise it.
    recognizer->locales = {QStringLiteral("ru_RU")};
    recognizer->text = QStringLiteral("на устройстве");
    auto model = capture();
    ASSERT_TRUE(model->start());
    EXPECT_TRUE(model->cloudTake());
    recorder->feed(halfSecond());
    runTask(model->finish());
    EXPECT_EQ(model->text(), QStringLiteral("buy milk"));
    EXPECT_EQ(uploaded.size(), 1);
    model->use();

    // Without the network the device recognises it.
    online = false;
    ASSERT_TRUE(model->start());
    EXPECT_FALSE(model->cloudTake());
    recorder->feed(halfSecond());
    runTask(model->finish());
    EXPECT_EQ(model->text(), QStringLiteral("на устройстве"));
    EXPECT_EQ(uploaded.size(), 1);
    model->use();

    // A silent take has nothing to keep: dictation heard no words, and a
    // voice message has no recording.
    model->start();
    runTask(model->finish());
    EXPECT_EQ(model->failure(), L10n::Voice::Capture::empty());
    EXPECT_FALSE(model->take());
    model->setVoiceMessage(true);
    model->start();
    runTask(model->finish());
    EXPECT_EQ(model->failure(), L10n::Voice::speechNoAudio());
    EXPECT_FALSE(model->take());
}

// Every take that records reports its start, and its stop with the surface
// and outcome; a start that records nothing and a retry of the same take
// report nothing.
TEST_F(VoiceCaptureModelTest, TakesReportTheirStartAndStop)
{
    QStringList events;
    AppAnalytics::setRecorder([&](const QString& name, const QJsonObject& properties) {
        events.append(name + u' ' + properties.value("outcome").toString() + u' '
                      + properties.value("surface").toString());
    });
    online = false;
    waits = true;
    auto model = capture();
    EXPECT_FALSE(model->start());
    EXPECT_TRUE(events.isEmpty());
    online = true;
    waits = false;
    service.reset();
    ASSERT_TRUE(model->start());
    recorder->feed(halfSecond());
    runTask(model->finish());
    EXPECT_EQ(model->phase(), Phase::failed);
    runTask(model->retry());
    EXPECT_EQ(events, QStringList({"voice:capture_start  ", "voice:capture_stop stop voice"}));
    AppAnalytics::setRecorder({});
}

TEST_F(VoiceCaptureModelTest, WithoutTheDevicesRecogniserTheCloudIsOfferedAndChosen)
{
    // No recogniser here and no network: nothing records, nothing is kept,
    // and the ready service is offered as the remedy.
    online = false;
    cloudReady = true;
    VoiceCaptureSheet sheet(capture().release(), [](QString) {});
    sheet.show();
    EXPECT_EQ(recordersMade, 0);
    EXPECT_EQ(sheet.model()->failure(), L10n::Voice::unavailable());
    EXPECT_FALSE(sheet.model()->take());
    EXPECT_EQ(sheet.pauseButton()->text(), L10n::Voice::recordAgain());
    ASSERT_TRUE(sheet.cloudButton()->isVisibleTo(&sheet));
    auto* about = sheet.findChild<QLabel*>(QStringLiteral("voice.capture.cloudAbout"));
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisibleTo(&sheet)) << "the offer says what the cloud is sent";
    EXPECT_EQ(about->text(), L10n::Voice::remoteSpeechAbout());
    EXPECT_TRUE(sheet.languagePicker()->isVisibleTo(&sheet)) << "another language may be heard here";

    // The choice holds, and the take records for the cloud.
    QTest::mouseClick(sheet.cloudButton(), Qt::LeftButton);
    EXPECT_TRUE(online);
    ASSERT_EQ(sheet.model()->phase(), Phase::recording);
    EXPECT_FALSE(sheet.languagePicker()->isVisibleTo(&sheet));
    EXPECT_TRUE(sheet.model()->cloudTake());
    EXPECT_EQ(sheet.findChild<QLabel*>(QStringLiteral("voice.capture.caption"))->text(),
              L10n::Voice::Capture::cloud() + QStringLiteral(" · ") + L10n::Voice::Capture::awake());
    recorder->feed(halfSecond());
    QTest::mouseClick(sheet.finishButton(), Qt::LeftButton);
    EXPECT_EQ(sheet.editor()->toPlainText(), QStringLiteral("buy milk"));

    // A service that cannot transcribe is not offered.
    online = false;
    cloudReady = false;
    const auto unready = capture();
    EXPECT_FALSE(unready->start());
    EXPECT_FALSE(unready->cloudReady());
}

TEST_F(VoiceCaptureModelTest, OfflineWhileAiWaitsForAConnectionNothingRecords)
{
    online = false;
    waits = true;
    recognizer->locales = {QStringLiteral("ru_RU")};
    const auto model = capture();
    EXPECT_FALSE(model->start());
    EXPECT_EQ(model->failure(), L10n::Ai::Offline::waiting());
    EXPECT_EQ(recordersMade, 0);
    // On the device only, the wait does not apply.
    EXPECT_TRUE(model->start(true));
    EXPECT_EQ(model->phase(), Phase::recording);
    EXPECT_FALSE(model->cloudTake());
}

// Opened from an address (or to type), the sheet records as it shows like
// any other; its take only tries a busy microphone again.
TEST_F(VoiceCaptureModelTest, ASheetThatWaitsForInputRecordsAsItShows)
{
    VoiceCaptureSheet sheet(capture().release(), [](QString) {});
    sheet.setWaitsForInput(true);
    // The microphone is still held by another program for two tries.
    busyFor = 2;
    sheet.show();
    EXPECT_EQ(sheet.model()->phase(), Phase::recording) << "the take starts as the sheet shows";
    EXPECT_EQ(recordersMade, 3);
    EXPECT_EQ(pauses, 2);
    EXPECT_EQ(sheet.pauseButton()->text(), L10n::Voice::Capture::pause());
    recorder->feed(halfSecond());
    QTest::mouseClick(sheet.pauseButton(), Qt::LeftButton);
    EXPECT_EQ(sheet.pauseButton()->text(), L10n::Voice::Capture::resume());
}

// A take this computer stops hearing is let go by Record again, the text
// kept.
TEST_F(VoiceCaptureModelTest, RecordAgainLetsAnUnheardTakeGoAndKeepsTheText)
{
    online = false;
    recognizer->locales = {QStringLiteral("ru_RU")};
    VoiceCaptureSheet sheet(capture().release(), [](QString) {});
    sheet.show();
    ASSERT_EQ(sheet.model()->phase(), Phase::recording);
    recognizer->locales.clear();
    recorder->feed(halfSecond() + halfSecond());
    ASSERT_EQ(sheet.model()->phase(), Phase::failed);
    ASSERT_TRUE(sheet.model()->take()) << sheet.model()->failure().value_or(QString()).toStdString();
    sheet.editor()->setPlainText(QStringLiteral("купить хлеб"));

    recognizer->locales = {QStringLiteral("ru_RU")};
    ASSERT_EQ(sheet.pauseButton()->text(), L10n::Voice::recordAgain());
    QTest::mouseClick(sheet.pauseButton(), Qt::LeftButton);
    ASSERT_EQ(sheet.model()->phase(), Phase::recording);
    EXPECT_FALSE(sheet.model()->take()) << "the unheard take stayed";
    recorder->feed(halfSecond());
    recognizer->text = QStringLiteral("и молоко");
    QTest::mouseClick(sheet.finishButton(), Qt::LeftButton);
    EXPECT_EQ(sheet.editor()->toPlainText(), QStringLiteral("купить хлеб и молоко"));
}

TEST_F(VoiceCaptureModelTest, AddMoreAppendsTheNextTakeToTheTextAsEdited)
{
    VoiceCaptureSheet sheet(capture().release(), [](QString) {});
    sheet.show();
    recorder->feed(halfSecond());
    // Pause: the take is transcribed and the sheet waits, paused.
    EXPECT_EQ(sheet.pauseButton()->text(), L10n::Voice::Capture::pause());
    QTest::mouseClick(sheet.pauseButton(), Qt::LeftButton);
    EXPECT_EQ(sheet.editor()->toPlainText(), QStringLiteral("buy milk"));
    EXPECT_EQ(sheet.findChild<QLabel*>(QStringLiteral("voice.capture.status"))->text(),
              L10n::Voice::Capture::paused());
    EXPECT_FALSE(sheet.model()->review());
    EXPECT_EQ(sheet.pauseButton()->text(), L10n::Voice::Capture::resume());

    sheet.editor()->setPlainText(QStringLiteral("buy oat milk"));
    QTest::mouseClick(sheet.pauseButton(), Qt::LeftButton);
    ASSERT_EQ(sheet.model()->phase(), Phase::recording);
    // The first take's text is in hand: its audio is let go.
    EXPECT_FALSE(sheet.model()->take());
    recorder->feed(halfSecond());
    service = QStringLiteral("  and bread\n");
    QTest::mouseClick(sheet.finishButton(), Qt::LeftButton);
    EXPECT_EQ(sheet.editor()->toPlainText(), QStringLiteral("buy oat milk and bread"));
    EXPECT_TRUE(sheet.model()->review());
    EXPECT_TRUE(sheet.model()->take());

    // A take heard as blanks leaves the text as it was.
    QTest::mouseClick(sheet.pauseButton(), Qt::LeftButton);
    recorder->feed(halfSecond());
    service = QStringLiteral(" \n ");
    QTest::mouseClick(sheet.finishButton(), Qt::LeftButton);
    EXPECT_EQ(sheet.editor()->toPlainText(), QStringLiteral("buy oat milk and bread"));

    // A take whose text failed is retried, not added to.
    QTest::mouseClick(sheet.pauseButton(), Qt::LeftButton);
    recorder->feed(halfSecond());
    service.reset();
    QTest::mouseClick(sheet.finishButton(), Qt::LeftButton);
    ASSERT_EQ(sheet.model()->phase(), Phase::failed);
    // "Add more" stays offered and does nothing while the recording is kept.
    EXPECT_TRUE(sheet.pauseButton()->isEnabled());
    EXPECT_EQ(sheet.pauseButton()->text(), L10n::Voice::Capture::resume());
    QTest::mouseClick(sheet.pauseButton(), Qt::LeftButton);
    EXPECT_EQ(sheet.model()->phase(), Phase::failed);
    EXPECT_TRUE(sheet.model()->take());
    EXPECT_FALSE(sheet.model()->start());
    service = QStringLiteral("call mum");
    QTest::mouseClick(sheet.retryButton(), Qt::LeftButton);
    EXPECT_EQ(sheet.editor()->toPlainText(), QStringLiteral("buy oat milk and bread call mum"));
}

// "Configure models" shows only with a models sheet to open, and not while
// a take records or waits for its text; its sheet's Done closes it.
TEST_F(VoiceCaptureModelTest, TheModelsButtonOpensItsSheetWhileNothingRecords)
{
    VoiceCaptureSheet sheet(capture().release(), [](QString) {});
    sheet.show();
    ASSERT_EQ(sheet.model()->phase(), Phase::recording);
    EXPECT_FALSE(sheet.modelsButton()->isVisible());
    std::function<void()> close;
    sheet.setModelsSheet([&close](std::function<void()> done) -> QWidget* {
        close = std::move(done);
        return new QLabel(QStringLiteral("models"));
    });
    EXPECT_FALSE(sheet.modelsButton()->isVisible()) << "hidden while recording";
    recorder->feed(halfSecond());
    QTest::mouseClick(sheet.finishButton(), Qt::LeftButton);
    ASSERT_EQ(sheet.model()->phase(), Phase::done);
    EXPECT_TRUE(sheet.modelsButton()->isVisible());
    QTest::mouseClick(sheet.modelsButton(), Qt::LeftButton);
    QTest::mouseClick(sheet.modelsButton(), Qt::LeftButton);
    EXPECT_TRUE(sheet.showsModels());
    ASSERT_TRUE(close);
    close();
    EXPECT_FALSE(sheet.showsModels());
    EXPECT_TRUE(sheet.isVisible()) << "the dictation stays open under it";
}

// The sheet opens on its status row (its dialog holds the title), keeps
// one height, writes in the title-3 size and says Cancel recording quietly.
TEST_F(VoiceCaptureModelTest, TheSheetStartsWithItsStatusRowAtOneHeight)
{
    VoiceCaptureSheet sheet(capture().release(), [](QString) {});
    sheet.show();
    EXPECT_FALSE(sheet.findChild<SheetHeader*>()) << "no title line above the status";
    EXPECT_EQ(sheet.minimumHeight(), 520);
    EXPECT_EQ(sheet.maximumHeight(), 520);
    EXPECT_EQ(sheet.editor()->font().pointSizeF(), TypeScale::font(TypeScale::Style::title3).pointSizeF());
    EXPECT_FALSE(qobject_cast<ZazorButton*>(sheet.cancelButton())) << "a plain button";
    EXPECT_EQ(sheet.cancelButton()->palette().color(QPalette::ButtonText), Theme::textMuted().current());
}

TEST_F(VoiceCaptureModelTest, CancelAsksFirstAndKeepingChangesNothing)
{
    int used = 0;
    VoiceCaptureSheet sheet(capture().release(), [&](QString) { ++used; });
    sheet.show();
    recorder->feed(halfSecond());

    QTest::mouseClick(sheet.cancelButton(), Qt::LeftButton);
    QMessageBox* question = sheet.discardQuestion();
    ASSERT_TRUE(question);
    EXPECT_EQ(question->text(), L10n::Voice::Capture::discardTitle());
    question->findChild<QPushButton*>(QStringLiteral("voice.capture.keep"))->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(sheet.discardQuestion());
    // The take runs on, with what it heard so far.
    ASSERT_EQ(sheet.model()->phase(), Phase::recording);
    recorder->feed(halfSecond());
    QTest::mouseClick(sheet.finishButton(), Qt::LeftButton);
    ASSERT_EQ(uploaded.size(), 1);
    EXPECT_EQ(uploaded.at(0).size(), 32000 + 44);
    EXPECT_TRUE(sheet.isVisible());

    QTest::mouseClick(sheet.cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(sheet.discardQuestion());
    sheet.discardQuestion()->findChild<QPushButton*>(QStringLiteral("voice.capture.discard"))->click();
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_EQ(used, 0);
    EXPECT_FALSE(sheet.model()->take());
}

// Cancel recording, Escape and the window's close button always ask
// first, even in a sheet that holds nothing: one handed over to be typed in
// whose take was paused at once, or one whose start failed. Only Discard
// closes it.
TEST_F(VoiceCaptureModelTest, CancelAlwaysAsksFirstEvenWithNothingToLose)
{
    QWidget window;
    window.resize(640, 720);
    window.show();
    const struct {
        const char* what;
        bool waits;
        bool online;
    } cases[] = {{"handed over, paused at once, blank text", true, true}, {"failed start", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        online = c.online;
        SheetHost host(&window);
        QPointer<VoiceCaptureSheet> sheet;
        host.present(QStringLiteral("capture"), [&] {
            sheet = new VoiceCaptureSheet(capture().release(), [](QString) {});
            sheet->setWaitsForInput(c.waits);
            return sheet.data();
        });
        ASSERT_TRUE(host.dialog() && sheet);
        // A handed-over sheet records as it shows, like any other.
        ASSERT_EQ(sheet->model()->phase() == Phase::recording, c.online);
        if (c.online)
            QTest::mouseClick(sheet->pauseButton(), Qt::LeftButton);
        EXPECT_NE(sheet->model()->phase(), Phase::recording);
        sheet->editor()->setPlainText(QStringLiteral("  "));

        QTest::keyClick(host.dialog(), Qt::Key_Escape);
        ASSERT_TRUE(host.isPresented());
        EXPECT_FALSE(sheet->discardQuestion()) << "Escape does nothing";
        const std::function<void()> tries[] = {
            [&] { QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton); },
            [&] { host.dialog()->close(); },
        };
        for (const auto& attempt : tries) {
            attempt();
            ASSERT_TRUE(host.isPresented()) << "closed without asking";
            ASSERT_TRUE(sheet->discardQuestion());
            EXPECT_EQ(sheet->discardQuestion()->text(), L10n::Voice::Capture::discardTitle());
            sheet->discardQuestion()->findChild<QPushButton*>(QStringLiteral("voice.capture.keep"))->click();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_FALSE(sheet->discardQuestion());
        }
        QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
        ASSERT_TRUE(sheet->discardQuestion());
        sheet->discardQuestion()->findChild<QPushButton*>(QStringLiteral("voice.capture.discard"))->click();
        EXPECT_FALSE(host.isPresented());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// In a sheet, the window's close button asks "Discard recording?" as
// Cancel recording does, and leaves the sheet up until Discard; Escape, in
// the sheet or in its text, does nothing.
TEST_F(VoiceCaptureModelTest, TheWindowsCloseAsksBeforeTheTakeGoesAndEscapeDoesNothing)
{
    QWidget window;
    window.resize(640, 720);
    window.show();
    SheetHost host(&window);
    QPointer<VoiceCaptureSheet> sheet;
    host.present(QStringLiteral("capture"), [&] {
        sheet = new VoiceCaptureSheet(capture().release(), [](QString) {});
        return sheet.data();
    });
    ASSERT_TRUE(host.dialog() && sheet);
    ASSERT_EQ(sheet->model()->phase(), Phase::recording);
    recorder->feed(halfSecond());

    QTest::keyClick(host.dialog(), Qt::Key_Escape);
    QTest::keyClick(sheet->findChild<QPlainTextEdit*>(), Qt::Key_Escape);
    ASSERT_TRUE(host.isPresented());
    EXPECT_FALSE(sheet->discardQuestion());
    EXPECT_EQ(sheet->model()->phase(), Phase::recording);

    host.dialog()->close();
    ASSERT_TRUE(host.isPresented());
    ASSERT_TRUE(sheet->discardQuestion());
    sheet->discardQuestion()->findChild<QPushButton*>(QStringLiteral("voice.capture.keep"))->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(sheet->model()->phase(), Phase::recording) << "kept, the take runs on";

    host.dialog()->close();
    ASSERT_TRUE(sheet->discardQuestion());
    sheet->discardQuestion()->findChild<QPushButton*>(QStringLiteral("voice.capture.discard"))->click();
    EXPECT_FALSE(host.isPresented());
    EXPECT_TRUE(!sheet || !sheet->model()->take());
}

// Leaving the front, whether another program takes the focus or the
// windows leave the screen, stops a take and offers its text for review;
// coming back starts nothing. Typing instead is a way out of a failure, not
// offered on a review.
TEST_F(VoiceCaptureModelTest, LeavingTheFrontStopsTheTakeForReviewAndTypingIsOfferedOnlyOnAFailure)
{
    for (const ScenePhase::Phase left : {ScenePhase::Phase::inactive, ScenePhase::Phase::background}) {
        SCOPED_TRACE(left == ScenePhase::Phase::inactive ? "inactive" : "background");
        uploaded.clear();
        VoiceCaptureSheet sheet(capture().release(), [](QString) {});
        sheet.show();
        recorder->feed(halfSecond());
        ASSERT_EQ(sheet.model()->phase(), Phase::recording);
        EXPECT_FALSE(sheet.typeInsteadButton()->isVisible());

        sheet.scenePhaseChanged(ScenePhase::Phase::active);
        EXPECT_EQ(sheet.model()->phase(), Phase::recording);
        sheet.scenePhaseChanged(left);
        EXPECT_EQ(sheet.model()->phase(), Phase::done);
        ASSERT_EQ(uploaded.size(), 1);
        EXPECT_EQ(uploaded.at(0).size(), 16000 + 44);
        EXPECT_TRUE(sheet.model()->review());
        EXPECT_EQ(sheet.editor()->toPlainText(), QStringLiteral("buy milk"));
        sheet.scenePhaseChanged(ScenePhase::Phase::active);
        EXPECT_EQ(sheet.model()->phase(), Phase::done);
        EXPECT_FALSE(sheet.typeInsteadButton()->isVisible());
        // The empty field says what it takes, as the brain dump's does.
        EXPECT_EQ(sheet.editor()->placeholderText(), L10n::Dump::placeholder());
        sheet.model()->discard();
    }
}

TEST_F(VoiceCaptureModelTest, AVoiceMessageHandsOverItsRecording)
{
    QList<std::pair<QString, QByteArray>> sent;
    bool accepts = false;
    VoiceCaptureSheet sheet(
        capture().release(),
        [&](const QString& text, const QByteArray& wav) {
            sent.append({text, wav});
            return accepts;
        },
        [](QString) { ADD_FAILURE() << "a voice message never goes out as text"; });
    sheet.show();
    EXPECT_EQ(sheet.useButton()->text(), L10n::Voice::Capture::sendVoice());
    recorder->feed(halfSecond());
    QTest::mouseClick(sheet.finishButton(), Qt::LeftButton);
    ASSERT_EQ(sheet.model()->phase(), Phase::done);
    sheet.editor()->setPlainText(QStringLiteral("  buy milk\n"));

    // Refused: the sheet stays with its take and says so.
    QTest::mouseClick(sheet.useButton(), Qt::LeftButton);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_TRUE(sheet.sendFailed());
    EXPECT_EQ(sheet.model()->take(), sent.at(0).second);
    EXPECT_TRUE(sheet.findChild<QLabel*>(QStringLiteral("voice.capture.voiceSendFailed"))->isVisibleTo(&sheet));

    // Taken: the receiver has the recording, and no take waits for its text.
    accepts = true;
    QTest::mouseClick(sheet.useButton(), Qt::LeftButton);
    ASSERT_EQ(sent.size(), 2);
    const auto& [text, wav] = sent.at(1);
    EXPECT_EQ(text, QStringLiteral("buy milk"));
    EXPECT_EQ(wav.size(), 16000 + 44);
    EXPECT_EQ(wav.mid(44), halfSecond());
    EXPECT_FALSE(sheet.model()->take());
    EXPECT_TRUE(sheet.sendFailed());
    EXPECT_EQ(written(), QStringList());
}

TEST_F(VoiceCaptureModelTest, AVoiceMessageWaitsForATakeWithItsText)
{
    service.reset();
    int sends = 0;
    VoiceCaptureSheet sheet(
        capture().release(), [&](const QString&, const QByteArray&) { return ++sends > 0; },
        [](QString) {});
    sheet.show();
    recorder->feed(halfSecond());
    QTest::mouseClick(sheet.finishButton(), Qt::LeftButton);
    // The take is kept but its text failed: there is nothing to send yet.
    sheet.editor()->setPlainText(QStringLiteral("typed"));
    EXPECT_FALSE(sheet.useButton()->isEnabled());
    service = QStringLiteral("call mum");
    QTest::mouseClick(sheet.retryButton(), Qt::LeftButton);
    EXPECT_EQ(sheet.editor()->toPlainText(), QStringLiteral("call mum"));
    EXPECT_TRUE(sheet.useButton()->isEnabled());
    // The user's edit of the transcript stays.
    sheet.editor()->setPlainText(QStringLiteral(" \n"));
    EXPECT_EQ(sheet.editor()->toPlainText(), QStringLiteral(" \n"));
    EXPECT_FALSE(sheet.useButton()->isEnabled());
    EXPECT_EQ(sends, 0);
    sheet.model()->discard();

    // In text mode the take is consumed, and nothing is kept.
    QString used;
    VoiceCaptureSheet dictation(capture().release(), [&](QString text) { used = text; });
    dictation.show();
    recorder->feed(halfSecond());
    QTest::mouseClick(dictation.finishButton(), Qt::LeftButton);
    QTest::mouseClick(dictation.useButton(), Qt::LeftButton);
    EXPECT_EQ(used, QStringLiteral("call mum"));
    EXPECT_FALSE(dictation.model()->take());
}

TEST_F(VoiceCaptureModelTest, TheLevelStripFollowsTheInputWhileRecording)
{
    VoiceCaptureSheet sheet(capture().release(), [](QString) {});
    sheet.show();
    QWidget* strip = sheet.findChild<QWidget*>(QStringLiteral("voice.capture.level"));
    ASSERT_TRUE(strip);
    EXPECT_TRUE(strip->isVisibleTo(&sheet));
    ASSERT_TRUE(sheet.levelWave());
    EXPECT_EQ(sheet.levelWave()->samples(), QList<double>(LevelWave::sampleCount, 0.0));

    const QByteArray loud = halfSecond();
    recorder->feed(loud);
    recorder->feed(QByteArray(3200, '\0'));
    const QList<double>& samples = sheet.levelWave()->samples();
    EXPECT_DOUBLE_EQ(samples.at(LevelWave::sampleCount - 2), AudioRecorder::meterLevel(loud));
    EXPECT_GT(samples.at(LevelWave::sampleCount - 2), AudioRecorder::levelOf(loud)) << "speech is raised for the meter";
    EXPECT_EQ(samples.last(), 0.0);

    QTest::mouseClick(sheet.finishButton(), Qt::LeftButton);
    EXPECT_FALSE(strip->isVisibleTo(&sheet));
}

TEST(AudioLevel, IsTheRootMeanSquareOfTheSamplesUpToFullScale)
{
    const auto constant = [](qint16 value, int count) {
        QByteArray pcm;
        for (int i = 0; i < count; ++i) {
            char sample[2];
            qToLittleEndian(value, sample);
            pcm.append(sample, 2);
        }
        return pcm;
    };
    EXPECT_EQ(AudioRecorder::levelOf({}), 0.0);
    EXPECT_EQ(AudioRecorder::levelOf(constant(0, 100)), 0.0);
    EXPECT_DOUBLE_EQ(AudioRecorder::levelOf(constant(16384, 100)), 0.5);
    EXPECT_DOUBLE_EQ(AudioRecorder::levelOf(constant(-16384, 100)), 0.5);
    EXPECT_LE(AudioRecorder::levelOf(constant(-32768, 100)), 1.0);
    // A dangling odd byte is not half a sample.
    EXPECT_DOUBLE_EQ(AudioRecorder::levelOf(constant(16384, 100) + '\x7f'), 0.5);

    // The meter: twelve times the root mean square, at most 1.
    const struct {
        qint16 sample;
        double meter;
    } meters[] = {{0, 0.0}, {1638, 0.6}, {2048, 0.75}, {2731, 1.0}, {16384, 1.0}, {-32768, 1.0}};
    for (const auto& m : meters)
        EXPECT_NEAR(AudioRecorder::meterLevel(constant(m.sample, 100)), m.meter, 1e-3) << m.sample;
}

// A take is handed over only while nothing records or is heard, and goes
// once its text is used or it is thrown away.
TEST_F(VoiceCaptureModelTest, ATakeIsHandedOverWhileNothingRecordsAndGoesWithItsText)
{
    const auto model = capture();
    ASSERT_TRUE(model->start());
    recorder->feed(halfSecond());
    EXPECT_FALSE(model->handOver()) << "still recording";
    runTask(model->finish());
    ASSERT_EQ(model->phase(), Phase::done);
    ASSERT_TRUE(model->handOver());
    EXPECT_EQ(model->handOver()->mid(44), halfSecond());
    model->discard();
    EXPECT_FALSE(model->handOver());

    ASSERT_TRUE(model->start());
    recorder->feed(halfSecond());
    runTask(model->finish());
    ASSERT_TRUE(model->handOver());
    model->use();
    EXPECT_FALSE(model->handOver());
}

TEST_F(VoiceCaptureModelTest, OnTheDeviceTheTakeIsHeardWhileItRecords)
{
    online = false;
    recognizer->locales = {QStringLiteral("ru_RU")};
    recognizer->text = QStringLiteral("купить молоко");
    VoiceCaptureSheet sheet(capture().release(), [](QString) {});
    sheet.show();
    ASSERT_EQ(sheet.model()->phase(), Phase::recording);
    recorder->feed(halfSecond() + halfSecond());
    // The running transcript shows before the take ends.
    EXPECT_EQ(sheet.model()->phase(), Phase::recording);
    EXPECT_EQ(sheet.editor()->toPlainText(), QStringLiteral("купить молоко"));
    recorder->feed(halfSecond());
    QTest::mouseClick(sheet.finishButton(), Qt::LeftButton);
    EXPECT_EQ(sheet.model()->phase(), Phase::done);
    EXPECT_EQ(sheet.model()->text(), QStringLiteral("купить молоко"));
    // The kept take is the whole of it.
    ASSERT_TRUE(sheet.model()->take());
    EXPECT_EQ(sheet.model()->take()->size(), 3 * 16000 + 44);
}

TEST_F(VoiceCaptureModelTest, OnTheDeviceEachFailureSaysWhatMendsIt)
{
    online = false;
    VoiceCaptureSheet sheet(capture().release(), [](QString) {});
    std::function<void()> settingsDone;
    sheet.setSettingsSheet([&](std::function<void()> done) -> QWidget* {
        settingsDone = std::move(done);
        return new QLabel(QStringLiteral("settings"));
    });
    // Recognition unavailable for the language: nothing records, another
    // language is offered, and no dictation settings.
    sheet.show();
    EXPECT_EQ(recordersMade, 0);
    EXPECT_EQ(sheet.model()->failure(), L10n::Voice::unavailable());
    EXPECT_TRUE(sheet.languagePicker()->isVisibleTo(&sheet));
    EXPECT_FALSE(sheet.settingsButton()->isVisibleTo(&sheet));

    // The chosen model's file is gone: the dictation settings mend it, and
    // back with a model the take starts by itself.
    recognizer->missing = true;
    EXPECT_FALSE(sheet.model()->start());
    EXPECT_EQ(sheet.model()->failure(), L10n::Voice::assetsMissing());
    EXPECT_FALSE(sheet.languagePicker()->isVisibleTo(&sheet)) << "a missing file is no matter of language";
    ASSERT_TRUE(sheet.settingsButton()->isVisibleTo(&sheet));
    EXPECT_EQ(sheet.settingsButton()->text(), L10n::Voice::openDictation());
    QTest::mouseClick(sheet.settingsButton(), Qt::LeftButton);
    ASSERT_TRUE(settingsDone);
    recognizer->missing = false;
    recognizer->locales = {QStringLiteral("ru_RU")};
    settingsDone();
    EXPECT_EQ(sheet.model()->phase(), Phase::recording);
    // Paused, the take the settings started is added to.
    recognizer->text = QStringLiteral("позвонить");
    recorder->feed(halfSecond() + halfSecond());
    QTest::mouseClick(sheet.pauseButton(), Qt::LeftButton);
    EXPECT_NE(sheet.model()->phase(), Phase::recording);
    EXPECT_EQ(sheet.pauseButton()->text(), L10n::Voice::Capture::resume());
    sheet.model()->discard();

    // Recognition breaks off before a word: the take so far is kept for a
    // retry, and the microphone stops.
    recognizer->missing = false;
    ASSERT_TRUE(sheet.model()->start());
    recognizer->locales.clear();
    recorder->feed(halfSecond() + halfSecond());
    EXPECT_EQ(sheet.model()->phase(), Phase::failed);
    EXPECT_FALSE(recorder->isRecording());
    EXPECT_EQ(sheet.model()->failure(), L10n::Voice::unavailable());
    ASSERT_TRUE(sheet.model()->take());
    EXPECT_FALSE(sheet.settingsButton()->isVisibleTo(&sheet));
    // This computer failing to hear it is mended by recording again, or by
    // typing: no transcription is tried again on the device.
    EXPECT_EQ(sheet.pauseButton()->text(), L10n::Voice::recordAgain());
    EXPECT_TRUE(sheet.pauseButton()->isEnabled());
    EXPECT_FALSE(sheet.retryButton()->isVisibleTo(&sheet));
    EXPECT_TRUE(sheet.typeInsteadButton()->isVisibleTo(&sheet));
    recognizer->locales = {QStringLiteral("ru_RU")};
    recognizer->text = QStringLiteral("позвонить маме");
    QTest::mouseClick(sheet.pauseButton(), Qt::LeftButton);
    ASSERT_EQ(sheet.model()->phase(), Phase::recording);
    EXPECT_FALSE(sheet.model()->take()) << "the take it could not hear goes";
    recorder->feed(halfSecond() + halfSecond());
    QTest::mouseClick(sheet.finishButton(), Qt::LeftButton);
    EXPECT_EQ(sheet.editor()->toPlainText(), QStringLiteral("позвонить маме"));
    EXPECT_FALSE(sheet.settingsButton()->isVisibleTo(&sheet));
    sheet.model()->use();

    // A take in which nothing was said asks to try again or type.
    recognizer->text = QStringLiteral("  ");
    ASSERT_TRUE(sheet.model()->start());
    recorder->feed(halfSecond());
    QTest::mouseClick(sheet.finishButton(), Qt::LeftButton);
    EXPECT_EQ(sheet.model()->failure(), L10n::Voice::Capture::empty());
    EXPECT_FALSE(sheet.model()->take());
    EXPECT_EQ(sheet.pauseButton()->text(), L10n::Voice::recordAgain());
    EXPECT_TRUE(sheet.typeInsteadButton()->isVisibleTo(&sheet));
}

// A dictation sheet starts a fresh take as it shows, whatever an earlier
// sheet's take came to: nothing of it is offered again.
TEST_F(VoiceCaptureModelTest, ANewSheetStartsAFreshTake)
{
    service.reset();
    {
        VoiceCaptureSheet failed(capture().release(), [](QString) {});
        failed.show();
        recorder->feed(halfSecond());
        QTest::mouseClick(failed.finishButton(), Qt::LeftButton);
        ASSERT_EQ(failed.model()->phase(), Phase::failed);
        ASSERT_TRUE(failed.retryButton()->isVisibleTo(&failed));
    }
    VoiceCaptureSheet sheet(capture().release(), [](QString) {});
    sheet.show();
    EXPECT_EQ(sheet.model()->phase(), Phase::recording);
    EXPECT_FALSE(sheet.retryButton()->isVisibleTo(&sheet));
    EXPECT_EQ(uploaded.size(), 1);
    sheet.model()->discard();
}

// With a speech model here, a cloud take is heard on this computer too as
// it records: the words show while the user speaks and the cloud's text
// takes their place. A failed transcription keeps the words in view until
// a retry replaces them, and the device breaking off never fails the take.
TEST_F(VoiceCaptureModelTest, ACloudTakeShowsTheDevicesWordsUntilTheCloudsReplaceThem)
{
    recognizer->locales = {QStringLiteral("ru_RU")};
    recognizer->text = QStringLiteral("купить молоко");
    VoiceCaptureSheet sheet(capture().release(), [](QString) {});
    sheet.show();
    ASSERT_EQ(sheet.model()->phase(), Phase::recording);
    ASSERT_TRUE(sheet.model()->cloudTake());
    recorder->feed(halfSecond() + halfSecond());
    EXPECT_EQ(sheet.editor()->toPlainText(), QStringLiteral("купить молоко"));
    recorder->feed(halfSecond());
    QTest::mouseClick(sheet.finishButton(), Qt::LeftButton);
    ASSERT_EQ(sheet.model()->phase(), Phase::done);
    EXPECT_EQ(sheet.editor()->toPlainText(), QStringLiteral("buy milk"));
    ASSERT_EQ(uploaded.size(), 1);
    EXPECT_EQ(uploaded.at(0).size(), 3 * 16000 + 44);

    recognizer->text = QStringLiteral("call");
    service.reset();
    QTest::mouseClick(sheet.pauseButton(), Qt::LeftButton);
    recorder->feed(halfSecond() + halfSecond());
    EXPECT_EQ(sheet.editor()->toPlainText(), QStringLiteral("buy milk call"));
    QTest::mouseClick(sheet.finishButton(), Qt::LeftButton);
    ASSERT_EQ(sheet.model()->phase(), Phase::failed);
    EXPECT_EQ(sheet.model()->failure(), L10n::Voice::speechFailed());
    EXPECT_EQ(sheet.editor()->toPlainText(), QStringLiteral("buy milk call"));
    service = QStringLiteral("call mum");
    QTest::mouseClick(sheet.retryButton(), Qt::LeftButton);
    EXPECT_EQ(sheet.editor()->toPlainText(), QStringLiteral("buy milk call mum"));

    QTest::mouseClick(sheet.pauseButton(), Qt::LeftButton);
    ASSERT_EQ(sheet.model()->phase(), Phase::recording);
    recognizer->locales.clear();
    recorder->feed(halfSecond() + halfSecond());
    EXPECT_EQ(sheet.model()->phase(), Phase::recording) << "the device's failure ended the cloud take";
    EXPECT_TRUE(recorder->isRecording());
    EXPECT_FALSE(sheet.model()->failure());
    recorder->feed(halfSecond());
    service = QStringLiteral("and bread");
    QTest::mouseClick(sheet.finishButton(), Qt::LeftButton);
    EXPECT_EQ(sheet.model()->phase(), Phase::done);
    EXPECT_EQ(sheet.editor()->toPlainText(), QStringLiteral("buy milk call mum and bread"));
    EXPECT_EQ(uploaded.last().size(), 3 * 16000 + 44);
}

// A cloud take needs its recording: one whose audio cannot be made into a
// WAV says so and keeps the words heard while it recorded, where a take
// heard on this computer only would have been done with.
TEST_F(VoiceCaptureModelTest, ACloudDictationTakeWithoutAudioSaysTheAudioCouldNotBePrepared)
{
    recognizer->locales = {QStringLiteral("ru_RU")};
    recognizer->text = QStringLiteral("купить молоко");
    VoiceCaptureSheet sheet(capture().release(), [](QString) {});
    sheet.show();
    ASSERT_TRUE(sheet.model()->cloudTake());
    recorder->feed(halfSecond() + halfSecond());
    ASSERT_EQ(sheet.editor()->toPlainText(), QStringLiteral("купить молоко"));
    // Half a sample more: no WAV can be made of the take.
    recorder->feed(QByteArray(1, '\0'));
    QTest::mouseClick(sheet.finishButton(), Qt::LeftButton);
    EXPECT_EQ(sheet.model()->phase(), Phase::failed);
    EXPECT_EQ(sheet.model()->failure(), L10n::Voice::speechNoAudio());
    EXPECT_EQ(sheet.editor()->toPlainText(), QStringLiteral("купить молоко"));
    EXPECT_TRUE(uploaded.isEmpty());
}

TEST_F(VoiceCaptureModelTest, ACloudTakeKeepsToTheServicesLimit)
{
    cloudReady = true;
    cloudSeconds = 2;
    const auto model = capture();
    ASSERT_TRUE(model->start());
    ASSERT_TRUE(model->cloudTake());
    EXPECT_EQ(model->limitSeconds(), 2);
    for (int i = 0; i < 6; ++i)
        recorder->feed(halfSecond());
    ASSERT_EQ(uploaded.size(), 1);
    EXPECT_EQ(uploaded.at(0).size(), 2 * 32000 + 44);
    // The take's own limit holds where the service allows more.
    model->use();
    cloudSeconds = 600;
    const auto wide = capture(30);
    ASSERT_TRUE(wide->start());
    EXPECT_EQ(wide->limitSeconds(), 30);
}

// The whole way on this computer: the microphone's samples, whisper.cpp in
// its module with a generated model, the running transcript and the take.
TEST_F(VoiceCaptureModelTest, ATakeRunsThroughTheSpeechModuleEndToEnd)
{
    const std::optional<QString> file = WhisperTestModel::path();
    if (!file || !WhisperSpeechRecognizer::moduleInstalled())
        GTEST_SKIP() << "this build has no whisper.cpp or cannot write the test model";
    online = false;
    auto whisper = std::make_shared<WhisperSpeechRecognizer>([file] { return file; });
    // Time stands still: the end of the take waits for the module's final
    // text however long a loaded machine takes, rather than giving up after
    // its second and a half with nothing heard yet.
    ManualClock clock;
    VoiceCaptureModel::Services services;
    services.clock = &clock;
    services.makeRecorder = [this] {
        auto made = std::make_unique<InMemoryAudioRecorder>();
        recorder = made.get();
        return made;
    };
    services.recognizer = whisper;
    services.locale = [] { return QStringLiteral("kk_KZ"); };
    services.inhibitor = &inhibitor;
    const auto model = std::make_unique<VoiceCaptureModel>(services, 60);
    ASSERT_TRUE(model->start());
    int changes = 0;
    QObject::connect(model.get(), &VoiceCaptureModel::changed, [&] { ++changes; });
    recorder->feed(SpeechSamples::voiceLike(3));
    // Recognition runs on its worker: the take goes on meanwhile.
    EXPECT_EQ(model->phase(), Phase::recording);
    runTask(model->finish());
    ASSERT_EQ(model->phase(), Phase::done) << model->failure().value_or(QString()).toStdString();
    // Random weights say something, and it is the text.
    EXPECT_FALSE(model->text().isEmpty());
    EXPECT_GT(changes, 1);
    ASSERT_TRUE(model->take());
    EXPECT_EQ(model->take()->size(), 3 * 32000 + 44);

    // A take stopped while recognition runs lets it go.
    model->use();
    ASSERT_TRUE(model->start());
    recorder->feed(SpeechSamples::voiceLike(2));
    model->discard();
    EXPECT_EQ(model->phase(), Phase::idle);
    EXPECT_TRUE(model->text().isEmpty());
    EXPECT_FALSE(model->take());
}

// A cloud take asks the service at its start whether it transcribes now and
// for how long; without a "ready" nothing records and the device does not
// step in.
TEST_F(VoiceCaptureModelTest, EachCloudTakeAsksTheServiceFirst)
{
    const struct {
        const char* name;
        bool ready, fails;
        int seconds;
        bool records;
        int limit;
    } cases[] = {
        {"ready for 45 s", true, false, 45, true, 45},
        {"ready for 0 s", true, false, 0, true, 1},
        {"ready for 120 s", true, false, 120, true, 60},
        {"not ready", false, false, 60, false, 0},
        {"no answer", true, true, 60, false, 0},
    };
    recognizer->locales = {QStringLiteral("ru_RU")};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cloudReady = c.ready;
        statusFails = c.fails;
        cloudSeconds = c.seconds;
        statusAsked = 0;
        recordersMade = 0;
        VoiceCaptureSheet sheet(capture().release(), [](QString) {});
        sheet.setModelsSheet([](std::function<void()>) -> QWidget* { return new QLabel(QStringLiteral("models")); });
        sheet.show();
        EXPECT_EQ(statusAsked, 1);
        EXPECT_EQ(sheet.model()->phase(), c.records ? Phase::recording : Phase::failed);
        EXPECT_EQ(recordersMade, c.records ? 1 : 0);
        if (c.records) {
            EXPECT_TRUE(sheet.model()->cloudTake());
            EXPECT_EQ(sheet.model()->limitSeconds(), c.limit);
            continue;
        }
        EXPECT_EQ(sheet.model()->failure(), L10n::Voice::configureModels());
        EXPECT_EQ(sheet.findChild<QLabel*>(QStringLiteral("voice.capture.error"))->text(),
                  L10n::Voice::configureModels());
        // Refused, the take never captured audio: it reads as this
        // computer's, with its words and its remedies.
        EXPECT_FALSE(sheet.model()->cloudTake());
        EXPECT_EQ(sheet.findChild<QLabel*>(QStringLiteral("voice.capture.caption"))->text(),
                  L10n::Voice::Capture::local());
        EXPECT_TRUE(sheet.languagePicker()->isVisibleTo(&sheet));
        EXPECT_EQ(sheet.pauseButton()->text(), L10n::Voice::recordAgain());
        EXPECT_TRUE(sheet.modelsButton()->isVisibleTo(&sheet));
        EXPECT_FALSE(sheet.model()->cloudReady());
        EXPECT_FALSE(sheet.cloudButton()->isVisibleTo(&sheet));
    }

    // Asked again at the next take: a service that stopped transcribing
    // refuses it.
    cloudReady = true;
    statusFails = false;
    const auto model = capture();
    ASSERT_TRUE(model->start());
    recorder->feed(halfSecond());
    runTask(model->finish());
    model->use();
    cloudReady = false;
    EXPECT_FALSE(model->start());
    EXPECT_EQ(model->failure(), L10n::Voice::configureModels());
}

// A cloud take tried again asks the service first: only a service ready to
// transcribe is sent the take; otherwise the take stays for a later try,
// under the cloud's failure, not the words of an empty recording.
TEST_F(VoiceCaptureModelTest, ACloudTakeTriedAgainAsksTheServiceFirst)
{
    const struct {
        const char* name;
        bool ready, fails;
        bool sent;
        std::optional<QString> failure;
    } cases[] = {
        {"ready", true, false, true, std::nullopt},
        {"not ready", false, false, false, L10n::Voice::speechFailed()},
        {"no answer", true, true, false, L10n::Voice::speechFailed()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cloudReady = true;
        statusFails = false;
        service.reset();
        uploaded.clear();
        const auto model = capture();
        ASSERT_TRUE(model->start());
        recorder->feed(halfSecond());
        runTask(model->finish());
        ASSERT_EQ(model->failure(), L10n::Voice::speechFailed());
        ASSERT_EQ(uploaded.size(), 1);

        cloudReady = c.ready;
        statusFails = c.fails;
        service = QStringLiteral("buy milk");
        statusAsked = 0;
        runTask(model->retry());
        EXPECT_EQ(statusAsked, 1);
        EXPECT_EQ(uploaded.size(), c.sent ? 2 : 1);
        EXPECT_EQ(model->failure(), c.failure);
        EXPECT_EQ(model->phase(), c.sent ? Phase::done : Phase::failed);
        EXPECT_EQ(model->take().has_value(), true) << "kept until the text is used";
        model->discard();
    }
}

// While the service's answer is awaited the sheet says it prepares; a take
// thrown away meanwhile stays thrown away.
TEST_F(VoiceCaptureModelTest, ATakeWaitingForTheServiceIsPreparingAndCanBeDropped)
{
    slowStatus = true;
    VoiceCaptureSheet sheet(capture().release(), [](QString) {});
    sheet.show();
    auto* status = sheet.findChild<QLabel*>(QStringLiteral("voice.capture.status"));
    ASSERT_EQ(sheet.model()->phase(), Phase::preparing);
    EXPECT_EQ(status->text(), L10n::Voice::Capture::preparing());
    EXPECT_FALSE(sheet.useButton()->isEnabled());
    EXPECT_FALSE(sheet.pauseButton()->isEnabled());
    EXPECT_TRUE(sheet.editor()->isReadOnly());
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet.model()->phase() == Phase::recording; }, eventWaitMs));
    EXPECT_EQ(status->text(), L10n::Voice::Capture::listening());
    EXPECT_EQ(recordersMade, 1);

    const auto model = capture();
    ASSERT_TRUE(model->start());
    ASSERT_EQ(model->phase(), Phase::preparing);
    model->discard();
    QTest::qWait(30);
    EXPECT_EQ(model->phase(), Phase::idle);
    EXPECT_EQ(recordersMade, 1) << "a dropped take opened the microphone";
}

// A capture handed over from another program tries a busy microphone up to
// twenty times, a fifth of a second apart; any other capture tries it once.
TEST_F(VoiceCaptureModelTest, ABusyMicrophoneIsTriedAgainOnlyForAHandedOverCapture)
{
    const struct {
        bool handedOver;
        int busy;
        bool records;
        int tries, pauses;
    } cases[] = {
        {true, 0, true, 1, 0},   {true, 5, true, 6, 5},     {true, 19, true, 20, 19},
        {true, 20, false, 20, 19}, {true, 50, false, 20, 19}, {false, 1, false, 1, 0},
    };
    online = false;
    recognizer->locales = {QStringLiteral("ru_RU")};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "handed over " << c.handedOver << ", busy " << c.busy);
        busyFor = c.busy;
        recordersMade = 0;
        pauses = 0;
        const auto model = capture();
        model->setWaitsForInput(c.handedOver);
        EXPECT_EQ(model->start(), c.records);
        EXPECT_EQ(model->phase(), c.records ? Phase::recording : Phase::failed);
        EXPECT_EQ(recordersMade, c.tries);
        EXPECT_EQ(pauses, c.pauses);
        if (!c.records) {
            EXPECT_EQ(model->failure(), L10n::Voice::inputUnavailable());
        }
    }

    // Through the sheet, with the waits taking their time: the sheet
    // prepares meanwhile, and closing it ends the tries.
    busyFor = 3;
    recordersMade = 0;
    slowPause = true;
    {
        VoiceCaptureSheet sheet(capture().release(), [](QString) {});
        sheet.setWaitsForInput(true);
        sheet.show();
        EXPECT_EQ(sheet.findChild<QLabel*>(QStringLiteral("voice.capture.status"))->text(),
                  L10n::Voice::Capture::preparing());
        ASSERT_TRUE(QTest::qWaitFor([&] { return sheet.model()->phase() == Phase::recording; }, eventWaitMs));
        EXPECT_EQ(recordersMade, 4);
    }
    busyFor = 100;
    recordersMade = 0;
    {
        VoiceCaptureSheet sheet(capture().release(), [](QString) {});
        sheet.setWaitsForInput(true);
        sheet.show();
    }
    QTest::qWait(30);
    EXPECT_LE(recordersMade, 2);
}

// This computer's recorder checks the input's format before it takes a
// sample: one without a sample rate or without channels gives no take (the
// capture then says the microphone is not ready).
TEST_F(VoiceCaptureModelTest, TheMicrophoneTakesOnlyAnInputWithARateAndChannels)
{
    const struct {
        int rate, channels;
        bool records;
    } cases[] = {{44100, 1, true}, {16000, 1, true}, {48000, 2, true}, {0, 1, false}, {-16000, 1, false}, {16000, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.channels << " channels");
        const std::unique_ptr<AudioRecorder> made = VoicePlatform::shared().makeRecorder();
        auto* microphone = dynamic_cast<MicrophoneRecorder*>(made.get());
        ASSERT_NE(microphone, nullptr);
        QBuffer input;
        input.open(QIODevice::ReadOnly);
        EXPECT_EQ(microphone->startFrom(&input, {c.rate, c.channels, AudioFormat::Sample::int16}, 5), c.records);
        EXPECT_EQ(microphone->isRecording(), c.records);
    }
}

// Without a microphone for the program nothing is tried, and the sheet
// says where access is given.
TEST_F(VoiceCaptureModelTest, WithoutAccessToAMicrophoneNothingIsTried)
{
    microphone = false;
    online = false;
    recognizer->locales = {QStringLiteral("ru_RU")};
    VoiceCaptureSheet sheet(capture().release(), [](QString) {});
    sheet.show();
    EXPECT_EQ(recordersMade, 0);
    EXPECT_EQ(sheet.model()->phase(), Phase::failed);
    EXPECT_EQ(sheet.findChild<QLabel*>(QStringLiteral("voice.capture.error"))->text(), L10n::Voice::denied());
    EXPECT_EQ(sheet.pauseButton()->text(), L10n::Voice::recordAgain());

    // Without a speech model either, the access comes first.
    recognizer->locales.clear();
    EXPECT_FALSE(sheet.model()->start());
    EXPECT_EQ(sheet.model()->failure(), L10n::Voice::denied());
}

// The speech model's file gone is mended in the speech part of the AI
// settings, this computer's dictation settings; recognition unavailable
// offers no settings button.
TEST_F(VoiceCaptureModelTest, AMissingModelFileOffersTheDictationSettings)
{
    online = false;
    VoiceCaptureSheet sheet(capture().release(), [](QString) {});
    sheet.setSettingsSheet([](std::function<void()>) -> QWidget* { return new QLabel(QStringLiteral("settings")); });
    recognizer->missing = true;
    sheet.show();
    EXPECT_EQ(sheet.model()->failure(), L10n::Voice::assetsMissing());
    ASSERT_TRUE(sheet.settingsButton()->isVisibleTo(&sheet));
    EXPECT_EQ(sheet.settingsButton()->text(), L10n::Voice::openDictation());
    recognizer->missing = false;
    QTest::mouseClick(sheet.pauseButton(), Qt::LeftButton);
    EXPECT_EQ(sheet.model()->failure(), L10n::Voice::unavailable());
    EXPECT_FALSE(sheet.settingsButton()->isVisibleTo(&sheet));
}

// A take heard as nothing: a dictation says so and lets the take go; a
// voice message keeps its recording, to be sent with what the user types.
TEST_F(VoiceCaptureModelTest, ATakeHeardAsNothingIsAnErrorOnlyForADictation)
{
    online = false;
    recognizer->locales = {QStringLiteral("ru_RU")};
    recognizer->text = QStringLiteral(" ");
    for (const bool voiceMessage : {false, true}) {
        SCOPED_TRACE(voiceMessage ? "voice message" : "dictation");
        VoiceCaptureSheet sheet(capture().release(),
                                voiceMessage ? VoiceCaptureSheet::SendVoice(
                                                   [](const QString&, const QByteArray&) { return true; })
                                             : VoiceCaptureSheet::SendVoice(),
                                [](QString) {});
        sheet.show();
        recorder->feed(halfSecond());
        QTest::mouseClick(sheet.finishButton(), Qt::LeftButton);
        auto* error = sheet.findChild<QLabel*>(QStringLiteral("voice.capture.error"));
        EXPECT_EQ(error->isVisibleTo(&sheet), !voiceMessage);
        if (!voiceMessage) {
            EXPECT_EQ(error->text(), L10n::Voice::Capture::empty());
            EXPECT_FALSE(sheet.model()->take());
            continue;
        }
        ASSERT_TRUE(sheet.model()->take());
        EXPECT_FALSE(sheet.useButton()->isEnabled());
        sheet.editor()->setPlainText(QStringLiteral("see the picture"));
        EXPECT_TRUE(sheet.useButton()->isEnabled());
    }
}


// The cloud turned to for a take this computer failed to hear, answering
// with no words, says so even over earlier text and for a voice message:
// the text stays under review, the take stays to be tried again, and a
// voice message is not sent. Tried again, the take's end speaks as it
// always does: nothing heard after earlier text is no error.
TEST_F(VoiceCaptureModelTest, TheCloudTurnedToHearingNothingSaysSoOverEarlierText)
{
    for (const bool voiceMessage : {false, true}) {
        SCOPED_TRACE(voiceMessage ? "voice message" : "dictation");
        online = false;
        recognizer->locales = {QStringLiteral("ru_RU")};
        service = QStringLiteral("buy milk");
        VoiceCaptureSheet sheet(capture().release(),
                                voiceMessage ? VoiceCaptureSheet::SendVoice(
                                                   [](const QString&, const QByteArray&) { return true; })
                                             : VoiceCaptureSheet::SendVoice(),
                                [](QString) {});
        sheet.model()->setText(QStringLiteral("позвонить"));
        sheet.show();
        ASSERT_EQ(sheet.model()->phase(), Phase::recording);
        recognizer->locales.clear();
        recorder->feed(halfSecond() + halfSecond());
        ASSERT_EQ(sheet.model()->phase(), Phase::failed);
        ASSERT_TRUE(sheet.cloudButton()->isVisibleTo(&sheet));

        service = QString();
        QTest::mouseClick(sheet.cloudButton(), Qt::LeftButton);
        auto* error = sheet.findChild<QLabel*>(QStringLiteral("voice.capture.error"));
        EXPECT_TRUE(error->isVisibleTo(&sheet));
        EXPECT_EQ(error->text(), L10n::Voice::Capture::empty());
        EXPECT_EQ(sheet.findChild<QLabel*>(QStringLiteral("voice.capture.status"))->text(), L10n::Voice::captureFailed());
        EXPECT_TRUE(sheet.model()->review());
        EXPECT_EQ(sheet.model()->text(), QStringLiteral("позвонить"));
        EXPECT_EQ(sheet.editor()->toPlainText(), QStringLiteral("позвонить"));
        ASSERT_TRUE(sheet.model()->take());
        EXPECT_TRUE(sheet.retryButton()->isVisibleTo(&sheet));
        EXPECT_EQ(sheet.useButton()->isEnabled(), !voiceMessage);

        QTest::mouseClick(sheet.retryButton(), Qt::LeftButton);
        EXPECT_EQ(sheet.model()->failure(), std::nullopt);
        EXPECT_FALSE(error->isVisibleTo(&sheet));
        EXPECT_EQ(sheet.editor()->toPlainText(), QStringLiteral("позвонить"));
        EXPECT_TRUE(sheet.useButton()->isEnabled());
    }
}

}  // namespace voice_capture_model_test
