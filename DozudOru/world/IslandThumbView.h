#pragma once

#include "ZazorKit/tasks/Calendar.h"
#include "api/records/Space.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QElapsedTimer>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtGui/QRegion>
#include <QtWidgets/QWidget>

#include <memory>

class AppPreferences;
class PixelWorldEngine;
class QAbstractScrollArea;

// An island's picture as the pixel world draws it, stretched over the
// whole view with hard pixel edges. Live (allowed to move, at least a fifth
// shown in its scroll area, motion not calmed, the program active) it moves
// at up to eight frames a second; otherwise it draws one still frame. Each
// change of look, size or liveness starts a new run with an engine of its
// own; the last frame stays on screen between runs. Without the world's art
// it shows the placeholder colour. A frame repaints only the rows of it that
// differ from the one shown (as wide as the change), and a frame equal to it
// repaints nothing: what lies over the picture is drawn again only where it
// moved.
class IslandThumbView : public QWidget {
    Q_OBJECT
public:
    IslandThumbView(Space space, bool animates, QWidget* parent = nullptr);
    ~IslandThumbView() override;

    void setSpace(const Space& space);
    // The switch "lessMotion" and "nauryz" come from here.
    void setPreferences(AppPreferences* preferences);

    // The last frame, in premultiplied ARGB.
    const QImage& image() const { return image_; }
    // The frame's pixels that the last frame changed; empty when it equalled
    // the one before.
    const QRegion& lastChange() const { return changed_; }
    bool live() const;
    // At least a fifth of the view shows in its scroll area.
    bool visibleEnough() const;
    // Moves the run on at once (tests).
    void frameNow() { frame(); }
    // Shows this frame in place of the last one: every frame of a run comes
    // here. A null frame brings back the placeholder.
    void showFrame(QImage next);

Q_SIGNALS:
    void frameShown();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void check();
    void start();
    void frame();
    // Stretches the frame over the picture's pixels under this part of the view.
    void stretch(const QRect& area, qreal ratio);
    bool pictureFits(qreal ratio) const;
    void watchScrollArea();

    Space space_;
    bool animates_;
    QPointer<AppPreferences> preferences_;
    std::unique_ptr<PixelWorldEngine> engine_;
    QString key_;
    QImage image_;
    // The frame stretched to the view's device pixels, so a repaint copies
    // pixels rather than scaling the frame again.
    QImage picture_;
    QRegion changed_;
    QElapsedTimer clock_;
    qint64 lastFrameMs_ = 0;
    // The current calendar at the zone's offset of the last minute; made
    // anew once the timer (expired at first) runs out.
    Calendar calendar_;
    QDeadlineTimer calendarFresh_;
    QTimer timer_;
    // The scroll area the view lies in, once shown; none: never live.
    QPointer<QAbstractScrollArea> scrollArea_;
};
