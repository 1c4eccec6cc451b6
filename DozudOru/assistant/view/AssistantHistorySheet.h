#pragma once

#include "design-system/ui/Screen.h"

#include <QtCore/QPointer>

#include <functional>

class AssistantModel;
class QAbstractButton;
class ListEmptyState;
class QLabel;
class QLineEdit;
class QListWidget;

// The saved chats of the assistant (the service's and the device's, merged
// by the model) with a search field. It keeps no list of its own: it shows
// the model's chats and drives the model's paging, search, opening and
// deletion. Reaching the last row loads the next page; a click opens the
// chat and closes the sheet at once; "Delete chat" (context menu) removes
// one without asking; F5 loads the list again. In the world look the sheet
// is the mascot's: its name as the title, the mascot on its tile on every
// row (a microphone on a voice chat's), the chat's model under its title,
// a short date at the trailing end, and a floating button for a new chat.
class AssistantHistorySheet : public Screen {
    Q_OBJECT
public:
    // What a row of the list holds beside its title.
    enum Role { dateRole = Qt::UserRole + 1, idRole, voiceRole, modelRole };

    AssistantHistorySheet(AssistantModel& model, bool pixel, std::function<void()> onNew, QWidget* parent = nullptr);

    bool pixel() const { return pixel_; }
    // The world look's floating new-chat button; none in the standard look.
    QAbstractButton* newChatButton() const { return newChat_; }
    QListWidget* list() const { return list_; }
    QLineEdit* search() const { return search_; }
    // The words of an empty history, in the list's viewport.
    QLabel* emptyLine() const;
    ListEmptyState* emptyState() const { return empty_; }

    void open(int row);
    void remove(int row);
    void refreshList();
    // A row came into view: the last one loads the next page while there is one.
    void rowShown(int row);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    void checkVisibleRows();
    void dismiss();

    QPointer<AssistantModel> model_;
    bool pixel_;
    std::function<void()> onNew_;
    QAbstractButton* newChat_ = nullptr;
    QLineEdit* search_;
    QListWidget* list_;
    ListEmptyState* empty_;
    // The last row of the list and whether it is in view now.
    QString shownLastId_;
    bool lastInView_ = false;
};
