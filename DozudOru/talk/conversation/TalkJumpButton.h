#pragma once

#include <QtWidgets/QAbstractButton>

// The button that jumps to the latest message: a "chevron.down" and, when
// messages wait below, their count, on a capsule of the second surface.
// Plain: no bevel, only a shade under the pointer and a deeper one pressed.
class TalkJumpButton : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int side = 44;

    explicit TalkJumpButton(QWidget* parent = nullptr);

    // An empty count shows the chevron alone.
    void setCount(const QString& count);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};
