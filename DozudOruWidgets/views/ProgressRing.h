#pragma once

#include <QtWidgets/QWidget>

// How much of the day is done: a track with an arc from the top, clockwise.
class ProgressRing : public QWidget {
    Q_OBJECT
public:
    ProgressRing(int done, int total, double line, QWidget* parent = nullptr);

    // done / total, 0 for no tasks, at most 1.
    double fraction() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int done_;
    int total_;
    double line_;
};
