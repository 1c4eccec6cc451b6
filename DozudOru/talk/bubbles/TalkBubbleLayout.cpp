/*
 * Turns a message, its context and a row width into a list of placed pieces, together with the
 * row's height and the facts of its meta line. The constructor follows one of two paths: a system
 * message becomes a centred capsule, any other message a bubble. The bubble path stacks its
 * content at the origin, sizes the bubble around it and then moves the content inside.
 * layoutContent, layoutFiles and layoutVoice share a running y by reference: each advances it past
 * what it placed and returns the widest extent, from which the bubble's width follows.
 */
#include "DozudOru/talk/bubbles/TalkBubbleLayout.h"

#include "DozudOru/talk/TalkText.h"
#include "DozudOru/talk/bubbles/TalkBubbleAudio.h"
#include "DozudOru/talk/bubbles/TalkBubbleText.h"
#include "DozudOru/talk/text/TalkMarkdown.h"
#include "DozudOru/talk/text/TalkMentions.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "l10n/engine/L10n.h"
#include "l10n/engine/SystemDates.h"
#include "l10n/engine/SystemNumbers.h"
#include "l10n/generated/Guide.h"
#include "l10n/generated/Talk.h"

#include <QtCore/QLocale>
#include <QtGui/QFontMetrics>

#include <cmath>

using Components::Schemas::AttachmentKind;
using Components::Schemas::TalkFile;
using Components::Schemas::TalkMessage;

namespace talk_bubble_layout {

using Kind = TalkBubbleLayout::Kind;

constexpr int sideInset = int(Theme::Space::m);
constexpr int rowPad = 2;
constexpr int authorGap = 8;
constexpr int sideSpacer = 36;
constexpr int contentSpacing = 4;
constexpr int metaSpacing = 5;
constexpr int controlHeight = 32;
constexpr int documentIcon = 40;
constexpr int waveWidth = 100;
constexpr int waveHeight = 26;
constexpr int progressWidth = 90;
constexpr int symbolSize = 11;

// The natural size of a wrapped text within `maxWidth`.
QSize wrapped(const QFont& font, const QString& text, int maxWidth)
{
    // The height of 100000 leaves the width as the only limit, and a width below 1 is raised so
    // that the rectangle is never empty. The extra pixel in the result is slack for rounding, so
    // that text laid out again at this width is less likely to wrap once more.
    const QRect bounds = QFontMetrics(font).boundingRect(QRect(0, 0, std::max(1, maxWidth), 100000),
                                                         Qt::TextWordWrap | Qt::AlignLeft, text);
    return {std::min(maxWidth, bounds.width() + 1), bounds.height()};
}

int lineWidth(const QFont& font, const QString& text, int maxWidth)
{
    return std::min(maxWidth, QFontMetrics(font).horizontalAdvance(text) + 1);
}

bool isMedia(const TalkFile& file)
{
    return file.kind == AttachmentKind::image || file.kind == AttachmentKind::video;
}

// A video's key differs from its id because the picture wanted here is its poster. The prefix has
// to match the keys that TalkBubbleContext::image answers to.
QString posterKey(const TalkFile& file)
{
    return file.kind == AttachmentKind::video ? QStringLiteral("poster-") + file.id : file.id;
}

// Only shrinks: 400 by 300 limited to 200 becomes 200 by 150, while a narrower picture is returned
// as it is. A width of zero or less also returns early, before the division.
QSize scaledToWidth(QSize size, int maxWidth)
{
    if (size.width() <= maxWidth || size.width() <= 0)
        return size;
    return {maxWidth, int(std::lround(double(size.height()) * maxWidth / size.width()))};
}

}  // namespace talk_bubble_layout

TalkBubbleLayout::TalkBubbleLayout(const TalkMessage& message, const TalkBubbleContext& context, int width)
    : width_(width)
{
    if (message.system) {
        system_ = true;
        layoutSystem(message, context);
    } else {
        layoutMessage(message, context);
    }
}

TalkBubbleLayout::~TalkBubbleLayout() = default;

// Lays out the voice part alone from the origin, with no bubble, author or meta line around it. A
// message without a voice gives a layout with no pieces.
TalkBubbleLayout TalkBubbleLayout::voiceOnly(const TalkMessage& message, const TalkBubbleContext& context, int width)
{
    TalkBubbleLayout layout(width);
    if (!message.voice)
        return layout;
    int y = 0;
    layout.layoutVoice(message, context, 0, y, width);
    layout.height_ = y;
    return layout;
}

QStringList TalkBubbleLayout::mascotNames()
{
    return {L10n::Guide::name(), QStringLiteral("Vovuvado"), QStringLiteral("vovuvado")};
}

// Returns the first match only. Kinds that can occur several times, such as files, media tiles or
// the chunks of a long answer, need a walk over the pieces. A kind that was not placed gives a
// null rectangle.
QRect TalkBubbleLayout::rectOf(Kind kind) const
{
    using namespace talk_bubble_layout;
    for (const Piece& piece : pieces_) {
        if (piece.kind == kind)
            return piece.rect;
    }
    return {};
}

// The smaller of the two scales makes the longer side fill the box: 400 by 200 takes the box's
// full width and half of it as height. The scale is not capped at 1, so small pictures grow as
// well. A missing size or one below 1 gives nothing, and imageBox then turns to the decoded
// picture.
std::optional<QSize> TalkBubbleLayout::fittedSize(std::optional<qint64> width, std::optional<qint64> height)
{
    using namespace talk_bubble_layout;
    if (!width || !height || *width < 1 || *height < 1)
        return std::nullopt;
    const double w = double(*width);
    const double h = double(*height);
    const double scale = std::min(thumbnailBox / w, thumbnailBox / h);
    return QSize(int(std::round(scale * w)), int(std::round(scale * h)));
}

QString TalkBubbleLayout::timeText(const QDateTime& createdAt)
{
    using namespace talk_bubble_layout;
    return L10n::SystemDates().time(createdAt);
}

QString TalkBubbleLayout::sizeText(qint64 bytes)
{
    using namespace talk_bubble_layout;
    return L10n::SystemNumbers().fileSize(bytes);
}

QString TalkBubbleLayout::imageKey(const TalkFile& file)
{
    using namespace talk_bubble_layout;
    return posterKey(file);
}

// A size stated by the file wins, because it is known before the picture arrives and so keeps the
// row's height steady. Without one, the result changes once the picture is decoded, and a layout
// built earlier still has the placeholder's size.
QSize TalkBubbleLayout::imageBox(const TalkFile& file, const TalkBubbleContext& context)
{
    using namespace talk_bubble_layout;
    if (const std::optional<QSize> fitted = fittedSize(file.width, file.height))
        return *fitted;
    // Without the file's size: a placeholder while loading, then the
    // picture fitted inside the box.
    const QImage image = context.image ? context.image(posterKey(file)) : QImage();
    if (image.isNull())
        return {thumbnailBox, 180};
    // Keeping the ratio of a very long, thin picture can round its short side to 0; expandedTo
    // holds it at 1.
    return image.size().scaled(thumbnailBox, thumbnailBox, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

// Minutes do not roll over into hours: 5 gives 0:05, 75 gives 1:15 and 3725 gives 62:05.
QString TalkBubbleLayout::lengthText(qint64 seconds)
{
    using namespace talk_bubble_layout;
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// An entry of 100 gives 20, and entries up to 10 give the floor of 2, so even an entry of 0 leaves
// a visible bar.
double TalkBubbleLayout::barHeight(qint64 entry)
{
    using namespace talk_bubble_layout;
    return std::max(2.0, double(entry) / 5.0);
}

QFont TalkBubbleLayout::captionFont()
{
    using namespace talk_bubble_layout;
    return TypeScale::font(TypeScale::Style::caption);
}

QFont TalkBubbleLayout::captionSemibold()
{
    using namespace talk_bubble_layout;
    return TypeScale::font(TypeScale::Style::caption, QFont::DemiBold);
}

QFont TalkBubbleLayout::subheadlineSemibold()
{
    using namespace talk_bubble_layout;
    return TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold);
}

QFont TalkBubbleLayout::bodyFont()
{
    using namespace talk_bubble_layout;
    return TypeScale::font(TypeScale::Style::body);
}

void TalkBubbleLayout::add(Kind kind, const QRect& rect, int file, const QString& text)
{
    using namespace talk_bubble_layout;
    // The last member, the styled text, starts out null. Text pieces receive it through
    // pieces_.last() right after they are added, so nothing may be added in between.
    pieces_.append({kind, rect, file, text, nullptr});
}

// Reads message.system without a check, so it may run only for a message that has one, as the
// constructor ensures.
void TalkBubbleLayout::layoutSystem(const TalkMessage& message, const TalkBubbleContext& context)
{
    using namespace talk_bubble_layout;
    const QString line = TalkText::preview(message) + QStringLiteral(" · ") + timeText(message.createdAt);
    const QFontMetrics metrics(captionFont());
    const int maxText = std::max(1, width_ - 2 * sideInset - 20);
    const int textWidth = std::min(maxText, metrics.horizontalAdvance(line) + 1);
    const QSize capsule(textWidth + 20, metrics.height() + 8);
    int y = contentSpacing;
    add(Kind::systemLine, QRect(QPoint((width_ - capsule.width()) / 2, y), capsule), -1, line);
    y += capsule.height();
    const bool call = std::holds_alternative<Components::Schemas::TalkSystem::Case1Payload>(message.system->value);
    // Only a call line reserves this space. It is recorded as a rectangle and not as a piece, and
    // it adds to the row's height so that the next row starts below the controls.
    if (call && context.callActionsHeight > 0) {
        y += 6;
        callActions_ = QRect(sideInset, y, width_ - 2 * sideInset, context.callActionsHeight);
        y += context.callActionsHeight;
    }
    height_ = y + contentSpacing;
}

void TalkBubbleLayout::layoutMessage(const TalkMessage& message, const TalkBubbleContext& context)
{
    using namespace talk_bubble_layout;
    // An assistant's answer stands on the incoming side even when the context marks it as the
    // user's own.
    outgoing_ = context.mine && !message.ai;
    const bool deleted = message.deletedAt.has_value();
    const int avatarShare = context.showsAvatarColumn ? avatarColumnWidth + rowSpacing : 0;
    const int rowWidth = width_ - 2 * sideInset;
    // The bubble gives up the insets, the avatar column and a free strip on the far side, up to
    // its own maximum. The lower bound leaves 40 pixels for content, so a very narrow row cannot
    // produce a zero or negative text width.
    const int bubbleMax = std::max(2 * bubblePadding + 40,
                                   std::min(bubbleMaxWidth, rowWidth - sideSpacer - rowSpacing - avatarShare));
    const int contentMax = bubbleMax - 2 * bubblePadding;

    // The content stack first, at the origin; moved into the bubble below.
    const qsizetype firstContent = pieces_.size();
    int y = 0;
    int contentWidth = layoutContent(message, context, 0, y, contentMax);
    const int contentHeight = y;

    // These fields have to be filled before metaSize, which reads them to measure the line. A
    // deleted message loses its edited mark and its ticks but keeps pin, item and time.
    meta_.pin = context.pinned;
    meta_.item = message.itemId.has_value();
    meta_.edited = message.editedAt.has_value() && !deleted;
    if (!deleted)
        meta_.ticks = context.readByPeer;
    meta_.time = timeText(message.createdAt);
    const QSize meta = metaSize();

    // A short text such as a single word still gets a bubble wide enough for the meta line, which
    // sits below the content and not beside it. The gap between them is dropped when there is no
    // content.
    const int innerWidth = std::min(contentMax, std::max(contentWidth, meta.width()));
    const int innerHeight = contentHeight + (contentHeight > 0 ? metaSpacing : 0) + meta.height();
    const QSize bubble(innerWidth + 2 * bubblePadding, innerHeight + 2 * bubblePadding);
    const int top = rowPad + (context.showAuthor ? authorGap : 0);
    // The row is at least as tall as the avatar, and bubble and avatar are both placed up from the
    // same bottom edge, so a one-line bubble lines up with the avatar's foot.
    const int rowHeight = std::max(bubble.height(), context.showsAvatarColumn ? avatarColumnWidth : 0);
    const int bottom = top + rowHeight;

    QRect bubbleRect;
    QRect avatarRect;
    if (outgoing_) {
        bubbleRect = QRect(QPoint(width_ - sideInset - bubble.width(), bottom - bubble.height()), bubble);
        avatarRect = QRect(bubbleRect.left() - rowSpacing - avatarColumnWidth, bottom - avatarColumnWidth,
                           avatarColumnWidth, avatarColumnWidth);
    } else {
        avatarRect = QRect(sideInset, bottom - avatarColumnWidth, avatarColumnWidth, avatarColumnWidth);
        bubbleRect = QRect(QPoint(sideInset + avatarShare, bottom - bubble.height()), bubble);
    }

    // The content is copied out and the list cut back so that avatar and bubble come first and the
    // content follows. Walking the list in order then meets the bubble's background before what
    // lies on it; appending the bubble last would reverse that.
    QList<Piece> content = pieces_.mid(firstContent);
    pieces_.resize(firstContent);
    // Later messages of a group get no avatar piece, but avatarShare still holds the column free,
    // so their bubbles stay aligned with the first one.
    if (context.showsAvatarColumn && context.showAuthor)
        add(Kind::avatar, avatarRect);
    add(Kind::bubble, bubbleRect);
    const QPoint origin = bubbleRect.topLeft() + QPoint(bubblePadding, bubblePadding);
    for (Piece& piece : content) {
        piece.rect.translate(origin);
        pieces_.append(piece);
    }
    // right() and bottom() are the last pixels inside, so the + 1 turns them into outer edges. A
    // bubble from x 100 with a width of 200 has right() 299 and an outer edge of 300, and the meta
    // line ends one padding before it.
    const QRect metaRect(bubbleRect.right() + 1 - bubblePadding - meta.width(),
                         bubbleRect.bottom() + 1 - bubblePadding - meta.height(), meta.width(), meta.height());
    add(Kind::meta, metaRect);
    height_ = bottom + rowPad;
}

// Stacks author, forward line, reply quote, files, voice and text downwards from y, leaving out
// what the message lacks. Returns the widest piece.
int TalkBubbleLayout::layoutContent(const TalkMessage& message, const TalkBubbleContext& context, int x, int& y,
                                    int maxWidth)
{
    using namespace talk_bubble_layout;
    const bool deleted = message.deletedAt.has_value();
    int widest = 0;
    // The gap goes before a piece and only when something is already above it, so the stack
    // neither starts nor ends with a gap.
    auto next = [&](Kind kind, QSize size, int file = -1, const QString& text = {}) {
        if (y > 0)
            y += contentSpacing;
        add(kind, QRect(QPoint(x, y), size), file, text);
        y += size.height();
        widest = std::max(widest, size.width());
    };

    if (context.showAuthor) {
        const QString name = message.ai ? L10n::Talk::Ai::title() : message.authorName;
        const QFont font = subheadlineSemibold();
        next(Kind::author, QSize(lineWidth(font, name, maxWidth), QFontMetrics(font).height()), -1, name);
    }
    if (message.forward && !deleted) {
        const QString text = L10n::Talk::forwardFrom({message.forward->title, message.forward->authorName});
        next(Kind::forward, wrapped(captionSemibold(), text, maxWidth), -1, text);
    }
    if (message.replyTo && !deleted) {
        const int name = QFontMetrics(captionSemibold()).horizontalAdvance(message.replyTo->authorName);
        const int snippet = QFontMetrics(captionFont()).horizontalAdvance(message.replyTo->snippet);
        // The quote's rectangle covers both of its lines, 5 pixels above and below and 1 between
        // them. In width, 20 pixels are added to the longer line: a name of 60 and a snippet of
        // 100 give 120, capped at maxWidth.
        const int height = 5 + QFontMetrics(captionSemibold()).height() + 1 + QFontMetrics(captionFont()).height() + 5;
        next(Kind::replyQuote, QSize(std::min(maxWidth, std::max(name, snippet) + 9 + 10 + 1), height));
    }
    // Returning here keeps files, voice and text of a deleted message out of the row even if its
    // record still carries them.
    if (deleted) {
        QFont italic = bodyFont();
        italic.setItalic(true);
        next(Kind::deleted, wrapped(italic, L10n::Talk::deleted(), maxWidth), -1, L10n::Talk::deleted());
        return widest;
    }
    if (message.files && !message.files->isEmpty()) {
        if (y > 0)
            y += contentSpacing;
        // layoutFiles and layoutVoice put no gap before their first item, which is why the caller
        // adds it.
        widest = std::max(widest, layoutFiles(message, context, x, y, maxWidth));
    }
    if (message.voice) {
        if (y > 0)
            y += contentSpacing;
        widest = std::max(widest, layoutVoice(message, context, x, y, maxWidth));
    }
    if (message.text && !message.text->isEmpty()) {
        // An assistant's text is markdown; anyone else's may mention members.
        TalkStyledText styled;
        if (message.ai) {
            const std::shared_ptr<const TalkMarkdown::CachedText> markdown = TalkMarkdown::cached(*message.text);
            if (TalkMarkdown::showsChunks(*message.text)) {
                // A long answer is laid out eight lines at a time, one text
                // under the next with no gap, so that no single layout grows
                // with the whole answer.
                bool first = true;
                // Only the first block goes through next and gets the gap to what is above; the
                // others continue directly at y. Every block's piece carries the whole message
                // text, not just its own part.
                for (const TalkStyledText& block : markdown->blocks) {
                    auto laid = std::make_shared<const TalkBubbleText>(block, bodyFont(), maxWidth);
                    if (first) {
                        next(Kind::text, laid->size(), -1, *message.text);
                    } else {
                        add(Kind::text, QRect(QPoint(x, y), laid->size()), -1, *message.text);
                        y += laid->size().height();
                        widest = std::max(widest, laid->size().width());
                    }
                    pieces_.last().styled = std::move(laid);
                    first = false;
                }
                return widest;
            }
            styled = markdown->text;
        } else {
            QList<TalkMentions::Person> people;
            // Members without a mention name are skipped, since there is nothing in the text to
            // match them by.
            for (const Components::Schemas::TalkPerson& member : context.members) {
                if (member.mention)
                    people.append({member.id, *member.mention});
            }
            styled = TalkMentions::attributed(*message.text, people, mascotNames(), Theme::accent().current());
        }
        auto laid = std::make_shared<const TalkBubbleText>(styled, bodyFont(), maxWidth);
        next(Kind::text, laid->size(), -1, *message.text);
        pieces_.last().styled = std::move(laid);
    }
    return widest;
}

// Needs message.files to be set. The index stored with each piece points into that full list, so a
// grid tile stores media[n] and not its place n in the grid.
int TalkBubbleLayout::layoutFiles(const TalkMessage& message, const TalkBubbleContext& context, int x, int& y,
                                  int maxWidth)
{
    using namespace talk_bubble_layout;
    const QList<TalkFile>& files = *message.files;
    QList<int> media;
    for (int i = 0; i < files.size(); ++i) {
        if (isMedia(files[i]))
            media.append(i);
    }
    int widest = 0;
    bool first = true;
    auto place = [&](Kind kind, QSize size, int file) {
        if (!first)
            y += contentSpacing;
        first = false;
        add(kind, QRect(QPoint(x, y), size), file);
        y += size.height();
        widest = std::max(widest, size.width());
    };
    // Two or more pictures or videos form a two-column grid above the other files, whatever their
    // order in the message. A single one stays in the list order and is sized by imageBox.
    if (media.size() >= 2) {
        const int gridWidth = std::min(gridMaxWidth, maxWidth);
        const int tile = (gridWidth - gridSpacing) / 2;
        for (int n = 0; n < media.size(); ++n) {
            const QPoint at(x + (n % 2) * (tile + gridSpacing), y + (n / 2) * (tile + gridSpacing));
            add(Kind::mediaTile, QRect(at, QSize(tile, tile)), media[n]);
        }
        // Rounds up, so five tiles take (5 + 1) / 2 = 3 rows and the last one, n = 4, stands alone
        // at the left of the third.
        const int rows = int((media.size() + 1) / 2);
        y += rows * tile + (rows - 1) * gridSpacing;
        widest = 2 * tile + gridSpacing;
        first = false;
    }
    for (int i = 0; i < files.size(); ++i) {
        const TalkFile& file = files[i];
        // Already placed in the grid; without this skip each picture would appear twice.
        if (media.size() >= 2 && isMedia(file))
            continue;
        switch (file.kind) {
        case AttachmentKind::audio:
            place(Kind::audioFile, QSize(std::min(fileRowMaxWidth, maxWidth), TalkBubbleAudio::height()), i);
            break;
        case AttachmentKind::file: {
            const QFont name = TypeScale::font(TypeScale::Style::subheadline, QFont::Medium);
            const int text = std::max(QFontMetrics(name).horizontalAdvance(file.name),
                                      QFontMetrics(captionFont()).horizontalAdvance(sizeText(file.size)));
            // Shrinks to its text: the icon, a 10-pixel gap and the longer of name and size. A
            // longest line of 149 gives 40 + 10 + 149 + 1 = 200, unless a limit is smaller.
            place(Kind::documentFile, QSize(std::min({fileRowMaxWidth, maxWidth, documentIcon + 10 + text + 1}),
                                            documentIcon),
                  i);
            break;
        }
        case AttachmentKind::image:
        case AttachmentKind::video:
            place(Kind::mediaImage, scaledToWidth(imageBox(file, context), maxWidth), i);
            break;
        }
    }
    return widest;
}

// Needs message.voice to be set. A video note is a square with the transcript button below it,
// while a plain voice message puts play button, wave and transcript button on one line.
int TalkBubbleLayout::layoutVoice(const TalkMessage& message, const TalkBubbleContext& context, int x, int& y,
                                  int maxWidth)
{
    using namespace talk_bubble_layout;
    const TalkMessage::VoicePayload& voice = *message.voice;
    const bool video = voice.video.value_or(false);
    // The button depends on a transcript existing or being possible, not on transcriptHidden, so
    // it remains while the transcript is folded away.
    const bool transcriptButton = voice.transcript.has_value() || context.canTranscribe;
    const QFont buttonFont = captionSemibold();
    const QSize button(10 + 14 + 4 + QFontMetrics(buttonFont).horizontalAdvance(L10n::Talk::toText()) + 2 + 10,
                       controlHeight);
    int widest = 0;
    if (video) {
        const int side = std::min(voiceNoteSize, maxWidth);
        add(Kind::voiceNote, QRect(x, y, side, side));
        y += side;
        widest = side;
        if (transcriptButton) {
            y += 6;
            add(Kind::transcriptButton, QRect(QPoint(x, y), button));
            y += button.height();
            widest = std::max(widest, button.width());
        }
    } else {
        const QFont length = bodyFont();
        const int playWidth = 18 + 4 + QFontMetrics(length).horizontalAdvance(lengthText(voice.seconds)) + 1;
        int at = x;
        add(Kind::voicePlay, QRect(at, y, playWidth, controlHeight));
        at += playWidth + 8;
        const bool wave = voice.waveform && !voice.waveform->isEmpty();
        const int waveW = wave ? waveWidth : progressWidth;
        const int waveH = wave ? waveHeight : 4;
        // Centred in the 32-pixel line: a waveform 26 high starts 3 pixels down, the plain
        // progress bar of 4 starts 14 down.
        add(Kind::voiceWave, QRect(at, y + (controlHeight - waveH) / 2, waveW, waveH));
        at += waveW;
        if (transcriptButton) {
            at += 8;
            add(Kind::transcriptButton, QRect(QPoint(at, y), button));
            at += button.width();
        }
        y += controlHeight;
        widest = std::min(maxWidth, at - x);
    }
    if (voice.transcript && !context.transcriptHidden) {
        y += contentSpacing;
        const QSize size = wrapped(captionFont(), *voice.transcript, maxWidth);
        add(Kind::transcript, QRect(QPoint(x, y), size), -1, *voice.transcript);
        y += size.height();
        widest = std::max(widest, size.width());
    }
    return widest;
}

// Adds up the items that meta_ calls for, with 4 pixels between neighbours. The time is always
// present, so the width is never just icons: a pin and a time of 30 give 11 + 4 + 31 = 46.
QSize TalkBubbleLayout::metaSize() const
{
    using namespace talk_bubble_layout;
    const QFontMetrics metrics(captionFont());
    int width = 0;
    int count = 0;
    auto item = [&](int w) {
        width += (count > 0 ? 4 : 0) + w;
        ++count;
    };
    if (meta_.pin)
        item(symbolSize);
    if (meta_.item)
        item(symbolSize);
    if (meta_.edited)
        item(metrics.horizontalAdvance(L10n::Talk::edited()) + 1);
    // Tests whether a value is present, not what it is: a message sent but not yet read holds
    // false and still needs room for its ticks.
    if (meta_.ticks)
        item(ticksWidth);
    item(metrics.horizontalAdvance(meta_.time) + 1);
    return {width, metrics.height()};
}
