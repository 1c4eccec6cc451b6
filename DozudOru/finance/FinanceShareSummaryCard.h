#pragma once

#include "api/schema/Schemas/FinanceShare.h"
#include "api/schema/Schemas/FinanceShareSummary.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class FinanceTogetherModel;
class QVBoxLayout;

// How a shared budget's spending splits: the joint spending under its rule,
// what each member paid and is due, who chips in to whom with the button
// that records it, and the assets without a rate. In a member's tab it
// narrows to that member, without the button. It holds no state: the panel
// draws it again when the budget's detail changes.
class FinanceShareSummaryCard : public QWidget {
    Q_OBJECT
public:
    using Transfers = QList<Components::Schemas::FinanceShareSummary::TransfersPayloadPayload>;

    // `settle` records the transfers through the panel's runner; `busy` says
    // that runner is at work.
    FinanceShareSummaryCard(const FinanceTogetherModel& model, const Components::Schemas::FinanceShare& share,
                            const Components::Schemas::FinanceShareSummary& summary,
                            const std::optional<QString>& filter, bool busy, std::function<void(Transfers)> settle,
                            QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    using Member = Components::Schemas::FinanceShareSummary::MembersPayloadPayload;
    using Transfer = Components::Schemas::FinanceShareSummary::TransfersPayloadPayload;

    QString amount(const QString& minorText) const;
    QString transferText(const Transfer& transfer) const;
    void addMember(QVBoxLayout* layout, const Member& member);
    void addTransfer(QVBoxLayout* layout, const Transfer& transfer, bool named);
    void addWhole(QVBoxLayout* layout, bool busy, std::function<void(Transfers)> settle);

    const FinanceTogetherModel& model_;
    Components::Schemas::FinanceShare share_;
    Components::Schemas::FinanceShareSummary summary_;
};
