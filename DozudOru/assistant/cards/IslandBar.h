#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

// A thin upright bar in an island's colour, rounded at its ends, that marks
// what belongs to that island.
class IslandBar : public QWidget {
public:
    explicit IslandBar(QColor color, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
};
