#pragma once

#include <QtWidgets/QAbstractButton>

// The tap target over the mascot on the week grid's now line. The timed
// area paints the figure; this transparent button lies over its whole
// frame (the column's width, the figure's height) so that a click, the
// keyboard and assistive technologies reach the mascot's action. Without an
// action the area hides it, and the pointer reaches the grid below.
class NowVovuvadoButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit NowVovuvadoButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
};
