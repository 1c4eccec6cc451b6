#pragma once

#include "DozudOru/guest/GuestMoment.h"

#include <QtWidgets/QWidget>

#include <functional>

class AppData;
class QPushButton;
class QSettings;
class Session;

// The sheet that explains one guest moment and offers an account: the
// moment's badge, title and text, three reassurances, "Create an account"
// (which leads to the sign-in) and "Not now — stay a guest" (which keeps
// the moment away for 14 days).
class GuestMomentSheet : public QWidget {
    Q_OBJECT
public:
    GuestMomentSheet(GuestMoment moment, AppData& data, Session& session, QSettings& defaults,
                     std::function<void()> dismiss, QWidget* parent = nullptr);

    GuestMoment moment() const { return moment_; }
    void accept();
    void later();

protected:
    void showEvent(QShowEvent* event) override;

private:
    GuestMoment moment_;
    AppData& data_;
    Session& session_;
    QSettings& defaults_;
    std::function<void()> dismiss_;
    bool shown_ = false;
};
