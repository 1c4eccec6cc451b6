#pragma once

#include "DozudOru/talk/TalkVoicePlayback.h"
#include "design-system/ui/MenuAction.h"

#include <QCoro/QCoroTask>
#include <QtCore/QByteArray>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class ProgressSpinner;
class QLabel;
class QToolButton;
class TalkCallRoundButton;
class TalkCalls;
class TalkSeekBar;

// A row that plays one audio file in place through the shared player: a
// round play button, the title and a second line, and, while the file is
// the player's current item, a seek bar, the elapsed and total time and a
// speed menu. Everything it shows is read from the player; it keeps no
// playback state of its own.
class TalkAudioRow : public QWidget {
    Q_OBJECT
public:
    struct Item {
        // The item's identity in the player.
        QString id;
        QString title;
        std::optional<QString> subtitle;
        // Handed to the player as the author; the title when absent.
        std::optional<QString> author;
        QString fileExtension = QStringLiteral("m4a");
        TalkVoicePlayback::Loader load;
    };

    // What the row reaches of the application.
    struct Context {
        TalkVoicePlayback* playback = nullptr;
        // The signed-in user's id, empty without one.
        QString owner;
        // Whether a call is in progress: the row cannot play then.
        std::function<bool()> inCall;
        // Tells when a call begins or ends, so that the play button follows.
        TalkCalls* calls = nullptr;
    };

    // The shared player and the call controller.
    static Context sharedContext(QString owner);
    // Whole minutes, a colon and two digits of seconds, rounded half away
    // from zero; a negative time counts as 0.
    static QString timeText(double seconds);
    // The speed menu's entries, each setting the player's speed
    // ("talk.audioRow.speed.1.5").
    static QList<MenuAction> speedActions(TalkVoicePlayback& playback);

    TalkAudioRow(Item item, Context context, QWidget* parent = nullptr);

    const Item& item() const { return item_; }
    // The player holds this row's item.
    bool current() const;
    // Current, and its player exists.
    bool ready() const;

    void press();
    void seek(double fraction);
    void setSpeed(double speed);

private:
    void refresh();

    Item item_;
    Context context_;
    TalkCallRoundButton* play_;
    ProgressSpinner* spinner_;
    QLabel* title_;
    QLabel* subtitle_;
    TalkSeekBar* bar_;
    QLabel* time_;
    QWidget* speedBox_;
    QToolButton* speed_;
};
