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
// card) in its place, or nothing: a slot with nothing to draw leaves its
// layout no gap, and looks again each time its place comes on screen.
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

    // Whether the screen holding the slot wants it shown; it then still
    // hides while it has nothing to draw.
    void setWanted(bool wanted);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildCard();
    void bindSheet();
    void refresh();
    void retranslate();
    void startLoad();
    void startPurchase();
    // The fallback draws something, or is still asking whether it will.
    bool fallbackNeedsRoom() const;
    bool inLayout() const;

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
    bool wanted_ = true;
};
