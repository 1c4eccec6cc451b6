#pragma once

#include "DozudOru/islands/PressButton.h"

class SpringValue;

// A selectable chip: its title on a capsule, drawn inverted (background
// text colour on a text-coloured capsule) when picked. Being picked is the
// owner's to decide; a press only runs the action. Reports the checked
// state to screen readers.
class IslandChip : public PressButton {
    Q_OBJECT
public:
    IslandChip(const QString& title, bool picked, std::function<void()> action, QWidget* parent = nullptr);

    const QString& title() const { return title_; }
    void setTitle(const QString& title);
    bool isPicked() const { return isChecked(); }
    // A change of the pick springs to the other look, unless motion is reduced.
    void setPicked(bool picked) { setChecked(picked); }
    // How far the chip draws picked: 0 not at all, 1 wholly.
    qreal pickedLook() const { return look_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    // The owner decides whether the chip is picked, not the press.
    void nextCheckState() override {}

private:
    void springTo(bool picked);

    QString title_;
    SpringValue* spring_;
    qreal look_ = 0;
};

class HorizontalStrip;

// Chips in a row that scrolls sideways without scroll bars, as high as the
// chips, with `inset` points before the first and after the last.
HorizontalStrip* chipScroll(const QList<IslandChip*>& chips, int inset, QWidget* parent = nullptr);
