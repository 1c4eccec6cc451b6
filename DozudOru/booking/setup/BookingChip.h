#pragma once

#include <QtWidgets/QAbstractButton>

// The small selectable chip of every booking choice (lengths, days, times).
// It keeps no state of its own: its owner sets the four values and redraws
// it from them. Colours are tokens resolved at each paint. A disabled chip
// shows at half opacity, so that it does not look as if it took a press.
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

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QFont textFont() const;
    // A chip that takes no press is drawn half seen, as a full time is.
    void followEnabled();

    Look look_;
};
