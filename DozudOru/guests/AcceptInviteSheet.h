#pragma once

#include "api/client/ZazorClient.h"
#include "api/records/FamilyCircle.h"
#include "api/records/InvitePreview.h"
#include "design-system/ui/Screen.h"

#include <QtCore/QPointer>

#include <functional>
#include <optional>

class AdaptiveForm;
class AppData;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// The sheet in which an invited person joins a circle: the link or code is
// pasted or typed, Check asks the service for a preview (the circle, who
// invites, the role, the first island, the person meant, how long it is
// valid), and Join accepts it and hands the circle to the opener, then
// closes. A text that is no invitation token is refused before any request.
// The sample island over the preview shows the state of `data` (a ready
// model's lantern, the goals' beacons).
class AcceptInviteSheet : public Screen {
    Q_OBJECT
public:
    using Accepted = std::function<void(const FamilyCircle& circle, const std::optional<QString>& spaceId)>;

    AcceptInviteSheet(ZazorClient client, std::optional<QString> initialToken, Accepted onAccepted, AppData* data,
                      QWidget* parent = nullptr);

    const QString& token() const { return token_; }
    const std::optional<InvitePreview>& preview() const { return preview_; }
    bool isBusy() const { return busy_; }
    const std::optional<QString>& error() const { return error_; }
    QLineEdit* field() const { return field_; }

    QCoro::Task<> check(QString text);
    QCoro::Task<> join();

private:
    void refreshHeader();
    void rebuild();
    void showError();
    QWidget* codeSection();
    QWidget* previewSections();

    ZazorClient client_;
    std::optional<QString> initialToken_;
    Accepted onAccepted_;
    QPointer<AppData> data_;
    QString token_;
    std::optional<InvitePreview> preview_;
    bool pixelWorld_ = false;
    bool busy_ = false;
    std::optional<QString> error_;
    bool alertShown_ = false;

    QPushButton* confirm_;
    QWidget* spinner_;
    QLineEdit* field_;
    AdaptiveForm* form_;
    QVBoxLayout* column_ = nullptr;
    QWidget* codeBox_ = nullptr;
    QWidget* previewBox_ = nullptr;
};
