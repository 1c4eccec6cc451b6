#pragma once

#include "DozudOru/root/motion/RiseEffect.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <optional>

class QWidget;

// Makes a list row rise into place the first time it appears, when that is
// within the rise window of its list (RiseWindow) and motion is not
// reduced: it starts faded and 8 points lower and eases up after a delay
// that grows with its position (Motion::riseDelay). A row rises at most
// once in its life; a row outside any window never rises.
class RiseIn : public QObject {
    Q_OBJECT
public:
    static RiseIn* apply(QWidget* row, int index);

    int index() const { return index_; }
    // Unset until the row first appears, then whether it is in place (false
    // while it waits to rise).
    const std::optional<bool>& shown() const { return shown_; }
    // The effect while the row waits or rises; none once it is in place.
    RiseEffect* effect() const { return effect_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    RiseIn(QWidget* row, int index);
    void firstAppearance(QWidget* row);

    int index_;
    std::optional<bool> shown_;
    QPointer<RiseEffect> effect_;
};
