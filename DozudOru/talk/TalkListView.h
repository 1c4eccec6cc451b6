#pragma once

#include "DozudOru/app/EmptyScreen.h"

// The chat list.
class TalkListView : public EmptyScreen {
    Q_OBJECT
public:
    explicit TalkListView(QWidget* parent = nullptr);
};
