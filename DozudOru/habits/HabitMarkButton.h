#pragma once

#include "api/schema/Schemas/HabitMarkValue.h"

#include <QtWidgets/QAbstractButton>

class DynamicColor;

// One capsule for one mark value; a picked one is filled (green for a good
// day, amber for a skip or a slip) and carries a check mark. A click on an
// unpicked one notes where the energy it earns flies from.
class HabitMarkButton : public QAbstractButton {
    Q_OBJECT
public:
    using Value = Components::Schemas::HabitMarkValue;

    explicit HabitMarkButton(Value value, QWidget* parent = nullptr);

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
