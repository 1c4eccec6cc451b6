#pragma once

#include "api/schema/Schemas/FinanceBudgetProgress.h"

#include <QtWidgets/QWidget>

// The thin bar of a budget's progress: a track with a fill as wide as the
// percentage (held to 0–100), in the colour of its level.
class FinanceBudgetBar : public QWidget {
    Q_OBJECT
public:
    explicit FinanceBudgetBar(Components::Schemas::FinanceBudgetProgress progress, int height = 6,
                              QWidget* parent = nullptr);

    QSize sizeHint() const override { return {120, height_}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Components::Schemas::FinanceBudgetProgress progress_;
    int height_;
};
