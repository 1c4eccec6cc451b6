/*
 * A dialog that shows the camera's picture and hands one photo or movie to its callback. The first
 * showing starts a chain: wait for the capture to be prepared, ask for camera access, start the
 * camera. The buttons become usable when the capture reports that it runs. From then on signals
 * drive the sheet: they update a few flags, and `refresh` derives the labels and buttons from
 * those. A result closes the sheet, and closing stops the capture.
 */
#include "DozudOru/calls/TalkCameraSheet.h"

#include "DozudOru/calls/CallMediaAccess.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "design-system/Theme.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Desktop.h"
#include "l10n/generated/Talk.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

TalkCameraSheet::TalkCameraSheet(Done done, QWidget* parent, std::unique_ptr<TalkCameraCapture> capture,
                                 CallMediaAccess* access)
    : QDialog(parent), done_(std::move(done)), capture_(capture ? std::move(capture) : TalkCameraCapture::system()),
      access_(access ? *access : CallMediaAccess::system())
{
    setObjectName(QStringLiteral("talk.camera"));
    setWindowModality(Qt::WindowModal);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(int(Theme::Space::l));
    preview_ = new QWidget(this);
    preview_->setObjectName(QStringLiteral("talk.camera.preview"));
    preview_->setMinimumSize(480, 300);
    preview_->installEventFilter(this);
    layout->addWidget(preview_, 1);
    issueLabel_ = new QLabel(this);
    issueLabel_->setObjectName(QStringLiteral("talk.camera.issue"));
    issueLabel_->setWordWrap(true);
    ThemedText::apply(issueLabel_, TypeScale::Style::body, Theme::danger());
    layout->addWidget(issueLabel_);
    auto* row = new QHBoxLayout;
    auto* cancel = new QPushButton(L10n::Common::cancel(), this);
    cancel->setObjectName(QStringLiteral("talk.camera.cancel"));
    // Buttons in a dialog are auto-default, so Enter could press one; each button here turns that
    // off.
    cancel->setAutoDefault(false);
    photo_ = new QPushButton(L10n::Desktop::capture(), this);
    photo_->setObjectName(QStringLiteral("talk.camera.photo"));
    photo_->setAutoDefault(false);
    record_ = new QPushButton(this);
    record_->setObjectName(QStringLiteral("talk.camera.record"));
    record_->setAutoDefault(false);
    row->addWidget(cancel);
    row->addStretch(1);
    row->addWidget(photo_);
    row->addWidget(record_);
    layout->addLayout(row);

    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(photo_, &QPushButton::clicked, this, [this] { capture_->takePhoto(); });
    connect(record_, &QPushButton::clicked, this, &TalkCameraSheet::toggleRecording);
    connect(capture_.get(), &TalkCameraCapture::started, this, [this](bool running) {
        ready_ = running;
        refresh();
    });
    connect(capture_.get(), &TalkCameraCapture::failed, this, [this](const QString& text) {
        issue_ = text;
        recording_ = false;
        refresh();
    });
    connect(capture_.get(), &TalkCameraCapture::result, this, [this](const QString& path, TalkCameraCapture::Kind kind) {
        // The callback gets the path before `accept`, which runs `done` and stops the capture.
        if (done_)
            done_(path, kind);
        accept();
    });
    capture_->setPreview(this);
    // Gives the record button its first text and keeps both capture buttons disabled until
    // `started` arrives.
    refresh();
}

// The capture must forget this sheet as its picture target before the sheet goes. A sheet
// destroyed without passing through `done` still has to stop the camera here.
TalkCameraSheet::~TalkCameraSheet()
{
    capture_->setPreview(nullptr);
    if (!stopped_)
        capture_->stop();
}

void TalkCameraSheet::showVideoFrame(const QImage& frame)
{
    frame_ = frame;
    preview_->update();
}

void TalkCameraSheet::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog gets a show event each time it is shown again; the camera is begun only on the
    // first.
    if (!begun_) {
        begun_ = true;
        begin();
    }
}

// May run more than once: while the capture is preparing, it connects itself to `prepared` for a
// single shot, so a later `prepared` cannot start the camera again.
void TalkCameraSheet::begin()
{
    // A sheet closed while the camera's part loaded starts nothing.
    if (stopped_)
        return;
    if (capture_->preparing()) {
        // Its part is still loading: begins again once it is there.
        connect(capture_.get(), &TalkCameraCapture::prepared, this, &TalkCameraSheet::begin, Qt::SingleShotConnection);
        return;
    }
    // The lambda captures nothing on purpose. A closure dies at the end of this statement, while
    // parameters are copied into the coroutine's frame and survive the wait. The sheet may be
    // closed or destroyed while the user decides, hence both checks after it.
    [](QPointer<TalkCameraSheet> self) -> QCoro::Task<> {
        const bool granted = co_await self->access_.requestCamera();
        if (!self || self->stopped_)
            co_return;
        if (!granted) {
            self->issue_ = L10n::Talk::Call::cameraDenied();
            self->refresh();
            co_return;
        }
        self->capture_->start();
    }(this);
}

void TalkCameraSheet::toggleRecording()
{
    if (recording_) {
        // Stopping does not close the sheet; that waits for the movie to arrive through `result`.
        capture_->stopRecording();
        recording_ = false;
        refresh();
        return;
    }
    [](QPointer<TalkCameraSheet> self) -> QCoro::Task<> {
        const bool granted = co_await self->access_.requestMicrophone();
        if (!self)
            co_return;
        if (!granted) {
            self->issue_ = L10n::Talk::Call::micDenied();
            self->refresh();
            co_return;
        }
        // The flag is set before the recording starts, so that a `failed` signal sent during the
        // call can still reset it.
        self->recording_ = true;
        self->refresh();
        self->capture_->startRecording();
    }(this);
}

// Accepting, rejecting and Escape all come through here. `stopped_` keeps the destructor from
// stopping the capture a second time and tells a pending `begin` to give up.
void TalkCameraSheet::done(int result)
{
    // Every way out stops the camera; a movie cut short is thrown away.
    if (!stopped_) {
        stopped_ = true;
        capture_->stop();
    }
    QDialog::done(result);
}

void TalkCameraSheet::refresh()
{
    issueLabel_->setText(issue_.value_or(QString()));
    issueLabel_->setVisible(issue_.has_value());
    preview_->update();
    // No photo during a recording, but the record button stays enabled, as it is also what ends
    // one.
    photo_->setEnabled(ready_ && !recording_);
    record_->setEnabled(ready_);
    record_->setText(recording_ ? L10n::Common::done() : L10n::Talk::videoNoteRecording());
}

bool TalkCameraSheet::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == preview_ && event->type() == QEvent::Paint) {
        QPainter painter(preview_);
        painter.fillRect(preview_->rect(), Qt::black);
        if (!frame_.isNull()) {
            // Fills the preview and crops the overhang evenly. A 640×480 frame in a 480×300
            // preview scales to 480×360 and is drawn at y = (300 − 360) / 2 = −30, losing 30
            // pixels at the top and at the bottom.
            const QImage scaled = frame_.scaled(preview_->size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
            painter.drawImage(QPointF((preview_->width() - scaled.width()) / 2.0,
                                      (preview_->height() - scaled.height()) / 2.0),
                              scaled);
        }
        // The paint event ends here, so the widget's own handler does not run after this drawing.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
