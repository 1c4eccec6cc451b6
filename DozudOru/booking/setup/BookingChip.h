#pragma once

#include <QtWidgets/QAbstractButton>

// The small selectable chip of every booking choice (lengths, days, times).
// It keeps no state of its own: its owner sets the four values and redraws
// it from them. Colours are tokens resolved at each paint. A disabled chip
// looks as an enabled one does; only its owner fades one (a full time).
class BookingChip : public QAbstractButton {
    Q_OBJECT
public:
    struct Look {
        bool on = false;
        bool dashed = false;
        bool struck = false;
        bool operator==(const Look&) const = default;
    };

    BookingChip(const QString& title, Look look, QWidget* parent = nullptr);

    const Look& look() const { return look_; }
    void setLook(Look look);

    // Drawn at half opacity, or whole again.
    void setFaded(bool faded);
    bool isFaded() const { return graphicsEffect() != nullptr; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont textFont() const;

    Look look_;
};
