#pragma once

#include "api/records/Space.h"
#include "design-system/ui/AccessibleAction.h"
#include "design-system/ui/Screen.h"

#include <QtCore/QPointer>

class AppData;
class Session;
class SpaceWorldView;
class HintBanner;
class ListEmptyState;
class QLabel;
class QLineEdit;
class QListView;
class QMessageBox;
class RouteDestination;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class SheetHost;
class SpaceBanner;
class SpaceItemsModel;
class SpaceItemsRows;
class SpaceViewModePicker;

// The screen of one island: the title row with the options menu, the
// List/World switch (without the pixel world; World shows the island's
// room), the island's header picture,
// the composer that reads a due date out of the typed text, and the
// island's open and done items as a list. Binds to SpaceItemsModel, which
// decides everything.
class SpaceItemsView : public Screen {
    Q_OBJECT
public:
    SpaceItemsView(const Space& space, AppData& data, Session* session = nullptr, QWidget* parent = nullptr);
    // The window's session, which the island's room reports the user with.
    Session* session() const;

    SpaceItemsModel& model() const { return *model_; }
    SpaceItemsRows& rows() const { return *rows_; }
    QListView* list() const { return list_; }
    QMessageBox* deleteConfirmation() const;

protected:
    void appear() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The route page that holds this screen; leaving it closes the screen.
    RouteDestination* routePage() const;
    static void closePage(QPointer<RouteDestination> page);
    void showRoom();
    // Sizes the list to all its rows, which the page's column scrolls.
    void fitList();
    QWidget* buildTitleRow();
    QWidget* buildListPage();
    QWidget* buildComposer();
    void bindSheets();
    void refresh();
    void refreshMenu();
    void refreshRowActions();
    // A row's Move up and Move down, offered to screen readers alone.
    QList<AccessibleAction> moveActions(const QModelIndex& index) const;
    void refreshHeader();
    void showDeleteConfirmation();
    void activate(const QModelIndex& index);

    AppData& data_;
    SpaceItemsModel* model_;
    SpaceItemsRows* rows_;
    QLabel* title_ = nullptr;
    QToolButton* options_ = nullptr;
    SpaceViewModePicker* modes_ = nullptr;
    QStackedWidget* content_ = nullptr;
    // The room of the World mode, made the first time it shows.
    SpaceWorldView* room_ = nullptr;
    QPointer<Session> session_;
    HintBanner* hint_ = nullptr;
    SpaceBanner* banner_ = nullptr;
    QLineEdit* composer_ = nullptr;
    QToolButton* send_ = nullptr;
    QWidget* notice_ = nullptr;
    QLabel* noticeText_ = nullptr;
    QPushButton* noticeUndo_ = nullptr;
    QListView* list_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    ListEmptyState* empty_ = nullptr;
    SheetHost* renameSheet_ = nullptr;
    SheetHost* lookSheet_ = nullptr;
    QPointer<QMessageBox> confirm_;
    bool pixelHeader_ = false;
};
