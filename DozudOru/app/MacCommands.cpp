/*
 * Creates one set of actions and shares it among the menus of every bar passed to attach. An
 * action's object name is its key: the constructor sets it, and attach and refresh look actions up
 * by it. The commands fetch the published state when they are triggered, while followState watches
 * that state so that refresh can update texts and availability.
 */
#include "DozudOru/app/MacCommands.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/app/MacSceneState.h"
#include "DozudOru/app/shims/AppTabPresentation.h"
#include "l10n/generated/Desktop.h"
#include "l10n/generated/Search.h"
#include "l10n/generated/Settings.h"

#include <QtCore/QEvent>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

namespace mac_commands {

// Asked anew at each use, so a command acts on the state published at that moment. It is null
// while none is published.
AppData* state()
{
    return MacSceneState::shared().data();
}

// The constructor, attach and refresh all build the key of a tab's action here, so the three
// agree.
QString tabAction(AppTab tab)
{
    return QStringLiteral("desktop.sections.") + tab.rawValue();
}

}  // namespace mac_commands

MacCommands::MacCommands(OpenWindow openWindow, std::function<void()> quit, QObject* parent)
    : QObject(parent), openWindow_(std::move(openWindow))
{
    using namespace mac_commands;
    // The main window is asked for first, with or without a state. The request to show the
    // quick-add form is then left with the router.
    add(QStringLiteral("desktop.quickAdd"), QKeySequence(Qt::CTRL | Qt::Key_N), [this] {
        openWindow_(QStringLiteral("main"));
        if (AppData* data = state())
            data->router().setShowsQuickAdd(true);
    });
    add(QStringLiteral("desktop.mainWindow"), QKeySequence(Qt::CTRL | Qt::Key_0),
        [this] { openWindow_(QStringLiteral("main")); });
    add(QStringLiteral("desktop.newCalendarWindow"), QKeySequence(), [this] { openWindow_(QStringLiteral("calendar")); });
    add(QStringLiteral("search.title"), QKeySequence(Qt::CTRL | Qt::Key_F), [this] {
        openWindow_(QStringLiteral("main"));
        if (AppData* data = state())
            data->router().setShowsSearch(true);
    });
    QAction* profile = add(QStringLiteral("settings.profile"), QKeySequence(Qt::CTRL | Qt::Key_Comma), [this] {
        openWindow_(QStringLiteral("main"));
        if (AppData* data = state())
            data->router().setShowsSettings(true);
    });
    // On macOS the role moves the action into the application menu, under the system's own entry
    // for preferences. Quit below is placed in the same way.
    profile->setMenuRole(QAction::PreferencesRole);
    QAction* quitting = add(QStringLiteral("desktop.quit"), QKeySequence(Qt::CTRL | Qt::Key_Q), std::move(quit));
    quitting->setMenuRole(QAction::QuitRole);

    const QList<AppTab> tabs = AppTab::allCases();
    // The digit follows the order of allCases: index 0 gets Ctrl+1, index 1 gets Ctrl+2.
    // Reordering the tabs moves their keys.
    for (qsizetype i = 0; i < tabs.size(); ++i) {
        const AppTab tab = tabs.at(i);
        // Only the tab changes: the main window stays as it is, closed included.
        add(tabAction(tab), QKeySequence(QStringLiteral("Ctrl+%1").arg(i + 1)), [tab] {
            if (AppData* data = state())
                data->router().setTab(tab);
        });
    }
    add(QStringLiteral("desktop.refresh"), QKeySequence(Qt::CTRL | Qt::Key_R), [] {
        if (AppData* data = state())
            data->sync();
    });

    connect(&MacSceneState::shared(), &MacSceneState::dataChanged, this, &MacCommands::followState);
    // Comes after every add, because followState ends in refresh, which looks up an action for
    // each tab and uses it without a null check.
    followState();
}

bool MacCommands::eventFilter(QObject* watched, QEvent* event)
{
    // A window-modal question holds back the keys and the menu bar of the
    // window it covers: Quit stays reachable from the question itself, also
    // from one that cannot be left until it is answered.
    if (event->type() == QEvent::WindowBlocked) {
        // The event goes to the covered window, so the question itself is found through
        // activeModalWidget(). The contains check keeps Quit from being added twice when several
        // windows report the same question.
        QAction* quitting = action(QStringLiteral("desktop.quit"));
        if (QWidget* question = QApplication::activeModalWidget(); question && !question->actions().contains(quitting))
            question->addAction(quitting);
    }
    return QObject::eventFilter(watched, event);
}

void MacCommands::attach(QMenuBar* bar)
{
    using namespace mac_commands;
    // A bar that is not yet inside a window returns itself from window(), and then no filter is
    // installed. Place the bar in its window before attaching it.
    if (QWidget* window = bar->window(); window && window != bar)
        window->installEventFilter(this);
    // Both menus start without a title; the refresh at the end of this method fills it in.
    QMenu* appMenu = bar->addMenu(QString());
    appMenu->setObjectName(QStringLiteral("desktop.appMenu"));
    for (const char* name : {"desktop.quickAdd", "desktop.mainWindow", "desktop.newCalendarWindow"})
        appMenu->addAction(action(QString::fromLatin1(name)));
    appMenu->addSeparator();
    appMenu->addAction(action(QStringLiteral("search.title")));
    appMenu->addAction(action(QStringLiteral("settings.profile")));
    appMenu->addSeparator();
    appMenu->addAction(action(QStringLiteral("desktop.quit")));

    QMenu* sections = bar->addMenu(QString());
    sections->setObjectName(QStringLiteral("desktop.sections"));
    // Adding a shared action to another menu does not copy it, so one change of text or
    // availability shows in every bar.
    for (const AppTab tab : AppTab::allCases())
        sections->addAction(action(tabAction(tab)));
    sections->addSeparator();
    sections->addAction(action(QStringLiteral("desktop.refresh")));
    appMenus_.append(appMenu);
    sections_.append(sections);
    refresh();
}

// The name must be unique, since action() returns the first match. The new action belongs to this
// object, not to a menu, and so outlives the menus that show it.
QAction* MacCommands::add(const QString& objectName, const QKeySequence& shortcut, std::function<void()> perform)
{
    auto* action = new QAction(this);
    action->setObjectName(objectName);
    action->setShortcut(shortcut);
    // The keys work from every window that carries the menus, not only the
    // one in front of them.
    action->setShortcutContext(Qt::ApplicationShortcut);
    connect(action, &QAction::triggered, this, [perform] { perform(); });
    actions_.append(action);
    return action;
}

QAction* MacCommands::action(const QString& objectName) const
{
    for (QAction* action : actions_) {
        if (action->objectName() == objectName)
            return action;
    }
    return nullptr;
}

void MacCommands::followState()
{
    // Without this, signals from a state that has been replaced would go on triggering refresh.
    if (followed_)
        disconnect(followed_, nullptr, this, nullptr);
    followed_ = mac_commands::state();
    if (followed_) {
        // These two signals cover what refresh reads from the state itself: whether talk and
        // finance are enabled.
        connect(followed_, &AppData::talkEnabledChanged, this, &MacCommands::refresh);
        connect(followed_, &AppData::modulesChanged, this, &MacCommands::refresh);
    }
    refresh();
}

void MacCommands::refresh()
{
    using namespace mac_commands;
    AppData* data = state();
    // Null entries go first, because the loops below call setTitle on every entry left.
    appMenus_.removeAll(nullptr);
    sections_.removeAll(nullptr);
    for (QMenu* menu : std::as_const(appMenus_))
        menu->setTitle(L10n::Desktop::appName());
    for (QMenu* menu : std::as_const(sections_))
        menu->setTitle(L10n::Desktop::sections());
    const QHash<QString, QString> texts{{QStringLiteral("desktop.quickAdd"), L10n::Desktop::quickAdd()},
                                        {QStringLiteral("desktop.mainWindow"), L10n::Desktop::mainWindow()},
                                        {QStringLiteral("desktop.newCalendarWindow"), L10n::Desktop::newCalendarWindow()},
                                        {QStringLiteral("search.title"), L10n::Search::title()},
                                        {QStringLiteral("settings.profile"), L10n::Settings::profile()},
                                        {QStringLiteral("desktop.quit"), L10n::Desktop::quit()},
                                        {QStringLiteral("desktop.refresh"), L10n::Desktop::refresh()}};
    for (QAction* action : actions_) {
        // Tab actions are not in this table; they get their titles in the last loop.
        if (texts.contains(action->objectName()))
            action->setText(texts.value(action->objectName()));
        // Without a state only the main window and Quit stay available. Disabling an action also
        // silences its shortcut, so Ctrl+N does nothing then.
        action->setEnabled(data || action->objectName() == QLatin1String("desktop.mainWindow")
                           || action->objectName() == QLatin1String("desktop.quit"));
    }
    // Has to follow the loop above, which enables every action once there is a state. With a state
    // whose talk is off, the talk tab is first enabled there and then disabled here; tabs other
    // than talk and finance keep the general answer.
    for (const AppTab tab : AppTab::allCases()) {
        QAction* item = action(tabAction(tab));
        item->setText(AppTabPresentation::title(tab));
        if (tab == AppTab::talk)
            item->setEnabled(data && data->talkEnabled());
        else if (tab == AppTab::finance)
            item->setEnabled(data && data->financeEnabled());
    }
}
