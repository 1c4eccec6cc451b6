#pragma once

#include "design-system/ui/Screen.h"

#include <QtCore/QPointer>

class AiLostCard;
class AppData;
class EnergyModel;
class NextUnlockSource;
class QCheckBox;
class QLabel;
class QStackedWidget;
class QVBoxLayout;
class SheetHost;
class TodayModel;

// The Today tab: a title row with the profile and search buttons, and
// under it a progress state until the day's items are read, then the Today
// list: the re-entry card, the card for cloud AI that has run out, the mine-only switch and the own status, the
// items without a date, the timeline of the day, the overdue, today and
// later items, the people around and what was completed today.
class TodayView : public Screen {
    Q_OBJECT
public:
    explicit TodayView(AppData& data, QWidget* parent = nullptr);
    // Over a model that someone else owns (the gallery, tests).
    explicit TodayView(TodayModel& model, QWidget* parent = nullptr);

    TodayModel& model() const { return *model_; }
    // Lays out the list again now rather than on the next turn of the loop.
    void refreshNow();
    // The user's energy, which the next-unlock strip measures against the
    // island shop; the main window's when none is set.
    void setEnergy(EnergyModel& energy);

protected:
    void appear() override;
    void disappear() override;
    void changeEvent(QEvent* event) override;

private:
    void build();
    QWidget* buildTitleRow();
    void bindSheets();
    void scheduleRefresh();
    void refresh();
    void fillList(QVBoxLayout* column, QWidget* parent);
    QWidget* buildStatusSection(QWidget* parent);
    void followPromptReadiness();
    void findEnergy();
    void parkAiLost();
    bool showsAiLostSlot() const;

    TodayModel* model_;
    QStackedWidget* content_ = nullptr;
    QWidget* list_ = nullptr;
    QPointer<QWidget> column_;
    QLabel* title_ = nullptr;
    bool refreshQueued_ = false;
    NextUnlockSource* nextUnlock_ = nullptr;
    EnergyModel* energy_ = nullptr;
    // Made once and moved into each new list, so that its state and its
    // request stay across the list's rebuilds.
    AiLostCard* aiLost_ = nullptr;
};
