#include "DozudOru/talk/bubbles/TalkVoiceView.h"

#include "DozudOru/talk/TalkVoicePlayback.h"
#include "DozudOru/talk/bubbles/TalkBubble.h"
#include "DozudOru/talk/bubbles/TalkBubbleLayout.h"
#include "l10n/generated/Talk.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

using Components::Schemas::TalkMessage;

namespace talk_voice_view {

// Wide enough for the play button, the waveform and "To text" side by side.
constexpr int naturalWidth = 320;

}  // namespace talk_voice_view

TalkVoiceView::TalkVoiceView(TalkMessage message, TalkVoicePlayback& playback, std::function<void()> play,
                             QWidget* parent)
    : QWidget(parent), message_(std::move(message)), playback_(playback), play_(std::move(play))
{
    setObjectName(QStringLiteral("talk.voiceView"));
    context_.playback = &playback_;
    context_.showActiveVideo = false;
    context_.canTranscribe = false;
    const qint64 seconds = message_.voice ? message_.voice->seconds : 0;
    setAccessibleName(L10n::Talk::voice() + QStringLiteral(", ") + TalkBubbleLayout::lengthText(seconds));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setMouseTracking(true);
    connect(&playback_, &TalkVoicePlayback::changed, this, qOverload<>(&QWidget::update));
}

TalkBubbleLayout TalkVoiceView::layout(int width) const
{
    return TalkBubbleLayout::voiceOnly(message_, context_, std::max(1, width));
}

int TalkVoiceView::heightForWidth(int width) const
{
    return layout(width).height();
}

QSize TalkVoiceView::sizeHint() const
{
    const int width = talk_voice_view::naturalWidth;
    return {width, heightForWidth(width)};
}

QSize TalkVoiceView::minimumSizeHint() const
{
    return {0, heightForWidth(width() > 0 ? width() : talk_voice_view::naturalWidth)};
}

void TalkVoiceView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    TalkBubble::paint(painter, rect(), message_, context_, layout(width()));
}

void TalkVoiceView::mousePressEvent(QMouseEvent* event)
{
    using Target = TalkBubble::Hit::Target;
    if (event->button() != Qt::LeftButton || !message_.voice)
        return QWidget::mousePressEvent(event);
    const QPoint point = event->position().toPoint();
    switch (TalkBubble::hitTest(layout(width()), message_, context_, point).target) {
    case Target::voicePlay:
    case Target::voiceNote:
        if (play_)
            play_();
        break;
    case Target::voiceWave:
        // A plain click seeks as well as a drag.
        dragging_ = true;
        seekAt(point);
        break;
    case Target::transcriptButton:
        // Without transcription offered here, the button only folds.
        if (message_.voice->transcript) {
            context_.transcriptHidden = !context_.transcriptHidden;
            updateGeometry();
            update();
        }
        break;
    default:
        return QWidget::mousePressEvent(event);
    }
    event->accept();
}

void TalkVoiceView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (dragging_) {
        seekAt(point);
        return;
    }
    using Target = TalkBubble::Hit::Target;
    const Target target = TalkBubble::hitTest(layout(width()), message_, context_, point).target;
    const bool clickable = target == Target::voicePlay || target == Target::voiceNote || target == Target::voiceWave ||
                           (target == Target::transcriptButton && message_.voice && message_.voice->transcript);
    setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TalkVoiceView::mouseReleaseEvent(QMouseEvent* event)
{
    dragging_ = false;
    QWidget::mouseReleaseEvent(event);
}

void TalkVoiceView::seekAt(const QPoint& point)
{
    const QRect wave = layout(width()).rectOf(TalkBubbleLayout::Kind::voiceWave);
    if (wave.width() <= 0)
        return;
    playback_.seek(message_.id, std::clamp(double(point.x() - wave.left()) / wave.width(), 0.0, 1.0));
}
