#pragma once

#include "DozudOru/app/EmptyScreen.h"

// The islands overview of the signed-in user, over the islands tab's path.
class SpacesView : public EmptyScreen {
    Q_OBJECT
public:
    explicit SpacesView(QWidget* parent = nullptr);
};
