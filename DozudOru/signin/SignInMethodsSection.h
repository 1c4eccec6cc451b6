#pragma once

#include "DozudOru/signin/SignInMethodsModel.h"

#include <QtWidgets/QWidget>

class QLabel;
class QVBoxLayout;

// "Sign-in methods" among the settings: one row per linked provider with
// Unlink, one "Link …" per provider that may be linked, the error line,
// and while the browser is open, Cancel.
class SignInMethodsSection : public QWidget {
    Q_OBJECT
public:
    SignInMethodsSection(Session& session, WebAuthenticationSession& browser, Clock& clock, QWidget* parent = nullptr);

    SignInMethodsModel& model() const { return *model_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();

    SignInMethodsModel* model_;
    QWidget* card_ = nullptr;
    QVBoxLayout* rows_;
    QLabel* error_;
    QWidget* waiting_;
};
