#pragma once

#include "design-system/ui/Screen.h"

class QLabel;

// A screen that shows only its title and symbol: what a tab shows until its
// own screen is built.
class EmptyScreen : public Screen {
    Q_OBJECT
public:
    EmptyScreen(const QString& objectName, const QString& title, const QString& symbol, QWidget* parent = nullptr);

    void setTitle(const QString& title);

private:
    QLabel* title_;
};
