#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <functional>

class AppData;
class QAction;
class QKeySequence;
class QMenu;
class QMenuBar;

// The menu commands of the application, on the main window's menu bar:
// new task, main window, calendar window, search, profile and quit in the
// application's menu, and the Sections menu with one item per main tab and
// Sync Now. Commands that act on the account are disabled while no
// application state is published. Every action carries an object name, and
// each key combination belongs to one command alone: no widget of the
// window takes the same keys.
class MacCommands : public QObject {
    Q_OBJECT
public:
    using OpenWindow = std::function<void(const QString& identifier)>;

    // `quit` ends the program (Ctrl+Q).
    MacCommands(QMenuBar* bar, OpenWindow openWindow, std::function<void()> quit, QObject* parent = nullptr);

    QAction* action(const QString& objectName) const;
    // Enables the commands for the published state and reads the texts again.
    void refresh();

private:
    QAction* add(QMenu* menu, const QString& objectName, const QKeySequence& shortcut, std::function<void()> perform);
    void followState();

    OpenWindow openWindow_;
    QPointer<QMenuBar> bar_;
    QPointer<AppData> followed_;
    QList<QAction*> actions_;
    QMenu* appMenu_ = nullptr;
    QMenu* sections_ = nullptr;
};
