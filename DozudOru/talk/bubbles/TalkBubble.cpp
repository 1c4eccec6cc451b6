/*
 * Paints a chat message row, measures it, and turns clicks on it into callbacks. Each of these
 * jobs works from a TalkBubbleLayout, a list of typed rectangles in row coordinates: painting
 * walks it forwards so later pieces cover earlier ones, and hit testing walks it backwards so the
 * topmost piece wins. A layout must therefore be made from the same message, context and width for
 * both, or clicks miss what is drawn. Playback state and pictures are read from the context at
 * call time, so a repaint is what shows progress or a newly loaded image.
 */
#include "DozudOru/talk/bubbles/TalkBubble.h"

#include "DozudOru/talk/TalkContactAvatar.h"
#include "DozudOru/talk/TalkText.h"
#include "DozudOru/talk/TalkVoicePlayback.h"
#include "DozudOru/talk/bubbles/TalkBubbleAudio.h"
#include "DozudOru/talk/bubbles/TalkBubbleText.h"
#include "DozudOru/talk/bubbles/TalkPaintedSpinner.h"
#include "DozudOru/talk/bubbles/TalkTicks.h"
#include "DozudOru/talk/text/TalkMentions.h"
#include "ZazorKit/figures/VovuvadoFigure.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "l10n/generated/Talk.h"

#include <QtCore/QHash>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QGraphicsDropShadowEffect>
#include <QtWidgets/QGraphicsPixmapItem>
#include <QtWidgets/QGraphicsScene>

#include <algorithm>
#include <array>
#include <cmath>

using Components::Schemas::AttachmentKind;
using Components::Schemas::TalkFile;
using Components::Schemas::TalkMessage;
using Components::Schemas::TalkSystem;

namespace talk_bubble {

using Kind = TalkBubbleLayout::Kind;
using Piece = TalkBubbleLayout::Piece;

// Scales the colour's own alpha rather than replacing it, so a theme colour that is already
// translucent stays so: 0.5 with opacity 0.14 gives 0.07.
QColor alpha(const DynamicColor& color, double opacity)
{
    QColor result = color.current();
    result.setAlphaF(float(result.alphaF() * opacity));
    return result;
}

QPainterPath rounded(const QRectF& rect, double radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

QPainterPath capsule(const QRectF& rect)
{
    // Half the shorter side turns the ends into semicircles in either orientation: a 48 by 20
    // rectangle gets radius 10, and a thin upright waveform bar gets half its width.
    const double radius = std::min(rect.width(), rect.height()) / 2;
    return rounded(rect, radius);
}

// Painting and hit testing both come through here, so they agree on the player: the context's own
// if it has one, else the shared one. The result is a reference, so the chosen player must outlive
// its use.
const TalkVoicePlayback& playbackOf(const TalkBubbleContext& context)
{
    return context.playback ? *context.playback : TalkVoicePlayback::shared();
}

// A null image stands both for a context without an image callback and for a key that yields no
// picture; the painters test isNull() and draw a placeholder.
QImage imageOf(const TalkBubbleContext& context, const QString& key)
{
    return context.image ? context.image(key) : QImage();
}

// Draws an image filling the rectangle, cropped at its centre.
void drawCover(QPainter& painter, const QRectF& rect, const QImage& image)
{
    // Expanding makes the shorter fit reach the edge and lets the other side overhang: a 200 by
    // 100 image in a 50 by 50 rectangle becomes 100 by 50 and starts 25 to the left. Nothing is
    // cut off here, so callers set a clip path first, and they also rule out a null image.
    const QSizeF scaled = QSizeF(image.size()).scaled(rect.size(), Qt::KeepAspectRatioByExpanding);
    const QRectF target(rect.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled);
    painter.drawImage(target, image);
}

void drawPlayBadge(QPainter& painter, const QRectF& area)
{
    // The badge has a fixed size of 48 whatever the area, and is centred on it; the translucent
    // black keeps the white symbol readable over a picture.
    const QRectF badge(area.center() - QPointF(24, 24), QSizeF(48, 48));
    QPainterPath circle;
    circle.addEllipse(badge);
    painter.fillPath(circle, QColor(0, 0, 0, 115));
    const int glyph = TypeScale::size(TypeScale::Style::title3);
    SymbolTable::paint(painter, QRectF(badge.center() - QPointF(glyph / 2.0, glyph / 2.0), QSizeF(glyph, glyph)),
                       u"play.fill", Qt::white);
}

void drawSpinner(QPainter& painter, const QRectF& area)
{
    TalkPaintedSpinner::paint(painter, QRectF(area.center() - QPointF(10, 10), QSizeF(20, 20)),
                              Theme::textMuted().current());
}

// Without wrap the text is one vertically centred line, shortened with an ellipsis at the
// rectangle's width. With wrap it starts at the top and is not elided, so the rectangle has to be
// tall enough for all its lines. The painter's font and pen stay changed afterwards.
void drawText(QPainter& painter, const QRect& rect, const QFont& font, const QColor& color, const QString& text,
              bool wrap)
{
    painter.setFont(font);
    painter.setPen(color);
    if (wrap) {
        painter.drawText(rect, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    } else {
        painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetrics(font).elidedText(text, Qt::ElideRight, rect.width()));
    }
}

// Matching ids mean that the player is on this message, not that sound is running; callers ask
// playing() separately for that.
bool isCurrent(const TalkBubbleContext& context, const QString& id)
{
    return playbackOf(context).id() == id;
}

void paintSystem(QPainter& painter, const Piece& piece)
{
    painter.fillPath(capsule(piece.rect), Theme::surface2().current());
    painter.setFont(TalkBubbleLayout::captionFont());
    painter.setPen(Theme::textMuted().current());
    const QRect text = piece.rect.adjusted(10, 4, -10, -4);
    // The text is elided to the width left inside the padding, so a long line ends in an ellipsis
    // before the capsule's round end.
    painter.drawText(text, Qt::AlignCenter, QFontMetrics(painter.font()).elidedText(piece.text, Qt::ElideRight, text.width()));
}

void paintAvatar(QPainter& painter, const Piece& piece, const TalkMessage& message, const TalkBubbleContext& context)
{
    if (!message.ai) {
        TalkContactAvatar::paint(painter, piece.rect, context.author);
        return;
    }
    QPainterPath circle;
    circle.addEllipse(QRectF(piece.rect));
    painter.fillPath(circle, Theme::surface2().current());
    const QRectF inner = QRectF(piece.rect).adjusted(7, 7, -7, -7);
    // The figure keeps its design proportions inside the disc's 7 pixel inset. Its paint() takes a
    // size but no position, so the painter is moved to the centred top left corner and restored
    // afterwards.
    const QSizeF drawn = VovuvadoFigure::designSize.scaled(inner.size(), Qt::KeepAspectRatio);
    painter.save();
    painter.translate(inner.center() - QPointF(drawn.width() / 2, drawn.height() / 2));
    VovuvadoFigure(false).paint(painter, drawn);
    painter.restore();
}

void paintReplyQuote(QPainter& painter, const Piece& piece, const TalkMessage& message)
{
    const QRectF rect(piece.rect);
    // replyTo is read without a check here and below, so a replyQuote piece may only come from a
    // message that has one. The strip and the name share this colour.
    const QColor name = TalkBubble::nameColor(message.replyTo->authorName);
    painter.fillPath(rounded(rect, 6), alpha(Theme::accent(), 0.08));
    painter.save();
    // The clip makes the square 3 pixel strip follow the quote's rounded left corners. It is
    // undone before the text is drawn.
    painter.setClipPath(rounded(rect, 6));
    painter.fillRect(QRectF(rect.left(), rect.top(), 3, rect.height()), name);
    painter.restore();
    const QFont nameFont = TalkBubbleLayout::captionSemibold();
    const int nameHeight = QFontMetrics(nameFont).height();
    const QRect text = piece.rect.adjusted(9, 5, -10, -5);
    drawText(painter, QRect(text.left(), text.top(), text.width(), nameHeight), nameFont, name,
             message.replyTo->authorName, false);
    // QRect::bottom() is top + height - 1, which accounts for the 1 pixel gap under the name. With
    // a height of 33 and a name of 16, the snippet starts at 17 and is 32 - 16 = 16 high, ending
    // exactly at 33.
    drawText(painter, QRect(text.left(), text.top() + nameHeight + 1, text.width(), text.bottom() - text.top() - nameHeight),
             TalkBubbleLayout::captionFont(), Theme::text().current(), message.replyTo->snippet, false);
}

// A tile's play symbol, white over its shadow: a blur of radius 3 in black
// at 33 %, with no offset. Made once for each pixel ratio.
QImage shadowedPlay(qreal ratio)
{
    // The cache lives as long as the process and has no lock. With the QPixmap and the scene used
    // below, that binds this function to the GUI thread.
    static QHash<int, QImage> made;
    // A rounded integer makes a steadier key than a floating-point ratio: 1.25 becomes 125, and
    // ratios that differ by rounding noise share one image.
    const int key = int(std::lround(ratio * 100));
    if (const auto found = made.constFind(key); found != made.cend())
        return *found;
    constexpr double side = 18;
    constexpr double radius = 3;
    // The blur needs room around the symbol or it would be cut off at the image edge. The margin
    // is 9, so the image is 18 + 2 * 9 = 36 units wide, or 72 pixels at ratio 2.
    const double margin = 3 * radius;
    const QSize pixels = (QSizeF(side + 2 * margin, side + 2 * margin) * ratio).toSize();
    QImage glyph(pixels, QImage::Format_ARGB32_Premultiplied);
    glyph.fill(Qt::transparent);
    {
        QPainter p(&glyph);
        p.setRenderHint(QPainter::Antialiasing);
        // The symbol is drawn in logical units, but the image keeps a device pixel ratio of 1 for
        // now, so that the scene below treats each image pixel as one scene unit.
        p.scale(ratio, ratio);
        SymbolTable::paint(p, QRectF(margin, margin, side, side), u"play.fill", Qt::white);
    }
    // Graphics effects work on scene items, so a temporary scene applies the shadow off screen.
    // The scene owns the item and the item takes over the effect, so both are freed when the scene
    // goes out of scope.
    QGraphicsScene stage;
    QGraphicsPixmapItem* item = stage.addPixmap(QPixmap::fromImage(glyph));
    auto* shadow = new QGraphicsDropShadowEffect;
    shadow->setColor(QColor::fromRgbF(0, 0, 0, 0.33f));
    // The scene counts in real pixels, hence the factor ratio: the blur is 6 at ratio 1 and 12 at
    // ratio 2, within the margins of 9 and 18.
    shadow->setBlurRadius(2 * radius * ratio);
    shadow->setOffset(0, 0);
    item->setGraphicsEffect(shadow);
    QImage shaded(pixels, QImage::Format_ARGB32_Premultiplied);
    shaded.fill(Qt::transparent);
    {
        QPainter p(&shaded);
        const QRectF whole(QPointF(0, 0), QSizeF(pixels));
        // Source and target are the same rectangle, so the scene is copied pixel for pixel without
        // being shifted or scaled.
        stage.render(&p, whole, whole);
    }
    // Set last, once the pixel work is done. From here on the image reports its ratio, and the
    // caller divides by it to get the logical size.
    shaded.setDevicePixelRatio(ratio);
    made.insert(key, shaded);
    return shaded;
}

void paintMediaTile(QPainter& painter, const Piece& piece, const TalkFile& file, const TalkBubbleContext& context)
{
    const QRectF rect(piece.rect);
    const QImage image = imageOf(context, TalkBubbleLayout::imageKey(file));
    painter.save();
    // The clip rounds the corners and also cuts off the overhang that drawCover() leaves. It stays
    // on for the placeholder too.
    painter.setClipPath(rounded(rect, 9));
    if (image.isNull()) {
        painter.fillRect(rect, Theme::surface2().current());
        const QRectF glyph(rect.center() - QPointF(10, 10), QSizeF(20, 20));
        // Without a picture the muted symbol tells a video from a photo; with one, a video gets
        // the shadowed symbol instead.
        SymbolTable::paint(painter, glyph, file.kind == AttachmentKind::video ? u"play.fill" : u"photo",
                           Theme::textMuted().current());
    } else {
        drawCover(painter, rect, image);
        if (file.kind == AttachmentKind::video) {
            // The ratio comes from the device being painted on, so the symbol stays sharp on each
            // screen; a painter without a device counts as ratio 1.
            const QImage glyph = shadowedPlay(painter.device() ? painter.device()->devicePixelRatioF() : 1.0);
            // Pixels back to logical units: 72 at ratio 2 gives 36, of which the middle 18 are the
            // symbol and the rest is room for the shadow.
            const QSizeF size = QSizeF(glyph.size()) / glyph.devicePixelRatioF();
            painter.drawImage(QRectF(rect.center() - QPointF(size.width() / 2, size.height() / 2), size), glyph);
        }
    }
    painter.restore();
}

void paintMediaImage(QPainter& painter, const Piece& piece, const TalkFile& file, const TalkBubbleContext& context)
{
    const QRectF rect(piece.rect);
    const QImage image = imageOf(context, TalkBubbleLayout::imageKey(file));
    painter.save();
    painter.setClipPath(rounded(rect, 12));
    if (image.isNull()) {
        painter.fillRect(rect, Theme::surface2().current());
        // The spinner is for images alone. A video without a picture shows the plain surface with
        // the play badge drawn below, and a spinner would lie under that badge.
        if (file.kind == AttachmentKind::image)
            drawSpinner(painter, rect);
    } else {
        drawCover(painter, rect, image);
    }
    painter.restore();
    // Drawn after the restore, so the rounded clip does not touch it, and whether or not a picture
    // was there.
    if (file.kind == AttachmentKind::video)
        drawPlayBadge(painter, rect);
}

// paintPiece() and hitTest() both take the state from here, so the controls that react to a click
// are the ones that were drawn.
TalkBubbleAudio::State audioState(const TalkBubbleContext& context, const TalkFile& file)
{
    return TalkBubbleAudio::stateOf(playbackOf(context), file, context.inCall);
}

void paintDocument(QPainter& painter, const Piece& piece, const TalkFile& file)
{
    const QRectF icon(piece.rect.left(), piece.rect.top(), 40, 40);
    painter.fillPath(rounded(icon, 10), alpha(Theme::accent(), 0.14));
    SymbolTable::paint(painter, icon.adjusted(10, 10, -10, -10), u"doc.fill", Theme::accent().current());
    const int left = piece.rect.left() + 50;
    // QRect::right() is the last pixel inside, hence the + 1: for a piece at 0 with width 200, the
    // text starts at 50 (icon 40, gap 10) and gets 199 - 50 + 1 = 150.
    const QRect text(left, piece.rect.top(), piece.rect.right() - left + 1, piece.rect.height());
    const QFont name = TypeScale::font(TypeScale::Style::subheadline, QFont::Medium);
    const int nameHeight = QFontMetrics(name).height();
    const int captionHeight = QFontMetrics(TalkBubbleLayout::captionFont()).height();
    // Centres the name and the size line as one block with a gap of 2. With heights of 18 and 14
    // in a piece 40 high, the block starts (40 - 18 - 2 - 14) / 2 = 3 down.
    const int top = text.top() + (text.height() - nameHeight - 2 - captionHeight) / 2;
    drawText(painter, QRect(text.left(), top, text.width(), nameHeight), name, Theme::text().current(), file.name, false);
    drawText(painter, QRect(text.left(), top + nameHeight + 2, text.width(), captionHeight), TalkBubbleLayout::captionFont(),
             Theme::textMuted().current(), TalkBubbleLayout::sizeText(file.size), false);
}

void paintVoicePlay(QPainter& painter, const Piece& piece, const TalkMessage& message, const TalkBubbleContext& context)
{
    // Both tests are needed: the player may be running another message, or be on this one but
    // paused. In either case the play symbol is shown.
    const bool playing = isCurrent(context, message.id) && playbackOf(context).playing();
    const QRectF icon(piece.rect.left(), piece.rect.center().y() - 9, 18, 18);
    SymbolTable::paint(painter, icon, playing ? u"pause.fill" : u"play.fill", Theme::accent().current());
    // This is the note's stored length, not the elapsed time, so it does not change during
    // playback.
    drawText(painter, piece.rect.adjusted(22, 0, 0, 0), TalkBubbleLayout::bodyFont(), Theme::text().current(),
             TalkBubbleLayout::lengthText(message.voice->seconds), false);
}

void paintVoiceWave(QPainter& painter, const Piece& piece, const TalkMessage& message, const TalkBubbleContext& context)
{
    const bool current = isCurrent(context, message.id);
    // The player's progress belongs to whichever message it is on, so for the others it counts as
    // 0; otherwise every waveform would move at once.
    const double progress = current ? playbackOf(context).progress() : 0.0;
    const QRectF rect(piece.rect);
    // A missing or empty waveform falls back to a plain progress bar. The early return also keeps
    // the division by the number of bars below from meeting zero.
    if (!message.voice->waveform || message.voice->waveform->isEmpty()) {
        painter.fillPath(capsule(rect), alpha(Theme::accent(), 0.2));
        painter.fillPath(capsule(QRectF(rect.topLeft(), QSizeF(rect.width() * progress, rect.height()))),
                         Theme::accent().current());
        return;
    }
    const QList<qint64>& bars = *message.voice->waveform;
    const double spacing = 1;
    // The bars share the width left after the 1 pixel gaps: 40 bars in 159 give (159 - 39) / 40 =
    // 3 each. The lower limit keeps the width positive when the gaps alone would use up the space.
    const double barWidth = std::max(0.5, (rect.width() - spacing * double(bars.size() - 1)) / double(bars.size()));
    for (qsizetype i = 0; i < bars.size(); ++i) {
        const double height = std::min(rect.height(), TalkBubbleLayout::barHeight(bars[i]));
        const QRectF bar(rect.left() + double(i) * (barWidth + spacing), rect.center().y() - height / 2, barWidth, height);
        // Progress is compared in whole bars: at 0.5 with 40 bars, bars 0 to 19 are full and the
        // rest pale. The strict comparison leaves every bar pale at progress 0.
        const bool played = current && double(i) < progress * double(bars.size());
        painter.fillPath(capsule(bar), alpha(Theme::accent(), played ? 1.0 : 0.35));
    }
}

void paintVoiceNote(QPainter& painter, const Piece& piece, const TalkMessage& message, const TalkBubbleContext& context)
{
    const TalkVoicePlayback& playback = playbackOf(context);
    const bool current = isCurrent(context, message.id);
    QImage picture = imageOf(context, QStringLiteral("poster-") + message.voice->file.id);
    // The live frame replaces the poster only for the current note, when the context asks for it
    // and a frame exists. Until the first frame arrives the poster stays, so the circle does not
    // flash empty.
    if (current && context.showActiveVideo && playback.player() && !playback.player()->frame().isNull())
        picture = playback.player()->frame();
    const QRectF rect(piece.rect);
    QPainterPath circle;
    circle.addEllipse(rect);
    painter.save();
    painter.setClipPath(circle);
    // The surface colour is the placeholder when there is no picture, and shows through
    // transparent parts when there is one.
    painter.fillRect(rect, Theme::surface2().current());
    if (!picture.isNull())
        drawCover(painter, rect, picture);
    painter.restore();
    // The badge goes away only while this note is really playing; a paused note has it back over
    // its current frame.
    if (!(current && playback.playing()))
        drawPlayBadge(painter, rect);
    // The message time as the note's badge, at its bottom.
    const QFont font = TalkBubbleLayout::captionFont();
    const QString time = TalkBubbleLayout::timeText(message.createdAt);
    const QFontMetrics metrics(font);
    // The badge is 6 wider than the text on each side and 4 taller. Its top is 14 plus the text
    // height above the circle's bottom, so its lower edge ends 10 above it.
    const QRectF badge(rect.center().x() - (metrics.horizontalAdvance(time) + 12) / 2.0, rect.bottom() - 14 - metrics.height(),
                       metrics.horizontalAdvance(time) + 12, metrics.height() + 4);
    // Dark enough for white text over a light picture too.
    painter.fillPath(capsule(badge), QColor(0, 0, 0, 160));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(badge, Qt::AlignCenter, time);
}

void paintTranscriptButton(QPainter& painter, const Piece& piece)
{
    const QRectF rect(piece.rect);
    painter.fillPath(capsule(rect), Theme::surface2().current());
    const QRectF icon(rect.left() + 10, rect.center().y() - 7, 14, 14);
    SymbolTable::paint(painter, icon, u"text.bubble", Theme::accent().current());
    // The label starts after the icon's inset of 10, its 14 width and a gap of 4, and keeps 10
    // free at the right; a longer translation is elided there.
    drawText(painter, piece.rect.adjusted(10 + 14 + 4, 0, -10, 0), TalkBubbleLayout::captionSemibold(),
             Theme::accent().current(), L10n::Talk::toText(), false);
}

void paintMeta(QPainter& painter, const Piece& piece, const TalkBubbleLayout::Meta& meta)
{
    const QFont font = TalkBubbleLayout::captionFont();
    const QFontMetrics metrics(font);
    const QColor muted = Theme::textMuted().current();
    const QRect rect = piece.rect;
    // x is the pen position for the whole line. Both lambdas below capture it by reference and
    // move it past what they drew plus a gap of 4, so absent marks leave no hole and the order of
    // the calls is the order on screen.
    int x = rect.left();
    auto symbol = [&](QStringView name) {
        const double side = 11;
        SymbolTable::paint(painter, QRectF(x, rect.center().y() - side / 2 + 0.5, side, side), name, muted);
        x += int(side) + 4;
    };
    auto text = [&](const QString& value) {
        // The spare pixel guards against the last glyph being clipped when its advance is rounded.
        const int width = metrics.horizontalAdvance(value) + 1;
        painter.setFont(font);
        painter.setPen(muted);
        painter.drawText(QRect(x, rect.top(), width, rect.height()), Qt::AlignLeft | Qt::AlignVCenter, value);
        x += width + 4;
    };
    if (meta.pin)
        symbol(u"pin.fill");
    if (meta.item)
        symbol(u"checkmark.square");
    if (meta.edited)
        text(L10n::Talk::edited());
    // An unset value means no ticks at all; a set one is passed on to choose which ticks are
    // drawn.
    if (meta.ticks) {
        TalkTicks::paint(painter, QPointF(x, rect.center().y() - TalkTicks::height / 2 + 0.5), *meta.ticks);
        x += int(TalkTicks::width) + 4;
    }
    // The system font's digits are of one width already.
    painter.setFont(font);
    painter.setPen(muted);
    // The time takes what is left of the piece after the marks, again with + 1 because right() is
    // inclusive.
    painter.drawText(QRect(x, rect.top(), rect.right() - x + 1, rect.height()), Qt::AlignLeft | Qt::AlignVCenter, meta.time);
}

void paintPiece(QPainter& painter, const Piece& piece, const TalkMessage& message, const TalkBubbleContext& context,
                const TalkBubbleLayout& layout)
{
    const QList<TalkFile> files = message.files.value_or(QList<TalkFile>());
    // An index outside the list, such as the -1 of a piece without a file, gives null, and the
    // file kinds below then draw nothing. The pointer reaches into the local list, so it must not
    // outlive this call.
    const TalkFile* file = piece.file >= 0 && piece.file < files.size() ? &files[piece.file] : nullptr;
    switch (piece.kind) {
    case Kind::systemLine:
        paintSystem(painter, piece);
        break;
    case Kind::avatar:
        paintAvatar(painter, piece, message, context);
        break;
    case Kind::bubble:
        // The bubble is a piece of its own, filled under the contents. It has to come before them
        // in the layout's list, or it would paint over them.
        painter.fillPath(rounded(piece.rect, 16),
                         layout.outgoing() ? alpha(Theme::primary(), 0.14) : Theme::surface().current());
        break;
    case Kind::author:
        drawText(painter, piece.rect, TalkBubbleLayout::subheadlineSemibold(),
                 message.ai ? Theme::accent().current() : TalkBubble::nameColor(message.authorName), piece.text, false);
        break;
    case Kind::forward:
        drawText(painter, piece.rect, TalkBubbleLayout::captionSemibold(), TalkBubble::forwardColor(), piece.text, true);
        break;
    case Kind::replyQuote:
        paintReplyQuote(painter, piece, message);
        break;
    case Kind::deleted: {
        QFont italic = TalkBubbleLayout::bodyFont();
        italic.setItalic(true);
        drawText(painter, piece.rect, italic, Theme::textMuted().current(), piece.text, true);
        break;
    }
    case Kind::mediaTile:
        if (file)
            paintMediaTile(painter, piece, *file, context);
        break;
    case Kind::mediaImage:
        if (file)
            paintMediaImage(painter, piece, *file, context);
        break;
    case Kind::audioFile:
        if (file)
            TalkBubbleAudio::paint(painter, piece.rect, *file, audioState(context, *file));
        break;
    case Kind::documentFile:
        if (file)
            paintDocument(painter, piece, *file);
        break;
    case Kind::voicePlay:
        paintVoicePlay(painter, piece, message, context);
        break;
    case Kind::voiceWave:
        paintVoiceWave(painter, piece, message, context);
        break;
    case Kind::voiceNote:
        paintVoiceNote(painter, piece, message, context);
        break;
    case Kind::transcriptButton:
        paintTranscriptButton(painter, piece);
        break;
    case Kind::transcript:
        drawText(painter, piece.rect, TalkBubbleLayout::captionFont(), Theme::textMuted().current(), piece.text, true);
        break;
    case Kind::text:
        if (piece.styled)
            piece.styled->draw(painter, piece.rect.topLeft(), Theme::text().current());
        break;
    case Kind::meta:
        paintMeta(painter, piece, layout.meta());
        break;
    }
}

}  // namespace talk_bubble

// Builds a complete layout just for its height. The width is returned as given, so the row fills
// the list even when its bubble is narrower.
QSize TalkBubble::sizeHint(const TalkMessage& message, const TalkBubbleContext& context, int width)
{
    const TalkBubbleLayout layout(message, context, width);
    return {width, layout.height()};
}

void TalkBubble::paint(QPainter& painter, const QRect& rect, const TalkMessage& message, const TalkBubbleContext& context)
{
    // The layout is made for rect's width alone; the position enters later as a translation.
    paint(painter, rect, message, context, TalkBubbleLayout(message, context, rect.width()));
}

void TalkBubble::paint(QPainter& painter, const QRect& rect, const TalkMessage& message,
                       const TalkBubbleContext& context, const TalkBubbleLayout& layout)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Pieces are in row coordinates, so the origin moves to the row's corner. The surrounding save
    // and restore also contain the fonts, pens and hints that the piece painters leave behind.
    painter.translate(rect.topLeft());
    for (const TalkBubbleLayout::Piece& piece : layout.pieces())
        talk_bubble::paintPiece(painter, piece, message, context, layout);
    painter.restore();
}

TalkBubble::Hit TalkBubble::hitTest(const TalkBubbleLayout& layout, const TalkMessage& message,
                                    const TalkBubbleContext& context, const QPoint& point)
{
    using Target = Hit::Target;
    // Later pieces lie on top of earlier ones (the bubble is drawn first).
    const QList<TalkBubbleLayout::Piece>& pieces = layout.pieces();
    for (auto piece = pieces.crbegin(); piece != pieces.crend(); ++piece) {
        QRect area = piece->rect;
        if (piece->kind == TalkBubbleLayout::Kind::transcriptButton)
            area.adjust(-6, -6, 6, 6);
        if (!area.contains(point))
            continue;
        switch (piece->kind) {
        case TalkBubbleLayout::Kind::systemLine:
            return {Target::systemLine};
        case TalkBubbleLayout::Kind::replyQuote:
            // The quote of a deleted message swallows the click instead of letting the search go
            // on to a lower piece.
            return message.deletedAt ? Hit{} : Hit{Target::replyQuote};
        case TalkBubbleLayout::Kind::audioFile: {
            // The row plays in place: only its controls take a click.
            const TalkBubbleAudio::State state = talk_bubble::audioState(context, message.files->at(piece->file));
            double fraction = 0;
            switch (TalkBubbleAudio::partAt(piece->rect, state, point, &fraction)) {
            case TalkBubbleAudio::Part::play: return {Target::audioPlay, piece->file};
            case TalkBubbleAudio::Part::seek: return {Target::audioSeek, piece->file, fraction};
            case TalkBubbleAudio::Part::speed: return {Target::audioSpeed, piece->file};
            case TalkBubbleAudio::Part::row:
            case TalkBubbleAudio::Part::none: return {};
            }
            return {};
        }
        case TalkBubbleLayout::Kind::mediaTile:
        case TalkBubbleLayout::Kind::mediaImage:
        case TalkBubbleLayout::Kind::documentFile:
            return {Target::file, piece->file};
        case TalkBubbleLayout::Kind::voicePlay:
            return {Target::voicePlay};
        case TalkBubbleLayout::Kind::voiceNote:
            return {Target::voiceNote};
        case TalkBubbleLayout::Kind::voiceWave: {
            const double width = piece->rect.width();
            // The position becomes a share of the width: x = 60 on a wave from 20 with width 160
            // gives 40 / 160 = 0.25. The clamp keeps rounding inside 0 to 1, and a wave without
            // width gives 0 instead of dividing by zero.
            return {Target::voiceWave, -1, width > 0 ? std::clamp((point.x() - piece->rect.left()) / width, 0.0, 1.0) : 0.0};
        }
        case TalkBubbleLayout::Kind::transcriptButton:
            return {Target::transcriptButton};
        case TalkBubbleLayout::Kind::text: {
            // Links are looked up relative to the text's own corner, the same origin it was drawn
            // from. Text without a link at that point ends the search with no hit.
            const QString link = piece->styled ? piece->styled->linkAt(point - piece->rect.topLeft()) : QString();
            if (link.isEmpty())
                return {};
            return Hit(Target::link, -1, 0, link);
        }
        default:
            // Avatar, bubble, author, time and the like take no clicks themselves, so the search
            // goes on to whatever lies beneath them.
            continue;
        }
    }
    return {};
}

bool TalkBubble::press(const TalkMessage& message, const TalkBubbleContext& context, int width, const QPoint& point,
                       const Actions& actions)
{
    using Target = Hit::Target;
    // The layout is made anew for the click, so width must be the one the row was painted with; a
    // different one could wrap the text elsewhere and hit the wrong piece.
    const TalkBubbleLayout layout(message, context, width);
    const Hit hit = hitTest(layout, message, context, point);
    // Calls an action if the host supplied it. An empty one gives false, so the click counts as
    // unused and the caller may treat it otherwise.
    auto run = [](const auto& action, auto&&... arguments) {
        if (!action)
            return false;
        action(std::forward<decltype(arguments)>(arguments)...);
        return true;
    };
    switch (hit.target) {
    case Target::none:
        return false;
    case Target::systemLine:
        // A system line refers either to a call or to an item. std::get below throws if the
        // variant holds anything else, so a further alternative needs its own branch here first.
        if (const auto* call = std::get_if<TalkSystem::Case1Payload>(&message.system->value))
            return run(actions.openCall, call->callId);
        return run(actions.openItem, std::get<TalkSystem::Case2Payload>(message.system->value).itemId);
    case Target::replyQuote:
        return run(actions.openReply, message.replyTo->id);
    case Target::file:
        return run(actions.openFile, message.files->at(hit.file));
    case Target::audioPlay:
        return run(actions.playFile, message.files->at(hit.file));
    case Target::audioSeek:
        return run(actions.seekFile, message.files->at(hit.file), hit.fraction);
    case Target::audioSpeed:
        return run(actions.chooseFileSpeed);
    case Target::voicePlay:
    case Target::voiceNote:
        return run(actions.playVoice);
    case Target::voiceWave:
        return run(actions.seekVoice, hit.fraction);
    case Target::transcriptButton:
        // The same button has two jobs: with a transcript present it shows or hides it, without
        // one it asks for the transcription.
        if (message.voice->transcript)
            return run(actions.toggleTranscript);
        return run(actions.transcribeVoice);
    case Target::link:
        // A mention opens its member, or nothing when nobody has that id;
        // any other link goes to the host to open.
        if (const std::optional<QString> id = TalkMentions::personId(hit.link)) {
            for (const Components::Schemas::TalkPerson& member : context.members) {
                if (member.id == *id)
                    return run(actions.openPerson, member);
            }
            // A mention of an unknown id still counts as handled, so its internal address does not
            // reach openLink or the caller's fallback.
            return true;
        }
        return run(actions.openLink, hit.link);
    }
    return false;
}

QString TalkBubble::identifier(const TalkMessage& message, const TalkBubbleContext& context)
{
    if (message.system)
        return {};
    // AI messages count as incoming even when the context marks them as the user's own.
    return context.mine && !message.ai ? QStringLiteral("talk.message.outgoing") : QStringLiteral("talk.message.incoming");
}

QString TalkBubble::accessibleText(const TalkMessage& message, const TalkBubbleContext& context)
{
    QStringList parts;
    if (!message.system)
        parts << (message.ai ? L10n::Talk::Ai::title() : message.authorName);
    parts << TalkText::preview(message);
    if (message.editedAt && !message.deletedAt)
        parts << L10n::Talk::edited();
    // readByPeer has three states: unset means there is nothing to say, false says sent and true
    // says read. The outer test asks whether it is set and the inner one reads its value. Deleted
    // and system messages leave it out.
    if (context.readByPeer && !message.deletedAt && !message.system)
        parts << (*context.readByPeer ? L10n::Talk::readBy() : L10n::Talk::sent());
    parts << TalkBubbleLayout::timeText(message.createdAt);
    return parts.join(QStringLiteral(", "));
}

std::optional<QString> TalkBubble::deliveryText(const TalkMessage& message, const TalkBubbleContext& context)
{
    // The same conditions as in accessibleText(), so the words on hover and those for screen
    // readers appear for the same messages; only the wording differs.
    if (!context.readByPeer || message.deletedAt || message.system)
        return std::nullopt;
    return *context.readByPeer ? L10n::Talk::readStatus() : L10n::Talk::sentStatus();
}

QColor TalkBubble::nameColor(const QString& name)
{
    // One fixed list for both appearances, so that a name has the same
    // colour everywhere it appears, on every device.
    static const std::array<QColor, 6> colors{
        QColor::fromRgbF(0.86f, 0.45f, 0.29f), QColor::fromRgbF(0.29f, 0.53f, 0.80f),
        QColor::fromRgbF(0.33f, 0.62f, 0.33f), QColor::fromRgbF(0.69f, 0.40f, 0.66f),
        QColor::fromRgbF(0.78f, 0.60f, 0.13f), QColor::fromRgbF(0.22f, 0.62f, 0.60f)};
    // The remainder picks the colour: a hash of 20 gives 20 % 6 = 2, the third entry. Two names
    // may share a colour, and adding, removing or reordering entries would change the colours of
    // existing names.
    return colors[talkNameHash(name) % colors.size()];
}

QColor TalkBubble::forwardColor()
{
    return QColor::fromRgbF(0.18f, 0.49f, 0.45f);
}
