#pragma once

#include "ZazorWorld/interior/InteriorEngine.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>

#include <memory>

class AppPreferences;

// The inside of a house as a living pixel picture, stretched over the whole
// widget with hard pixel edges. It draws the state it is given under a key:
// a run keeps the state it started with, and only a new key (or a change
// between moving and calm) starts a new run. While motion is allowed, the
// application active and the view shown, a frame follows every 80 ms after
// the last one was drawn; otherwise one still frame is drawn at 2500 ms and
// no timer runs. Without an atlas it stays clear.
class InteriorFrameView : public QWidget {
    Q_OBJECT
public:
    // The bundled atlas when none is given.
    explicit InteriorFrameView(QWidget* parent = nullptr, const WorldAtlas* atlas = nullptr);
    ~InteriorFrameView() override;

    static constexpr int frameGapMs = 80;
    static constexpr double stillTimeMs = 2500;

    // A new state under the same key is kept for the next run only.
    void setScene(const InteriorEngine::State& state, const QString& key);
    const QString& key() const { return key_; }
    // The behaviour switch "lessMotion" calms the picture.
    void setPreferences(AppPreferences* preferences);

    bool animating() const;
    bool running() const { return timer_.isActive(); }
    // The last frame, null before the first.
    const QImage& frame() const { return frame_; }
    // The scene time of the last frame, ms.
    double lastTime() const { return lastT_; }
    int frames() const { return frames_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void restart();
    void step();

    const WorldAtlas* atlas_;
    QPointer<AppPreferences> preferences_;
    InteriorEngine::State state_;
    QString key_;
    // What the current run draws: its own copy of the state and its engine.
    QString runIdentity_;
    InteriorEngine::State runState_;
    std::unique_ptr<InteriorEngine> engine_;
    QElapsedTimer started_;
    double lastFrameAt_ = 0;
    double lastT_ = -1;
    int frames_ = 0;
    QImage frame_;
    QTimer timer_;
};
