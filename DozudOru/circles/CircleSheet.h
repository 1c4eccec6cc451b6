#pragma once

#include "api/client/ZazorClient.h"
#include "api/records/FamilyCircle.h"
#include "api/records/Person.h"
#include "api/records/Space.h"
#include "design-system/ui/Screen.h"

#include <QtCore/QPointer>

#include <functional>
#include <optional>

class AdaptiveForm;
class AppData;
class QMessageBox;
class SheetHost;

// The sheet of one circle: its members with the seats left, its people
// without an account (added and edited in the person sheet), and its
// settings: the name, whether members furnish the islands, leaving or
// disbanding. The owner and admins manage; everyone else sees. Each change
// goes to the service at once; the opener hears of a changed circle through
// `onChanged` and of one the user left or disbanded through `onGone`. The
// sheet's content is disabled while a change runs, so a double click never
// sends one change twice.
class LookImageView;
class CircleSheet : public Screen {
    Q_OBJECT
public:
    using OnCircle = std::function<void(const FamilyCircle&)>;

    CircleSheet(ZazorClient client, QString me, FamilyCircle circle, QList<Space> spaces, OnCircle onChanged,
                OnCircle onGone, QWidget* parent = nullptr);

    // The application state the archive sheet works in; disbanding is
    // offered with it only.
    void setAppData(AppData& data);

    const FamilyCircle& circle() const { return circle_; }
    const QList<Person>& people() const { return people_; }
    bool canManage() const;
    bool busy() const { return busy_; }
    const std::optional<QString>& error() const { return error_; }
    QMessageBox* question() const;

    // "Seats left: n", or none left.
    static QString seatLine(const FamilyCircle& circle);
    static QString memberName(const FamilyCircleMember& member);

    QCoro::Task<> loadPeople();
    void rename(const QString& name);
    // The look sheet of the circle.
    void openLook();
    void setMembersFurnish(bool on);
    void removeMember(const QString& userId);
    void leave();
    // The archive sheet over this one, for the circle and its islands;
    // once archived, the opener hears the circle is gone and this closes.
    void disband();
    SheetHost* archiveHost() const { return archiveSheet_; }
    void openPerson(const std::optional<Person>& person);
    // The circle's invitations: new ones and those still open.
    void openInvitations();
    SheetHost* inviteHost() const { return inviteSheet_; }

private:
    using Change = std::function<QCoro::Task<>(ZazorClient)>;
    void run(Change change);
    static QCoro::Task<> runGuarded(QPointer<CircleSheet> self, Change change);
    void confirm(const QString& name, const QString& title, const QString& message, const QString& action,
                 std::function<void()> confirmed);
    void rebuild();
    QWidget* membersSection();
    QWidget* peopleSection();
    QWidget* settingsSection();
    QWidget* inviteSheet(const std::optional<Person>& person) const;

    ZazorClient client_;
    QString me_;
    FamilyCircle circle_;
    QList<Space> spaces_;
    OnCircle onChanged_;
    OnCircle onGone_;
    QList<Person> people_;
    bool busy_ = false;
    std::optional<QString> error_;
    AdaptiveForm* form_;
    LookImageView* look_;
    QWidget* content_ = nullptr;
    SheetHost* personSheet_;
    SheetHost* inviteSheet_;
    SheetHost* archiveSheet_;
    QPointer<AppData> data_;
};
