#pragma once

#include "design-system/ui/SpringMotion.h"

#include <QtCore/QPointer>
#include <QtCore/QVariantAnimation>
#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

#include <functional>

class QStackedWidget;

// The motion of a page turn over the calendar's day pages (the agenda and
// the time grid): the page as it was stays on top and fades out, while the
// new page, live under it, slides in on a spring from the side it comes
// from (response 0.28 s, damping 0.85). While motion is calm (the desktop's
// animations off, power saving, the "lessMotion" switch) or animations are
// off, the page simply changes. It takes no pointer input: clicks reach the
// new page at once.
class CalendarPageTurn : public QWidget {
    Q_OBJECT
public:
    // How far the new page travels, as a share of the width.
    static constexpr double travelShare = 0.3;
    static constexpr SpringMotion spring{0.28, 0.85};

    explicit CalendarPageTurn(QStackedWidget* pages);

    // Runs `change` (which moves the period) inside the motion; `forward`
    // brings the new page from the trailing edge. `calm` (the program's
    // answer for its views) turns the page without motion.
    void turn(bool forward, bool calm, const std::function<void()>& change);
    bool running() const { return animation_.state() == QAbstractAnimation::Running; }
    // How far along the spring is, 0…1 (about; it overshoots a little).
    double progress() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void step();
    void finish();

    QStackedWidget* pages_;
    QPointer<QWidget> page_;
    QPoint home_;
    QPixmap leaving_;
    double direction_ = 1;
    QVariantAnimation animation_;
};
