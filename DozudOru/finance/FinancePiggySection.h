#pragma once

#include "api/schema/Schemas/Goal.h"

#include <QtWidgets/QWidget>

#include <functional>

class AppData;

// The open money goals of the finance screen, each with its savings, a tap
// that opens the goal and, for owners and members, the prompt that marks a
// saved goal reached. The header leads to all goals. Whether a reach runs
// is kept by the screen, which builds the section anew on every change.
class FinancePiggySection : public QWidget {
    Q_OBJECT
public:
    FinancePiggySection(AppData& data, bool busy, std::function<void(bool)> setBusy, QWidget* parent = nullptr);

    // The goals shown: the piggy banks that are still open, in their order.
    static QList<Components::Schemas::Goal> openPiggies(const QList<Components::Schemas::Goal>& piggies);

private:
    QWidget* header();
    QWidget* row(const Components::Schemas::Goal& goal, bool divider);
    void reach(const QString& goalId);

    AppData& data_;
    bool busy_;
    std::function<void(bool)> setBusy_;
};
