#pragma once

#include "DozudOru/signin/SocialSignInModel.h"

#include <QtWidgets/QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

// The provider buttons above the e-mail form: loading, the failure with
// its retry, one "Continue with …" per provider in the service's order and
// "or"; while the browser is open, the line that says so with Cancel.
class SocialSignInButtons : public QWidget {
    Q_OBJECT
public:
    SocialSignInButtons(Session& session, WebAuthenticationSession& browser, Clock& clock,
                        SocialSignInModel::OnStep onStep, SocialSignInModel::OnError onError,
                        QWidget* parent = nullptr);

    SocialSignInModel& model() const { return *model_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    void refresh();

    SocialSignInModel* model_;
    bool loaded_ = false;
    QStringList shown_;
    QWidget* loading_;
    QWidget* failure_;
    QWidget* waiting_;
    QVBoxLayout* buttons_;
    QLabel* or_;
};
