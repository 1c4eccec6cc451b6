#pragma once

#include <QtWidgets/QToolButton>

// The entry to the messenger's business inbox; in the sidebar it is drawn
// as one of the list's rows.
class TelegramInboxButton : public QToolButton {
    Q_OBJECT
public:
    explicit TelegramInboxButton(bool inSidebar, QWidget* parent = nullptr);
};
