#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <functional>

class AppData;
class QAction;
class QKeySequence;
class QMenu;
class QMenuBar;

// The menu commands of the application: new task, main window, calendar
// window, search, profile and quit in the application's menu, and the
// Sections menu with one item per main tab and Sync Now. They belong to the
// application, not to a window: every window's menu bar carries the same
// actions and their keys work from whichever window is in front, also once
// the main window is closed. Commands that act on the account are disabled
// while no application state is published. Every action carries an object
// name, and each key combination belongs to one command alone: no widget of
// any window takes the same keys.
class MacCommands : public QObject {
    Q_OBJECT
public:
    using OpenWindow = std::function<void(const QString& identifier)>;

    // `quit` ends the program (Ctrl+Q).
    MacCommands(OpenWindow openWindow, std::function<void()> quit, QObject* parent = nullptr);

    // Puts the two menus, with the shared actions, on a window's menu bar.
    void attach(QMenuBar* bar);
    QAction* action(const QString& objectName) const;
    // Enables the commands for the published state and reads the texts again.
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* add(const QString& objectName, const QKeySequence& shortcut, std::function<void()> perform);
    void followState();

    OpenWindow openWindow_;
    QPointer<AppData> followed_;
    QList<QAction*> actions_;
    // Each attached bar's application and Sections menus; a bar's menus go with it.
    QList<QPointer<QMenu>> appMenus_;
    QList<QPointer<QMenu>> sections_;
};
