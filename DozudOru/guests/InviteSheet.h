#pragma once

#include "DozudOru/guests/InviteRole.h"
#include "api/client/ZazorClient.h"
#include "api/records/CircleInvite.h"
#include "api/records/CircleInviteCreated.h"
#include "api/records/FamilyCircle.h"
#include "api/records/Person.h"
#include "api/records/Space.h"
#include "design-system/ui/Screen.h"

#include <QtCore/QSet>

#include <functional>
#include <optional>

class AdaptiveForm;
class AppData;
class HintBanner;
class QPushButton;
class SheetHeader;
class SheetHost;

// The sheet in which a member invites someone into a circle: the role (or,
// opened for one person profile, that person), the island that opens
// first, the closed islands a manager opens to the newcomer; Create makes a
// one-time invitation whose link, code and QR image show once, to copy,
// send to the messenger or share. Below, the circle's open invitations with
// their role, start island and expiry, each revoked after a question.
//
// The islands are read afresh from `spaces` whenever they are shown; a
// failed read counts as none. The sample island over the sheet shows the
// state of `data` (a ready model's lantern, the goals' beacons).
class InviteSheet : public Screen {
    Q_OBJECT
public:
    using Spaces = std::function<QList<Space>()>;

    InviteSheet(ZazorClient client, FamilyCircle circle, std::optional<Person> person, QString me, Spaces spaces,
                AppData* data, QWidget* parent = nullptr);
    ~InviteSheet() override;

    InviteRole role() const { return role_; }
    const std::optional<CircleInviteCreated>& created() const { return created_; }
    bool isBusy() const { return busy_; }
    const std::optional<QString>& error() const { return error_; }
    const QList<CircleInvite>& active() const { return active_; }
    bool isLoading() const { return loading_; }
    bool listFailed() const { return listFailed_; }
    const QSet<QString>& openSpaceIds() const { return openSpaceIds_; }
    bool canManage() const;

    void setRole(InviteRole role);
    void setStartSpaceId(const QString& id);
    void setOpen(const QString& spaceId, bool open);

    QCoro::Task<> loadActive();
    QCoro::Task<> create();
    QCoro::Task<> revoke(CircleInvite invite);
    // Shows the share sheet for the created link, when it is an address.
    void share();
    // The messenger's share address of the created link, if any.
    std::optional<QUrl> telegramUrl() const;
    SheetHost* shareHost() const { return shareHost_; }

private:
    void rebuild();
    void showError();
    void askRevoke(const CircleInvite& invite);
    QWidget* createdSections();
    QWidget* personSection() const;
    QWidget* roleSection();
    QWidget* startSection();
    QWidget* closedSection();
    QWidget* activeSection();
    QWidget* activeRow(const CircleInvite& invite, const QList<Space>& spaces);

    ZazorClient client_;
    FamilyCircle circle_;
    std::optional<Person> person_;
    QString me_;
    Spaces spaces_;
    bool pixelWorld_ = false;
    InviteRole role_ = InviteRole::member;
    std::optional<CircleInviteCreated> created_;
    bool busy_ = false;
    std::optional<QString> error_;
    QString startSpaceId_;
    QList<CircleInvite> active_;
    bool loading_ = true;
    bool listFailed_ = false;
    QSet<QString> openSpaceIds_;
    bool alertShown_ = false;

    SheetHeader* header_;
    QPushButton* cancel_;
    QPushButton* create_;
    QWidget* spinner_;
    AdaptiveForm* form_;
    QWidget* content_ = nullptr;
    SheetHost* shareHost_;
    QWidget* hintHolder_;
    HintBanner* hint_;
    // The picture header while the pixel world is on; kept across rebuilds
    // like the banner's holder, so that its scene keeps moving.
    QWidget* hero_ = nullptr;
};
