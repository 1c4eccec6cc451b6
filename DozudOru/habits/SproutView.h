#pragma once

#include "ZazorKit/tasks/HabitMath.h"

#include <QtWidgets/QWidget>

class QPainter;

// The little pixel plant of a habit's growth stage, `side` pixels square.
class SproutView : public QWidget {
    Q_OBJECT
public:
    SproutView(HabitMath::Stage stage, int side, QWidget* parent = nullptr);

    HabitMath::Stage stage() const { return stage_; }

    QSize sizeHint() const override { return {side_, side_}; }

    // Draws a stage into a square: the ground bar, then the stage's pixels.
    static void paint(QPainter& painter, const QRectF& square, HabitMath::Stage stage);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    HabitMath::Stage stage_;
    int side_;
};
