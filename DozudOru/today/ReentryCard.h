#pragma once

#include "design-system/ZazorCard.h"

#include <QtCore/QPointer>

class AppData;
class QLabel;
class QPushButton;

// The card that brings a returning user back into getting to know the
// application: how many steps are left, continue or not now. It shows
// nothing while no step is open or after the user put it off.
class ReentryCard : public ZazorCard {
    Q_OBJECT
public:
    explicit ReentryCard(AppData& data, QWidget* parent = nullptr);

    bool isBusy() const { return busy_; }

private:
    void refresh();
    void resume();
    void later();

    QPointer<AppData> data_;
    QLabel* text_;
    QPushButton* continue_;
    QPushButton* later_;
    bool busy_ = false;
};
