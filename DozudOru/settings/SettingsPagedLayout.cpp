/*
 * Builds the first page of the settings window: a column of sections whose rows open further
 * pages, leave for another part of the program or start an action. build() puts the sections
 * together, and a local profile gets the guest section where an account gets the sign-in row and
 * the sign-out button. Rows that lead to a page get their action from opener(), which also offers
 * it to the window under the page's name, so a page can be reached without a click on its row.
 * Clicks and page builders run long after build() has returned, so they hold copies of the
 * context's parts and guarded pointers to the model or the data.
 */
#include "DozudOru/settings/SettingsPagedLayout.h"

#include "DozudOru/aisettings/AiSettingsEnvironment.h"
#include "DozudOru/aisettings/AiSettingsView.h"
#include "DozudOru/aisettings/AiSettingsWidgets.h"
#include "DozudOru/analytics/AnalyticsSettingsSection.h"
#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/avatar/AvatarSettingsView.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/models/DeviceModelStore.h"
#include "DozudOru/settings/SettingsModel.h"
#include "DozudOru/settings/SettingsRow.h"
#include "DozudOru/settings/StorageSettingsView.h"
#include "DozudOru/world/PixelAvatarView.h"
#include "ZazorKit/session/Session.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ui/RoundedFill.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/AnalyticsConsent.h"
#include "l10n/generated/Avatar.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Desktop.h"
#include "l10n/generated/Dump.h"
#include "l10n/generated/Finance.h"
#include "l10n/generated/Guest.h"
#include "l10n/generated/Islands.h"
#include "l10n/generated/Onboarding.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <QCoro/QCoroTask>

namespace settings_paged_layout {

constexpr QSize avatarTile(72, 80);
constexpr double avatarTileRadius = 18;
// Centred in the 72 by 80 tile, the figure leaves 6 pixels free at the left and right and 7 above
// and below.
constexpr QSize avatarFigure(60, 66);

using SettingsPagedLayout::Context;
namespace Profile = L10n::Islands::Profile;

// A section of rows without a header.
QWidget* rowsSection(const QString& name, const QList<QWidget*>& rows)
{
    QWidget* box = AiSettingsWidgets::section(name);
    // Null entries are passed over, so a caller may list a row that does not apply. The rows go
    // into the section's inner layout, not into the box itself.
    for (QWidget* row : rows)
        if (row)
            AiSettingsWidgets::rows(box)->addWidget(row);
    return box;
}

// A page's content: its sections one under the other.
QWidget* page(const QList<QWidget*>& sections)
{
    // Made without a parent: it belongs to whoever opens the page. The layout makes the sections
    // its children.
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::m));
    // A null section is left out, which the help page uses for a local profile.
    for (QWidget* section : sections)
        if (section)
            column->addWidget(section);
    // Takes up the spare height, so that a short page keeps its sections at the top instead of
    // spreading them.
    column->addStretch(1);
    return content;
}

// A row's way of opening the page of this name, told to the window too.
std::function<void()> opener(const Context& context, const QString& page, std::function<void()> open)
{
    // Offered while the rows are being built, not on a click, so the window knows the page before
    // anyone has opened it. The window and the row get the same function.
    if (context.offer)
        context.offer(page, open);
    return open;
}

// A row's way of opening a page of sections.
std::function<void()> sectionsOpener(const Context& context, const QString& page, const QString& title,
                                     std::function<QWidget*()> build)
{
    // Copies openPage out of the context, which is only a reference here and may be gone by the
    // time of the click. The builder is handed on uncalled, so the widgets are not made before the
    // page is opened.
    return opener(context, page, [open = context.openPage, build, page, title] { open(build, page, title); });
}

QWidget* avatarPage(SettingsModel& model, const Context& context)
{
    // The traits are read when the page opens, so the editor starts from the avatar of that moment
    // and not from the one the header was built with.
    return new AvatarSettingsView(model.session(), SettingsSections::avatar(model, context.actions),
                                  context.actions.onAvatarSaved, context.actions.back);
}


// The header: the person's figure on its tile, the name and a second line.
QWidget* header(SettingsModel& model, const Context& context)
{
    // A local profile has no name or address to show, so fixed texts stand in for both lines
    // further down.
    const bool local = model.data().isLocal();
    const AuthUser& user = model.user();
    // The whole header is one button, and the tile and the texts are laid out inside it.
    auto* button = new QPushButton;
    button->setObjectName(QStringLiteral("profile.header"));
    button->setFlat(true);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(button);
    row->setContentsMargins(int(Theme::Space::s), int(Theme::Space::s), int(Theme::Space::s), int(Theme::Space::s));
    row->setSpacing(int(Theme::Space::l));

    auto* tile = new RoundedFill(Theme::surface2(), avatarTileRadius, button);
    tile->setFixedSize(avatarTile);
    // The mouse passes through the tile and its children to the button, so a press on the figure
    // counts as a press on the header.
    tile->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* tileLayout = new QHBoxLayout(tile);
    tileLayout->setContentsMargins(0, 0, 0, 0);
    // Empty when there is no avatar to draw; the dashed symbol then takes the figure's place.
    const std::optional<AvatarTraits> avatar = SettingsSections::avatar(model, context.actions);
    if (avatar) {
        auto* figure = new PixelAvatarView(*avatar, false, false, true, tile);
        figure->setObjectName(QStringLiteral("profile.header.figure"));
        figure->setFixedSize(avatarFigure);
        tileLayout->addWidget(figure, 0, Qt::AlignCenter);
    } else {
        auto* placeholder = new QLabel(tile);
        placeholder->setObjectName(QStringLiteral("profile.header.placeholder"));
        // The symbol is drawn as a square with the size of the large title's type, so it follows
        // the type scale.
        const int side = TypeScale::size(TypeScale::Style::largeTitle);
        placeholder->setPixmap(SymbolTable::icon(u"person.crop.circle.dashed", Theme::textMuted()).pixmap(side, side));
        tileLayout->addWidget(placeholder, 0, Qt::AlignCenter);
    }
    row->addWidget(tile);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    // An account without a name shows its email here, and then both lines read the same.
    const QString name = local ? L10n::Desktop::localProfile() : (user.name ? *user.name : user.email);
    const QString line = local ? L10n::Guest::line() : user.email;
    QLabel* title = ThemedText::label(name, TypeScale::Style::title2, Theme::text());
    title->setObjectName(QStringLiteral("profile.header.name"));
    title->setFont(TypeScale::font(TypeScale::Style::title2, QFont::Bold));
    // The name keeps to one line, while the second line may wrap.
    title->setWordWrap(false);
    QLabel* second = ThemedText::label(line, TypeScale::Style::footnote, Theme::textMuted());
    second->setObjectName(QStringLiteral("profile.header.line"));
    second->setWordWrap(true);
    // Together with the stretch after the labels this centres the two lines against the taller
    // tile.
    texts->addStretch(1);
    for (QLabel* label : {title, second}) {
        // As with the tile, a press on the text must reach the button.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(label);
    }
    texts->addStretch(1);
    row->addLayout(texts, 1);
    // The button has no text of its own, only child labels, so a screen reader needs the name
    // given here.
    button->setAccessibleName(name);
    // A QPushButton takes its size hint from its own text and icon, not from a layout placed in
    // it. Without this minimum the header would be too low for the tile: it needs the tile's 80
    // pixels plus the small space above and below.
    button->setMinimumHeight(avatarTile.height() + 2 * int(Theme::Space::s));
    const QPointer<SettingsModel> owner(&model);
    const QString editor = QStringLiteral("settings.avatar.page");
    // The context is captured by value, since the caller's may not last until the click. The
    // guarded pointer makes the press do nothing once the model is gone.
    QObject::connect(button, &QPushButton::clicked, button, opener(context, editor, [owner, context, editor] {
        if (owner)
            context.actions.push(avatarPage(*owner, context), editor, L10n::Avatar::title());
    }));
    return rowsSection(QStringLiteral("profile.headerSection"), {button});
}

// A free function with its parameters by value: they are copied into the coroutine's frame and
// stay valid through the wait, which the captures of a click handler would not be sure to do.
// Without the data there is no wait and the window closes at once.
QCoro::Task<> resumeOnboarding(QPointer<AppData> data, std::function<void()> dismiss)
{
    if (data)
        co_await data->resumeOnboarding(QStringLiteral("profile"));
    // Whatever the answer, the window closes once it came.
    if (dismiss)
        dismiss();
}

// The rows of the person's own things. The finance row and the row for resuming the introduction
// depend on the data as it is at build time, so a later change shows only when the section is
// built again.
QWidget* mainSection(SettingsModel& model, const Context& context)
{
    AppData& data = model.data();
    const QPointer<AppData> guarded(&data);
    const QPointer<SettingsModel> owner(&model);
    Session* session = &model.session();
    // Copied for the click handlers. It may be empty, which is why each of them tests it before
    // the call.
    const auto dismiss = context.actions.dismiss;
    QList<QWidget*> rows;
    rows.append(new SettingsRow(QStringLiteral("profile.character"), Profile::character(),
                                QStringLiteral("person.crop.square"), true,
                                sectionsOpener(context, QStringLiteral("profile.character.page"), Profile::character(),
                                               [owner, context]() -> QWidget* {
                                                   // The section is made only when the page opens; null
                                                   // tells the opener that the model has gone.
                                                   return owner ? page({SettingsSections::character(*owner, context.actions)})
                                                                : nullptr;
                                               })));
    // In these rows the flag before the action is true where the row leads to a page in this
    // window and false where it acts or leaves.
    rows.append(new SettingsRow(QStringLiteral("profile.islands"), Profile::islands(), QStringLiteral("map"), false,
                                [guarded, dismiss] {
                                    // The tab is switched before the window closes, so the islands
                                    // are already chosen when the main window comes to the front.
                                    if (guarded)
                                        guarded->router().setTab(AppTab::spaces);
                                    if (dismiss)
                                        dismiss();
                                }));
    const QString aiPage = QStringLiteral("settings.ai.page");
    auto* ai = new SettingsRow(QStringLiteral("profile.vovuvado"), Profile::vovuvado(), QStringLiteral("sparkles"), true,
                               opener(context, aiPage, [guarded, session, push = context.actions.push, aiPage] {
                                   if (guarded)
                                       push(new AiSettingsView(*guarded, session), aiPage, Profile::vovuvado());
                               }));
    // Read once, while building; without a chosen model the detail stays empty.
    ai->setDetail(data.deviceModels().selectedModelTitle().value_or(QString()));
    rows.append(ai);
    // Left out entirely, not greyed, while finance is off.
    if (data.financeEnabled())
        rows.append(new SettingsRow(QStringLiteral("profile.finance"), L10n::Finance::menu(),
                                    QStringLiteral("wallet.bifold"), false,
                                    SettingsSections::openFinance(model, dismiss)));
    const QString storagePage = QStringLiteral("settings.storage.page");
    rows.append(new SettingsRow(QStringLiteral("profile.storage"), L10n::string(QStringLiteral("deviceStorage.title")),
                                QStringLiteral("internaldrive"), true,
                                opener(context, storagePage, [guarded, push = context.actions.push, storagePage] {
                                    // Like the AI page, this view works on the data alone, so the
                                    // data is what is guarded here and not the model.
                                    if (guarded)
                                        push(new StorageSettingsView(*guarded), storagePage,
                                             L10n::string(QStringLiteral("deviceStorage.title")));
                                })));
    // Closes first and opens afterwards, in contrast to the islands row: the sheet is shown by the
    // router and must not come up while this window is still closing.
    rows.append(new SettingsRow(QStringLiteral("profile.dump"), L10n::Dump::profile(),
                                QStringLiteral("brain.head.profile"), false, [guarded, dismiss] {
                                    if (dismiss)
                                        dismiss();
                                    // The dump sheet follows once the window has gone.
                                    if (guarded)
                                        QTimer::singleShot(SettingsPagedLayout::dumpDelayMs, guarded.data(), [guarded] {
                                            // The timer is bound to the data and not to the row,
                                            // which may be destroyed with the window before the
                                            // delay is over. If the data goes first, Qt drops the
                                            // call.
                                            if (guarded)
                                                guarded->router().setShowsDump(true);
                                        });
                                }));
    // Shown only while steps are left. With three steps in the list, the detail is the text for
    // three.
    if (!data.reentrySteps().isEmpty()) {
        // Gets an empty action, because the press is connected separately below.
        auto* reentry = new SettingsRow(QStringLiteral("profile.reentry"), L10n::Onboarding::Reentry::title(),
                                        QStringLiteral("figure.wave"), false, {});
        reentry->setDetail(L10n::Onboarding::Reentry::steps(data.reentrySteps().size()), true);
        // Each press asks again: the request is idempotent, and the screen
        // stays open until its answer came.
        QObject::connect(reentry, &QPushButton::clicked, reentry, [guarded, dismiss] {
            // The handle ends with this handler, but a QCoro task runs on without it. The variable
            // only makes clear that the result is ignored.
            QCoro::Task<> resuming = resumeOnboarding(guarded, dismiss);
            Q_UNUSED(resuming);
        });
        rows.append(reentry);
    }
    return rowsSection(QStringLiteral("profile.main"), rows);
}

// The rows for how the program looks and behaves, each leading to a page of sections. Apart from
// the sign-in row, a local profile has the same ones as an account.
QWidget* preferencesSection(SettingsModel& model, const Context& context)
{
    const QPointer<SettingsModel> owner(&model);
    const bool local = model.data().isLocal();
    // Ties a row to its page: the page's name is the row's name with an ending, so profile.theme
    // opens profile.theme.page. The list of sections is asked for on opening, with the model
    // checked first, so the functions passed in may use the model without a check of their own.
    const auto open = [owner, context](const QString& name, const QString& title,
                                       std::function<QList<QWidget*>(SettingsModel&)> sections) {
        return sectionsOpener(context, name + QStringLiteral(".page"), title, [owner, sections]() -> QWidget* {
            return owner ? page(sections(*owner)) : nullptr;
        });
    };
    QList<QWidget*> rows;
    // A copy for the page builders, which run after this function has returned.
    const SettingsSections::Actions actions = context.actions;
    // A local profile has no account to sign in to, so neither this row nor its page exists there.
    if (!local) {
        QWidget* whatsapp = context.whatsapp;
        QWidget* methods = context.methods;
        rows.append(new SettingsRow(QStringLiteral("profile.signIn"), Profile::signIn(), QStringLiteral("key"), true,
                                    open(QStringLiteral("profile.signIn"), Profile::signIn(),
                                         [actions, whatsapp, methods](SettingsModel& m) {
                                             return QList<QWidget*>{SettingsSections::telegram(m, actions), whatsapp,
                                                                    methods, SettingsSections::accountActions(m, actions)};
                                         })));
    }
    rows.append(new SettingsRow(QStringLiteral("profile.notifications"), Profile::notifications(),
                                QStringLiteral("bell"), true,
                                open(QStringLiteral("profile.notifications"), Profile::notifications(), [](SettingsModel& m) {
                                    // The switches and the morning summary share a page, since the
                                    // summary also arrives as a notification.
                                    return QList<QWidget*>{SettingsSections::notifications(m),
                                                           SettingsSections::morningSummary(m)};
                                })));
    rows.append(new SettingsRow(QStringLiteral("profile.language"), Profile::language(), QStringLiteral("globe"), true,
                                open(QStringLiteral("profile.language"), Profile::language(), [](SettingsModel& m) {
                                    return QList<QWidget*>{SettingsSections::language(m)};
                                })));
    rows.append(new SettingsRow(QStringLiteral("profile.theme"), Profile::theme(), QStringLiteral("paintpalette"), true,
                                open(QStringLiteral("profile.theme"), Profile::theme(), [actions](SettingsModel& m) {
                                    // Three sections under one row: the look, the behaviour
                                    // switches and the tabs.
                                    return QList<QWidget*>{SettingsSections::appearance(m), SettingsSections::behaviour(m),
                                                           SettingsSections::tabs(m, actions)};
                                })));
    // Copied on its own, so that the builder need not hold the whole context.
    const auto privacy = context.openPrivacy;
    rows.append(new SettingsRow(QStringLiteral("profile.analytics"), L10n::AnalyticsConsent::settings(),
                                QStringLiteral("hand.raised"), true,
                                open(QStringLiteral("profile.analytics"), L10n::AnalyticsConsent::settings(),
                                     [privacy](SettingsModel& m) {
                                         return QList<QWidget*>{new AnalyticsSettingsSection(m.preferences(), privacy)};
                                     })));
    return rowsSection(QStringLiteral("profile.preferences"), rows);
}

// The last two rows, for the keyboard and for help.
QWidget* companionSection(SettingsModel& model, const Context& context)
{
    const QPointer<SettingsModel> owner(&model);
    const SettingsSections::Actions actions = context.actions;
    auto* keyboard = new SettingsRow(QStringLiteral("settings.companion"), L10n::Desktop::keyboard(),
                                     QStringLiteral("keyboard"), true,
                                     sectionsOpener(context, QStringLiteral("settings.keyboard.page"),
                                                    L10n::Desktop::keyboard(),
                                                    [] { return page({SettingsSections::keyboard()}); }));
    auto* help = new SettingsRow(QStringLiteral("profile.help"), Profile::help(), QStringLiteral("questionmark.circle"),
                                 true,
                                 sectionsOpener(context, QStringLiteral("profile.help.page"), Profile::help(),
                                                [owner, actions]() -> QWidget* {
                                                    if (!owner)
                                                        return nullptr;
                                                    // Asked when the page opens, not when the row is
                                                    // built.
                                                    const bool local = owner->data().isLocal();
                                                    // Feedback is for accounts only. For a local profile
                                                    // the entry is null and page() leaves it out, so the
                                                    // games come first.
                                                    return page({local ? nullptr : SettingsSections::feedback(*owner, actions),
                                                                 SettingsSections::games(actions),
                                                                 SettingsSections::documents(actions)});
                                                }));
    return rowsSection(QStringLiteral("profile.companion"), {keyboard, help});
}

}  // namespace settings_paged_layout

namespace SettingsPagedLayout {

// Appends to the end of the given column and removes nothing, so a caller who builds again must
// empty the column first. The model and the context are needed as references only during the call;
// whatever runs later has its own copies or guarded pointers.
void build(QVBoxLayout* column, SettingsModel& model, const Context& context)
{
    using namespace settings_paged_layout;
    const bool local = model.data().isLocal();
    column->addWidget(header(model, context));
    // Stands right below the header, ahead of the ordinary rows.
    if (local)
        column->addWidget(SettingsSections::guest(model, context.actions));
    column->addWidget(mainSection(model, context));
    column->addWidget(preferencesSection(model, context));
    column->addWidget(companionSection(model, context));
    if (!local) {
        // The press runs the context's confirmSignOut and does not call the model's signOut() from
        // here.
        QPushButton* signOut = SettingsSections::button(QStringLiteral("profile.signOut"), L10n::Common::signOut(),
                                                        context.actions.confirmSignOut, true);
        // Lets the button fill the width of its section while its height stays at the hint.
        signOut->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        column->addWidget(rowsSection(QStringLiteral("profile.signOutSection"), {signOut}));
    }
}

}  // namespace SettingsPagedLayout
