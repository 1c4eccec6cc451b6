#pragma once

#include "design-system/ui/Screen.h"

#include <QtCore/QHash>

class Clock;
struct LoginApprovalRequest;
class LoginApprovalModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class Session;

// The screen that approves or rejects sign-ins of other devices: an
// explanation, a failure notice while the last request failed, "no
// requests" while the list is empty, and one section per request with its
// device, its address, the field for the number shown on the other device
// and the two buttons. It polls the list while it is on screen; F5 (the
// refresh shortcut) loads it once.
class LoginApprovalView : public Screen {
    Q_OBJECT
public:
    LoginApprovalView(Session& session, Clock& clock, QWidget* parent = nullptr);

    LoginApprovalModel& model() const { return *model_; }

protected:
    void appear() override;
    void disappear() override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Row {
        QWidget* section;
        QLabel* device;
        QLabel* ip;
        QLineEdit* number;
        QPushButton* approve;
        QPushButton* deny;
    };
    void rebuildRequests();
    Row makeRow(const LoginApprovalRequest& request);
    void refreshState();
    QWidget* section(const QList<QWidget*>& rows, const QString& objectName);

    LoginApprovalModel* model_;
    QWidget* failure_;
    QWidget* none_;
    QWidget* requestsBox_;
    QHash<QString, Row> rows_;
};
