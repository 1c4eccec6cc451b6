#pragma once

#include "DozudOru/islands/PressButton.h"
#include "api/schema/Schemas/HabitMarkValue.h"

class DynamicColor;

// One capsule for one mark value; a picked one is filled (green for a good
// day, amber for a skip or a slip) and carries a check mark. It is a kit
// button: a tap on an unpicked one notes where the energy it earns flies
// from, then runs `onTap`.
class HabitMarkButton : public PressButton {
    Q_OBJECT
public:
    using Value = Components::Schemas::HabitMarkValue;

    HabitMarkButton(Value value, std::function<void()> onTap, QWidget* parent = nullptr);

    Value value() const { return value_; }
    bool picked() const { return isChecked(); }
    void setPicked(bool picked);

    const DynamicColor& fillColor() const;
    const DynamicColor& textColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void nextCheckState() override;

private:
    void refresh();

    Value value_;
};
