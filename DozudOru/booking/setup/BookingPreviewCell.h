#pragma once

#include "DozudOru/booking/setup/BookingSetupRules.h"

#include <QtWidgets/QAbstractButton>

// One time of the booking preview: its time over its state's line, in a
// rounded frame whose look tells booked, removed, busy and selected apart.
class BookingPreviewCell : public QAbstractButton {
    Q_OBJECT
public:
    BookingPreviewCell(const QString& time, const QString& subtitle, BookingSetupRules::CellLook look,
                       QWidget* parent = nullptr);

    const BookingSetupRules::CellLook& look() const { return look_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont timeFont() const;
    QFont subtitleFont() const;

    QString time_;
    QString subtitle_;
    BookingSetupRules::CellLook look_;
};
