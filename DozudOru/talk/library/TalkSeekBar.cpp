/*
 * Turns presses and left-button drags into a fraction of the bar's width and emits it. The fill
 * does not follow the pointer by itself: it changes only through setProgress(), so the owner has
 * to report the new position back.
 */
#include "DozudOru/talk/library/TalkSeekBar.h"

#include "design-system/Theme.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

#include <algorithm>

TalkSeekBar::TalkSeekBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("talk.seekBar"));
    setFixedHeight(18);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
}

void TalkSeekBar::setProgress(double progress)
{
    if (progress_ == progress)
        return;
    progress_ = progress;
    update();
}

int TalkSeekBar::playedWidth() const
{
    // At width 200, progress 0.25 gives 50 and 1.5 is clamped to 200. Progress 0 gives 4, which
    // leaves a full round dot at the start.
    return std::max(trackHeight, int(width() * std::clamp(progress_, 0.0, 1.0)));
}

void TalkSeekBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const double radius = trackHeight / 2.0;
    const QRectF track(0, (height() - trackHeight) / 2.0, width(), trackHeight);
    QColor faint = Theme::accent().current();
    faint.setAlphaF(0.2);
    painter.setBrush(faint);
    painter.drawRoundedRect(track, radius, radius);
    painter.setBrush(Theme::accent().current());
    painter.drawRoundedRect(QRectF(track.left(), track.top(), playedWidth(), trackHeight), radius, radius);
}

void TalkSeekBar::mousePressEvent(QMouseEvent* event)
{
    seekTo(event->position().x());
}

void TalkSeekBar::mouseMoveEvent(QMouseEvent* event)
{
    // A move event's button() is always NoButton, so the held buttons are tested instead.
    if (event->buttons() & Qt::LeftButton)
        seekTo(event->position().x());
}

void TalkSeekBar::seekTo(double x)
{
    // The player limits the fraction to 0…1 itself.
    if (width() > 0)
        Q_EMIT seekRequested(x / width());
}
