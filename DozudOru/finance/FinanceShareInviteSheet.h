#pragma once

#include "api/schema/Schemas/FinanceSharePerson.h"

#include <QtCore/QSet>
#include <QtWidgets/QWidget>

#include <optional>

class FinanceTogetherModel;
class QLabel;
class QVBoxLayout;

// Invites one person from the user's circles into a shared budget: the
// people the service offers (refreshed each time the sheet opens), who of
// them is in the budget already or has no finance, and an Invite button
// each. One invitation at a time; a successful one closes the sheet.
class FinanceShareInviteSheet : public QWidget {
    Q_OBJECT
public:
    FinanceShareInviteSheet(FinanceTogetherModel& model, QString shareId, QWidget* parent = nullptr);

    // The person whose invitation is running.
    const std::optional<QString>& busy() const { return busy_; }
    void invite(const Components::Schemas::FinanceSharePerson& person);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    QWidget* personRow(const Components::Schemas::FinanceSharePerson& person, const QSet<QString>& taken, bool last);

    FinanceTogetherModel& model_;
    QString shareId_;
    std::optional<QString> busy_;
    std::optional<QString> failure_;
    QWidget* list_;
    QLabel* footer_;
    QLabel* error_;
    QWidget* errorSection_ = nullptr;
};
