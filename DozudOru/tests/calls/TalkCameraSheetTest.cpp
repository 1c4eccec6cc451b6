#include "DozudOru/calls/ScriptedCallMediaAccess.h"
#include "DozudOru/calls/TalkCameraSheet.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Talk.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace talk_camera_sheet_test {

// A camera that does what the test says and notes what it was asked.
class ScriptedCamera final : public TalkCameraCapture {
public:
    explicit ScriptedCamera(QStringList* journal) : journal_(journal) {}
    void start() override
    {
        journal_->append(QStringLiteral("start"));
        Q_EMIT started(works);
    }
    void takePhoto() override
    {
        journal_->append(QStringLiteral("photo"));
        Q_EMIT result(newFilePath(Kind::photo), Kind::photo);
    }
    void startRecording() override { journal_->append(QStringLiteral("record")); }
    void stopRecording() override
    {
        journal_->append(QStringLiteral("stop recording"));
        Q_EMIT result(newFilePath(Kind::movie), Kind::movie);
    }
    void stop() override { journal_->append(QStringLiteral("stop")); }
    void setPreview(QVideoSink*) override {}

    bool works = true;

private:
    QStringList* journal_;
};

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
        made->show();
        QCoreApplication::processEvents();
        return made;
    }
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
    EXPECT_EQ(f.kind, TalkCameraCapture::Kind::photo);
    EXPECT_TRUE(QFileInfo(f.delivered).fileName().startsWith(QStringLiteral("talk-camera-")));
    EXPECT_TRUE(f.delivered.endsWith(QStringLiteral(".jpg")));
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_TRUE(f.journal.contains(QStringLiteral("stop")));
}

TEST(TalkCameraSheet, RecordTwiceDeliversAMovie)
{
    Fixture f;
    auto sheet = f.sheet();
    QPushButton* record = Fixture::button(*sheet, "talk.camera.record");
    record->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(sheet->recording());
    EXPECT_EQ(record->text(), L10n::Common::done());
    EXPECT_FALSE(Fixture::button(*sheet, "talk.camera.photo")->isEnabled());
    record->click();
    EXPECT_EQ(f.kind, TalkCameraCapture::Kind::movie);
    EXPECT_TRUE(f.delivered.endsWith(QStringLiteral(".mov")));
}

TEST(TalkCameraSheet, RefusalsAndNoCamera)
{
    Fixture f;
    f.access.cameraGranted = false;
    auto refused = f.sheet();
    EXPECT_EQ(refused->issue(), L10n::Talk::Call::cameraDenied());
    EXPECT_FALSE(Fixture::button(*refused, "talk.camera.photo")->isEnabled());
    EXPECT_FALSE(Fixture::button(*refused, "talk.camera.record")->isEnabled());
    EXPECT_FALSE(f.journal.contains(QStringLiteral("start")));
    Fixture::button(*refused, "talk.camera.cancel")->click();
    EXPECT_FALSE(refused->isVisible());

    Fixture m;
    m.access.microphoneGranted = false;
    auto quiet = m.sheet();
    Fixture::button(*quiet, "talk.camera.record")->click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(quiet->recording());
    EXPECT_EQ(quiet->issue(), L10n::Talk::Call::micDenied());
    EXPECT_TRUE(Fixture::button(*quiet, "talk.camera.photo")->isEnabled());

    Fixture none;
    auto dark = none.sheet(false);
    EXPECT_FALSE(dark->ready());
    EXPECT_FALSE(Fixture::button(*dark, "talk.camera.photo")->isEnabled());
}

}  // namespace talk_camera_sheet_test
