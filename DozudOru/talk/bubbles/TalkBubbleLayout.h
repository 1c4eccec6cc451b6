#pragma once

#include "DozudOru/talk/bubbles/TalkBubbleContext.h"
#include "api/schema/Schemas/TalkMessage.h"

#include <QtCore/QList>
#include <QtCore/QRect>
#include <QtGui/QFont>

#include <memory>

class TalkBubbleText;

// The geometry of one message row, worked out once for a width and read by
// both the painting and the size of the row, so the two never disagree.
// Every rectangle is relative to the row's top-left corner.
//
//  system line:          ┌──────── capsule ────────┐ (centred)
//                        └── call actions (host) ──┘
//  message row:  [spacer][avatar][ bubble box      ][spacer]
//                        bubble box = author / forward / quote / body / meta
class TalkBubbleLayout {
public:
    // One drawn element of the row, in painting order.
    enum class Kind {
        systemLine,
        avatar,
        bubble,
        author,
        forward,
        replyQuote,
        deleted,
        mediaTile,    // a square grid tile of an image or video
        mediaImage,   // an image or video shown alone
        audioFile,    // an audio file's row
        documentFile, // a document's row
        voicePlay,    // play button with the length
        voiceWave,    // waveform, or the progress bar without one
        voiceNote,    // the circle of a video note
        transcriptButton,
        transcript,
        text,
        meta
    };

    struct Piece {
        Kind kind;
        QRect rect;
        // The file of a file piece, as an index into the message's files.
        int file = -1;
        QString text;
        // The message text with its markdown or mentions, laid out.
        std::shared_ptr<const TalkBubbleText> styled;
    };

    // Rows of the meta line, trailing-aligned at the bubble's bottom.
    struct Meta {
        bool pin = false;
        bool item = false;
        bool edited = false;
        std::optional<bool> ticks;
        QString time;
    };

    static constexpr int avatarColumnWidth = 36;
    static constexpr int rowSpacing = 10;
    static constexpr int bubbleMaxWidth = 560;
    static constexpr int bubblePadding = 12;
    static constexpr int gridMaxWidth = 240;
    static constexpr int gridSpacing = 3;
    static constexpr int thumbnailBox = 240;
    static constexpr int fileRowMaxWidth = 280;
    static constexpr int ticksWidth = 15;
    static constexpr int ticksHeight = 9;
    static constexpr int voiceNoteSize = 200;

    TalkBubbleLayout(const Components::Schemas::TalkMessage& message, const TalkBubbleContext& context, int width);
    ~TalkBubbleLayout();
    // Only the voice part of a message with one (play button, waveform,
    // transcript button and transcript) from the top-left corner, for a
    // voice message shown outside a bubble.
    static TalkBubbleLayout voiceOnly(const Components::Schemas::TalkMessage& message,
                                      const TalkBubbleContext& context, int width);
    TalkBubbleLayout(const TalkBubbleLayout&) = default;
    TalkBubbleLayout& operator=(const TalkBubbleLayout&) = default;

    int width() const { return width_; }
    int height() const { return height_; }
    bool outgoing() const { return outgoing_; }
    bool isSystem() const { return system_; }
    const QList<Piece>& pieces() const { return pieces_; }
    const Meta& meta() const { return meta_; }
    // Where the host places a call line's extra controls; empty for none.
    QRect callActions() const { return callActions_; }
    // The first piece of a kind; a null rectangle when there is none.
    QRect rectOf(Kind kind) const;

    // The box a picture of w × h pixels is shown in: scaled so that one
    // side reaches 240 points (also upwards); none without both sides.
    static std::optional<QSize> fittedSize(std::optional<qint64> width, std::optional<qint64> height);
    // The time of a message as the user's locale writes hours and minutes.
    static QString timeText(const QDateTime& createdAt);
    // A file's size in the user's locale ("1.2 MB").
    static QString sizeText(qint64 bytes);
    // The cache key of a file's picture: its id, "poster-" + id for a video.
    static QString imageKey(const Components::Schemas::TalkFile& file);
    // The box of a picture shown alone: its fitted size; without one, a
    // placeholder until loaded, then the picture fitted inside 240 × 240.
    static QSize imageBox(const Components::Schemas::TalkFile& file, const TalkBubbleContext& context);
    // A voice message's length: minutes, a colon, seconds in two digits.
    static QString lengthText(qint64 seconds);
    // Height of a waveform bar: the entry divided by 5, at least 2 points.
    static double barHeight(qint64 entry);

    // Fonts of the row's texts.
    static QFont captionFont();
    static QFont captionSemibold();
    static QFont subheadlineSemibold();
    static QFont bodyFont();
    // The names the mascot is addressed by in mentions.
    static QStringList mascotNames();

private:
    explicit TalkBubbleLayout(int width) : width_(width) {}
    void layoutSystem(const Components::Schemas::TalkMessage& message, const TalkBubbleContext& context);
    void layoutMessage(const Components::Schemas::TalkMessage& message, const TalkBubbleContext& context);
    // Lays the content stack out at (x, y) within `maxWidth`; gives the
    // widest element's width and advances y.
    int layoutContent(const Components::Schemas::TalkMessage& message, const TalkBubbleContext& context, int x,
                      int& y, int maxWidth);
    int layoutFiles(const Components::Schemas::TalkMessage& message, const TalkBubbleContext& context, int x, int& y,
                    int maxWidth);
    int layoutVoice(const Components::Schemas::TalkMessage& message, const TalkBubbleContext& context, int x, int& y,
                    int maxWidth);
    QSize metaSize() const;
    void add(Kind kind, const QRect& rect, int file = -1, const QString& text = {});

    int width_;
    int height_ = 0;
    bool outgoing_ = false;
    bool system_ = false;
    QList<Piece> pieces_;
    Meta meta_;
    QRect callActions_;
};
