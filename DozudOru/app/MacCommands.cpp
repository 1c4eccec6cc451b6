#include "DozudOru/app/MacCommands.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/app/MacSceneState.h"
#include "DozudOru/app/shims/AppTabPresentation.h"
#include "l10n/generated/Desktop.h"
#include "l10n/generated/Search.h"
#include "l10n/generated/Settings.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

namespace mac_commands {

AppData* state()
{
    return MacSceneState::shared().data();
}

QString tabAction(AppTab tab)
{
    return QStringLiteral("desktop.sections.") + tab.rawValue();
}

}  // namespace mac_commands

MacCommands::MacCommands(QMenuBar* bar, OpenWindow openWindow, std::function<void()> quit, QObject* parent)
    : QObject(parent), openWindow_(std::move(openWindow)), bar_(bar)
{
    using namespace mac_commands;
    appMenu_ = bar->addMenu(QString());
    appMenu_->setObjectName(QStringLiteral("desktop.appMenu"));
    add(appMenu_, QStringLiteral("desktop.quickAdd"), QKeySequence(Qt::CTRL | Qt::Key_N), [this] {
        openWindow_(QStringLiteral("main"));
        if (AppData* data = state())
            data->router().setShowsQuickAdd(true);
    });
    add(appMenu_, QStringLiteral("desktop.mainWindow"), QKeySequence(Qt::CTRL | Qt::Key_0),
        [this] { openWindow_(QStringLiteral("main")); });
    add(appMenu_, QStringLiteral("desktop.newCalendarWindow"), QKeySequence(),
        [this] { openWindow_(QStringLiteral("calendar")); });
    appMenu_->addSeparator();
    add(appMenu_, QStringLiteral("search.title"), QKeySequence(Qt::CTRL | Qt::Key_F), [this] {
        openWindow_(QStringLiteral("main"));
        if (AppData* data = state())
            data->router().setShowsSearch(true);
    });
    QAction* profile = add(appMenu_, QStringLiteral("settings.profile"), QKeySequence(Qt::CTRL | Qt::Key_Comma), [this] {
        openWindow_(QStringLiteral("main"));
        if (AppData* data = state())
            data->router().setShowsSettings(true);
    });
    profile->setMenuRole(QAction::PreferencesRole);
    appMenu_->addSeparator();
    QAction* quitting = add(appMenu_, QStringLiteral("desktop.quit"), QKeySequence(Qt::CTRL | Qt::Key_Q), std::move(quit));
    quitting->setMenuRole(QAction::QuitRole);

    sections_ = bar->addMenu(QString());
    sections_->setObjectName(QStringLiteral("desktop.sections"));
    const QList<AppTab> tabs = AppTab::allCases();
    for (qsizetype i = 0; i < tabs.size(); ++i) {
        const AppTab tab = tabs.at(i);
        add(sections_, tabAction(tab), QKeySequence(QStringLiteral("Ctrl+%1").arg(i + 1)), [tab] {
            if (AppData* data = state())
                data->router().setTab(tab);
        });
    }
    sections_->addSeparator();
    add(sections_, QStringLiteral("desktop.refresh"), QKeySequence(Qt::CTRL | Qt::Key_R), [] {
        if (AppData* data = state())
            data->sync();
    });

    connect(&MacSceneState::shared(), &MacSceneState::dataChanged, this, &MacCommands::followState);
    followState();
}

QAction* MacCommands::add(QMenu* menu, const QString& objectName, const QKeySequence& shortcut,
                          std::function<void()> perform)
{
    auto* action = new QAction(menu);
    action->setObjectName(objectName);
    action->setShortcut(shortcut);
    connect(action, &QAction::triggered, this, [perform] { perform(); });
    menu->addAction(action);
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
    if (followed_)
        disconnect(followed_, nullptr, this, nullptr);
    followed_ = mac_commands::state();
    if (followed_) {
        connect(followed_, &AppData::talkEnabledChanged, this, &MacCommands::refresh);
        connect(followed_, &AppData::modulesChanged, this, &MacCommands::refresh);
    }
    refresh();
}

void MacCommands::refresh()
{
    using namespace mac_commands;
    AppData* data = state();
    appMenu_->setTitle(L10n::Desktop::appName());
    sections_->setTitle(L10n::Desktop::sections());
    const QHash<QString, QString> texts{{QStringLiteral("desktop.quickAdd"), L10n::Desktop::quickAdd()},
                                        {QStringLiteral("desktop.mainWindow"), L10n::Desktop::mainWindow()},
                                        {QStringLiteral("desktop.newCalendarWindow"), L10n::Desktop::newCalendarWindow()},
                                        {QStringLiteral("search.title"), L10n::Search::title()},
                                        {QStringLiteral("settings.profile"), L10n::Settings::profile()},
                                        {QStringLiteral("desktop.quit"), L10n::Desktop::quit()},
                                        {QStringLiteral("desktop.refresh"), L10n::Desktop::refresh()}};
    for (QAction* action : actions_) {
        if (texts.contains(action->objectName()))
            action->setText(texts.value(action->objectName()));
        action->setEnabled(data || action->objectName() == QLatin1String("desktop.mainWindow")
                           || action->objectName() == QLatin1String("desktop.quit"));
    }
    for (const AppTab tab : AppTab::allCases()) {
        QAction* item = action(tabAction(tab));
        item->setText(AppTabPresentation::title(tab));
        if (tab == AppTab::talk)
            item->setEnabled(data && data->talkEnabled());
        else if (tab == AppTab::finance)
            item->setEnabled(data && data->financeEnabled());
    }
}
