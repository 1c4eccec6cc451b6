/*
 * Shows one voice message as a self-painted row that plays, seeks and folds its transcript.
 * Painting, hit tests, heights and piece rectangles all come from layout, computed anew from
 * message_ and context_ for a given width, so they agree with each other. Mouse presses and
 * accessibility presses meet in pressAt. Seeks go to the playback object under this message's id,
 * and its changed signal repaints the row.
 */
#include "DozudOru/talk/bubbles/TalkVoiceView.h"

#include "DozudOru/talk/TalkVoicePlayback.h"
#include "DozudOru/talk/bubbles/TalkBubble.h"
#include "DozudOru/talk/bubbles/TalkBubbleLayout.h"
#include "DozudOru/talk/bubbles/TalkVoiceControlChildren.h"
#include "l10n/generated/Talk.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QAccessibleWidget>

using Components::Schemas::TalkMessage;

namespace talk_voice_view {

// Wide enough for the play button, the waveform and "To text" side by side.
constexpr int naturalWidth = 320;

// The row as a group whose children are its controls.
class Accessible : public QAccessibleWidget {
public:
    // The view is passed twice because it plays two parts: the widget drawn on and the
    // TalkVoiceControls that answers for the message.
    explicit Accessible(TalkVoiceView* view)
        : QAccessibleWidget(view, QAccessible::Grouping), children_(view, view, this)
    {
    }

    int childCount() const override { return children_.count(); }
    QAccessibleInterface* child(int index) const override { return children_.child(index); }
    int indexOfChild(const QAccessibleInterface* child) const override { return children_.indexOf(child); }
    QAccessibleInterface* childAt(int x, int y) const override { return children_.childAt(QPoint(x, y)); }

private:
    TalkVoiceControlChildren children_;
};

// Qt offers objects of other classes to this factory too; null leaves them to the other factories.
QAccessibleInterface* accessibleFor(const QString&, QObject* object)
{
    if (auto* view = qobject_cast<TalkVoiceView*>(object))
        return new Accessible(view);
    return nullptr;
}

}  // namespace talk_voice_view

TalkVoiceView::TalkVoiceView(TalkMessage message, TalkVoicePlayback& playback, std::function<void()> play,
                             QWidget* parent)
    : QWidget(parent), message_(std::move(message)), playback_(playback), play_(std::move(play))
{
    // A static initializer runs once per process, so the factory is installed with the first view
    // and not again with later ones.
    static const bool installed = [] {
        QAccessible::installFactory(&talk_voice_view::accessibleFor);
        return true;
    }();
    Q_UNUSED(installed);
    setObjectName(QStringLiteral("talk.voiceView"));
    // The view keeps a reference and this pointer to the playback, which must therefore outlive
    // it.
    context_.playback = &playback_;
    context_.showActiveVideo = false;
    context_.canTranscribe = false;
    const qint64 seconds = message_.voice ? message_.voice->seconds : 0;
    setAccessibleName(L10n::Talk::voice() + QStringLiteral(", ") + TalkBubbleLayout::lengthText(seconds));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Without tracking, moves arrive only while a button is held, and the cursor would not change
    // on hover.
    setMouseTracking(true);
    connect(&playback_, &TalkVoicePlayback::changed, this, qOverload<>(&QWidget::update));
}

TalkBubbleLayout TalkVoiceView::layout(int width) const
{
    // A width of 0, as before the first sizing, is laid out as 1.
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
    // The row may shrink to any width; its height follows the current width, or the natural one
    // while it has none.
    return {0, heightForWidth(width() > 0 ? width() : talk_voice_view::naturalWidth)};
}

void TalkVoiceView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    TalkBubble::paint(painter, rect(), message_, context_, layout(width()));
}

void TalkVoiceView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !pressAt(event->position().toPoint()))
        return QWidget::mousePressEvent(event);
    event->accept();
}

// Returns whether the press was used up. A press on the transcript button counts as used even when
// there is no transcript to fold.
bool TalkVoiceView::pressAt(const QPoint& point)
{
    using Target = TalkBubble::Hit::Target;
    if (!message_.voice)
        return false;
    switch (TalkBubble::hitTest(layout(width()), message_, context_, point).target) {
    case Target::voicePlay:
    case Target::voiceNote:
        if (play_)
            play_();
        return true;
    case Target::voiceWave:
        // A plain click seeks as well as a drag.
        dragging_ = true;
        seekAt(point);
        return true;
    case Target::transcriptButton:
        // Without transcription offered here, the button only folds.
        if (message_.voice->transcript) {
            context_.transcriptHidden = !context_.transcriptHidden;
            // Folding changes the height, so the parent's layout has to ask for it again; a
            // repaint alone would draw into the old size.
            updateGeometry();
            update();
        }
        return true;
    default: return false;
    }
}

QRect TalkVoiceView::voicePieceRect(TalkBubbleLayout::Kind kind) const
{
    return layout(width()).rectOf(kind);
}

void TalkVoiceView::pressVoicePiece(TalkBubbleLayout::Kind kind)
{
    const QRect piece = voicePieceRect(kind);
    if (!piece.isNull())
        pressAt(piece.center());
    // A press on the waveform starts a drag, and no mouse release follows this call. Left set, the
    // flag would make plain hovering seek.
    dragging_ = false;
}

void TalkVoiceView::seekVoice(double fraction)
{
    playback_.seek(message_.id, std::clamp(fraction, 0.0, 1.0));
}

void TalkVoiceView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    // A running drag skips the hit test, so the pointer may leave the waveform; seekAt keeps the
    // result in range.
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
    // Without a drawn waveform there is nothing to measure against, and the division below would
    // be by zero.
    if (wave.width() <= 0)
        return;
    // With the waveform starting at 50 and 200 wide, x = 100 gives 0.25, while x = 300 gives 1.25
    // and is held to 1.0.
    playback_.seek(message_.id, std::clamp(double(point.x() - wave.left()) / wave.width(), 0.0, 1.0));
}
