#pragma once

#include "DozudOru/signin/SignInModel.h"
#include "design-system/ui/Screen.h"

#include <QtCore/QList>

class GuestWelcome;
class HorizontalStrip;
class LegalSheet;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedLayout;
class QTimer;
class SocialSignInButtons;
class WebAuthenticationSession;
class ZazorButton;

// The screen a signed-out person meets: the welcome page while the pixel
// world is on, else the e-mail code form with the provider buttons above
// it, the guest entry (where allowed) and the legal line. Its countdowns
// follow the clock once a second.
class SignInView : public Screen {
    Q_OBJECT
public:
    SignInView(Session& session, bool allowLocalStart, WebAuthenticationSession& browser, Clock& clock,
               QSettings& defaults, QWidget* parent = nullptr);
    ~SignInView() override;

    SignInModel& model() const { return *model_; }
    LegalSheet& legal() const { return *legal_; }
    // A link of the legal line was activated.
    void openLink(const QString& link);

protected:
    void appear() override;
    void disappear() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildForm(Session& session, WebAuthenticationSession& browser, Clock& clock);
    QWidget* buildCard();
    QWidget* buildGuestLine();
    void refresh();
    void refreshChips();
    void focus(SignInModel::Field field);

    SignInModel* model_;
    LegalSheet* legal_;
    QTimer* ticker_;
    QStackedLayout* pages_;
    GuestWelcome* welcome_ = nullptr;
    QWidget* form_ = nullptr;
    QLabel* pitch_ = nullptr;
    SocialSignInButtons* social_ = nullptr;
    QLabel* caption_ = nullptr;
    QLineEdit* field_ = nullptr;
    HorizontalStrip* chips_ = nullptr;
    QList<QPushButton*> chipButtons_;
    QLabel* error_ = nullptr;
    ZazorButton* primary_ = nullptr;
    QWidget* resendBlock_ = nullptr;
    ZazorButton* resend_ = nullptr;
    QWidget* guestLine_ = nullptr;
    QWidget* guestEntry_ = nullptr;
    QLabel* pendingTransfer_ = nullptr;
    ZazorButton* otherEmail_ = nullptr;
    QLabel* legalLine_ = nullptr;
};
