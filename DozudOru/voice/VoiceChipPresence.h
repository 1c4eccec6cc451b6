#pragma once

#include <QtCore/QObject>

// Tells when a voice inbox chip comes onto the screen or leaves it, so that
// the chip laid over the window can give way to the one a screen shows in
// its own rows.
class VoiceChipPresence : public QObject {
    Q_OBJECT
public:
    static VoiceChipPresence& shared();

    // Said once control returns, when the chip's visibility has settled.
    void noteChange();

Q_SIGNALS:
    void changed();

private:
    bool pending_ = false;
};
