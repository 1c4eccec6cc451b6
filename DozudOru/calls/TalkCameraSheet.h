#pragma once

#include "DozudOru/calls/TalkCameraCapture.h"
#include "platform/room/RoomVideoSink.h"

#include <QtGui/QImage>
#include <QtWidgets/QDialog>

#include <functional>
#include <memory>
#include <optional>

class CallMediaAccess;
class QLabel;
class QPushButton;

// Takes one photo or records one movie with the computer's camera and
// hands the file to its opener, then closes. Until the camera runs (its
// module loading, the permission asked, the camera starting) the preview
// stays black. Without a camera, or without the room module that reaches
// it, it says there is no camera access.
class TalkCameraSheet : public QDialog, private RoomVideoSink {
    Q_OBJECT
public:
    using Done = std::function<void(const QString& path, TalkCameraCapture::Kind kind)>;

    // `capture` and `access`: the system's unless given.
    TalkCameraSheet(Done done, QWidget* parent = nullptr, std::unique_ptr<TalkCameraCapture> capture = nullptr,
                    CallMediaAccess* access = nullptr);
    ~TalkCameraSheet() override;

    bool ready() const { return ready_; }
    bool recording() const { return recording_; }
    const std::optional<QString>& issue() const { return issue_; }

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showVideoFrame(const QImage& frame) override;
    void refresh();
    void toggleRecording();
    void begin();

    Done done_;
    std::unique_ptr<TalkCameraCapture> capture_;
    CallMediaAccess& access_;
    QImage frame_;
    QWidget* preview_;
    QLabel* issueLabel_;
    QPushButton* photo_;
    QPushButton* record_;
    bool ready_ = false;
    bool recording_ = false;
    bool begun_ = false;
    bool stopped_ = false;
    std::optional<QString> issue_;
};
