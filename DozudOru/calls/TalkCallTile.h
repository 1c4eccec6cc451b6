#pragma once

#include "DozudOru/calls/TalkCalls.h"
#include "platform/room/RoomVideoSink.h"

#include <QtCore/QPointer>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>

class QToolButton;

// One participant on the call stage: their video, or their badge when they
// send none, a name tag with the microphone state, a ring while they speak,
// and (on other people's tiles) the enlarge or return button.
class TalkCallTile : public QWidget, private RoomVideoSink {
    Q_OBJECT
public:
    // `own`: the user's tile (no button); `focused`: the enlarged tile.
    TalkCallTile(const TalkCalls::Tile& tile, const QString& shownName, int badge, bool own, bool focused,
                 RoomClient* room, QWidget* parent = nullptr);
    ~TalkCallTile() override;

    const TalkCalls::Tile& tile() const { return tile_; }

Q_SIGNALS:
    void focusToggled(const QString& id, bool wasFocused);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showVideoFrame(const QImage& frame) override;

    TalkCalls::Tile tile_;
    QString shownName_;
    int badge_;
    QPointer<RoomClient> room_;
    QImage frame_;
    QToolButton* button_ = nullptr;
};
