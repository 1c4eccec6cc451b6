#pragma once

#include "DozudOru/finance/FinanceSheet.h"
#include "api/schema/Schemas/FinanceShare.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class FinanceSharePanel;
class FinanceTogetherModel;
class QVBoxLayout;

// The "Together" block of the finance screen: the shared budgets the user
// belongs to (a chip each when there are several) with the panel of the
// current one, the invitations waiting for an answer, and the button that
// starts a new budget. It reads the
// shared-finance model and redraws when it changes; the sheets it asks for
// are the screen's to show.
class FinanceTogetherSection : public QWidget {
    Q_OBJECT
public:
    using OpenSheet = std::function<void(FinanceSheet)>;
    FinanceTogetherSection(FinanceTogetherModel& model, OpenSheet openSheet, QWidget* parent = nullptr);

    bool busy() const { return busy_; }
    const std::optional<QString>& failure() const { return failure_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void rebuild();
    QWidget* header();
    QWidget* invitationCard(const Components::Schemas::FinanceShare& share);
    QWidget* chips();
    void answer(Components::Schemas::FinanceShare share, bool accept);
    void placePanel();

    FinanceTogetherModel& model_;
    OpenSheet openSheet_;
    QVBoxLayout* layout_;
    bool busy_ = false;
    std::optional<QString> failure_;
    // Kept while the same budget is current, so that its tab and its
    // running action survive a redraw; another budget gets a fresh one.
    FinanceSharePanel* panel_ = nullptr;
};
