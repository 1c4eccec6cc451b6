#pragma once

#include "api/schema/Schemas/Goal.h"

#include <QtWidgets/QWidget>

// A thin capsule split into one coloured segment per contributor, each as
// long as that person's share of the goal's steps; nothing (and no room)
// without progress to show.
class ContributionBar : public QWidget {
    Q_OBJECT
public:
    explicit ContributionBar(const Components::Schemas::Goal& goal, QWidget* parent = nullptr);

    bool isEmpty() const { return !shares_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QList<double>> shares_;
};
