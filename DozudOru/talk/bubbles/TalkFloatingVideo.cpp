/*
 * Shows the shared player's current video frame as a small circle and lets a click pause or resume
 * it. The playback state is not stored here: each change of the player runs refresh, which reads
 * it again, renames the button and shows or hides it. The player is held by reference and has to
 * outlive this widget.
 */
#include "DozudOru/talk/bubbles/TalkFloatingVideo.h"

#include "DozudOru/talk/TalkVoicePlayback.h"
#include "design-system/FocusRing.h"
#include "design-system/Theme.h"
#include "l10n/generated/ProductMedia.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

TalkFloatingVideo::TalkFloatingVideo(QString owner, TalkVoicePlayback& playback, QWidget* parent)
    : QAbstractButton(parent), owner_(std::move(owner)), playback_(playback)
{
    setObjectName(QStringLiteral("talk.floatingVideo"));
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
    connect(this, &QAbstractButton::clicked, this, [this] { playback_.togglePause(); });
    connect(&playback_, &TalkVoicePlayback::changed, this, &TalkFloatingVideo::refresh);
    // A note may already be playing when the widget is made, so the first state is read without
    // waiting for a change.
    refresh();
}

bool TalkFloatingVideo::hasVideo() const
{
    // The painting takes the player's frame without a null check of its own and relies on this
    // one.
    return playback_.owner() == owner_ && playback_.video() && playback_.player();
}

QSize TalkFloatingVideo::sizeHint() const
{
    return {side + 2 * margin, side + 2 * margin};
}

void TalkFloatingVideo::refresh()
{
    const QString text = playback_.playing() ? L10n::ProductMedia::pause() : L10n::ProductMedia::play();
    setAccessibleName(text);
    setToolTip(text);
    setVisible(hasVideo());
    update();
}

void TalkFloatingVideo::changeEvent(QEvent* event)
{
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        refresh();
}

void TalkFloatingVideo::paintEvent(QPaintEvent*)
{
    if (!hasVideo())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF circleRect(margin, margin, side, side);
    QPainterPath circle;
    circle.addEllipse(circleRect);
    painter.setClipPath(circle);
    painter.fillRect(circleRect, Theme::surface2().current());
    const QImage frame = playback_.player()->frame();
    if (!frame.isNull()) {
        // Scaled to cover the circle: a 1280 × 720 frame becomes 128 × 72, centred, with 28 cut
        // off at either side.
        const QSizeF scaled = QSizeF(frame.size()).scaled(circleRect.size(), Qt::KeepAspectRatioByExpanding);
        painter.drawImage(QRectF(circleRect.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled), frame);
    }
    // Reached with the keyboard, a ring round the picture, a gap away from
    // it, in the margin around it.
    if (FocusRing::shown(*this)) {
        // The ring lies outside the circle that the clip lets through.
        painter.setClipping(false);
        const qreal out = FocusRing::width + FocusRing::gap;
        const QRectF outer = circleRect.adjusted(-out, -out, out, out);
        FocusRing::paint(painter, outer, outer.height() / 2);
    }
}
