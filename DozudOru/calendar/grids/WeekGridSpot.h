#pragma once

#include <QtWidgets/QWidget>

#include <optional>

// Something the timed area paints (the current-time line, a person's busy
// bar, a booking marker) as an element that assistive technologies read
// and, when it has an action, the keyboard reaches: Tab focuses it, Space
// activates it. It draws only its focus ring and lets the pointer
// through to the area, which handles clicks on what it painted.
class WeekGridSpot : public QWidget {
    Q_OBJECT
public:
    explicit WeekGridSpot(QWidget* parent = nullptr);

    // A spot with an action is a button that takes focus; one without is
    // read-only text.
    void setActionable(bool actionable);
    bool actionable() const { return actionable_; }
    // What a screen reader reads as the element's value; none when empty.
    void setAccessibleValue(const QString& value) { value_ = value; }
    const QString& accessibleValue() const { return value_; }
    // The corners of what the spot stands for, which its focus ring
    // follows; none makes a capsule (a marker, a bar).
    void setCornerRadius(std::optional<double> radius) { radius_ = radius; }
    void activate();

Q_SIGNALS:
    void activated();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool actionable_ = false;
    QString value_;
    std::optional<double> radius_;
};
