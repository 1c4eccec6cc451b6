/*
 * Checks that the camera sheet hands a photo or a movie to its callback and then hides, and that
 * without camera access it gives an issue text and disables its buttons. Two scripted cameras
 * replace the hardware: one takes the place of the whole capture under the sheet, the other sits
 * below ModuleCameraCapture, so the adapter is tested too. Requests go down from button to capture
 * to camera and are noted there; answers come back up as Qt signals or as calls on Events that the
 * test makes when it chooses. Permissions are answered by the fixture's access object, which has
 * to be set before the sheet is shown.
 */
#include "DozudOru/calls/ModuleCameraCapture.h"
#include "DozudOru/tests/calls/ScriptedCallMediaAccess.h"
#include "DozudOru/calls/TalkCameraSheet.h"
#include "design-system/Appearance.h"
#include "design-system/Theme.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Talk.h"
#include "platform/files/PrivateTemp.h"
#include "platform/room/RoomVideoSink.h"
#include "testing/WaitFor.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <future>

namespace talk_camera_sheet_test {

// A camera that does what the test says and notes what it was asked.
class ScriptedCamera final : public TalkCameraCapture {
public:
    // The journal is borrowed, not owned: it lives in the fixture, which therefore has to outlive
    // the camera and the sheet that holds it.
    explicit ScriptedCamera(QStringList* journal) : journal_(journal) {}
    void start() override
    {
        journal_->append(QStringLiteral("start"));
        // The answer comes inside the call itself, so the scripted camera adds no delay of its own
        // between start and ready.
        Q_EMIT started(works);
    }
    void takePhoto() override
    {
        journal_->append(QStringLiteral("photo"));
        // Only a path is handed over and no picture is written here, so tests with this camera
        // check the name and not the file.
        Q_EMIT result(newFilePath(Kind::photo), Kind::photo);
    }
    // Recording gives no answer, so the sheet has to know from its own request that it is
    // recording.
    void startRecording() override { journal_->append(QStringLiteral("record")); }
    void stopRecording() override
    {
        journal_->append(QStringLiteral("stop recording"));
        Q_EMIT result(newFilePath(Kind::movie), Kind::movie);
    }
    void stop() override { journal_->append(QStringLiteral("stop")); }
    void setPreview(RoomVideoSink*) override {}

    // Read once in start(), so it has to be set before the sheet is shown. False stands for a
    // camera that was asked and did not come up.
    bool works = true;

private:
    QStringList* journal_;
};

// The sheet's callback captures this fixture and the camera points at its journal. Declare the
// fixture before the sheet, so that the sheet is destroyed first, and do not move it in between.
struct Fixture {
    QStringList journal;
    ScriptedCallMediaAccess access;
    QString delivered;
    std::optional<TalkCameraCapture::Kind> kind;

    std::unique_ptr<TalkCameraSheet> sheet(bool works = true)
    {
        auto camera = std::make_unique<ScriptedCamera>(&journal);
        camera->works = works;
        auto made = std::make_unique<TalkCameraSheet>(
            [this](const QString& path, TalkCameraCapture::Kind taken) {
                delivered = path;
                kind = taken;
            },
            nullptr, std::move(camera), &access);
        // Tests look at the sheet as soon as this helper returns, so whatever showing it has
        // queued is run first.
        made->show();
        QCoreApplication::processEvents();
        return made;
    }
    // The name has to equal the object name set in the sheet. An unknown name gives null, and the
    // callers use the result without a check.
    static QPushButton* button(QWidget& sheet, const char* name)
    {
        return sheet.findChild<QPushButton*>(QString::fromLatin1(name));
    }
};

TEST(TalkCameraSheet, APhotoIsDeliveredAndTheSheetCloses)
{
    Fixture f;
    auto sheet = f.sheet();
    ASSERT_TRUE(sheet->ready());
    Fixture::button(*sheet, "talk.camera.photo")->click();
    // An empty optional is unequal to any value, so this also proves that the callback ran.
    EXPECT_EQ(f.kind, TalkCameraCapture::Kind::photo);
    EXPECT_TRUE(QFileInfo(f.delivered).fileName().startsWith(QStringLiteral("talk-camera-")));
    EXPECT_TRUE(f.delivered.endsWith(QStringLiteral(".jpg")));
    EXPECT_FALSE(sheet->isVisible());
    // The camera is released after a successful photo too, not just on cancel.
    EXPECT_TRUE(f.journal.contains(QStringLiteral("stop")));
}

TEST(TalkCameraSheet, RecordTwiceDeliversAMovie)
{
    Fixture f;
    auto sheet = f.sheet();
    QPushButton* record = Fixture::button(*sheet, "talk.camera.record");
    EXPECT_EQ(record->text(), L10n::Talk::videoNoteRecording());
    record->click();
    // The event loop gets a turn between the click and the check, because recording has to pass
    // the microphone permission first.
    QCoreApplication::processEvents();
    EXPECT_TRUE(sheet->recording());
    EXPECT_EQ(record->text(), L10n::Common::done());
    // No photo can be taken during a recording, and the record button itself has become the way to
    // finish.
    EXPECT_FALSE(Fixture::button(*sheet, "talk.camera.photo")->isEnabled());
    record->click();
    EXPECT_EQ(record->text(), L10n::Talk::videoNoteRecording());
    EXPECT_EQ(f.kind, TalkCameraCapture::Kind::movie);
    EXPECT_TRUE(f.delivered.endsWith(QStringLiteral(".mov")));
}

TEST(TalkCameraSheet, RefusalsAndNoCamera)
{
    Fixture f;
    // Set before sheet(), because that call shows the sheet and the camera permission is settled
    // by the time it returns.
    f.access.cameraGranted = false;
    auto refused = f.sheet();
    EXPECT_EQ(refused->issue(), L10n::Talk::Call::cameraDenied());
    EXPECT_FALSE(Fixture::button(*refused, "talk.camera.photo")->isEnabled());
    EXPECT_FALSE(Fixture::button(*refused, "talk.camera.record")->isEnabled());
    // A refused permission ends the attempt before the camera: it is not even asked to start.
    EXPECT_FALSE(f.journal.contains(QStringLiteral("start")));
    Fixture::button(*refused, "talk.camera.cancel")->click();
    EXPECT_FALSE(refused->isVisible());

    Fixture m;
    // The microphone matters for recording alone: the sheet opens normally, the press on record
    // brings up the issue, and photos stay possible.
    m.access.microphoneGranted = false;
    auto quiet = m.sheet();
    Fixture::button(*quiet, "talk.camera.record")->click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(quiet->recording());
    EXPECT_EQ(quiet->issue(), L10n::Talk::Call::micDenied());
    EXPECT_TRUE(Fixture::button(*quiet, "talk.camera.photo")->isEnabled());

    Fixture none;
    // Access is granted here but the camera answers started(false), which is a different path from
    // the refusal above.
    auto dark = none.sheet(false);
    EXPECT_FALSE(dark->ready());
    EXPECT_FALSE(Fixture::button(*dark, "talk.camera.photo")->isEnabled());
}

// The room module's camera as a test drives it: it notes what it was asked
// and tells its events what the test says. The last one built is `made`.
class ScriptedRoomCamera final : public RoomCamera {
public:
    explicit ScriptedRoomCamera(Events& events) : events(events) { made = this; }
    // Clearing the pointer lets a test see that the camera was destroyed, and stops a later wait
    // on `made` from ending on a camera of an earlier round. It works with one living camera at a
    // time, since any destructor clears it.
    ~ScriptedRoomCamera() override { made = nullptr; }
    void start() override { asked.append(QStringLiteral("start")); }
    void takePhoto(const QString& path) override { photoPath = path; }
    void startRecording(const QString& path) override { moviePath = path; }
    void stopRecording() override { asked.append(QStringLiteral("stop recording")); }
    void stop() override { asked.append(QStringLiteral("stop")); }
    void setPreview(RoomVideoSink* sink) override { preview = sink; }

    // A plain function, so its address can serve as the module's factory. The caller takes over
    // the new camera, and Events has to outlive it because the camera keeps a reference.
    static RoomCamera* make(Events* events) { return new ScriptedRoomCamera(*events); }
    static inline ScriptedRoomCamera* made = nullptr;

    Events& events;
    QStringList asked;
    QString photoPath;
    QString moviePath;
    RoomVideoSink* preview = nullptr;
};

// A file where the module's camera would have written one.
QString written(const QString& path)
{
    EXPECT_TRUE(PrivateTemp::write(path, "frame"));
    // Others may read the file on purpose. If it is later found closed to them, the capture must
    // have changed the permissions, not this helper.
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    return path;
}

TEST(TalkCameraSheet, WithoutTheRoomModuleThereIsNoCameraAccess)
{
    Fixture f;
    // A null factory means that there is no module, so no camera can be made even though the
    // fixture's access object refuses nothing.
    auto sheet = std::make_unique<TalkCameraSheet>([](const QString&, TalkCameraCapture::Kind) {}, nullptr,
                                                   std::make_unique<ModuleCameraCapture>(nullptr), &f.access);
    sheet->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet->issue().has_value(); }, eventWaitMs));
    EXPECT_EQ(sheet->issue(), L10n::Talk::Call::cameraDenied());
    // No picture will come: the preview stays plain black.
    const QImage preview = sheet->findChild<QWidget*>(QStringLiteral("talk.camera.preview"))->grab().toImage();
    EXPECT_EQ(preview.pixelColor(preview.rect().center()), QColor(Qt::black));
    auto* issue = sheet->findChild<QLabel*>(QStringLiteral("talk.camera.issue"));
    EXPECT_TRUE(issue->isVisible());
    // The sheet follows the appearance: the issue keeps the danger colour of each.
    for (auto [preference, scheme] : {std::pair{Appearance::Preference::dark, ColorScheme::dark},
                                      std::pair{Appearance::Preference::light, ColorScheme::light}}) {
        Appearance::instance().setPreference(preference);
        // The colour is compared after each switch on the same label, so one that was resolved
        // once at construction would fail in one of the two rounds.
        EXPECT_EQ(issue->palette().color(QPalette::WindowText), Theme::danger().resolve(scheme)) << int(scheme);
    }
    // The colour has to come from the palette, which the check above reads; a style sheet could
    // paint another one over it.
    EXPECT_TRUE(issue->styleSheet().isEmpty());
    EXPECT_FALSE(Fixture::button(*sheet, "talk.camera.photo")->isEnabled());
    EXPECT_FALSE(Fixture::button(*sheet, "talk.camera.record")->isEnabled());
    Fixture::button(*sheet, "talk.camera.cancel")->click();
    EXPECT_FALSE(sheet->isVisible());
}

// The sheet over the module's camera: its picture shows in the preview
// until the sheet goes, and the photo lands readable by the user alone.
TEST(TalkCameraSheet, TheModulesCameraShowsItsPictureAndHandsOverThePhoto)
{
    Fixture f;
    auto sheet = std::make_unique<TalkCameraSheet>(
        [&f](const QString& path, TalkCameraCapture::Kind kind) {
            f.delivered = path;
            f.kind = kind;
        },
        nullptr, std::make_unique<ModuleCameraCapture>(&ScriptedRoomCamera::make), &f.access);
    sheet->resize(520, 420);
    sheet->show();
    QCoreApplication::processEvents();
    ScriptedRoomCamera* camera = ScriptedRoomCamera::made;
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->asked, QStringList{QStringLiteral("start")});
    // Until this call the camera has been asked to start but has not answered. The sheet becomes
    // ready on the answer, not on the request.
    camera->events.cameraStarted(true);
    ASSERT_TRUE(sheet->ready());

    ASSERT_NE(camera->preview, nullptr);
    // One plain colour makes the check independent of scaling, and reading the centre pixel keeps
    // it clear of any bars around the 16:9 picture.
    QImage red(64, 36, QImage::Format_RGBA8888);
    red.fill(Qt::red);
    camera->preview->showVideoFrame(red);
    QWidget* preview = sheet->findChild<QWidget*>(QStringLiteral("talk.camera.preview"));
    const QImage shown = preview->grab().toImage();
    EXPECT_EQ(shown.pixelColor(shown.rect().center()), QColor(Qt::red));

    Fixture::button(*sheet, "talk.camera.photo")->click();
    EXPECT_TRUE(QFileInfo(camera->photoPath).fileName().startsWith(QStringLiteral("talk-camera-")));
    EXPECT_TRUE(camera->photoPath.endsWith(QStringLiteral(".jpg")));
    // The file has to exist before the camera reports it, since the capture tightens its
    // permissions on the way to the callback.
    camera->events.photoSaved(written(camera->photoPath));
    EXPECT_EQ(f.kind, TalkCameraCapture::Kind::photo);
    EXPECT_EQ(f.delivered, camera->photoPath);
    // Masking leaves just the two read bits in question. The helper had set ReadOther, so an
    // untouched file would give a non-empty result here.
    EXPECT_EQ(QFile(f.delivered).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_TRUE(camera->asked.contains(QStringLiteral("stop")));
    // Whoever receives the path owns the file; the sheet does not delete a photo it has delivered.
    QFile::remove(f.delivered);
    sheet.reset();
    // Destroying the sheet takes the capture and the module's camera with it.
    EXPECT_EQ(ScriptedRoomCamera::made, nullptr);
}

// The system's camera finds its module on a worker thread: meanwhile the
// sheet's preview is plain black with nothing to press, then it shows the
// camera or that there is no camera access.
TEST(TalkCameraSheet, WaitsForTheModuleThenShowsTheCameraOrTheFailure)
{
    for (const bool found : {true, false}) {
        SCOPED_TRACE(found);
        Fixture f;
        // The loader blocks on this promise, so everything checked before set_value() is seen
        // while the module is certainly still loading.
        std::promise<void> loaded;
        // A shared future can be copied into the loader, while a plain one could only be moved
        // there.
        std::shared_future<void> gate = loaded.get_future().share();
        // Written on the worker and read on the test's thread, hence atomic.
        std::atomic<QThread*> loadedOn = nullptr;
        auto capture = ModuleCameraCapture::loading([gate, found, &loadedOn]() -> RoomModule::MakeCamera {
            gate.wait();
            loadedOn = QThread::currentThread();
            return found ? &ScriptedRoomCamera::make : nullptr;
        });
        TalkCameraSheet sheet({}, nullptr, std::move(capture), &f.access);
        sheet.show();
        QCoreApplication::processEvents();
        // Black all over, in the light appearance too.
        Appearance::instance().setPreference(Appearance::Preference::light);
        const QImage preview = sheet.findChild<QWidget*>(QStringLiteral("talk.camera.preview"))->grab().toImage();
        Appearance::instance().setPreference(Appearance::Preference::system);
        bool black = true;
        for (int y = 0; y < preview.height() && black; ++y) {
            for (int x = 0; x < preview.width() && black; ++x)
                black = preview.pixelColor(x, y) == QColor(Qt::black);
        }
        EXPECT_TRUE(black);
        EXPECT_FALSE(sheet.issue());
        EXPECT_FALSE(Fixture::button(sheet, "talk.camera.photo")->isEnabled());
        EXPECT_FALSE(Fixture::button(sheet, "talk.camera.record")->isEnabled());

        loaded.set_value();
        // Either outcome ends the wait: an issue when the loader returned null, a built camera
        // when it returned the factory.
        ASSERT_TRUE(QTest::qWaitFor([&] { return sheet.issue() || ScriptedRoomCamera::made; }, eventWaitMs));
        EXPECT_NE(loadedOn.load(), QThread::currentThread());
        if (found) {
            ScriptedRoomCamera* camera = ScriptedRoomCamera::made;
            ASSERT_NE(camera, nullptr);
            // Building the camera and starting it are separate steps, so the start gets a wait of
            // its own.
            ASSERT_TRUE(QTest::qWaitFor([&] { return camera->asked.contains(QStringLiteral("start")); }, eventWaitMs));
            EXPECT_NE(camera->preview, nullptr);
            camera->events.cameraStarted(true);
            EXPECT_TRUE(sheet.ready());
        } else {
            EXPECT_EQ(sheet.issue(), L10n::Talk::Call::cameraDenied());
        }
        EXPECT_EQ(Fixture::button(sheet, "talk.camera.photo")->isEnabled(), found);
    }

    // Closed while the module loads: the camera that comes is never started.
    Fixture f;
    std::promise<void> loaded;
    std::shared_future<void> gate = loaded.get_future().share();
    auto capture = ModuleCameraCapture::loading([gate]() -> RoomModule::MakeCamera {
        gate.wait();
        return &ScriptedRoomCamera::make;
    });
    TalkCameraSheet sheet({}, nullptr, std::move(capture), &f.access);
    sheet.show();
    QCoreApplication::processEvents();
    Fixture::button(sheet, "talk.camera.cancel")->click();
    loaded.set_value();
    // Cancelling does not stop the loader. The camera is still built afterwards, and this waits
    // for that moment so the next check has something to look at.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ScriptedRoomCamera::made; }, eventWaitMs));
    // Something that must not happen cannot be waited for, so a start still in the queue gets 50
    // ms to show itself.
    QTest::qWait(50);
    EXPECT_FALSE(ScriptedRoomCamera::made->asked.contains(QStringLiteral("start")));
}

// What the module reports becomes the capture's words, and a file it
// finishes after the stop is thrown away.
TEST(ModuleCameraCapture, FailuresInWordsAndLateFilesThrownAway)
{
    ModuleCameraCapture capture(&ScriptedRoomCamera::make);
    ScriptedRoomCamera* camera = ScriptedRoomCamera::made;
    ASSERT_NE(camera, nullptr);
    QSignalSpy failed(&capture, &TalkCameraCapture::failed);
    QSignalSpy results(&capture, &TalkCameraCapture::result);

    // A microphone that fails has its own text, different from the one for a refused microphone,
    // while a failing camera shares the text of a refused one.
    const struct {
        RoomCamera::Failure failure;
        QString text;
    } cases[] = {
        {RoomCamera::Failure::microphone, L10n::Talk::Call::micFailed()},
        {RoomCamera::Failure::camera, L10n::Talk::Call::cameraDenied()},
    };
    for (const auto& one : cases) {
        camera->events.cameraFailed(one.failure);
        ASSERT_FALSE(failed.isEmpty());
        // Taking the signal out empties the spy, so the check in the next round cannot pass on the
        // signal of this one.
        EXPECT_EQ(failed.takeLast().at(0).toString(), one.text);
    }

    capture.startRecording();
    EXPECT_TRUE(camera->moviePath.endsWith(QStringLiteral(".mov")));
    // Stopped in the middle of a recording, without stopRecording(), so the movie is still open
    // when the capture ends.
    capture.stop();
    const QString late = written(camera->moviePath);
    camera->events.movieSaved(late);
    // Both halves count: a late result must not reach a sheet that is done, and the file must not
    // stay on disk with nobody owning it.
    EXPECT_TRUE(results.isEmpty());
    EXPECT_FALSE(QFile::exists(late));
}

}  // namespace talk_camera_sheet_test
