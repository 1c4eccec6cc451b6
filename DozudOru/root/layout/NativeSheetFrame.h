#pragma once

#include <QtWidgets/QWidget>

// The frame of a sheet's content: bounded between the sheet's minimum and
// maximum sizes, and asking for its ideal size within them.
class NativeSheetFrame : public QWidget {
    Q_OBJECT
public:
    NativeSheetFrame(QWidget* content, int idealWidth, int idealHeight, QWidget* parent = nullptr);

    QWidget* content() const { return content_; }
    QSize sizeHint() const override;

    // The ideal size held inside the bounds.
    static QSize fitted(int idealWidth, int idealHeight);

private:
    QWidget* content_;
    QSize ideal_;
};
