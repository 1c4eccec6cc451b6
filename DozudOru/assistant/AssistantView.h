#pragma once

#include "DozudOru/app/EmptyScreen.h"

// The assistant screen, over the assistant tab's path.
class AssistantView : public EmptyScreen {
    Q_OBJECT
public:
    explicit AssistantView(QWidget* parent = nullptr);
};
