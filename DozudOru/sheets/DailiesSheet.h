#pragma once

#include "api/client/ZazorClient.h"
#include "api/records/Dailies.h"

#include <QCoro/QCoroTask>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;
class QLabel;

// The day's quests with their progress, each reward claimable once its
// quest is done. It shows the list its host passes (setDailies) and hands
// the service's new list back after a claim; a missed quest costs nothing,
// and the footer says so.
class DailiesSheet : public QWidget {
    Q_OBJECT
public:
    using Changed = std::function<void(const Dailies&)>;
    // Makes the one-line hint of what the energy unlocks next, shown above
    // the footer after the first claim; none shows nothing there.
    using NextUnlockLine = std::function<QWidget*()>;

    DailiesSheet(ZazorClient client, std::optional<Dailies> dailies, Changed onChanged,
                 NextUnlockLine nextUnlockLine = {}, QWidget* parent = nullptr);

    void setDailies(const std::optional<Dailies>& dailies);
    const std::optional<Dailies>& dailies() const { return dailies_; }
    // The id of the quest whose claim runs; none when none does.
    const std::optional<QString>& busy() const { return busy_; }
    bool claimedNow() const { return claimedNow_; }

    // Claims one quest's reward; a failure leaves everything as it was.
    QCoro::Task<> claim(QString id);

    // The built-in title of a quest kind; none for kinds the client does not know.
    static std::optional<QString> builtInTitle(const QString& id);
    // "1 / 3" (progress capped at the goal), or "Yours" for a goal of 0.
    static QString progressText(const Daily& daily);

private:
    void rebuild();
    QWidget* row(const Daily& daily);
    static QCoro::Task<> runClaim(QPointer<DailiesSheet> self, ZazorClient client, Changed onChanged, QString id);

    ZazorClient client_;
    std::optional<Dailies> dailies_;
    Changed onChanged_;
    NextUnlockLine nextUnlockLine_;
    std::optional<QString> busy_;
    bool claimedNow_ = false;
    QVBoxLayout* rows_;
    QVBoxLayout* footer_;
    QPointer<QWidget> unlockLine_;
};
