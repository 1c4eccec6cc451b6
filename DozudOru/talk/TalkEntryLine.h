#pragma once

#include "design-system/ui/Screen.h"

class AppData;
class QToolButton;

// The "Chats" line of the Today screen: shown while chats are on for the
// user, with the unread messages of the chats that are not muted; it opens
// the chats tab. It refreshes when shown and whenever the chats revision
// rises, and hands the call controller the current client and user. The
// guest workspace has no chats: there it stays hidden and asks nothing.
class TalkEntryLine : public Screen {
    Q_OBJECT
public:
    explicit TalkEntryLine(AppData& data, QWidget* parent = nullptr);

    bool chatsOn() const { return enabled_; }
    qint64 unread() const { return unread_; }
    // "Chats", or "Chats · 3" with unread messages.
    static QString title(qint64 unread);

protected:
    void changeEvent(QEvent* event) override;

private:
    QCoro::Task<> refresh(TaskGuard guard);
    void showState();

    AppData& data_;
    QToolButton* button_;
    bool enabled_ = false;
    qint64 unread_ = 0;
};
