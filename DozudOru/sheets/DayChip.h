#pragma once

#include <QtWidgets/QAbstractButton>

// A round, checkable day of the week in a row of chips: the primary colour
// with its foreground when picked, the second surface otherwise.
class DayChip : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int diameter = 38;

    DayChip(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override { return {diameter, diameter}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};
