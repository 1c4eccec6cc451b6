#pragma once

#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

// The label of one circle's busy-sharing switch: the circle's name, and who
// in it already shares their busy times.
class BusySharingLabel : public QWidget {
    Q_OBJECT
public:
    // `sharers`: the display names of the others who share, in member order.
    BusySharingLabel(const QString& circleName, const QStringList& sharers, QWidget* parent = nullptr);

    static QString sharersLine(const QStringList& sharers);
};
