#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QScrollArea>

#include <optional>

class QHBoxLayout;

// A row of controls that scrolls sideways, without a scroll bar unless
// asked: as high as its content (and its bar), scrolled by the wheel in
// either direction (a mouse has only the vertical one) and to whichever
// control takes the keyboard focus.
class HorizontalStrip : public QScrollArea {
    Q_OBJECT
public:
    // `spacing` between the controls, `margins` around the row.
    HorizontalStrip(int spacing, QMargins margins, QWidget* parent = nullptr);

    QHBoxLayout* row() const { return row_; }
    // Shows the scroll bar below the row whenever the row overflows; the
    // strip keeps room for it, so that it covers nothing and moves nothing.
    void showBar();
    void addWidget(QWidget* widget);
    // Takes every control out of the row and deletes it.
    void clear();
    // Scrolls to `offset` as soon as the row is wide enough for it: a row
    // built anew keeps where the one before it was scrolled.
    void keepOffset(int offset);
    // Scrolls until `control` stands in the middle of the strip (as far as
    // the row reaches), gliding there when animations are on.
    void centre(QWidget* control);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    int fittedHeight() const;
    void fitHeight();
    void glideTo(QWidget* control);

    QHBoxLayout* row_;
    std::optional<int> keptOffset_;
    QPointer<QWidget> centred_;
    bool barShown_ = false;
};
