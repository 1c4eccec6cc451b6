#pragma once

#include "DozudOru/app/EmptyScreen.h"

// The finance screen.
class FinanceView : public EmptyScreen {
    Q_OBJECT
public:
    explicit FinanceView(QWidget* parent = nullptr);
};
