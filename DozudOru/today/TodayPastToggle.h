#pragma once

#include <QtWidgets/QPushButton>

// The toggle of the day's past rows: a flat button as wide as its section,
// so that a click anywhere across it counts, with its text at the leading
// edge and a chevron at the trailing edge that is turned over while the
// rows show. text() is the text it draws.
//
// Whether the rows show and how far the chevron stands turned are apart:
// the chevron may turn over on its way while the rows already show.
class TodayPastToggle : public QPushButton {
    Q_OBJECT
public:
    explicit TodayPastToggle(QWidget* parent = nullptr);

    bool isTurned() const { return turned_; }
    void setTurned(bool turned);
    // How far the chevron stands turned, in degrees: 0 pointing down, 180
    // up (a spring passes its end a little).
    double angle() const { return angle_; }
    void setAngle(double degrees);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Where the text and the chevron go, for painting and measuring alike.
    struct Geometry {
        QRect text;
        QRectF chevron;
    };
    Geometry geometry() const;
    QSize contentSize(int textWidth) const;

    bool turned_ = false;
    double angle_ = 0;
};
