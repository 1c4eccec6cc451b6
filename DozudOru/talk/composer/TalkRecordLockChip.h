#pragma once

#include <QtWidgets/QWidget>

// The chip over the record button while a held recording runs: a lock over
// an arrow pointing up, on a light capsule, laid over the screen above the
// button without moving anything and letting the mouse through.
class TalkRecordLockChip : public QWidget {
    Q_OBJECT
public:
    static constexpr int padding = 8;
    static constexpr int spacing = 4;
    // How far above the button's top its top lies.
    static constexpr int lift = 56;

    explicit TalkRecordLockChip(QWidget* parent = nullptr);

    // Takes its place above `button`'s top trailing corner, in the button's
    // window.
    void placeOver(QWidget* button);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int symbolSide() const;
};
