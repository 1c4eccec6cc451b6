#pragma once

#include "DozudOru/world/room/HorizontalStrip.h"

#include <QtCore/QHash>

class CalendarQuickAddModel;
class CapsuleChip;

// The "Where" choice: a horizontal strip of one chip per offered space, the
// chosen one tinted. The chosen chip is scrolled into the middle when the
// strip appears and whenever the choice changes.
class QuickAddPlaceStrip : public HorizontalStrip {
    Q_OBJECT
public:
    explicit QuickAddPlaceStrip(CalendarQuickAddModel& model, QWidget* parent = nullptr);

    void refresh();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void centreChosen();

    CalendarQuickAddModel& model_;
    QHash<QString, CapsuleChip*> chips_;
    QString centred_;
};
