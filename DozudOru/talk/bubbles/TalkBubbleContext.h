#pragma once

#include "api/schema/Schemas/TalkPerson.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtGui/QImage>

#include <functional>
#include <optional>

class TalkVoicePlayback;

// What a message row needs besides its message record: who wrote it, its
// place in its group and the state the conversation keeps around it. The
// conversation decides every field; the bubble only reads them.
struct TalkBubbleContext {
    // The signed-in user wrote the message.
    bool mine = false;
    // The first message of its group: author line, avatar and a top gap.
    bool showAuthor = false;
    // The avatar column is reserved next to the bubble.
    bool showsAvatarColumn = false;
    std::optional<Components::Schemas::TalkPerson> author;
    bool pinned = false;
    // None: no ticks; false: sent; true: read by another member.
    std::optional<bool> readByPeer;
    // The chat's members: the targets of mention links.
    QList<Components::Schemas::TalkPerson> members;
    // A transcript action is offered for voice messages.
    bool canTranscribe = false;
    // The user folded this message's transcript away.
    bool transcriptHidden = false;
    // A playing video note shows its picture in its bubble.
    bool showActiveVideo = true;
    // Height of the extra controls the host places under a call line; 0
    // for none. The row leaves room for them at `TalkBubbleLayout::callActions`.
    int callActionsHeight = 0;
    // A call is in progress: an audio file's play button takes no press.
    bool inCall = false;
    // The player whose state voice messages show; the shared one when none.
    const TalkVoicePlayback* playback = nullptr;
    // Decoded thumbnails and posters by their cache key (the file id, or
    // "poster-" + the file id for a video); a null image while none is there.
    std::function<QImage(const QString& key)> image;
};
