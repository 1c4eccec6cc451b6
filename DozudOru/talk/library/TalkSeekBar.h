#pragma once

#include <QtWidgets/QWidget>

#include <functional>

// A thin accent track with the played part over it. A press or a drag
// anywhere on the bar asks to move to that fraction of the item.
class TalkSeekBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int trackHeight = 4;

    explicit TalkSeekBar(QWidget* parent = nullptr);

    void setProgress(double progress);
    double progress() const { return progress_; }
    // The played part's width: never narrower than the track is high.
    int playedWidth() const;

Q_SIGNALS:
    void seekRequested(double fraction);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void seekTo(double x);

    double progress_ = 0;
};
