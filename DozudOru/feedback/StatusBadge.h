#pragma once

#include "api/schema/Schemas/FeedbackStatus.h"

#include <QtWidgets/QWidget>

class QPainter;

// A report's status as a small capsule: its name in the status colour on a
// faint fill of the same colour.
class StatusBadge : public QWidget {
    Q_OBJECT
public:
    using Status = Components::Schemas::FeedbackStatus;

    explicit StatusBadge(Status status, QWidget* parent = nullptr);

    Status status() const { return status_; }
    void setStatus(Status status);
    QSize sizeHint() const override;

    // The badge's size, and the badge drawn in `rect` (rows of a list).
    static QSize sizeFor(Status status);
    static void paint(QPainter& painter, const QRect& rect, Status status);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    Status status_;
};
