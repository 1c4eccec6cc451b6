#pragma once

#include "DozudOru/talk/bubbles/TalkBubbleContext.h"
#include "DozudOru/talk/bubbles/TalkBubbleLayout.h"
#include "api/schema/Schemas/TalkMessage.h"

#include <QtCore/QRect>
#include <QtGui/QColor>

#include <functional>

class QPainter;

// One chat message as a row of the conversation list, drawn by the list's
// delegate: no widget per message. The delegate asks for the row's size and
// paints it from the same TalkBubbleLayout; a click is turned into one of the
// actions below by press(). The bubble keeps no state and calls no service.
class TalkBubble {
public:
    // Also read by the pending-upload bubble, so that both line up.
    static constexpr int avatarColumnWidth = TalkBubbleLayout::avatarColumnWidth;
    static constexpr int rowSpacing = TalkBubbleLayout::rowSpacing;

    // Where a click lands.
    struct Hit {
        enum class Target {
            none, systemLine, replyQuote, file, voicePlay, voiceWave, transcriptButton, voiceNote, link,
            audioPlay, audioSeek, audioSpeed,
        };
        Hit(Target target = Target::none, int file = -1, double fraction = 0, QString link = {})
            : target(target), file(file), fraction(fraction), link(std::move(link))
        {
        }

        Target target;
        int file;         // index into the message's files
        double fraction;  // along the waveform, 0 to 1
        QString link;     // the address of a link in the text
    };

    // What a click leads to; each is optional.
    struct Actions {
        std::function<void(const QString& itemId)> openItem;
        std::function<void(const QString& callId)> openCall;
        std::function<void(const QString& messageId)> openReply;
        std::function<void(const Components::Schemas::TalkPerson&)> openPerson;
        std::function<void(const Components::Schemas::TalkFile&)> openFile;
        std::function<void()> playVoice;
        std::function<void()> transcribeVoice;
        std::function<void()> toggleTranscript;
        std::function<void(double fraction)> seekVoice;
        // An audio file's play button, and its progress line while it plays.
        std::function<void(const Components::Schemas::TalkFile&)> playFile;
        std::function<void(const Components::Schemas::TalkFile&, double fraction)> seekFile;
        // The speed capsule of the audio file that plays: the host offers
        // the player's speeds.
        std::function<void()> chooseFileSpeed;
        // A link of the text that is not a mention (web or mail address).
        std::function<void(const QString& address)> openLink;
    };

    static QSize sizeHint(const Components::Schemas::TalkMessage& message, const TalkBubbleContext& context, int width);
    static void paint(QPainter& painter, const QRect& rect, const Components::Schemas::TalkMessage& message,
                      const TalkBubbleContext& context);
    // Paints from a layout the caller already made for rect's width.
    static void paint(QPainter& painter, const QRect& rect, const Components::Schemas::TalkMessage& message,
                      const TalkBubbleContext& context, const TalkBubbleLayout& layout);

    // What lies under `point`, given in the row's coordinates.
    static Hit hitTest(const TalkBubbleLayout& layout, const Components::Schemas::TalkMessage& message,
                       const TalkBubbleContext& context, const QPoint& point);
    // Runs the action of a click at `point` (row coordinates); false when
    // the click meant nothing.
    static bool press(const Components::Schemas::TalkMessage& message, const TalkBubbleContext& context, int width,
                      const QPoint& point, const Actions& actions);

    // "talk.message.outgoing" or "talk.message.incoming"; empty for a system line.
    static QString identifier(const Components::Schemas::TalkMessage& message, const TalkBubbleContext& context);
    // The row's text for screen readers: author, text or kind, marks and time.
    static QString accessibleText(const Components::Schemas::TalkMessage& message, const TalkBubbleContext& context);

    // What the ticks of an own message say in words ("Read", "Delivered"),
    // shown when the pointer rests on the time; none without ticks.
    static std::optional<QString> deliveryText(const Components::Schemas::TalkMessage& message,
                                               const TalkBubbleContext& context);
    // The colour of an author's name: one of six, the same on every device.
    static QColor nameColor(const QString& name);
    // The fixed colour of the forwarded marker.
    static QColor forwardColor();
};
