#pragma once

#include <QtWidgets/QAbstractButton>

class QHBoxLayout;

// A plain button of the room's back bar whose face is the row of labels
// laid into it (a symbol and a text): no fill of its own, the bar's capsule
// shows through; a light wash under the pointer and a ring when focused.
class RoomBarButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit RoomBarButton(const QString& objectName, QWidget* parent = nullptr);

    QHBoxLayout* row() const { return row_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QHBoxLayout* row_;
    bool hovered_ = false;
};
