#pragma once

#include "design-system/ui/Screen.h"

// A screen that shows only its title and symbol: what a tab shows until its
// own screen is built.
class EmptyScreen : public Screen {
    Q_OBJECT
public:
    EmptyScreen(const QString& objectName, const QString& title, const QString& symbol, QWidget* parent = nullptr);
};
