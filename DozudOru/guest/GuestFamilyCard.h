#pragma once

#include "api/records/Item.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtWidgets/QWidget>

class AppData;
class QSettings;

// The Today card that asks a guest to invite family, once tasks were added
// on three different days of the last two weeks; "Invite" shows the invite
// moment and resumes the invitation after a sign-in, "Not now" twice ends
// it. It looks again whenever the number of Today's items changes.
class GuestFamilyCard : public QWidget {
    Q_OBJECT
public:
    GuestFamilyCard(QList<Item> items, AppData& data, QSettings& defaults, QWidget* parent = nullptr);

    bool shown() const { return shown_; }
    void setItems(const QList<Item>& items);
    // When the items the list leaves out were made (Today's unscheduled
    // ones, the latest time of each day); they count as the listed ones do.
    void setUnlistedCreated(const QList<QDateTime>& created);
    void refresh();
    void invite();
    void later();

private:
    void setShown(bool shown);

    QList<Item> items_;
    QList<QDateTime> unlisted_;
    qsizetype count_ = -1;
    AppData& data_;
    QSettings& defaults_;
    bool shown_ = false;
};
