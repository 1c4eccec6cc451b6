#pragma once

#include "DozudOru/calendar/busy/BusyPerson.h"

#include <QtCore/QSet>
#include <QtWidgets/QWidget>

class BusyBarRow;

// The bar of the everyone view: the busy layer switch and one chip per
// person, each of which hides or shows that person on the layer. The
// calendar screen owns the switch and the hidden set; the bar reports
// changes to them.
class PeopleBusyBar : public QWidget {
    Q_OBJECT
public:
    explicit PeopleBusyBar(QWidget* parent = nullptr);

    void set(const QList<BusyPerson>& people, bool unknown, bool shown, const QSet<QString>& hidden);

Q_SIGNALS:
    void shownChanged(bool shown);
    void hiddenChanged(const QSet<QString>& hidden);

private:
    void rebuild();

    BusyBarRow* row_;
    QList<BusyPerson> people_;
    bool unknown_ = false;
    bool shown_ = true;
    QSet<QString> hidden_;
    bool built_ = false;
};
