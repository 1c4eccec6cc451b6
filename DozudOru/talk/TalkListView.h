#pragma once

#include "design-system/ui/Screen.h"

#include <optional>

class AppData;
class IslandChip;
class QLabel;
class QListView;
class QToolButton;
class SheetHost;
class TalkListItems;
class TalkListModel;
class ZazorButton;

// The root screen of the chats tab: the filter chips, the user's chats in
// their sections with the contacts that have no chat yet, the button that
// loads earlier chats, and each chat's menu (pin, mute). The toolbar holds
// the way back to Today and the new-chat button with its person picker.
class TalkListView : public Screen {
    Q_OBJECT
public:
    explicit TalkListView(AppData& data, QWidget* parent = nullptr);
    // Over a model that someone else owns (the gallery, tests).
    explicit TalkListView(TalkListModel& model, QWidget* parent = nullptr);

    TalkListModel& model() const { return *model_; }
    QListView* list() const { return list_; }
    // Opens the menu of a thread row at the given list row.
    void showRowMenu(int row, const QPoint& globalPosition);
    // The chat whose information sheet is shown, if any.
    const std::optional<QString>& infoThread() const { return infoThread_; }
    // Shows the information sheet of a chat; closing it clears infoThread.
    void showInfo(const QString& threadId);

protected:
    void appear() override;
    void disappear() override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    QWidget* buildTitleRow();
    QWidget* buildSignIn();
    QWidget* buildFilterBar();
    void activate(const QModelIndex& index);
    void refreshRowActions();
    void showState();
    void retranslate();
    void openPicker();

    TalkListModel* model_;
    TalkListItems* items_ = nullptr;
    QListView* list_ = nullptr;
    QLabel* title_ = nullptr;
    QToolButton* back_ = nullptr;
    QToolButton* newChat_ = nullptr;
    QWidget* signIn_ = nullptr;
    QLabel* signInHint_ = nullptr;
    ZazorButton* signInButton_ = nullptr;
    QLabel* disabled_ = nullptr;
    QLabel* empty_ = nullptr;
    QLabel* pinLimit_ = nullptr;
    QList<IslandChip*> filters_;
    SheetHost* pickerHost_ = nullptr;
    bool picking_ = false;
    SheetHost* infoHost_ = nullptr;
    std::optional<QString> infoThread_;
    bool ownsLoad_ = false;
};
