#pragma once

#include "DozudOru/today/TodayBoardLists.h"
#include "DozudOru/today/TodayBoardSpring.h"
#include "DozudOru/today/TodayItemsSection.h"
#include "api/records/AvatarTraits.h"
#include "api/records/PresenceState.h"
#include "design-system/ui/Screen.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QHash>
#include <QtCore/QPointer>

#include <functional>
#include <memory>

class AiLostCard;
class AppData;
class EnergyModel;
class NextUnlockSource;
class QCheckBox;
class QLabel;
class QStackedWidget;
class QVBoxLayout;
class Session;
class SheetHost;
class TodayModel;
class TodayPageLayout;
class TodaySlots;

// The Today tab: a title row with the profile and search buttons, and
// under it a progress state until the day's items are read, then the Today
// list: the re-entry card, the card for cloud AI that has run out, the mine-only switch and the own status, the
// items without a date, the timeline of the day, the overdue, today and
// later items, the people around and what was completed today. A change
// builds again only the sections it changed; the card slot is made once.
class TodayView : public Screen {
    Q_OBJECT
public:
    explicit TodayView(AppData& data, QWidget* parent = nullptr);
    // Over a model that someone else owns (the gallery, tests).
    explicit TodayView(TodayModel& model, QWidget* parent = nullptr);
    ~TodayView() override;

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
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    QWidget* buildTitleRow();
    void bindSheets();
    void scheduleRefresh();
    void refreshQueued();
    bool sectionsInTurns() const;
    void refresh();
    bool sectionsWaitForFirstFrame();
    void firstSectionsInTurns();
    void riseNewSections();
    void fillList(QWidget* parent);
    void placeWorld(QWidget* parent);
    void fillBoardHead(const TodayTimeline::Line& line, QWidget* parent);
    void placeGuestKeep(QWidget* parent);
    void placeGuestFamily(QWidget* parent);
    void placeAiLost(bool shows);
    void placeFreeNow(QWidget* parent);
    void fillBoard(const TodayBoardLists& lists, QWidget* parent);
    void placeUnscheduled(TodayItemsSection::Inputs rows, QWidget* parent);
    TodayItemsSection::Inputs itemRows() const;
    // Rows a due list is handed now, by its name, and a list's ask for its
    // first `rows`.
    qsizetype boardRows(const QString& list) const;
    void reveal(const QString& list, qsizetype rows);
    QWidget* buildUnscheduled(const QString& title, const TodayItemsSection::Inputs& rows,
                              std::function<void(const Item&)> toggle, std::function<void(const Item&)> open,
                              QWidget* parent);
    // What the own-status section shows.
    struct StatusInputs {
        bool mineOnly = false;
        PresenceState presence;
        std::optional<AvatarTraits> avatar;
        bool operator==(const StatusInputs&) const = default;
    };
    void placeStatusSection(QWidget* parent);
    QWidget* buildStatusSection(const StatusInputs& inputs, QWidget* parent);
    void placeHabitsAndMoney(QWidget* parent);
    void followPromptReadiness();
    void findEnergy();
    bool showsAiLostSlot() const;
    bool canStyle(const QString& spaceId) const;
    // The service's hint for Today, and the energy history its action opens.
    QWidget* buildDiscovery();
    void showEnergyHistory();

    TodayModel* model_;
    QStackedWidget* content_ = nullptr;
    QWidget* list_ = nullptr;
    // The list, or the world board: the card and the column.
    QWidget* page_ = nullptr;
    TodayBoardSpring boardSpring_;
    QWidget* column_ = nullptr;
    std::unique_ptr<TodaySlots> slots_;
    QLabel* title_ = nullptr;
    bool refreshQueued_ = false;
    // A refresh was asked while the timeline built a long day's rows.
    bool refreshAwaitsTimeline_ = false;
    // The column's sections are built on the turn after the window's first frame.
    bool sectionsAfterFirstFrame_ = false;
    // Those passes build a few sections a turn until the column is whole.
    // Started at the first frame: the sections are built a few a turn for a while.
    QElapsedTimer sectionsInTurns_;
    // The column has had its first sections built.
    bool sectionsBuilt_ = false;
    // Rows each due list is handed by name: a page, or as far as its
    // section or card reached.
    QHash<QString, int> dueRows_;
    NextUnlockSource* nextUnlock_ = nullptr;
    EnergyModel* energy_ = nullptr;
    // Made once and moved into each new list, so that its state and its
    // request stay across the list's rebuilds.
    AiLostCard* aiLost_ = nullptr;
    // The guest keep card is on screen: the re-entry and family cards give way.
    bool keepShown_ = false;
    // The main window's session, which the keep card's sign-in opens.
    Session* session_ = nullptr;
    SheetHost* energyHistory_ = nullptr;
    // Where the world card stands while the screen is wide.
    QWidget* worldSide_ = nullptr;
    bool worldWide_ = false;
    // The behaviour switch "worldOnToday" as last seen: only its own change
    // lays the page out again.
    bool worldOnToday_ = true;
    std::unique_ptr<TodayPageLayout> pageLayout_;
};
