#pragma once

#include "DozudOru/talk/bubbles/TalkBubbleLayout.h"
#include "DozudOru/talk/conversation/TalkMessageListModel.h"

#include <QtCore/QList>
#include <QtCore/QRect>
#include <QtGui/QFont>

// The geometry of one row of a conversation's list for a width, worked out
// once and read by painting, sizing and clicks alike, so they never
// disagree. Rectangles are relative to the row's top-left corner.
//
//   message:  ( day capsule )
//             ──── unread ────
//             [ the message's bubble (TalkBubbleLayout) ]
//             [chip][chip]…   (wrapping onto further lines)
//             [suggestion line  Accept  Decline]
//   outbox:                                      text       (bare, trailing)
//                                                Sending
//   note:                                  [ (o) Voice ]    (card, trailing)
//                                          [     10:02 ]
//                                          [Retry Cancel]
//   notes and buttons: one centred line
class TalkMessageRowLayout {
public:
    enum class Part {
        day, unread, bubble, author, quote, body, meta, chip, proposal, accept, decline, status, retry, cancel, line,
        // A note on its way: its symbol (the name in the text) and its time.
        symbol, time,
    };
    struct Piece {
        Part part;
        QRect rect;
        QString text;
        // The chip's index in the entry's chips.
        int chip = -1;
    };

    static constexpr int avatarInset = 46;
    static constexpr int bubbleMaxWidth = 560;
    static constexpr int chipHeight = 30;
    static constexpr int chipPadding = 10;
    static constexpr int chipSpacing = 6;
    static constexpr int reactorSide = 20;
    // Faces overlap by this much.
    static constexpr int reactorOverlap = 6;
    // An unsent message's lines lie this far apart.
    static constexpr int pendingSpacing = 4;
    // The note card's padding and the space between its lines.
    static constexpr int recordingPadding = 10;
    static constexpr int recordingSpacing = 5;

    // A reaction chip's width: the emoji, then its people's faces or the
    // count.
    static int chipWidth(const TalkMessageListModel::Entry::Chip& chip);
    static QFont chipEmojiFont();
    static QFont chipCountFont();

    TalkMessageRowLayout(const TalkMessageListModel::Entry& entry, int width);

    int height() const { return height_; }
    const QList<Piece>& pieces() const { return pieces_; }
    // The piece under a point, or none.
    const Piece* at(const QPoint& point) const;
    // A message's bubble, laid out for the row's width.
    const std::optional<TalkBubbleLayout>& bubble() const { return bubble_; }

    static QFont bodyFont();
    static QFont captionFont();
    static QFont captionSemibold();
    static QFont footnoteFont();

private:
    void layoutMessage(const TalkMessageListModel::Entry& entry);
    void layoutBubble(const TalkMessageListModel::Entry& entry);
    void layoutExtras(const TalkMessageListModel::Entry& entry);
    void layoutChips(const TalkMessageListModel::Entry& entry, bool ownPlain, int inset);
    void layoutPending(const TalkMessageListModel::Entry& entry);
    void layoutOutbox(const TalkMessageListModel::Entry& entry);
    void layoutRecording(const TalkMessageListModel::Entry& entry);
    void layoutLine(const TalkMessageListModel::Entry& entry);
    void add(Part part, const QRect& rect, const QString& text = {}, int chip = -1);

    int width_;
    int y_ = 0;
    int height_ = 0;
    QList<Piece> pieces_;
    std::optional<TalkBubbleLayout> bubble_;
};
