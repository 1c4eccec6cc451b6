#pragma once

#include <QtWidgets/QWidget>

// Holds one figure in the look the pixel world switch chooses, and makes it
// again in the other look when the switch changes or the figure does.
class FigureLookSwitch : public QWidget {
    Q_OBJECT
public:
    bool pixelLook() const { return pixel_; }
    // The figure shown.
    QWidget* figure() const { return figure_; }

    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    explicit FigureLookSwitch(QWidget* parent);

    // The figure in the pixel look or the drawn one.
    virtual QWidget* make(bool pixel) = 0;
    // Makes the figure anew; derived constructors call it once.
    void rebuild();

private:
    bool pixel_ = false;
    QWidget* figure_ = nullptr;
};
