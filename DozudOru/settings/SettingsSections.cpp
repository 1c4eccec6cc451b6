/*
 * Builds the sections of the settings window as separate widgets, each filled from the model's
 * state at the moment of the call. The widgets do not follow later changes: a press goes to the
 * model, the preferences, the router or one of the window's callbacks in Actions, and the section
 * is built anew to show the result. Small helpers make the switches, pickers and buttons, and post
 * their callbacks to the event loop because a rebuild may delete the control that is still sending
 * its signal. Callbacks that outlive a section hold most long-lived objects through QPointer and
 * check them when they run.
 */
#include "DozudOru/settings/SettingsSections.h"

#include "DozudOru/root/layout/DragRowList.h"

#include "DozudOru/feedback/FeedbackScreens.h"
#include "DozudOru/avatar/AvatarSettingsView.h"
#include "DozudOru/guests/AccountMergeView.h"
#include "design-system/ZazorSegmentedControl.h"
#include "design-system/ZazorStyle.h"
#include "l10n/generated/AccountMerge.h"
#include "l10n/generated/Avatar.h"
#include "l10n/generated/Feedback.h"

#include "DozudOru/app/shims/AppTabPresentation.h"

#include "DozudOru/aisettings/AiSettingsEnvironment.h"
#include "DozudOru/aisettings/AiSettingsView.h"
#include "DozudOru/aisettings/AiSettingsWidgets.h"
#include "DozudOru/analytics/AppAnalytics.h"
#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppPreferences.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/guest/GuestMomentActions.h"
#include "platform/clock/Clock.h"
#include "DozudOru/mainwindow/LegalDocument.h"
#include "DozudOru/mainwindow/LoginApprovalView.h"
#include "DozudOru/messenger/TelegramBusinessEntryModel.h"
#include "DozudOru/messenger/TelegramBusinessModel.h"
#include "DozudOru/messenger/TelegramBusinessView.h"
#include "DozudOru/settings/CharacterRow.h"
#include "DozudOru/settings/SettingsModel.h"
#include "DozudOru/settings/SettingsRules.h"
#include "DozudOru/settings/WhatsappSettingsSection.h"
#include "DozudOru/world/PixelWorldSetting.h"
#include "ZazorKit/session/Session.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "DozudOru/root/layout/ProgressSpinner.h"
#include "api/records/WireWords.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ZazorButtonRole.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Desktop.h"
#include "l10n/generated/Finance.h"
#include "l10n/generated/Guest.h"
#include "l10n/generated/Islands.h"
#include "l10n/generated/LoginApproval.h"
#include "l10n/generated/Settings.h"
#include "l10n/generated/Shell.h"

#include <algorithm>

#include <QtCore/QLocale>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTimeEdit>
#include <QtWidgets/QToolButton>

namespace SettingsSections {

// The danger colour is written into the button's palette as it is at this moment, over the look
// the shared helper gave it. Other buttons keep that look untouched.
QPushButton* button(const QString& name, const QString& title, std::function<void()> pressed, bool destructive)
{
    QPushButton* made = AiSettingsWidgets::button(name, title, std::move(pressed));
    if (destructive) {
        QPalette palette = made->palette();
        palette.setColor(QPalette::ButtonText, Theme::danger().current());
        made->setPalette(palette);
    }
    return made;
}

}  // namespace SettingsSections

namespace settings_sections {

using AiSettingsWidgets::rows;
using AiSettingsWidgets::section;
using AiSettingsWidgets::text;

QLabel* muted(const QString& name, const QString& value)
{
    QLabel* label = text(name, value, TypeScale::Style::footnote, Theme::textMuted());
    label->setWordWrap(true);
    return label;
}

// A switch row: the title at the leading edge, its hint under it.
QCheckBox* toggle(QVBoxLayout* into, const QString& name, const QString& title, bool on,
                  std::function<void(bool)> changed, const QString& hint = {})
{
    auto* box = new QCheckBox(title);
    box->setObjectName(name);
    ZazorStyle::setSwitch(box);
    // The state is set before the signal is connected, so showing a stored value does not count as
    // the user changing it. Connected earlier, building a section with a switch that is on would
    // write the setting back at once.
    box->setChecked(on);
    box->setMinimumHeight(NativeLayout::rowMinHeight);
    // The connection ends with the box, but the posted call does not depend on it and runs even if
    // the box has been deleted by then. For that reason `changed` must not touch the box, and
    // callers guard what they capture.
    QObject::connect(box, &QCheckBox::toggled, box, [changed = std::move(changed)](bool value) {
        // The section is built again from the model while this signal runs:
        // the change goes after it.
        QTimer::singleShot(0, [changed, value] { changed(value); });
    });
    into->addWidget(box);
    if (!hint.isEmpty())
        into->addWidget(muted(name + QStringLiteral(".hint"), hint));
    return box;
}

// A segmented picker: one choice always chosen, each segment named after
// the picker and its choice's value. Its label is what screen readers say.
ZazorSegmentedControl* segmented(const QString& name, const QString& label, const QList<QPair<QString, QString>>& choices,
                                 const QString& chosen, std::function<void(const QString&)> choose)
{
    // Choices are pairs of stored value and visible title. The value goes into the segment's
    // object name and into `values`, whose order has to match the segments, since the control
    // reports a choice by index alone.
    auto* control = new ZazorSegmentedControl;
    control->setObjectName(name);
    control->setAccessibleName(label);
    QList<QString> values;
    for (const auto& [value, title] : choices) {
        QPushButton* segment = control->addSegment(name + QLatin1Char('.') + value, title);
        segment->setMinimumHeight(NativeLayout::rowMinHeight);
        values.append(value);
    }
    // The index of a value that is not among the choices is -1, which is handed on as it is.
    control->setCurrent(int(values.indexOf(chosen)));
    // The lambda keeps its own copy of `values`, so the index is turned into a word before the
    // posted call and nothing has to be read from the control afterwards. An index outside the
    // list would give a null string, not a crash.
    QObject::connect(control, &ZazorSegmentedControl::chosen, control, [choose, values](int index) {
        // The section is built again from the model while this signal runs:
        // the change goes after it.
        QTimer::singleShot(0, [choose, value = values.value(index)] { choose(value); });
    });
    // Equal stretch alone shares the row's hint evenly and squeezes the longer
    // title below its own hint ("Системная" beside "Тёмная"): every segment
    // gets the widest one's room.
    int widest = 0;
    // First pass finds the widest segment, second gives its width to them all: hints of 60, 90 and
    // 70 make three segments of at least 90 each.
    for (int index = 0; index < control->count(); ++index)
        widest = std::max(widest, control->segment(index)->sizeHint().width());
    for (int index = 0; index < control->count(); ++index)
        control->segment(index)->setMinimumWidth(widest);
    return control;
}

// A picker in the platform's default style, a pop-up menu of its choices,
// each holding its value; `label` is what screen readers say. Choosing the
// choice shown changes nothing.
QComboBox* popUp(const QString& name, const QString& label, const QList<QPair<QString, QString>>& choices,
                 const QString& chosen, std::function<void(const QString&)> choose)
{
    auto* picker = new QComboBox;
    picker->setObjectName(name);
    picker->setAccessibleName(label);
    NativeLayout::pickerStyle(picker);
    for (const auto& [value, title] : choices)
        picker->addItem(title, value);
    // A value of none of the choices shows none.
    picker->setCurrentIndex(int(picker->findData(chosen)));
    picker->setMinimumHeight(NativeLayout::rowMinHeight);
    // `activated` comes from the user's pick and not from setCurrentIndex, so filling the picker
    // above sends nothing. It also comes when the shown entry is picked again, which the
    // comparison below has to stop.
    QObject::connect(picker, &QComboBox::activated, picker, [picker, choose, chosen](int index) {
        const QString value = picker->itemData(index).toString();
        // `chosen` is the value at the time of building, not the last one picked. A picker that
        // stays on screen after a change still compares with the old value until its section is
        // built again.
        if (value == chosen)
            return;
        QTimer::singleShot(0, [choose, value] { choose(value); });
    });
    return picker;
}

// A button whose work is posted and so runs after the click has been fully delivered. Use it for
// presses that can rebuild the section or close the window, as those may delete the button itself.
QPushButton* action(const QString& name, const QString& title, std::function<void()> pressed, bool destructive = false)
{
    return SettingsSections::button(name, title, [pressed = std::move(pressed)] { QTimer::singleShot(0, pressed); },
                                    destructive);
}

// A borderless button showing only its symbol; its label is what screen
// readers say and what hovering shows.
QPushButton* iconAction(const QString& name, const QString& label, QStringView symbol, std::function<void()> pressed)
{
    // Posted like the presses of `action`, for the same reason: moving or hiding a tab changes the
    // list this button stands in. The title is left empty, which makes the label below the
    // button's only words.
    QPushButton* made = AiSettingsWidgets::borderlessButton(name, QString(), [pressed = std::move(pressed)] {
        QTimer::singleShot(0, pressed);
    });
    made->setIcon(SymbolTable::icon(symbol, Theme::primary()));
    made->setAccessibleName(label);
    made->setToolTip(label);
    return made;
}

// Puts a title in front of a control, with the stretch on the title so that the control sits at
// the trailing edge. The control keeps its own object name; the row and the title add ".row" and
// ".label" to the name given, so the three can be told apart in a lookup.
QWidget* labelled(const QString& name, const QString& title, QWidget* control)
{
    auto* row = new QWidget;
    row->setObjectName(name + QStringLiteral(".row"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text(name + QStringLiteral(".label"), title, TypeScale::Style::body, Theme::text()), 1);
    layout->addWidget(control);
    return row;
}

// The account's actions, from saving the guest's data to deleting the account.
void addAccountActions(QVBoxLayout* into, SettingsModel& model, const SettingsSections::Actions& actions);

}  // namespace settings_sections

namespace SettingsSections {

using settings_sections::action;
using settings_sections::iconAction;
using settings_sections::addAccountActions;
using settings_sections::labelled;
using settings_sections::muted;
using settings_sections::popUp;
using settings_sections::segmented;
using settings_sections::toggle;
using AiSettingsWidgets::rows;
using AiSettingsWidgets::section;
using AiSettingsWidgets::text;

// Makes the press handler and does nothing yet. It captures the data and preferences instead of
// the model, so it works on after the settings window and its model have gone.
std::function<void()> openFinance(SettingsModel& model, std::function<void()> dismiss)
{
    const QPointer<AppData> data(&model.data());
    const QPointer<AppPreferences> preferences(&model.preferences());
    return [data, preferences, dismiss = std::move(dismiss)] {
        // The window closes first, and only then are the pointers checked: anything that went away
        // during the dismissal reads as null here.
        if (dismiss)
            dismiss();
        if (!data || !preferences)
            return;
        // With finance among the user's tabs the press switches to that tab. Without it there is
        // no tab to stand on, so today is selected first and finance opens as a route from there;
        // the order matters because the route should open on the tab just set.
        if (preferences->tabs().contains(AppTab::finance)) {
            data->router().setTab(AppTab::finance);
        } else {
            data->router().setTab(AppTab::today);
            data->router().open(Route::finance());
        }
    };
}

QWidget* finance(SettingsModel& model, const Actions& actions)
{
    QWidget* box = section(QStringLiteral("settings.finance"));
    rows(box)->addWidget(AiSettingsWidgets::rowButton(QStringLiteral("profile.finance"), L10n::Finance::menu(),
                                                      QStringLiteral("wallet.bifold"), true,
                                                      openFinance(model, actions.dismiss)));
    return box;
}

// Lays out the tab editor: a draggable list of the visible tabs, then one row for each hidden tab,
// then the button that restores the defaults. Each edit computes a full new list from `stored`,
// the order read at the time of building, and saves it whole. After a save the section has to be
// built again, or the next edit would start from the old order and undo the first.
QWidget* tabs(SettingsModel& model, const Actions& actions)
{
    QWidget* box = section(QStringLiteral("settings.sections"), L10n::Desktop::sections(), L10n::Desktop::sectionsHint());
    AppData& data = model.data();
    AppPreferences& preferences = model.preferences();
    const QList<AppTab> stored = preferences.tabs();
    const SettingsRules::TabLists lists = SettingsRules::tabLists(stored, data.talkEnabled(), data.financeEnabled());
    const QPointer<AppPreferences> prefs(&preferences);
    const QPointer<Session> session(&model.session());
    // The one way edits of this section reach the preferences. The session is needed as well
    // because its client is passed along with the new list; if either has gone, the edit is
    // dropped.
    auto store = [prefs, session](const QList<AppTab>& next) {
        if (prefs && session)
            prefs->setTabs(next, session->client());
    };
    // Dragged by its handle, a row moves among the visible tabs; Move up is
    // the keyboard's way.
    auto* visible = new DragRowList([store, stored, shown = lists.visible](int from, int to) {
        // The list reports row positions, which match lists.visible only because the loop below
        // adds the rows in that same order. `reordered` then brings back the stored tabs that have
        // no row here.
        store(SettingsRules::reordered(stored, shown, from, to));
    });
    visible->setObjectName(QStringLiteral("settings.tabs"));
    rows(box)->addWidget(visible);
    for (AppTab tab : lists.visible) {
        const QString word = tab.rawValue();
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("settings.tab.") + word);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(text(QStringLiteral("settings.tab.") + word + QStringLiteral(".title"),
                               AppTabPresentation::title(tab), TypeScale::Style::body, Theme::text()), 1);
        QPushButton* up = iconAction(QStringLiteral("settings.tab.") + word + QStringLiteral(".up"), L10n::Common::moveUp(),
                                     u"arrow.up", [store, stored, tab] { store(SettingsRules::movedUp(stored, tab)); });
        up->setEnabled(stored.indexOf(tab) > 0);
        // Every row's button says "Move up": its description names the
        // section it moves.
        up->setAccessibleDescription(AppTabPresentation::title(tab));
        QPushButton* hide = iconAction(QStringLiteral("settings.tab.") + word + QStringLiteral(".hide"),
                                       L10n::Settings::hideTab(AppTabPresentation::title(tab)), u"eye.slash",
                                       [store, stored, tab] { store(SettingsRules::hidden(stored, tab)); });
        // Mirrors the rule in SettingsRules::hidden, which returns the list unchanged when one tab
        // is left. The button is greyed out so that it does not invite a press without effect.
        hide->setEnabled(stored.size() > 1);
        layout->addWidget(up);
        layout->addWidget(hide);
        auto* handle = new QLabel;
        handle->setObjectName(QStringLiteral("settings.tab.") + word + QStringLiteral(".handle"));
        const int size = TypeScale::size(TypeScale::Style::body);
        // Drawn for the label's own pixel ratio, so the handle stays sharp on a scaled screen. The
        // label does not react to dragging by itself: it is passed to addRow below as the part the
        // row is dragged by.
        handle->setPixmap(SymbolTable::pixmap(u"line.3.horizontal", size, Theme::textMuted().current(),
                                              handle->devicePixelRatioF()));
        handle->setAccessibleName(QString());
        layout->addWidget(handle);
        visible->addRow(row, handle);
    }
    const QPointer<AppData> owner(&data);
    for (AppTab tab : lists.hidden) {
        const QString word = tab.rawValue();
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("settings.hiddenTab.") + word);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        // Pressing a hidden tab's title goes to that tab without adding it to the visible ones;
        // the eye button beside it does the adding. The route is set before the window closes, and
        // either step is skipped if its target is missing.
        layout->addWidget(action(QStringLiteral("profile.openTab.") + word, AppTabPresentation::title(tab),
                                 [owner, tab, dismiss = actions.dismiss] {
                                     if (owner)
                                         owner->router().setTab(tab);
                                     if (dismiss)
                                         dismiss();
                                 }));
        layout->addStretch(1);
        // The tab joins at the end of the stored list, so it appears as the last visible row and
        // can be moved from there.
        layout->addWidget(iconAction(QStringLiteral("settings.tab.") + word + QStringLiteral(".show"),
                                     L10n::Settings::showTab(AppTabPresentation::title(tab)), u"eye",
                                     [store, stored, tab] { store(SettingsRules::shown(stored, tab)); }));
        rows(box)->addWidget(row);
    }
    // Saves the default list as it stands, without checking what this account may show. That
    // filter belongs to tabLists, which leaves out the unavailable ones at the next build.
    rows(box)->addWidget(action(QStringLiteral("settings.restoreNavigation"), L10n::Settings::restoreNavigation(),
                                [store] { store(AppTab::defaults()); }));
    return box;
}

QWidget* appearance(SettingsModel& model)
{
    QWidget* box = section(QStringLiteral("settings.appearance"), L10n::Settings::appearance());
    const QPointer<AppPreferences> prefs(&model.preferences());
    const QPointer<Session> session(&model.session());
    const QList<QPair<QString, QString>> choices{{QStringLiteral("system"), L10n::Settings::Theme::system()},
                                                 {QStringLiteral("light"), L10n::Settings::Theme::light()},
                                                 {QStringLiteral("dark"), L10n::Settings::Theme::dark()}};
    // The words of the three choices have to be the raw values of ThemeMode, as toRaw picks the
    // current segment and fromRaw reads the pressed one. A word that fromRaw does not know gives
    // no mode, and the theme is left alone.
    rows(box)->addWidget(segmented(QStringLiteral("settings.theme"), L10n::Settings::appearance(), choices,
                                   toRaw(model.preferences().theme()), [prefs, session](const QString& word) {
                                       const std::optional<ThemeMode> mode = fromRaw<ThemeMode>(word);
                                       if (prefs && session && mode)
                                           prefs->setTheme(*mode, session->client());
                                   }));
    return box;
}

QWidget* language(SettingsModel& model)
{
    QWidget* box = section(QStringLiteral("settings.language"), L10n::Settings::language());
    const QPointer<AppPreferences> prefs(&model.preferences());
    const QPointer<Session> session(&model.session());
    // The first choice has a null code and stands for following the system. It matches a missing
    // localeChoice below, and is turned back into "no choice" when saved, so it must not be
    // mistaken for a language code.
    QList<QPair<QString, QString>> choices{{QString(), L10n::Settings::languageSystem()}};
    for (const QString& code : L10n::supportedLocales())
        choices.append({code, SettingsRules::languageName(code)});
    const QString chosen = model.preferences().localeChoice().value_or(QString());
    for (const auto& [code, title] : choices) {
        auto* option = new QRadioButton(title);
        option->setObjectName(QStringLiteral("settings.language.") + (code.isEmpty() ? QStringLiteral("system") : code));
        // Radio buttons under one parent exclude each other by themselves, so no group is needed.
        // A stored code that is not among the supported ones leaves them all unchecked.
        option->setChecked(code == chosen);
        option->setMinimumHeight(NativeLayout::rowMinHeight);
        // `clicked` is sent for the button the user pressed. `toggled` would come for the one
        // losing its mark too, and save the old language along with the new.
        QObject::connect(option, &QRadioButton::clicked, option, [prefs, session, code] {
            QTimer::singleShot(0, [prefs, session, code] {
                if (prefs && session)
                    prefs->setLocaleChoice(code.isEmpty() ? std::nullopt : std::optional<QString>(code), session->client());
            });
        });
        rows(box)->addWidget(option);
    }
    return box;
}

// Builds the switches and two-way pickers for the behaviour flags. Each is stored as a boolean
// under a key, and each change goes through the model's setBehavior. A row's key has to be the
// same where it is read with `on` and where it is written with `set`, as nothing ties the two
// together.
QWidget* behaviour(SettingsModel& model)
{
    QWidget* box = section(QStringLiteral("settings.behavior"), L10n::Settings::behavior(), L10n::Settings::badgeHint());
    const QPointer<SettingsModel> owner(&model);
    AppPreferences& prefs = model.preferences();
    // Returns a handler bound to one key, so that rows differ in their key alone. The model is
    // checked when the handler runs, which is after the event that caused it.
    auto set = [owner](const QString& key) {
        return [owner, key](bool on) {
            if (owner)
                owner->setBehavior(key, on);
        };
    };
    auto on = [&prefs](const char* key) { return prefs.behaviorEnabled(QString::fromLatin1(key)); };
    QVBoxLayout* into = rows(box);
    toggle(into, QStringLiteral("settings.badge"), L10n::Settings::badge(), on("badge"), set(QStringLiteral("badge")));
    toggle(into, QStringLiteral("settings.importantFirst"), L10n::Settings::importantFirst(), on("importantFirst"),
           set(QStringLiteral("importantFirst")));
    toggle(into, QStringLiteral("settings.completionSound"), L10n::Settings::completionSound(), on("completionSound"),
           set(QStringLiteral("completionSound")));
    // Pickers in the platform's default style: a pop-up menu each.
    auto picker = [owner, &into](const QString& name, const QString& title, const QString& key, const QString& offTitle,
                                 const QString& onTitle, bool value) {
        // A boolean shown as two named choices: the words "off" and "on" exist just inside the
        // picker, and the handler turns them back into a flag.
        QComboBox* made = popUp(name, title, {{QStringLiteral("off"), offTitle}, {QStringLiteral("on"), onTitle}},
                                value ? QStringLiteral("on") : QStringLiteral("off"), [owner, key](const QString& word) {
                                    if (owner)
                                        owner->setBehavior(key, word == QLatin1String("on"));
                                });
        into->addWidget(labelled(name, title, made));
    };
    // The off title comes first and the on title second. Here newItemsFirst off reads as the
    // bottom and on as the top; swapping the two titles would reverse what the user picks.
    picker(QStringLiteral("settings.newItems"), L10n::Settings::newItems(), QStringLiteral("newItemsFirst"),
           L10n::Settings::newItemsBottom(), L10n::Settings::newItemsTop(), on("newItemsFirst"));
    // The flag is about Sunday, so off stands for Monday and a stored false shows Monday.
    picker(QStringLiteral("settings.firstWeekday"), L10n::Settings::firstWeekday(), QStringLiteral("weekStartsSunday"),
           L10n::Settings::monday(), L10n::Settings::sunday(), on("weekStartsSunday"));
    // Leaving the row out does not change the stored flag, so the switch comes back with its old
    // value when the pixel world is enabled again.
    if (PixelWorldSetting::enabled())
        toggle(into, QStringLiteral("settings.worldOnToday"), L10n::Settings::worldOnToday(), on("worldOnToday"),
               set(QStringLiteral("worldOnToday")), L10n::Settings::worldOnTodayHint());
    toggle(into, QStringLiteral("settings.calmWorld"), L10n::Settings::calmWorld(), on("calmWorld"),
           set(QStringLiteral("calmWorld")));
    toggle(into, QStringLiteral("settings.lessMotion"), L10n::Settings::lessMotion(), on("lessMotion"),
           set(QStringLiteral("lessMotion")), L10n::Settings::lessMotionHint());
    // With the interface in "kk" the row is left out. The flag itself is neither read nor written
    // here in that case.
    if (L10n::locale() != QLatin1String("kk"))
        toggle(into, QStringLiteral("settings.nauryz"), L10n::Settings::nauryz(), on("nauryz"), set(QStringLiteral("nauryz")),
               L10n::Settings::nauryzHint());
    return box;
}

// The pages the window opens over itself: the assistant's settings and
// this computer's storage.
std::optional<AvatarTraits> avatar(SettingsModel& model, const Actions& actions)
{
    // Traits saved through the window come before those in the user record, which may still hold
    // the earlier ones. Both the callback and its answer may be missing; then the record decides,
    // and it may have no avatar either.
    const std::optional<AvatarTraits> saved = actions.savedAvatar ? actions.savedAvatar() : std::nullopt;
    return saved ? saved : model.user().avatar;
}

QWidget* character(SettingsModel& model, const Actions& actions)
{
    QWidget* box = section(QStringLiteral("settings.characterSection"));
    const std::optional<AvatarTraits> shown = avatar(model, actions);
    Session* session = &model.session();
    // The row and the page it opens start from the same traits, read once when the section is
    // built. The page is created at each press, so every visit starts from these traits and not
    // from edits left on an earlier page.
    rows(box)->addWidget(new CharacterRow(shown, [session, shown, actions] {
        actions.push(new AvatarSettingsView(*session, shown, actions.onAvatarSaved, actions.back),
                     QStringLiteral("settings.avatar.page"), L10n::Avatar::title());
    }));
    return box;
}

QWidget* ai(SettingsModel& model, const Actions& actions)
{
    QWidget* box = section(QStringLiteral("settings.pages"));
    AppData* data = &model.data();
    Session* session = &model.session();
    auto push = actions.push;
    rows(box)->addWidget(AiSettingsWidgets::rowButton(
        QStringLiteral("settings.ai"), L10n::string(QStringLiteral("ai.title")), QStringLiteral("sparkles"), true,
        [push, data, session] {
            // Made on the press and not together with the section, so building the settings does
            // not build the page too.
            auto* view = new AiSettingsView(*data, session);
            push(view, QStringLiteral("settings.ai.page"), L10n::string(QStringLiteral("ai.title")));
        }));
    return box;
}

QWidget* keyboard()
{
    QWidget* box = section(QStringLiteral("settings.keyboard"), L10n::Desktop::keyboard());
    int n = 0;
    for (const SettingsRules::Shortcut& shortcut : SettingsRules::shortcuts()) {
        // Names are numbered by position from 0, so inserting a shortcut in the middle of the list
        // renames the rows after it.
        const QString name = QStringLiteral("settings.shortcut.") + QString::number(n++);
        rows(box)->addWidget(labelled(name, shortcut.label,
                                      text(name + QStringLiteral(".keys"), shortcut.keys, TypeScale::Style::body, Theme::textMuted())));
    }
    return box;
}

// Shows the notification switches once the settings have been loaded, and until then a spinner or
// the failure text in their place. Whether the notification service answers is a separate matter:
// it adds a line at the top and disables the switches, but does not remove them.
QWidget* notifications(SettingsModel& model)
{
    namespace N = L10n::Settings::Notifications;
    QWidget* box = section(QStringLiteral("settings.notifications"), N::title(), L10n::Desktop::notificationsHint());
    QVBoxLayout* into = rows(box);
    const bool available = model.notificationsAvailable();
    // The desktop asks no permission: its notification service that does not
    // answer stands for notifications that are off.
    if (!available)
        into->addWidget(AiSettingsWidgets::symbolLine(QStringLiteral("settings.notifications.unavailable"),
                                                      QStringLiteral("bell.slash"), N::unavailable(),
                                                      TypeScale::Style::body, Theme::textMuted()));
    // No system scheduler shows them here while the program is closed: its
    // own timers do, so the user learns they come only while it runs.
    into->addWidget(muted(QStringLiteral("settings.notifications.whileRunning"), N::whileRunning()));
    // Nothing below may run without loaded settings, because the loop dereferences model.ios().
    // The failure is tested first, as settings that failed to load are missing in the same way as
    // those still on their way.
    if (!model.ios()) {
        if (model.loadFailed()) {
            into->addWidget(muted(QStringLiteral("settings.notifications.loadFailed"), N::loadFailed()));
        } else {
            auto* spinner = new ProgressSpinner;
            spinner->setObjectName(QStringLiteral("settings.notifications.loading"));
            spinner->setAccessibleName(L10n::Common::loading());
            into->addWidget(spinner, 0, Qt::AlignLeft);
        }
        return box;
    }
    const QPointer<SettingsModel> owner(&model);
    for (NotificationCategory category : NotificationCategories::shown(model.data().financeEnabled())) {
        // This `box` is the switch and covers the section's `box` inside the loop; the one
        // returned at the end is the section again. The categories depend on whether finance is
        // enabled for the account.
        QCheckBox* box = toggle(into, QStringLiteral("settings.notifications.") + NotificationCategories::rawValue(category),
                                NotificationCategories::title(category),
                                NotificationCategories::isEnabled(*model.ios(), category), [owner, category](bool on) {
                                    if (owner)
                                        owner->setNotification(category, on);
                                });
        // A disabled switch still shows the stored choice, so the user sees what will apply once
        // notifications are available.
        box->setEnabled(available);
    }
    return box;
}

QWidget* morningSummary(SettingsModel& model)
{
    QWidget* box = section(QStringLiteral("settings.morning"), QString(), L10n::Settings::morningSummaryHint());
    const QPointer<SettingsModel> owner(&model);
    const bool on = model.preferences().behaviorEnabled(QStringLiteral("morningSummary"));
    toggle(rows(box), QStringLiteral("settings.morningSummary"), L10n::Settings::morningSummary(), on, [owner](bool value) {
        if (owner)
            owner->setBehavior(QStringLiteral("morningSummary"), value);
    });
    // The time row exists only while the summary is on. Turning the switch does not add or remove
    // it directly: the row follows when the section is built again with the new flag.
    if (on) {
        auto* time = new QTimeEdit;
        time->setObjectName(QStringLiteral("settings.summaryTime"));
        // The clock as the interface language writes it (12 or 24 hours), as
        // every other time on screen.
        time->setLocale(L10n::formattingLocale());
        time->setDisplayFormat(L10n::formattingLocale().timeFormat(QLocale::ShortFormat));
        const qint64 at = model.preferences().summaryAt();
        // The stored time counts minutes from midnight: 450 gives 450 / 60 = 7 and 450 % 60 = 30,
        // so 7:30. The % 24 turns 1440 into 0:00, where an hour of 24 would make an invalid QTime.
        time->setTime(QTime(int(at / 60) % 24, int(at % 60)));
        // Sent when the user presses Enter or leaves the field, so half-typed times are not saved.
        // The minutes are worked out before posting, since the field may be gone when the posted
        // call runs.
        QObject::connect(time, &QTimeEdit::editingFinished, time, [owner, time] {
            // An invalid time falls back to 9:00, saved as 540 minutes; a valid 7:30 is saved as
            // 450.
            const QTime chosen = time->time().isValid() ? time->time() : QTime(9, 0);
            const qint64 minutes = chosen.hour() * 60 + chosen.minute();
            QTimer::singleShot(0, [owner, minutes] {
                if (owner)
                    owner->setSummaryAt(minutes);
            });
        });
        rows(box)->addWidget(labelled(QStringLiteral("settings.summaryTime"), L10n::Settings::morningSummaryTime(), time));
    }
    return box;
}

QWidget* telegram(SettingsModel& model, const Actions& actions)
{
    // Without a state for the messenger there is no section at all, and the caller has to be ready
    // for a null pointer. The checks below rely on the state being there.
    if (!model.telegram())
        return nullptr;
    namespace T = L10n::Settings::Telegram;
    const TelegramLinkState& state = *model.telegram();
    QWidget* box = section(QStringLiteral("settings.telegram"), T::title(),
                           SettingsRules::telegramFooter(state, model.telegramLinkOpened()));
    QVBoxLayout* into = rows(box);
    const QPointer<SettingsModel> owner(&model);
    const bool busy = model.telegramBusy();
    // Unlinked accounts end here, with either the notice that linking is disabled or the connect
    // button. `enabled` matters in this branch alone: an account already linked keeps its rows
    // even when new links are turned off.
    if (!state.link) {
        if (!state.enabled) {
            into->addWidget(muted(QStringLiteral("settings.telegram.disabled"), T::disabled()));
            return box;
        }
        // Once the link has been opened the button offers to open it again, while its handler
        // stays the same. The footer changes along with it, as both follow telegramLinkOpened.
        QPushButton* connect = action(QStringLiteral("settings.telegram.connect"),
                                      model.telegramLinkOpened() ? T::openAgain() : T::connect(), [owner] {
                                          if (owner)
                                              owner->connectTelegram();
                                      });
        connect->setEnabled(!busy);
        into->addWidget(connect);
        return box;
    }
    const TelegramLinkState::Link& link = *state.link;
    // The business inbox's connection form (consent, parsing mode, the
    // guide), pushed over the settings; it links on to the inbox itself.
    AppData* data = &model.data();
    into->addWidget(AiSettingsWidgets::rowButton(
        QStringLiteral("settings.telegram.inbox"), L10n::string(QStringLiteral("telegramBusiness.title")),
        QStringLiteral("tray.full"), true, [data, push = actions.push] {
            // Inside this handler `model` is the inbox's own model and not the settings model of
            // the enclosing function. Both it and the view are made anew at each press.
            auto* model = new TelegramBusinessModel(data->client(), true, TelegramBusinessEntryModel::deviceParse(*data));
            auto* view = new TelegramBusinessView(model, [] {}, TelegramBusinessEntryModel::forApp(*data));
            // Its link to the inbox, the inbox's back to the connection and
            // the inbox's entries push onto the settings' own stack, each
            // under a name of its own: the stack opens nothing over a page
            // of the same name.
            const QString title = L10n::string(QStringLiteral("telegramBusiness.title"));
            view->setPushOther([push, title](QWidget* page) {
                push(page, QStringLiteral("settings.telegram.inbox.page.") + page->objectName(), title);
            });
            push(view, QStringLiteral("settings.telegram.inbox.page"), title);
        }));
    into->addWidget(AiSettingsWidgets::symbolLine(QStringLiteral("settings.telegram.linkedAs"), QStringLiteral("paperplane"),
                                                  T::linkedAs(SettingsRules::telegramName(link)), TypeScale::Style::body,
                                                  Theme::text()));
    // Being blocked does not hide the rows below: the user can still choose the device as the
    // channel or unlink.
    if (link.blocked) {
        QLabel* blocked = text(QStringLiteral("settings.telegram.blocked"), T::blocked(), TypeScale::Style::footnote, Theme::danger());
        blocked->setWordWrap(true);
        into->addWidget(blocked);
    }
    // A picker in the platform's default style that shows the link's
    // choice until the answer to a change brings the new one.
    const QString shown = SettingsRules::notifyVia(link);
    QComboBox* via = popUp(QStringLiteral("settings.telegram.notifyVia"), T::notifyVia(),
                           {{QStringLiteral("device"), T::notifyDevice()}, {QStringLiteral("telegram"), T::notifyTelegram()}},
                           shown, [owner](const QString& value) {
                               if (owner)
                                   owner->updateNotifyVia(value);
                           });
    // Picking "telegram" while "device" is shown puts the picker back to "device" at once, and the
    // popUp handler posts the change. That handler was connected first and reads the value by the
    // index it was given, so the reset does not disturb it. setCurrentIndex sends no `activated`,
    // so this does not call itself.
    QObject::connect(via, &QComboBox::activated, via,
                     [via, shown] { via->setCurrentIndex(int(via->findData(shown))); });
    via->setEnabled(!busy);
    into->addWidget(labelled(QStringLiteral("settings.telegram.notifyVia"), T::notifyVia(), via));
    QPushButton* unlink = action(QStringLiteral("settings.telegram.unlink"), T::unlink(), [owner] {
        if (owner)
            owner->disconnectTelegram();
    }, true);
    // Unlinking, connecting and changing the channel share the one busy flag, so a second request
    // cannot be started from these controls while one is running.
    unlink->setEnabled(!busy);
    into->addWidget(unlink);
    return box;
}

QWidget* feedback(SettingsModel& model, const Actions& actions)
{
    QWidget* box = section(QStringLiteral("settings.feedback"));
    AppData* data = &model.data();
    auto push = actions.push;
    rows(box)->addWidget(AiSettingsWidgets::rowButton(
        QStringLiteral("profile.feedback"), L10n::Feedback::title(), QStringLiteral("exclamationmark.bubble"), true,
        [push, data] {
            // Both feedback rows open the same kind of page with a different root, compose here
            // and list below. Each is pushed under its own page name, so that the two are not
            // taken for one page.
            push(new FeedbackScreens(*data, FeedbackScreens::Root::compose, QStringLiteral("/profile")),
                 QStringLiteral("settings.feedback.new"), L10n::Feedback::new_());
        }));
    rows(box)->addWidget(AiSettingsWidgets::rowButton(
        QStringLiteral("profile.feedback.mine"), L10n::Feedback::mine(), QStringLiteral("tray.full"), true, [push, data] {
            push(new FeedbackScreens(*data, FeedbackScreens::Root::list, QStringLiteral("/profile/feedback")),
                 QStringLiteral("settings.feedback.mine"), L10n::Feedback::mine());
        }));
    return box;
}

QWidget* games(const Actions& actions)
{
    QWidget* box = section(QStringLiteral("settings.games"));
    rows(box)->addWidget(AiSettingsWidgets::rowButton(QStringLiteral("settings.games.open"), L10n::Shell::games(),
                                                      QStringLiteral("gamecontroller"), false, actions.openGames));
    return box;
}

QWidget* documents(const Actions& actions)
{
    QWidget* box = section(QStringLiteral("settings.documents"), L10n::Settings::Documents::title());
    for (LegalDocument document : LegalDocument::allCases()) {
        const auto open = actions.openDocument;
        // The document travels to the window as the integer of its LegalDocument::Value, so
        // openDocument has to read it back by the same enumeration. The lambda keeps its own
        // copies because the loop variable changes with each row.
        rows(box)->addWidget(AiSettingsWidgets::rowButton(QStringLiteral("settings.document.") + document.rawValue(),
                                                          document.title(), QString(), true,
                                                          [open, document] { open(int(LegalDocument::Value(document))); }));
    }
    return box;
}

QWidget* guest(SettingsModel& model, const Actions& actions)
{
    QWidget* box = section(QStringLiteral("settings.guest"));
    rows(box)->addWidget(muted(QStringLiteral("settings.guest.line"), L10n::Guest::line()));
    const QPointer<Session> session(&model.session());
    // The window is dismissed before the sign-in is asked for, so that the sign-in does not come
    // up behind it. The start is tracked in between, whether or not the session is still there.
    QPushButton* signIn = action(QStringLiteral("profile.connectAccount"), L10n::Guest::signIn(), [session, dismiss = actions.dismiss] {
        if (dismiss)
            dismiss();
        AppAnalytics::track(QStringLiteral("guest:connect_start"), {});
        if (session)
            session->setShowsSignIn(true);
    });
    // The way to an account reads as the action it is, in the tint of the
    // form's buttons; the other device's moment stays a quiet muted line.
    ZazorButtonRoles::set(signIn, ZazorButtonRole::link);
    rows(box)->addWidget(signIn);
    // The moment about the same tasks on another device shows once the
    // window has gone.
    const QPointer<AppData> data(&model.data());
    // The dismissal is handed over instead of being called here, because the moment has to wait
    // for the window to go. If the data has gone, the press does nothing.
    QPushButton* device = action(QStringLiteral("profile.guestDevice"), L10n::string(QStringLiteral("guest.moment.device.badge")),
                                 [data, dismiss = actions.dismiss] {
                                     if (data)
                                         GuestMomentActions::presentAfterDismiss(GuestMoment::device, dismiss, *data);
                                 });
    device->setFont(TypeScale::font(TypeScale::Style::footnote));
    // Starts from the button's own palette and replaces one colour, leaving its disabled look and
    // its background as the helper made them.
    QPalette quiet = device->palette();
    quiet.setColor(QPalette::ButtonText, Theme::textMuted().current());
    device->setPalette(quiet);
    rows(box)->addWidget(device);
    return box;
}

// The full account section: the email, the shared account actions and, last, signing out. Signing
// out goes to the window's confirmSignOut and does not touch the session here.
QWidget* account(SettingsModel& model, const Actions& actions)
{
    QWidget* box = section(QStringLiteral("settings.account"), L10n::Settings::account());
    QVBoxLayout* into = rows(box);
    into->addWidget(muted(QStringLiteral("settings.account.email"), model.user().email));
    addAccountActions(into, model, actions);
    into->addWidget(action(QStringLiteral("profile.signOut"), L10n::Common::signOut(), actions.confirmSignOut, true));
    return box;
}

// The same actions without the email line and without signing out. It carries the same object name
// as the full section, so a window should hold one of the two, or a lookup by name becomes
// ambiguous.
QWidget* accountActions(SettingsModel& model, const Actions& actions)
{
    QWidget* box = section(QStringLiteral("settings.account"), L10n::Settings::account());
    addAccountActions(rows(box), model, actions);
    return box;
}

}  // namespace SettingsSections

namespace settings_sections {

// Fills a column that the caller owns, so that `account` and `accountActions` offer the same rows
// in the same order. What appears depends on the session's saved guest data and on the state of
// the deletion.
void addAccountActions(QVBoxLayout* into, SettingsModel& model, const SettingsSections::Actions& actions)
{
    namespace A = L10n::Settings::AccountActions;
    const QPointer<SettingsModel> owner(&model);
    Session* session = &model.session();
    // Offered only while the session still holds a guest user saved on this computer. The window
    // goes first, then the session is told to show the transfer.
    if (session->savedLocalUser()) {
        const QPointer<Session> guarded(session);
        into->addWidget(action(QStringLiteral("settings.account.import"), L10n::Guest::importTitle(), [guarded, dismiss = actions.dismiss] {
            if (dismiss)
                dismiss();
            if (guarded)
                guarded->setShowsLocalTransfer(true);
        }));
    }
    AppData* data = &model.data();
    const auto push = actions.push;
    into->addWidget(AiSettingsWidgets::rowButton(QStringLiteral("settings.account.loginApprovals"),
                                                 L10n::LoginApproval::pending(), QString(), true, [push, session, data] {
                                                     push(new LoginApprovalView(*session, data->clock()),
                                                          QStringLiteral("settings.loginApprovals.page"),
                                                          L10n::LoginApproval::pending());
                                                 }));
    into->addWidget(AiSettingsWidgets::rowButton(QStringLiteral("settings.account.merge"), L10n::AccountMerge::title(),
                                                 QString(), true, [push, session, data] {
                                                     push(new AccountMergeView(session, *data),
                                                          QStringLiteral("settings.accountMerge.page"),
                                                          L10n::AccountMerge::title());
                                                 }));
    // Read once for keep, export and delete alike. The buttons do not free themselves when the
    // work ends: they are enabled again by building the section anew.
    const bool busy = model.isBusy();
    if (SettingsRules::showsDeletionNotice(model.deletion())) {
        // Reading through deletion and purgeAt without another check relies on
        // showsDeletionNotice, which is true only when both are set. Loosening that rule would
        // break this line.
        const QString date = SettingsRules::purgeDate(*model.deletion()->purgeAt, QLocale::system());
        QLabel* notice = text(QStringLiteral("settings.account.deletingNotice"), A::deletingNotice(date),
                              TypeScale::Style::footnote, Theme::danger());
        notice->setWordWrap(true);
        into->addWidget(notice);
        QPushButton* keep = action(QStringLiteral("settings.account.keep"), A::keepAccount(), [owner] {
            if (owner)
                owner->keepAccount();
        });
        keep->setEnabled(!busy);
        into->addWidget(keep);
    }
    QPushButton* exporting = action(QStringLiteral("settings.account.export"), A::export_(), [owner] {
        if (owner)
            owner->exportData();
    });
    exporting->setEnabled(!busy);
    into->addWidget(exporting);
    // Stands apart from the notice above and is not its plain opposite. Not deleting, or not
    // known: delete shows. Deleting with a date: notice and keep show. Deleting without a date:
    // neither, and export is what remains of the three.
    if (SettingsRules::showsDeleteButton(model.deletion())) {
        // The press goes to the window's confirmDelete and not to the model, unlike export and
        // keep, which start at once.
        QPushButton* remove = action(QStringLiteral("settings.account.delete"), A::delete_(), actions.confirmDelete, true);
        remove->setEnabled(!busy);
        into->addWidget(remove);
    }
}

}  // namespace settings_sections
