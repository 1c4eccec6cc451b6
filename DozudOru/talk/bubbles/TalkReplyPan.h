#pragma once

#include "DozudOru/app/shims/MobileVocabulary.h"

#include <QtCore/QObject>
#include <QtCore/QPointF>
#include <QtCore/QSizeF>

#include <functional>

class QWidget;

// Drag a message row sideways to reply to it. Watches the pointer on the
// conversation list: a drag of at least 10 points reports its phase and its
// translation from where it started (positive to the right and down) to the
// host, which moves the row and starts the reply. It draws and decides
// nothing itself.
class TalkReplyPan : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(MacGestureState phase, QSizeF translation)>;

    static constexpr double minimumDistance = 10;

    // Watches `area` (the list's viewport) when given.
    TalkReplyPan(QWidget* area, Handler onPan, QObject* parent = nullptr);

    // When off, drags are still recognised but nothing is reported.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // Where the current drag started, in the area's coordinates.
    QPointF origin() const { return origin_; }

    void press(const QPointF& at);
    void move(const QPointF& at);
    void release(const QPointF& at);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Handler onPan_;
    bool enabled_ = true;
    bool pressed_ = false;
    bool dragging_ = false;
    QPointF origin_;
};
