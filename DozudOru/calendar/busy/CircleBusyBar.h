#pragma once

#include "DozudOru/calendar/busy/BusyPerson.h"
#include "api/records/FamilyCircle.h"

#include <QCoro/QCoroTask>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>

class BusyBarRow;
class QSettings;
class Session;

// The bar of one circle: the busy layer switch, the members who share (in
// their colours) and those who do not, the find-time button, and, once
// others share but the user does not, a hint that offers to share too.
class CircleBusyBar : public QWidget {
    Q_OBJECT
public:
    using SharingChanged = std::function<QCoro::Task<>()>;

    // `defaults` (not owned) keeps the dismissed hints.
    CircleBusyBar(Session& session, QSettings& defaults, SharingChanged sharingChanged, QWidget* parent = nullptr);

    void set(const FamilyCircle& circle, const QList<BusyPerson>& people, bool unknown, bool shown);

    // Whether the sharing hint is due for the circle now.
    bool hintDue() const;
    bool enabling() const { return enabling_; }
    // The hint's buttons.
    QCoro::Task<> enable();
    void dismiss();

    // The circle ids in a stored dismissed list, empty pieces dropped.
    static QStringList dismissedIds(const QString& stored);

Q_SIGNALS:
    void shownChanged(bool shown);
    void findTime();

private:
    void rebuild();
    QWidget* hint(const QStringList& sharers);
    std::optional<QString> me() const;

    QPointer<Session> session_;
    QSettings& defaults_;
    SharingChanged sharingChanged_;
    FamilyCircle circle_;
    QList<BusyPerson> people_;
    bool unknown_ = false;
    bool shown_ = true;
    bool enabling_ = false;
    bool built_ = false;
    QWidget* hint_ = nullptr;
    BusyBarRow* row_;
};
