#pragma once

#include "design-system/Theme.h"

#include <QtGui/QPainter>
#include <QtWidgets/QWidget>

// A row of a finance list with a line along its bottom edge unless it is
// the last; its layout is the caller's.
class FinanceDividerRow : public QWidget {
public:
    explicit FinanceDividerRow(bool divider) : divider_(divider) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (divider_)
            QPainter(this).fillRect(QRect(0, height() - 1, width(), 1), Theme::surface2().current());
    }

private:
    bool divider_;
};
