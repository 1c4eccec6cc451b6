#pragma once

#include <QtWidgets/QWidget>

// Holds one child at a fixed height-to-width ratio, as large as fits and
// centred in whatever room the frame gets.
class RatioFrame : public QWidget {
public:
    RatioFrame(QWidget* child, double ratio, QWidget* parent = nullptr);

    QWidget* child() const { return child_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    QWidget* child_;
    double ratio_;
};
