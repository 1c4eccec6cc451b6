#pragma once

#include <QtGui/QPainterPath>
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

    // The rounded shape within the border of the card that holds `inside`,
    // in the coordinates of `inside`; an empty path outside every card. A row
    // that paints up to the card's edges fills only within it, so that
    // nothing shows past the rounded corners (a widget mask would cut
    // them jagged).
    static QPainterPath shapeFor(const QWidget* inside);
    // `path` cut to the shape of the card that holds `inside`, if any.
    static QPainterPath clipped(const QWidget* inside, const QPainterPath& path);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* stack_;
};
