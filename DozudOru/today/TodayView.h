#pragma once

#include "DozudOru/app/EmptyScreen.h"

class AppRouter;

// The Today screen, over the Today tab's path of the router.
class TodayView : public EmptyScreen {
    Q_OBJECT
public:
    explicit TodayView(AppRouter& router, QWidget* parent = nullptr);
};
