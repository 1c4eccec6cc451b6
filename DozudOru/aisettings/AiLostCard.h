#pragma once

#include "DozudOru/aisettings/AiSettingsEnvironment.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class AiLostModel;
class EnergyModel;
class QLabel;
class QPushButton;
class Session;
class SheetHost;
class ZazorCard;

// Today's card for cloud AI that has run out: extend it with the pack the
// service offers, paid with energy points; put the card away for three
// days; or open the AI settings for an own key or a model on this computer.
// While it has nothing to say it shows its fallback (Today's discovery
// card) in its place, or nothing.
//
// The card asks for the cloud AI state when first shown, after the AI
// settings sheet closes and after a purchase; being moved from one layout
// of Today to the next asks nothing.
class AiLostCard : public QWidget {
    Q_OBJECT
public:
    explicit AiLostCard(AiSettingsEnvironment environment, QWidget* fallback = nullptr, QWidget* parent = nullptr);

    AiLostModel& model() const { return *model_; }
    // The signed-in session: its client and its purchase, and the AI settings
    // sheet's.
    void setSession(Session* session);
    void setEnergy(EnergyModel* energy);
    // The card itself is shown (not the fallback).
    bool showsCard() const;
    SheetHost* settingsHost() const { return settings_; }

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* buildCard();
    void bindSheet();
    void refresh();
    void retranslate();
    void startLoad();
    void startPurchase();

    AiLostModel* model_;
    QPointer<Session> session_;
    ZazorCard* card_ = nullptr;
    QPointer<QWidget> fallback_;
    QLabel* title_ = nullptr;
    QLabel* text_ = nullptr;
    QLabel* caption_ = nullptr;
    QPushButton* buy_ = nullptr;
    QPushButton* later_ = nullptr;
    QPushButton* other_ = nullptr;
    SheetHost* settings_ = nullptr;
    bool shownOnce_ = false;
};
