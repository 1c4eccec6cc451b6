#pragma once

#include "DozudOru/finance/FinanceSheet.h"
#include "api/schema/Schemas/FinanceShare.h"

#include <QCoro/QCoroTask>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class FinanceTogetherModel;
class QVBoxLayout;

// One shared budget under the Together block: its name and members with
// what the user may do (the owner invites and opens the settings, anyone
// else may leave), tabs for the whole budget, the user's own view and each
// other active member, the summary card, the shared accounts, the shared
// records and the settlements, both paged as their last row shows. It owns
// no data: all of it is the shared-finance model's.
class FinanceSharePanel : public QWidget {
    Q_OBJECT
public:
    using OpenSheet = std::function<void(FinanceSheet)>;
    using Share = Components::Schemas::FinanceShare;

    // A tab: its identifier ("together", "mine" or a member's user id) and title.
    struct Tab {
        QString id;
        QString title;
        bool operator==(const Tab&) const = default;
    };

    FinanceSharePanel(FinanceTogetherModel& model, Share share, OpenSheet openSheet, QWidget* parent = nullptr);

    const QString& shareId() const { return share_.id; }
    // The budget as the model holds it now; the panel's own state stays.
    void setShare(Share share);
    static QList<Tab> tabs(const Share& share, const QString& me);
    // None for "together", the user for "mine", else the tab's member.
    static std::optional<QString> authorFilter(const QString& tab, const QString& me);
    const QString& tab() const { return tab_; }
    void setTab(const QString& tab);
    bool busy() const { return busy_; }
    const std::optional<QString>& failure() const { return failure_; }

private:
    void scheduleRebuild();
    void rebuild();
    QWidget* header();
    QWidget* tabBar();
    QWidget* accounts();
    QWidget* records(const std::optional<QString>& filter);
    QWidget* settlements();
    void askLeave();
    void run(std::function<QCoro::Task<>(FinanceTogetherModel&)> work);

    FinanceTogetherModel& model_;
    Share share_;
    OpenSheet openSheet_;
    QVBoxLayout* layout_;
    QString tab_ = QStringLiteral("together");
    bool busy_ = false;
    std::optional<QString> failure_;
    bool rebuildQueued_ = false;
};
