#pragma once

#include "api/records/Space.h"

#include <QtCore/QDateTime>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>

#include <memory>

class AppPreferences;
class PixelWorldEngine;

// An island's picture as the pixel world draws it, stretched over the
// whole view with hard pixel edges. Live (allowed to move, at least a fifth
// shown in its scroll area, motion not calmed, the program active) it moves
// at up to eight frames a second; otherwise it draws one still frame. Each
// change of look, size or liveness starts a new run with an engine of its
// own; the last frame stays on screen between runs. Without the world's art
// it shows the placeholder colour.
class IslandThumbView : public QWidget {
    Q_OBJECT
public:
    IslandThumbView(Space space, bool animates, QWidget* parent = nullptr);
    ~IslandThumbView() override;

    void setSpace(const Space& space);
    // The switch "lessMotion" and "nauryz" come from here.
    void setPreferences(AppPreferences* preferences);

    const QImage& image() const { return image_; }
    const QString& runKey() const { return key_; }
    bool live() const;
    // At least a fifth of the view shows in its scroll area.
    bool visibleEnough() const;
    // Moves the run on at once (tests).
    void frameNow() { frame(); }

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
    void watchScrollArea();

    Space space_;
    bool animates_;
    QPointer<AppPreferences> preferences_;
    std::unique_ptr<PixelWorldEngine> engine_;
    QString key_;
    QImage image_;
    QDateTime started_;
    QDateTime last_;
    QTimer timer_;
    bool watching_ = false;
};
