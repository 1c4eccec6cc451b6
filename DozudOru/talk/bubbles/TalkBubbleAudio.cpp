/*
 * Measures, paints and hit-tests the row of an audio file in a message bubble, keeping nothing
 * between calls. stateOf copies the player's values into a plain State, geometry turns that State
 * and the row's rectangle into the rectangles of the parts, and paint and partAt both start from
 * geometry, so a press matches the drawing as long as both get the same row and State.
 * State::ready() picks between two looks, name over size or name over seek bar and times. height
 * ignores it, so a row keeps its height when playback starts.
 */
#include "DozudOru/talk/bubbles/TalkBubbleAudio.h"

#include "DozudOru/talk/TalkVoicePlayback.h"
#include "DozudOru/talk/bubbles/TalkBubbleLayout.h"
#include "DozudOru/talk/bubbles/TalkPaintedSpinner.h"
#include "DozudOru/talk/bubbles/TalkPlaybackBar.h"
#include "DozudOru/talk/library/TalkAudioRow.h"
#include "design-system/MonospacedDigits.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>

using Components::Schemas::TalkFile;

namespace talk_bubble_audio {

constexpr int button = 40;
constexpr int spacing = 10;
constexpr int lineSpacing = 4;
// The bar's rectangle is taller than the track drawn in its middle, 18 pixels against 4: partAt
// tests the whole rectangle, and a 4-pixel strip would be hard to hit.
constexpr int barHeight = 18;
constexpr int trackHeight = 4;
constexpr int speedHeight = 32;
constexpr int speedMinWidth = 40;
constexpr int speedPadding = 8;
// A faded button takes no press, as a disabled TalkCallRoundButton.
constexpr double disabledOpacity = 0.4;

QFont titleFont()
{
    return TypeScale::font(TypeScale::Style::subheadline, QFont::Medium);
}

QFont subtitleFont()
{
    return TypeScale::font(TypeScale::Style::caption);
}

// Digits of one width keep the line from shifting sideways while the elapsed time counts up.
QFont timeFont()
{
    return MonospacedDigits::of(TypeScale::font(TypeScale::Style::caption2));
}

QFont speedFont()
{
    return TypeScale::font(TypeScale::Style::caption, QFont::DemiBold);
}

// The elapsed time comes from the fraction: a duration of 220 and a progress of 0.25 give 55 of
// 220 seconds.
QString timeText(const TalkBubbleAudio::State& state)
{
    return TalkAudioRow::timeText(state.duration * state.progress) + QStringLiteral(" / ")
         + TalkAudioRow::timeText(state.duration);
}

// Half the shorter side as radius rounds the ends fully: a 4-pixel track gets a radius of 2, and a
// 4 by 4 rectangle becomes a circle.
void fillCapsule(QPainter& painter, const QRectF& rect, const QColor& color)
{
    const double radius = std::min(rect.width(), rect.height()) / 2;
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    painter.fillPath(path, color);
}

// Scales the token's own alpha instead of replacing it, so a colour at 0.5 faded by 0.2 ends at
// 0.1.
QColor faded(const DynamicColor& token, double opacity)
{
    QColor color = token.current();
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

void drawLine(QPainter& painter, const QRect& rect, const QFont& font, const QColor& color, const QString& text)
{
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, QFontMetrics(font).elidedText(text, Qt::ElideRight, rect.width()));
}

void paintButton(QPainter& painter, const QRectF& rect, const TalkBubbleAudio::State& state)
{
    // Without the save and restore, the call's opacity would stay on the painter and fade the name
    // and bar drawn next.
    painter.save();
    if (state.inCall)
        painter.setOpacity(disabledOpacity);
    QPainterPath circle;
    circle.addEllipse(rect);
    painter.fillPath(circle, Theme::accent().current());
    const QColor ink = Theme::primaryForeground().current();
    // Loading is tested before playing, so a player that reports both shows the spinner.
    if (state.current && state.loading) {
        TalkPaintedSpinner::paint(painter, QRectF(rect.center() - QPointF(9, 9), QSizeF(18, 18)), ink);
    } else {
        const int glyph = TypeScale::size(TypeScale::Style::body);
        SymbolTable::paint(painter, QRectF(rect.center() - QPointF(glyph / 2.0, glyph / 2.0), QSizeF(glyph, glyph)),
                           state.current && state.playing ? u"pause.fill" : u"play.fill", ink);
    }
    painter.restore();
}

}  // namespace talk_bubble_audio

QString TalkBubbleAudio::identity(const TalkFile& file)
{
    return QStringLiteral("file-") + file.id;
}

// Progress, duration and speed are copied even while the player holds another file, so they
// describe this row only when ready() is true.
TalkBubbleAudio::State TalkBubbleAudio::stateOf(const TalkVoicePlayback& playback, const TalkFile& file, bool inCall)
{
    State state;
    state.current = playback.id() == identity(file);
    state.loading = state.current && playback.loading();
    state.playing = state.current && playback.playing();
    state.inCall = inCall;
    state.progress = std::clamp(playback.progress(), 0.0, 1.0);
    state.duration = std::max(0.0, playback.duration());
    state.speed = playback.speed();
    return state;
}

int TalkBubbleAudio::height()
{
    using namespace talk_bubble_audio;
    // Repeats the stack that geometry builds for the ready look, so the two must change together.
    // With a title of 18 and a time line of 14 it is 18 + 4 + 18 + 4 + 14 = 58, above the button's
    // 40.
    const int ready = QFontMetrics(titleFont()).height() + lineSpacing + barHeight + lineSpacing
                    + QFontMetrics(timeFont()).height();
    return std::max(button, ready);
}

TalkBubbleAudio::Geometry TalkBubbleAudio::geometry(const QRect& row, const State& state)
{
    using namespace talk_bubble_audio;
    Geometry shape;
    // center() names a whole pixel and the 0.5 moves to its middle: in a row 61 high from y 0 the
    // button runs from 10.5 to 50.5.
    shape.button = QRectF(row.left(), row.center().y() - button / 2.0 + 0.5, button, button);
    const int left = row.left() + button + spacing;
    int right = row.right();
    if (state.ready()) {
        const int label = QFontMetrics(speedFont()).horizontalAdvance(TalkPlaybackBar::speedText(state.speed));
        const int width = std::max(speedMinWidth, label + 2 * speedPadding);
        // QRect::right() is the last pixel inside, hence the + 1: in a row covering x 0 to 279 a
        // 40-pixel capsule starts at 240, and the text column then ends at 230.
        shape.speed = QRect(row.right() - width + 1, row.center().y() - speedHeight / 2 + 1, width, speedHeight);
        right = shape.speed.left() - spacing;
    }
    const int width = std::max(0, right - left + 1);
    const int title = QFontMetrics(titleFont()).height();
    if (state.ready()) {
        const int time = QFontMetrics(timeFont()).height();
        int y = row.center().y() + 1 - (title + lineSpacing + barHeight + lineSpacing + time) / 2;
        shape.title = QRect(left, y, width, title);
        y += title + lineSpacing;
        shape.bar = QRect(left, y, width, barHeight);
        y += barHeight + lineSpacing;
        shape.time = QRect(left, y, width, time);
        return shape;
    }
    const int subtitle = QFontMetrics(subtitleFont()).height();
    const int y = row.center().y() + 1 - (title + lineSpacing + subtitle) / 2;
    shape.title = QRect(left, y, width, title);
    shape.subtitle = QRect(left, y + title + lineSpacing, width, subtitle);
    return shape;
}

void TalkBubbleAudio::paint(QPainter& painter, const QRect& row, const TalkFile& file, const State& state)
{
    using namespace talk_bubble_audio;
    const Geometry shape = geometry(row, state);
    paintButton(painter, shape.button, state);
    drawLine(painter, shape.title, titleFont(), Theme::text().current(), file.name);
    if (!state.ready()) {
        drawLine(painter, shape.subtitle, subtitleFont(), Theme::textMuted().current(),
                 TalkBubbleLayout::sizeText(file.size));
        return;
    }
    const QRectF track(shape.bar.left(), shape.bar.center().y() + 0.5 - trackHeight / 2.0, shape.bar.width(),
                       trackHeight);
    fillCapsule(painter, track, faded(Theme::accent(), 0.2));
    // The played part is never shorter than the track is high, so it keeps its round ends: on 200
    // pixels a progress of 0.01 gives 4 instead of 2, and 0.25 gives 50.
    const double played = std::max(double(trackHeight), track.width() * state.progress);
    fillCapsule(painter, QRectF(track.topLeft(), QSizeF(played, trackHeight)), Theme::accent().current());
    drawLine(painter, shape.time, timeFont(), Theme::textMuted().current(), timeText(state));
    fillCapsule(painter, shape.speed, Theme::surface2().current());
    painter.setFont(speedFont());
    painter.setPen(Theme::text().current());
    painter.drawText(shape.speed, Qt::AlignCenter, TalkPlaybackBar::speedText(state.speed));
}

TalkBubbleAudio::Part TalkBubbleAudio::partAt(const QRect& row, const State& state, const QPoint& point,
                                              double* fraction)
{
    const Geometry shape = geometry(row, state);
    // During a call the button answers none instead of falling through to row, so pressing it does
    // not count as pressing the row.
    if (shape.button.contains(point))
        return state.inCall ? Part::none : Part::play;
    if (state.ready() && shape.speed.contains(point))
        return Part::speed;
    if (state.ready() && shape.bar.contains(point) && shape.bar.width() > 0) {
        // Written for a seek only; for the other parts the caller's value stays as it was. With a
        // bar at x 50 and 200 wide, a point at x 100 gives 0.25.
        if (fraction)
            *fraction = std::clamp(double(point.x() - shape.bar.left()) / shape.bar.width(), 0.0, 1.0);
        return Part::seek;
    }
    return row.contains(point) ? Part::row : Part::none;
}
