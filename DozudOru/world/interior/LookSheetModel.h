#pragma once

#include "ZazorKit/figures/LookPreset.h"
#include "api/client/ZazorClient.h"
#include "api/records/Look.h"
#include "api/records/LookOwner.h"
#include "api/records/LookSlot.h"

#include <QCoro/QCoroTask>
#include <QtCore/QObject>

#include <functional>
#include <memory>
#include <optional>

// The look of a space or circle as the look sheet changes it: a drawing
// from the set, or an uploaded banner or thumbnail (made JPEG here) and
// its removal. Each change goes to the service at once, one at a time; the
// look the service returns is kept and handed to the opener.
class LookSheetModel : public QObject {
    Q_OBJECT
public:
    using ClientSource = std::function<ZazorClient()>;

    LookSheetModel(ClientSource client, LookOwner owner, std::optional<Look> look, std::optional<QString> spaceKind,
                   bool isPrivateSpace, std::function<void(const std::optional<Look>&)> onChange,
                   QObject* parent = nullptr);
    ~LookSheetModel() override;

    const LookOwner& owner() const { return owner_; }
    const std::optional<Look>& look() const { return look_; }
    const std::optional<QString>& spaceKind() const { return spaceKind_; }
    bool isPrivateSpace() const { return isPrivateSpace_; }
    // "preset", "banner" or "thumb" while that change runs.
    const std::optional<QString>& busy() const { return busy_; }
    const std::optional<QString>& failure() const { return failure_; }
    LookPreset selected() const;
    bool hasPicture(LookSlot slot) const;
    ClientSource client() const { return client_; }

    QCoro::Task<> choose(LookPreset preset);
    // Picked file bytes: decoded and sent as JPEG at 0.85, at full size.
    QCoro::Task<> upload(QByteArray picked, LookSlot slot);
    QCoro::Task<> remove(LookSlot slot);

    // The message of a failed change.
    static QString failureText(const std::exception_ptr& failure);
    // The picture as JPEG, or empty when it is not a picture.
    static QByteArray jpeg(const QByteArray& picked);

Q_SIGNALS:
    void changed();

private:
    using Operation = std::function<QCoro::Task<std::optional<Look>>(ZazorClient)>;
    QCoro::Task<> run(QString key, Operation operation);

    ClientSource client_;
    LookOwner owner_;
    std::optional<Look> look_;
    std::optional<QString> spaceKind_;
    bool isPrivateSpace_;
    std::function<void(const std::optional<Look>&)> onChange_;
    std::optional<QString> busy_;
    std::optional<QString> failure_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
