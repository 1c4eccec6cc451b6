#pragma once

#include <QtWidgets/QWidget>

// A one-point line in the border colour that divides rows or columns:
// horizontal lines take the width they are given and one point of height,
// vertical ones the reverse. The colour is read when painted, so the line
// follows a change of appearance.
class Hairline : public QWidget {
    Q_OBJECT
public:
    explicit Hairline(Qt::Orientation orientation = Qt::Horizontal, QWidget* parent = nullptr);

    Qt::Orientation orientation() const { return orientation_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::Orientation orientation_;
};
