/*
 * Shows the running recording and passes its two buttons on to the controller. It keeps no
 * recording state of its own: refresh reads the start time, the lock and the recorder from the
 * controller and sets texts and visibility from them. A timer repeats refresh each second while a
 * start time exists. Nothing here listens to the controller's changed signal, so a new recording
 * shows only once refresh is called from outside.
 */
#include "DozudOru/talk/composer/TalkRecordingStrip.h"

#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/talk/composer/TalkComposerRules.h"
#include "DozudOru/talk/composer/TalkRecordingController.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "l10n/generated/Talk.h"
#include "platform/media/MediaCapture.h"

#include <QtCore/QTimer>
#include <QtGui/QPainter>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

namespace talk_recording_strip {

class RedDot : public QWidget {
public:
    explicit RedDot(QWidget* parent) : QWidget(parent) { setFixedSize(8, 8); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::danger().current());
        painter.drawEllipse(rect());
    }
};

}  // namespace talk_recording_strip

TalkRecordingStrip::TalkRecordingStrip(TalkRecordingController& controller, QWidget* parent)
    : QWidget(parent), controller_(controller)
{
    setObjectName(QStringLiteral("talk.recordingStrip"));
    setMinimumHeight(44);
    auto* row = new QHBoxLayout(this);
    // Room for the record button that lies over the strip's end.
    row->setContentsMargins(int(Theme::Space::m), 0, 52, 0);
    row->setSpacing(int(Theme::Space::s));
    row->addWidget(new talk_recording_strip::RedDot(this));
    elapsed_ = new QLabel(this);
    elapsed_->setObjectName(QStringLiteral("talk.recordElapsed"));
    // Digits of equal width, so the seconds do not jitter.
    ThemedText::apply(elapsed_, TypeScale::monospaced(TypeScale::size(TypeScale::Style::subheadline)), Theme::text());
    row->addWidget(elapsed_);
    row->addStretch();
    camera_ = new QToolButton(this);
    camera_->setObjectName(QStringLiteral("talk.switchCamera"));
    camera_->setAutoRaise(true);
    camera_->setFixedSize(44, 44);
    camera_->setIcon(SymbolTable::icon("camera.rotate"_sym, Theme::text()));
    row->addWidget(camera_);
    cancel_ = new QPushButton(this);
    cancel_->setObjectName(QStringLiteral("talk.cancelRecording"));
    cancel_->setFlat(true);
    row->addWidget(cancel_);
    hint_ = new QLabel(this);
    ThemedText::apply(hint_, TypeScale::Style::caption, Theme::textMuted());
    row->addWidget(hint_);
    connect(camera_, &QToolButton::clicked, this, [this] { controller_.switchCamera(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { controller_.cancelRecording(); });
    tick_ = new QTimer(this);
    tick_->setInterval(1000);
    connect(tick_, &QTimer::timeout, this, &TalkRecordingStrip::refresh);
    // These two come last, since they use the labels, the buttons and the timer made above.
    readTexts();
    refresh();
}

void TalkRecordingStrip::readTexts()
{
    camera_->setAccessibleName(L10n::Talk::Call::cameraDevice());
    cancel_->setText(L10n::Talk::cancel());
    hint_->setText(L10n::Talk::recordSlideCancel());
}

void TalkRecordingStrip::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        readTexts();
}

void TalkRecordingStrip::refresh()
{
    const auto& started = controller_.started();
    if (started) {
        elapsed_->setText(TalkComposerRules::elapsed(*started, controller_.now()));
        // Starting a QTimer that already runs begins its interval anew, so frequent calls to
        // refresh would keep putting off the next tick.
        if (!tick_->isActive())
            tick_->start();
    } else {
        // The label keeps its last time until the next recording sets it again.
        tick_->stop();
    }
    // The recorder exists before the camera reports its start, so the switch can show while no
    // time is counted yet. A voice note has no video recorder and leaves it hidden.
    camera_->setVisible(controller_.videoRecorder() && controller_.media() &&
                        controller_.media()->hasFrontAndBackCameras());
    // Cancel and the slide hint take turns: dragChanged ignores slides once the recording is
    // locked, so a button has to do the cancelling.
    cancel_->setVisible(controller_.locked());
    hint_->setVisible(!controller_.locked());
}
