#pragma once

#include <QtWidgets/QWidget>

class QVBoxLayout;

// A card for the kit's rows: its content stacked without spacing on the
// surface colour, with continuous 18-point corners and a one-point border.
class IslandCard : public QWidget {
    Q_OBJECT
public:
    explicit IslandCard(QWidget* parent = nullptr);

    // Appends a widget to the stack; the card takes ownership.
    void addWidget(QWidget* widget);
    QVBoxLayout* stack() const { return stack_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* stack_;
};
