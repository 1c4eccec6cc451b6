#pragma once

#include "design-system/ui/Screen.h"

#include <QtCore/QPointer>

#include <functional>

class AppData;
class QLabel;
class QPushButton;

// The sheet of a received chat invitation: what joining means, then "Join
// chat" (or "Sign in to chat" in the guest workspace). A join that the
// service accepts clears the pending invitation and opens the chat.
class TalkInviteSheet : public Screen {
    Q_OBJECT
public:
    TalkInviteSheet(AppData& data, QString token, std::function<void()> signIn, QWidget* parent = nullptr);

    bool busy() const { return busy_; }
    bool failed() const { return failed_; }
    void join();

Q_SIGNALS:
    void cancelRequested();

private:
    static QCoro::Task<> run(QPointer<TalkInviteSheet> self, QPointer<AppData> data, QString token);
    void refresh();

    QPointer<AppData> data_;
    QString token_;
    bool busy_ = false;
    bool failed_ = false;
    QPushButton* join_ = nullptr;
    QLabel* failure_ = nullptr;
};
