#pragma once

#include "api/schema/Schemas/TalkFile.h"

#include <QtCore/QRect>
#include <QtCore/QString>

class QPainter;
class TalkVoicePlayback;

// An audio file in a message bubble, painted by the list's delegate with the
// look and controls of TalkAudioRow: the 40-point play button on the accent
// (a spinner while the file loads, drawn faded and taking no press during a
// call), the name over its size, and, while the file is the player's ready
// item, a seek bar, the times and the speed capsule. One geometry serves the
// painting and the hit test.
//
//   [ (>) ]  name                      |           not current: size
//   [ (>) ]  name                      [ 1× ]      ready: bar and times
//            ━━━━━━━━━━━━━━━━━━━━━━
//            0:12 / 3:40
class TalkBubbleAudio {
public:
    // What the row shows of the player and the call.
    struct State {
        bool current = false;
        bool loading = false;
        bool playing = false;
        bool inCall = false;
        double progress = 0;
        double duration = 0;
        double speed = 1;
        bool ready() const { return current && !loading; }
    };
    struct Geometry {
        QRectF button;
        QRect title;
        QRect subtitle;
        QRect bar;
        QRect time;
        QRect speed;
    };
    enum class Part { none, play, seek, speed, row };

    // The player's item of an audio file: "file-" and the file's id.
    static QString identity(const Components::Schemas::TalkFile& file);
    static State stateOf(const TalkVoicePlayback& playback, const Components::Schemas::TalkFile& file, bool inCall);
    // The row's height: the ready look's text column, or the button.
    static int height();
    static Geometry geometry(const QRect& row, const State& state);
    static void paint(QPainter& painter, const QRect& row, const Components::Schemas::TalkFile& file,
                      const State& state);
    // What a click at `point` reaches; `fraction` gets the seek position.
    static Part partAt(const QRect& row, const State& state, const QPoint& point, double* fraction = nullptr);
};
