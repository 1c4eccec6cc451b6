#pragma once

#include <QtCore/QObject>

// The one player of voice, audio and video messages in chats. Whatever
// plays stops when the user changes, a call starts or the main window
// closes.
class TalkVoicePlayback : public QObject {
    Q_OBJECT
public:
    static TalkVoicePlayback& shared();

    // Stops what plays and forgets the player's state; safe when nothing plays.
    void stop();

Q_SIGNALS:
    void stopped();
};
