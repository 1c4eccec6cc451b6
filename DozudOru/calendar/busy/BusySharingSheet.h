#pragma once

#include "DozudOru/calendar/busy/BusySharingSection.h"

// The calendar's sheet around the busy-sharing switches, titled as the
// section and closed with Done.
class BusySharingSheet : public QWidget {
    Q_OBJECT
public:
    BusySharingSheet(Session& session, QList<FamilyCircle> circles, BusySharingSection::OnChange onChange,
                     QWidget* parent = nullptr);

    BusySharingSection* section() const { return section_; }

private:
    BusySharingSection* section_;
};
