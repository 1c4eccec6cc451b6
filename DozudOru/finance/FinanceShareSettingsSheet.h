#pragma once

#include "api/schema/Schemas/FinanceShare.h"
#include "api/schema/Schemas/UpdateFinanceShareBody.h"

#include <QCoro/QCoroTask>
#include <QtCore/QHash>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class FinanceRulePicker;
class FinanceTogetherModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// The owner's settings of a shared budget: its name, the split rule with a
// weight for each active member, removing members or withdrawing their
// invitations, and dissolving it. The fields are filled from the budget
// once; every action sends one request and closes the sheet when it is
// done. Removing and dissolving ask first.
class FinanceShareSettingsSheet : public QWidget {
    Q_OBJECT
public:
    using Share = Components::Schemas::FinanceShare;
    using Member = Components::Schemas::FinanceShareMember;
    using Weight = Components::Schemas::UpdateFinanceShareBody::WeightsPayloadPayload;

    FinanceShareSettingsSheet(FinanceTogetherModel& model, QString shareId, QWidget* parent = nullptr);

    static constexpr int nameLimit = 60;
    static constexpr int weightLimit = 3;

    // The members shown: those invited or active, in the budget's order.
    static QList<Member> listedMembers(const std::optional<Share>& share);
    // The active members' weights as typed; a text that is not a whole
    // number counts as 0.
    static QList<Weight> weightEntries(const std::optional<Share>& share, const QHash<QString, QString>& weights);
    static bool weightsValid(const QList<Weight>& entries);
    // What a weight field keeps of a typed text: its number characters, at
    // most three of them.
    static QString weightInput(const QString& text);
    // A base-10 whole number with an optional sign; 0 for anything else.
    static qint64 readWeight(const QString& text);

    bool busy() const { return busy_; }
    const QHash<QString, QString>& weights() const { return weights_; }
    void save();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void prepare();
    void refresh();
    void rebuildMembers();
    QWidget* memberRow(const Member& member, bool last);
    // Removes the member at once: the sheet closes when the service has done it.
    void removeMember(const Member& member);
    void askDissolve();
    void run(std::function<QCoro::Task<>(FinanceTogetherModel&, Share)> work);
    bool canSave() const;

    FinanceTogetherModel& model_;
    QString shareId_;
    bool prepared_ = false;
    Components::Schemas::FinanceShareRule rule_ = Components::Schemas::FinanceShareRule::equal;
    QHash<QString, QString> weights_;
    bool busy_ = false;
    std::optional<QString> failure_;
    // What the member rows were drawn from: they are drawn again only when
    // it changes, so a reload never takes a field from under the cursor.
    QString membersDrawn_;
    QWidget* form_;
    QLineEdit* name_;
    FinanceRulePicker* rules_;
    QWidget* members_;
    QLabel* error_;
    QPushButton* dissolve_;
    QPushButton* save_;
};
