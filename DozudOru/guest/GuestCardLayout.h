#pragma once

#include <QtWidgets/QWidget>

class QVBoxLayout;

// The frame of the guest cards on Today: the resting mascot beside a
// column, on a bordered card; the card shows or hides itself.
class GuestCardLayout : public QWidget {
public:
    explicit GuestCardLayout(const QString& name, QWidget* parent = nullptr);

    // The column beside the mascot.
    QVBoxLayout* column() const { return column_; }

private:
    QVBoxLayout* column_;
};
