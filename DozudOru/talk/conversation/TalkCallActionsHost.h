#pragma once

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QRect>

#include <functional>

class TalkMessageListView;
class TalkRecordingActions;
class TalkThreadModel;

// The recording actions (transcript, summary) under the call lines of a
// conversation's list. The delegate paints the line and leaves room under
// it; a call line in view gets its TalkRecordingActions laid over that
// room. The actions are kept per recording while the conversation lives, so
// a confirmation or a running start survives scrolling and reloads.
class TalkCallActionsHost : public QObject {
    Q_OBJECT
public:
    // `open` shows the call's library.
    TalkCallActionsHost(TalkMessageListView& list, TalkThreadModel& model, std::function<void(const QString&)> open);

    // The room a call line leaves for its actions; 0 without a recording.
    int heightFor(const QString& callId) const;
    // The actions of a call's recording, once its recordings are known.
    TalkRecordingActions* actions(const QString& callId) const;
    // Follows the thread's recordings: actions made, updated or dropped.
    void sync();
    // Lays the actions over the call lines on screen now.
    void place();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TalkMessageListView& list_;
    QPointer<TalkThreadModel> model_;
    std::function<void(const QString&)> open_;
    QHash<QString, QPointer<TalkRecordingActions>> actions_;
    bool placing_ = false;
};
