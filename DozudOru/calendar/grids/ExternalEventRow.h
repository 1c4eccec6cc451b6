#pragma once

#include "api/schema/Schemas/ExternalEvent.h"

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

class QLabel;

// The compact, read-only card of an event from an outside or device
// calendar: its time (or "All day") and title on its calendar's colour.
// Lists make it a button: a screen reader hears one element, its time and
// title, whose press does what a click does.
class ExternalEventRow : public QWidget {
    Q_OBJECT
public:
    ExternalEventRow(Components::Schemas::ExternalEvent event, QColor tint, QWidget* parent = nullptr);

    // A trailing chevron, for lists where the row opens the event.
    void addChevron();

    // The time column's text.
    static QString timeText(const Components::Schemas::ExternalEvent& event);
    // What a screen reader hears: the time column's text, then the title.
    static QString accessibleText(const Components::Schemas::ExternalEvent& event);

Q_SIGNALS:
    // A press and release on the row, for lists that make it a button.
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Components::Schemas::ExternalEvent event_;
    QColor tint_;
};
