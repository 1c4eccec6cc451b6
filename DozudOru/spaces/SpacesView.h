#pragma once

#include "design-system/ui/Screen.h"

#include <functional>

class AppData;
struct MenuAction;
struct Space;
class HintBanner;
class HintHelpButton;
class PixelWorldView;
class SpacesPixelHome;
class SpaceViewModePicker;
class QLabel;
class QListView;
class QScrollArea;
class QPushButton;
class QShortcut;
class QStackedWidget;
class QToolButton;
class SheetHost;
class SpacesListModel;
class SpacesModel;
class SpacesWorldMode;
class Session;
class ZazorButton;

// The home screen of the spaces tab: a title row with search and the add
// menu, and under it the progress state, the error block with its retry
// button, or the list of smart lists and islands.
class SpacesView : public Screen {
    Q_OBJECT
public:
    explicit SpacesView(AppData& data, QWidget* parent = nullptr);
    // Over a model that someone else owns (the gallery, tests).
    explicit SpacesView(SpacesModel& model, QWidget* parent = nullptr);

    SpacesModel& model() const { return *model_; }
    QListView* list() const { return list_; }
    PixelWorldView* world() const { return world_; }
    SpacesWorldMode* worldMap() const { return worldMap_; }
    SpacesPixelHome* pixelHome() const { return pixelHome_; }
    void setSession(Session* session);

    // Runs a step on the islands overview, reached from wherever it is asked.
    using Reach = std::function<void(const std::function<void(SpacesView&)>& step)>;
    // The actions on one island of the overview (favourite, rename,
    // archive), each run on the overview `reach` gives: the list's rows and
    // the sidebar's islands offer the same.
    static QList<MenuAction> islandActions(const Space& space, Reach reach);

protected:
    void appear() override;
    void changeEvent(QEvent* event) override;

private:
    void build();
    QWidget* buildTitleRow();
    QWidget* buildErrorBlock();
    QWidget* buildModePicker();
    QWidget* buildWorld();
    void showMode();
    void retranslate();
    void showState();
    void activate(const QModelIndex& index);
    // Sizes the list to all its rows, which its scrolling column shows.
    void fitList();
    // The context actions of the current row, on the list widget.
    void refreshRowActions();
    QWidget* buildSheet() const;

    SpacesModel* model_;
    SpacesListModel* rows_ = nullptr;
    QStackedWidget* content_ = nullptr;
    QListView* list_ = nullptr;
    QScrollArea* listScroll_ = nullptr;
    PixelWorldView* world_ = nullptr;
    SpacesWorldMode* worldMap_ = nullptr;
    SpacesPixelHome* pixelHome_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* errorText_ = nullptr;
    ZazorButton* retry_ = nullptr;
    QToolButton* search_ = nullptr;
    QToolButton* add_ = nullptr;
    QToolButton* profile_ = nullptr;
    SpaceViewModePicker* modes_ = nullptr;
    HintHelpButton* worldHint_ = nullptr;
    HintBanner* hint_ = nullptr;
    SheetHost* sheets_ = nullptr;
    QShortcut* refreshKey_ = nullptr;
    bool ownsLoad_ = false;
};
