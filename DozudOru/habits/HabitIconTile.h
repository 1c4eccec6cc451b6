#pragma once

#include "ZazorKit/tasks/HabitMath.h"

#include <QtWidgets/QWidget>

// A habit's icon on its rounded tile, with the habit's sprout as a badge
// over the lower right corner when a stage is given.
class HabitIconTile : public QWidget {
    Q_OBJECT
public:
    HabitIconTile(int side, QWidget* parent = nullptr);

    void setSymbol(const QString& symbol, bool muted = false);
    void setStage(std::optional<HabitMath::Stage> stage);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int side_;
    QString symbol_;
    bool muted_ = false;
    std::optional<HabitMath::Stage> stage_;
};
