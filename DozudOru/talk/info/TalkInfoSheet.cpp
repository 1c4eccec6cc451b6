/*
 * Builds the information sheet's widgets once and then keeps them in step with the model. In
 * pages_ the main page has place 0, one member's page place 1 and the full member list place 2;
 * the library is added behind them while it is open. Clicks call the model, its changed signal
 * leads to refresh, and refresh sets visibility, texts and switches anew and rebuilds the member
 * rows. Which member is open, and whether the full list led there, is the sheet's own state, while
 * everything about the chat is read from the model at each refresh.
 */
#include "DozudOru/talk/info/TalkInfoSheet.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/talk/TalkBadge.h"
#include "DozudOru/talk/info/TalkMemberRow.h"
#include "design-system/ZazorButtonRole.h"
#include "DozudOru/calls/chatai/TalkAiSection.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/talk/info/InviteLinkRow.h"
#include "DozudOru/talk/library/TalkLibraryScreen.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButton.h"
#include "design-system/ZazorStyle.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/engine/L10n.h"
#include "l10n/engine/SystemDates.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Talk.h"

#include <QtCore/QLocale>
#include <QtCore/QSignalBlocker>
#include <QtGui/QPainter>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

using Components::Schemas::TalkMemberSettings;
using Components::Schemas::TalkPermissions;
using Components::Schemas::TalkPerson;
using Components::Schemas::TalkRole;

namespace talk_info_sheet {

// The badge at the head of the member page.
constexpr int editorBadge = 72;

QLabel* sectionTitle(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    ThemedText::apply(label, TypeScale::font(TypeScale::Style::footnote, QFont::DemiBold), Theme::textMuted());
    return label;
}

// Wrapping lets a long text grow downwards instead of forcing the sheet wider.
QLabel* line(const QString& text, QWidget* parent, TypeScale::Style style, const DynamicColor& colour)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    ThemedText::apply(label, style, colour);
    return label;
}

QLabel* footnote(const QString& text, QWidget* parent, const DynamicColor& colour = Theme::textMuted())
{
    return line(text, parent, TypeScale::Style::footnote, colour);
}

// A row that opens a page: the symbol and title at the leading edge, a
// chevron at the trailing one, the whole row taking the click.
QPushButton* pageLink(const QString& name, const QString& title, const QString& symbol, QWidget* parent)
{
    auto* row = new QPushButton(title, parent);
    row->setObjectName(name);
    row->setFlat(true);
    row->setIcon(SymbolTable::icon(symbol, Theme::accent()));
    ZazorStyle::setLeadingAligned(row);
    row->setCursor(Qt::PointingHandCursor);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, int(Theme::Space::s), 0);
    // The button paints its own icon and text, so this layout holds nothing but the chevron, and
    // the stretch pushes it to the trailing edge.
    layout->addStretch(1);
    auto* chevron = new QLabel(row);
    chevron->setObjectName(name + QStringLiteral(".chevron"));
    // Mouse events pass through the chevron to the button beneath, which keeps the whole row one
    // target.
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    const int side = TypeScale::size(TypeScale::Style::footnote);
    chevron->setPixmap(SymbolTable::icon(u"chevron.right", Theme::textMuted()).pixmap(side, side));
    layout->addWidget(chevron);
    return row;
}

QPushButton* button(const QString& name, ZazorButtonStyle::Kind kind, QWidget* parent)
{
    auto* made = new ZazorButton(kind, QString(), parent);
    made->setObjectName(name);
    return made;
}

// The sheet's action buttons, plain or destructive, all of one size.
QPushButton* actionButton(const QString& name, ZazorButtonRole role, QWidget* parent, const QString& text = {})
{
    auto* made = new QPushButton(text, parent);
    made->setObjectName(name);
    ZazorButtonRoles::set(made, role);
    return made;
}

// Installs the layout on the widget, so layout->parentWidget() gives that widget back; rightRows
// and fillMembers rely on this to find the parent for their rows. Zero margins keep nested columns
// from adding up their indents.
QVBoxLayout* column(QWidget* widget, double spacing = Theme::Space::s)
{
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(spacing));
    return layout;
}

}  // namespace talk_info_sheet

// The locale's own pattern for day, full month and time, joined with its
// own words: "March 5 at 2:30 PM", "5 марта в 14:30".
QString TalkInfoSheet::inviteDate(const QDateTime& when, const QLocale& locale)
{
    return L10n::SystemDates(locale).dayMonthTime(when, false);
}

using namespace talk_info_sheet;

// The constructor only passes the Done click on as doneRequested; dismissing through SheetHost is
// wired here. The sheet is also the connection's context, so the lambda cannot run after the sheet
// is gone.
TalkInfoSheet* TalkInfoSheet::inSheet(AppData& data, const QString& threadId)
{
    auto* sheet = new TalkInfoSheet(data, threadId);
    connect(sheet, &TalkInfoSheet::doneRequested, sheet, [sheet] { SheetHost::dismissSheet(sheet); });
    return sheet;
}

// The model is made before the body runs because buildMain reads its chat id and connects to it.
// As a child of the sheet it is deleted with it.
TalkInfoSheet::TalkInfoSheet(AppData& data, QString threadId, QWidget* parent)
    : Screen(parent), data_(data), model_(new TalkInfoModel(data, std::move(threadId), this))
{
    setObjectName(QStringLiteral("talk.info"));
    setWindowTitle(L10n::Talk::Info::title());
    auto* layout = new QVBoxLayout(this);
    const int margin = int(Theme::Space::l);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(int(Theme::Space::m));

    auto* header = new QHBoxLayout();
    auto* title = new QLabel(L10n::Talk::Info::title(), this);
    ThemedText::apply(title, TypeScale::font(TypeScale::Style::headline, QFont::DemiBold), Theme::text());
    auto* done = button(QStringLiteral("talk.info.done"), ZazorButtonStyle::Kind::primary, this);
    done->setText(L10n::Common::done());
    header->addWidget(title, 1);
    header->addWidget(done);
    layout->addLayout(header);

    pages_ = new QStackedWidget(this);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(buildMain(data));
    // The order of these three calls fixes the page numbers. openMember, openAllMembers,
    // openLibrary and refreshMember address pages by 0 and 1, so a page put in front would send
    // them to the wrong one.
    pages_->addWidget(scroll);
    pages_->addWidget(buildMember());
    pages_->addWidget(buildAllMembers());
    layout->addWidget(pages_, 1);
    setMinimumSize(420, 520);

    connect(done, &QPushButton::clicked, this, &TalkInfoSheet::doneRequested);
    connect(model_, &TalkInfoModel::changed, this, &TalkInfoSheet::refresh);
    addAppearanceTask(QStringLiteral("load"), [this](TaskGuard) -> QCoro::Task<> { co_await model_->load(); });
    addAppearanceTask(QStringLiteral("ai"), [this](TaskGuard) -> QCoro::Task<> { co_await model_->loadAi(); });
    // Gives the sheet its state before anything is loaded: the chat sections and the member
    // content are hidden. It must follow the building of the pages, since refresh reaches into
    // widgets on more than one of them.
    refresh();
}

QWidget* TalkInfoSheet::buildMain(AppData& data)
{
    main_ = new QWidget(this);
    QVBoxLayout* layout = column(main_, Theme::Space::l);
    // Holds what needs a chat record, so refresh can hide it all with one call until the record is
    // there.
    threadSections_ = new QWidget(main_);
    QVBoxLayout* sections = column(threadSections_, Theme::Space::l);

    // Head: name, seats, guest hint, mute.
    auto* head = new QWidget(threadSections_);
    QVBoxLayout* headLayout = column(head);
    name_ = new QLineEdit(head);
    name_->setObjectName(QStringLiteral("talk.info.name"));
    name_->setPlaceholderText(L10n::Talk::Info::name());
    name_->setAccessibleName(L10n::Talk::Info::name());
    save_ = button(QStringLiteral("talk.info.save"), ZazorButtonStyle::Kind::primary, head);
    save_->setText(L10n::Talk::Info::save());
    // Save stands below the name it keeps.
    headLayout->addWidget(name_);
    headLayout->addWidget(save_, 0, Qt::AlignLeft);
    headline_ = line(QString(), head, TypeScale::Style::headline, Theme::text());
    headline_->setObjectName(QStringLiteral("talk.info.headline"));
    headLayout->addWidget(headline_);
    seats_ = line(QString(), head, TypeScale::Style::body, Theme::textMuted());
    seats_->setObjectName(QStringLiteral("talk.info.seats"));
    headLayout->addWidget(seats_);
    guestHint_ = footnote(L10n::Talk::Info::guestHint(), head, Theme::text());
    headLayout->addWidget(guestHint_);
    mute_ = actionButton(QStringLiteral("talk.info.mute"), ZazorButtonRole::secondary, head);
    headLayout->addWidget(mute_, 0, Qt::AlignLeft);
    sections->addWidget(head);

    // What was shared in the chat.
    auto* library = pageLink(QStringLiteral("talk.info.library"), L10n::Talk::Library::title(),
                             "photo.on.rectangle.angled"_sym, threadSections_);
    connect(library, &QPushButton::clicked, this, [this] { openLibrary(true); });
    sections->addWidget(library);

    // Invitation link.
    invite_ = new QWidget(threadSections_);
    QVBoxLayout* inviteLayout = column(invite_);
    // The row is given the app's clock, not one of its own. It stays hidden until the model has a
    // link made in this sheet.
    linkRow_ = new InviteLinkRow(&data.clock(), invite_);
    inviteLayout->addWidget(linkRow_);
    linkActive_ = footnote(QString(), invite_);
    linkActive_->setObjectName(QStringLiteral("talk.info.inviteActive"));
    inviteLayout->addWidget(linkActive_);
    auto* linkButtons = new QHBoxLayout();
    newLink_ = actionButton(QStringLiteral("talk.info.newLink"), ZazorButtonRole::secondary, invite_);
    // Revoking ends the link for everyone holding it: a destructive action.
    revoke_ = actionButton(QStringLiteral("talk.info.revoke"), ZazorButtonRole::destructive, invite_,
                           L10n::Talk::Info::revoke());
    linkButtons->addWidget(newLink_);
    linkButtons->addWidget(revoke_);
    linkButtons->addStretch(1);
    inviteLayout->addLayout(linkButtons);
    inviteLayout->addWidget(footnote(L10n::Talk::Info::inviteHint(), invite_));
    sections->addWidget(invite_);

    // Members.
    sections->addWidget(sectionTitle(L10n::Talk::membersTitle(), threadSections_));
    auto* memberList = new QWidget(threadSections_);
    members_ = column(memberList, Theme::Space::xs);
    sections->addWidget(memberList);

    // History and default rights, for managers.
    history_ = new QCheckBox(L10n::Talk::Info::historyVisible(), threadSections_);
    history_->setObjectName(QStringLiteral("talk.info.historyVisible"));
    ZazorStyle::setSwitch(history_);
    sections->addWidget(history_);
    defaults_ = new QWidget(threadSections_);
    QVBoxLayout* defaultsLayout = column(defaults_, Theme::Space::xs);
    defaultsLayout->addWidget(sectionTitle(L10n::Talk::Info::permissions(), defaults_));
    defaultRights_ = rightRows(defaultsLayout, QStringLiteral("talk.info.default."));
    defaultsLayout->addWidget(footnote(L10n::Talk::Info::permissionsHint(), defaults_));
    sections->addWidget(defaults_);

    layout->addWidget(threadSections_);
    // Stands outside threadSections_, so a first load that fails can still be reported while those
    // sections are hidden. The AI section is outside for the same reason: it does not depend on
    // the chat record.
    failed_ = line(L10n::Talk::Info::failed(), main_, TypeScale::Style::body, Theme::danger());
    failed_->setObjectName(QStringLiteral("talk.info.failed"));
    layout->addWidget(failed_);
    aiSection_ = new TalkAiSection(TalkAiSession::of(data), model_->threadId(), main_);
    layout->addWidget(aiSection_);
    connect(aiSection_, &TalkAiSection::stateChanged, model_, &TalkInfoModel::setAi);
    layout->addStretch(1);

    // textEdited fires for typing but not for setText, so the name that refresh writes into the
    // field does not come back to the model as an edit.
    connect(name_, &QLineEdit::textEdited, model_, &TalkInfoModel::setTitle);
    connect(save_, &QPushButton::clicked, model_, &TalkInfoModel::saveTitle);
    connect(mute_, &QPushButton::clicked, model_, &TalkInfoModel::toggleMute);
    connect(newLink_, &QPushButton::clicked, model_, &TalkInfoModel::createLink);
    connect(revoke_, &QPushButton::clicked, model_, &TalkInfoModel::revokeLink);
    // The switch has already flipped itself when clicked arrives. The refresh puts it back to what
    // the record says, so a change that is dropped or fails does not stay on show; the new value
    // appears once the answer is stored.
    connect(history_, &QCheckBox::clicked, this, [this](bool on) {
        model_->setHistoryVisible(on);
        refresh();
    });
    // Row i stands for TalkRights::all()[i], because rightRows creates the rows in that order. The
    // index is captured by value for each row.
    for (int i = 0; i < defaultRights_.size(); ++i) {
        connect(defaultRights_[i], &QCheckBox::clicked, this, [this, i](bool on) {
            model_->setDefaultRight(TalkRights::all()[i], on);
            refresh();
        });
    }
    return main_;
}

// Makes one switch per right, in the order of TalkRights::all(), and leaves the connecting to the
// caller. The layout must already be installed on a widget, as the rows take that widget as
// parent. The prefix keeps the object names of the default rows and the member rows apart.
QList<QCheckBox*> TalkInfoSheet::rightRows(QVBoxLayout* layout, const QString& prefix)
{
    QList<QCheckBox*> rows;
    for (TalkRight right : TalkRights::all()) {
        auto* row = new QCheckBox(TalkRights::label(right), layout->parentWidget());
        row->setObjectName(prefix + TalkRights::raw(right));
        ZazorStyle::setSwitch(row);
        layout->addWidget(row);
        rows.append(row);
    }
    return rows;
}

// Builds the page once for whichever member is opened; refreshMember fills it from member_. The
// handlers look at member_ when they are clicked, not when they are connected, so they act on the
// person shown at that moment.
QWidget* TalkInfoSheet::buildMember()
{
    auto* page = new QWidget(this);
    QVBoxLayout* outer = column(page, Theme::Space::m);
    auto* back = button(QStringLiteral("talk.info.member.back"), ZazorButtonStyle::Kind::secondary, page);
    back->setText(QStringLiteral("‹ ") + L10n::Talk::Info::title());
    outer->addWidget(back, 0, Qt::AlignLeft);
    // Empty while the thread does not list the person or their settings.
    memberContent_ = new QWidget(page);
    QVBoxLayout* layout = column(memberContent_, Theme::Space::m);
    outer->addWidget(memberContent_);
    outer->addStretch(1);
    auto* identity = new QVBoxLayout();
    identity->setSpacing(int(Theme::Space::s));
    memberBadge_ = new QLabel(memberContent_);
    memberBadge_->setObjectName(QStringLiteral("talk.info.member.badge"));
    memberBadge_->setFixedSize(talk_info_sheet::editorBadge, talk_info_sheet::editorBadge);
    identity->addWidget(memberBadge_, 0, Qt::AlignHCenter);
    memberName_ = new QLabel(memberContent_);
    memberName_->setObjectName(QStringLiteral("talk.info.member.name"));
    memberName_->setAlignment(Qt::AlignCenter);
    ThemedText::apply(memberName_, TypeScale::font(TypeScale::Style::title3, QFont::DemiBold), Theme::text());
    identity->addWidget(memberName_);
    memberCaption_ = footnote(QString(), memberContent_);
    memberCaption_->setObjectName(QStringLiteral("talk.info.member.caption"));
    memberCaption_->setAlignment(Qt::AlignCenter);
    identity->addWidget(memberCaption_);
    layout->addLayout(identity);
    admin_ = new QCheckBox(L10n::Talk::Info::Roles::admin(), memberContent_);
    admin_->setObjectName(QStringLiteral("talk.info.member.admin"));
    ZazorStyle::setSwitch(admin_);
    layout->addWidget(admin_);
    adminHint_ = footnote(L10n::Talk::Info::adminHint(), memberContent_);
    layout->addWidget(adminHint_);
    layout->addWidget(sectionTitle(L10n::Talk::Info::personRights(), memberContent_));
    memberRights_ = rightRows(layout, QStringLiteral("talk.info.member."));
    inherit_ = actionButton(QStringLiteral("talk.info.member.inherit"), ZazorButtonRole::secondary, memberContent_,
                            L10n::Talk::Info::inherit());
    layout->addWidget(inherit_, 0, Qt::AlignLeft);
    // Removal takes the danger colour; restoring access is a plain action.
    exclude_ = actionButton(QStringLiteral("talk.info.member.exclude"), ZazorButtonRole::destructive, memberContent_);
    layout->addWidget(exclude_, 0, Qt::AlignLeft);
    // The same failure row as the sheet's own, at body size.
    memberFailed_ = line(L10n::Talk::Info::failed(), memberContent_, TypeScale::Style::body, Theme::danger());
    memberFailed_->setObjectName(QStringLiteral("talk.info.member.failed"));
    layout->addWidget(memberFailed_);

    connect(back, &QPushButton::clicked, this, [this] {
        // Read first, because openMember(std::nullopt) clears memberFromAll_. Someone who came
        // from the full list then goes back to it, others to the main page.
        const bool toAll = memberFromAll_;
        openMember(std::nullopt);
        if (toAll)
            openAllMembers(true);
    });
    connect(admin_, &QCheckBox::clicked, this, [this](bool on) {
        if (member_)
            model_->setAdmin(*member_, on);
        // Runs even when no member is set, so that the switch returns to the recorded role instead
        // of keeping the flip of the click.
        refresh();
    });
    for (int i = 0; i < memberRights_.size(); ++i) {
        connect(memberRights_[i], &QCheckBox::clicked, this, [this, i](bool on) {
            if (member_)
                model_->setMemberRight(TalkRights::all()[i], on, *member_);
            refresh();
        });
    }
    connect(inherit_, &QPushButton::clicked, this, [this] {
        if (member_)
            model_->resetRights(*member_);
    });
    connect(exclude_, &QPushButton::clicked, this, [this] {
        // One button serves both ways: it sends the opposite of the recorded flag, so a removed
        // member (true) is restored with false. Without an entry the click does nothing.
        if (const std::optional<TalkMemberSettings> entry = member_ ? model_->settings(*member_) : std::nullopt)
            model_->setExcluded(entry->userId, !entry->excluded);
    });
    return page;
}

QWidget* TalkInfoSheet::buildAllMembers()
{
    allMembersPage_ = new QWidget(this);
    allMembersPage_->setObjectName(QStringLiteral("talk.info.allMembersPage"));
    QVBoxLayout* layout = column(allMembersPage_, Theme::Space::m);
    auto* back = button(QStringLiteral("talk.info.allMembers.back"), ZazorButtonStyle::Kind::secondary, allMembersPage_);
    back->setText(QStringLiteral("‹ ") + L10n::Talk::Info::title());
    layout->addWidget(back, 0, Qt::AlignLeft);
    auto* title = new QLabel(L10n::Talk::allMembersTitle(), allMembersPage_);
    title->setObjectName(QStringLiteral("talk.info.allMembers.title"));
    ThemedText::apply(title, TypeScale::font(TypeScale::Style::headline, QFont::DemiBold), Theme::text());
    layout->addWidget(title);
    auto* scroll = new QScrollArea(allMembersPage_);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* list = new QWidget(scroll);
    allMembers_ = column(list, Theme::Space::xs);
    // Keeps a short list at the top of the scroll area. fillMembers takes this stretch out with
    // the old rows and adds a new one.
    allMembers_->addStretch(1);
    scroll->setWidget(list);
    layout->addWidget(scroll, 1);
    connect(back, &QPushButton::clicked, this, [this] { openAllMembers(false); });
    return allMembersPage_;
}

void TalkInfoSheet::openMember(const std::optional<QString>& userId)
{
    // Has to come before the page is switched, since allMembersOpen looks at the current page.
    // Closing a member, with no id, always sets it to false.
    memberFromAll_ = userId && allMembersOpen();
    member_ = userId;
    pages_->setCurrentIndex(userId ? 1 : 0);
    refresh();
}

// Closing goes to the main page. The refresh after the switch rebuilds the rows, including the one
// or the button whose click may have led here.
void TalkInfoSheet::openAllMembers(bool open)
{
    pages_->setCurrentWidget(open ? allMembersPage_ : pages_->widget(0));
    refresh();
}

bool TalkInfoSheet::allMembersOpen() const
{
    return pages_->currentWidget() == allMembersPage_;
}

void TalkInfoSheet::openLibrary(bool open)
{
    // An earlier library page goes first, so there is at most one. removeWidget only takes it out
    // of the stack, and deleteLater is needed because the Back button being clicked may be a child
    // of this very page.
    if (library_) {
        pages_->removeWidget(library_);
        library_->deleteLater();
        library_ = nullptr;
    }
    if (!open) {
        // The library leaves by way of member_: an open member's page comes back, otherwise the
        // main page.
        pages_->setCurrentIndex(member_ ? 1 : 0);
        return;
    }
    library_ = new QWidget(pages_);
    QVBoxLayout* layout = column(library_);
    auto* back = button(QStringLiteral("talk.info.libraryBack"), ZazorButtonStyle::Kind::secondary, library_);
    back->setText(L10n::Common::back());
    connect(back, &QPushButton::clicked, this, [this] { openLibrary(false); });
    layout->addWidget(back, 0, Qt::AlignLeft);
    // Made before the heading, which takes its text from the screen, although the heading is
    // placed above it.
    auto* screen = new TalkLibraryScreen(data_, model_->threadId(), std::nullopt, library_);
    // The library's own title row: "Shared in this chat" over every chip.
    auto* title = new QLabel(screen->title(), library_);
    title->setObjectName(QStringLiteral("talk.info.library.title"));
    ThemedText::apply(title, TypeScale::font(TypeScale::Style::headline, QFont::DemiBold), Theme::text());
    layout->addWidget(title);
    layout->addWidget(screen, 1);
    // Added last, so it gets a place behind the three fixed pages and does not shift their
    // numbers.
    pages_->addWidget(library_);
    pages_->setCurrentWidget(library_);
}

// Sets each row from the right at the same index in TalkRights::all(). When there is no set at
// all, every row is off.
void TalkInfoSheet::refreshRights(const QList<QCheckBox*>& rows, const std::optional<TalkPermissions>& set)
{
    for (int i = 0; i < rows.size(); ++i) {
        // Without the blocker, setChecked would send toggled for a change that came from the model
        // and not from a click.
        const QSignalBlocker blocker(rows[i]);
        rows[i]->setChecked(set && TalkRights::value(*set, TalkRights::all()[i]));
    }
}

// Redraws from the model alone and can run at any time, with or without a chat. Widgets inside
// threadSections_ are only touched once a record exists; the failure row, the AI section and the
// member page are brought up to date in either case.
void TalkInfoSheet::refresh()
{
    const TalkInfoModel& model = *model_;
    const bool hasThread = model.thread().has_value();
    // Disables the whole main page, AI section included, while an action runs. The member page and
    // the full list are separate pages and are disabled in refreshMember and refreshMembers.
    main_->setEnabled(!model.busy());
    threadSections_->setVisible(hasThread);
    aiSection_->setState(model.ai());
    failed_->setVisible(model.failed());
    if (hasThread) {
        const auto& thread = *model.thread();
        name_->setVisible(model.managerView());
        // setText moves the cursor to the end, so it is skipped when the field already has the
        // text; otherwise each typed letter, which itself leads to a refresh, would throw the
        // cursor out of place.
        if (name_->text() != model.title())
            name_->setText(model.title());
        save_->setVisible(model.showsSave());
        save_->setEnabled(model.saveEnabled());
        // Managers get the name field and everyone else this label, so exactly one of the two is
        // shown.
        headline_->setVisible(!model.managerView());
        headline_->setText(thread.title);
        seats_->setText(L10n::Talk::Info::seats({QString::number(model.memberCount()),
                                                 QString::number(model.memberLimit())}));
        guestHint_->setVisible(thread.guest.value_or(false));
        mute_->setText(thread.muted ? L10n::Talk::unmute() : L10n::Talk::mute());

        invite_->setVisible(thread.canInvite.value_or(false));
        linkRow_->setVisible(model.link().has_value());
        if (model.link())
            linkRow_->setLink(*model.link());
        // Stands in when an invitation exists but its link was not made in this sheet: the expiry
        // is known from the record, the address is not. Once link() is set, the link row takes
        // over.
        linkActive_->setVisible(!model.link() && thread.inviteExpiresAt);
        if (thread.inviteExpiresAt)
            linkActive_->setText(L10n::Talk::Info::inviteActive(inviteDate(*thread.inviteExpiresAt, QLocale::system())));
        newLink_->setText(model.hasInvite() ? L10n::Talk::Info::newLink() : L10n::Talk::Info::invite());
        // Both are needed: someone who may invite but not manage sees the button for a new link,
        // but not the one for revoking.
        revoke_->setVisible(model.hasInvite() && thread.canManage.value_or(false));

        history_->setVisible(model.managerView());
        {
            const QSignalBlocker blocker(history_);
            history_->setChecked(model.historyVisible());
        }
        // A manager still sees no default rights when the record has no set of them, since all
        // rows would then wrongly read as off.
        defaults_->setVisible(model.managerView() && thread.defaultPermissions);
        refreshRights(defaultRights_, thread.defaultPermissions);
        refreshMembers();
    }
    // Outside the check for a record, because this is also what hides the member content when
    // there is nothing to show.
    refreshMember();
}

// Rebuilds the rows from nothing. With a count it shows at most that many and, if people are left
// over, a button to the full list: six people and a count of 4 give four rows and a button that
// says 6, while four people give no button. Without a count it shows everyone.
void TalkInfoSheet::fillMembers(QVBoxLayout* layout, std::optional<int> count)
{
    // A row may be the sender of the click that led here: it goes later.
    while (layout->count() > 0) {
        QLayoutItem* item = layout->takeAt(0);
        if (QWidget* widget = item->widget()) {
            // deleteLater waits for the event loop, so the old row is hidden at once to keep it
            // from showing beside its replacement.
            widget->hide();
            widget->deleteLater();
        }
        // Frees the layout's item only; the widget it held is a separate object and follows later.
        // Stretches have no widget and end here.
        delete item;
    }
    const QList<TalkPerson> people = model_->people();
    const int shown = count ? std::min<int>(*count, people.size()) : int(people.size());
    QWidget* parent = layout->parentWidget();
    for (int i = 0; i < shown; ++i) {
        const TalkPerson& person = people[i];
        const bool link = model_->canOpenMember(person.id);
        auto* row = new TalkMemberRow(person.id, person.name, model_->caption(person.id),
                                      link ? TalkMemberRow::Kind::link : TalkMemberRow::Kind::still, parent);
        // The id is copied into the lambda, because person refers to a list that ends with this
        // call. Rows that may not be opened get no connection.
        if (link)
            connect(row, &QAbstractButton::clicked, this, [this, id = person.id] { openMember(id); });
        layout->addWidget(row);
    }
    if (count && people.size() > *count) {
        auto* all = new QPushButton(L10n::Talk::allMembers(QString::number(people.size())), parent);
        all->setObjectName(QStringLiteral("talk.info.allMembers"));
        all->setFlat(true);
        ZazorStyle::setLeadingAligned(all);
        connect(all, &QPushButton::clicked, this, [this] { openAllMembers(true); });
        layout->addWidget(all);
    }
    // Only the full list fills a page of its own and needs the stretch; the short one sits among
    // the other sections.
    if (!count)
        layout->addStretch(1);
}

// Fills both lists each time, whichever page is open, so switching between them never shows an
// older state of the chat.
void TalkInfoSheet::refreshMembers()
{
    fillMembers(members_, TalkInfoModel::shownMembers);
    fillMembers(allMembers_, std::nullopt);
    allMembersPage_->setEnabled(!model_->busy());
}

void TalkInfoSheet::refreshMember()
{
    // Looked up anew at each refresh, so a member who loses their settings while the page is open
    // leaves entry empty.
    const std::optional<TalkMemberSettings> entry = member_ ? model_->settings(*member_) : std::nullopt;
    pages_->widget(1)->setEnabled(!model_->busy());
    memberFailed_->setVisible(model_->failed());
    // The first listing of the person counts, as in the member rows.
    std::optional<TalkPerson> person;
    for (const TalkPerson& listed : model_->people()) {
        if (entry && listed.id == entry->userId) {
            person = listed;
            break;
        }
    }
    // A thread that no longer lists the person leaves the page empty, so
    // nothing here acts on a member who is gone.
    memberContent_->setVisible(entry && person);
    // The labels keep their earlier values here, which is harmless as memberContent_ has just been
    // hidden.
    if (!entry || !person)
        return;
    memberName_->setText(person->name);
    const qreal ratio = devicePixelRatioF();
    // The pixmap is made in device pixels and then told its ratio, so painting still uses 72 by 72
    // units: at a ratio of 2 it holds 144 by 144 pixels and the badge stays sharp.
    QPixmap badge(QSize(editorBadge, editorBadge) * ratio);
    badge.setDevicePixelRatio(ratio);
    badge.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the pixmap is handed to the label.
        QPainter painter(&badge);
        painter.setRenderHint(QPainter::Antialiasing);
        TalkBadge::paint(painter, QRectF(0, 0, editorBadge, editorBadge), person->id, person->name);
    }
    memberBadge_->setPixmap(badge);
    memberCaption_->setText(model_->caption(entry->userId).value_or(QString()));
    // Only the owner may see the admin switch and its hint. An admin who opens a member gets the
    // rights and the removal button without them.
    admin_->setVisible(model_->isOwner());
    adminHint_->setVisible(model_->isOwner());
    {
        const QSignalBlocker blocker(admin_);
        admin_->setChecked(entry->role == TalkRole::admin);
    }
    refreshRights(memberRights_, entry->permissions);
    exclude_->setText(entry->excluded ? L10n::Talk::Info::restore() : L10n::Talk::Info::exclude());
    // The role is set anew each time because the same button changes between removing and
    // restoring.
    ZazorButtonRoles::set(exclude_, entry->excluded ? ZazorButtonRole::secondary : ZazorButtonRole::destructive);
}
