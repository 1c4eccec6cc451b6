#include "DozudOru/talk/info/TalkInfoSheet.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/calls/chatai/TalkAiSection.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/talk/TalkContactAvatar.h"
#include "DozudOru/talk/info/InviteLinkRow.h"
#include "DozudOru/talk/library/TalkLibraryScreen.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButton.h"
#include "design-system/ZazorStyle.h"
#include "design-system/ui/SheetHost.h"
#include "design-system/ui/SheetWork.h"
#include "l10n/engine/Formatter.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Talk.h"

#include <QtCore/QLocale>
#include <QtCore/QSignalBlocker>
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

// A member row's portrait: two lines of body text, on the spacing grid.
constexpr int avatarSize = int(Theme::Space::xl) + int(Theme::Space::s);

QLabel* sectionTitle(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    ThemedText::apply(label, TypeScale::font(TypeScale::Style::footnote, QFont::DemiBold), Theme::textMuted());
    return label;
}

QLabel* footnote(const QString& text, QWidget* parent, const DynamicColor& colour = Theme::textMuted())
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    ThemedText::apply(label, TypeScale::Style::footnote, colour);
    return label;
}

QPushButton* button(const QString& name, ZazorButtonStyle::Kind kind, QWidget* parent)
{
    auto* made = new ZazorButton(kind, QString(), parent);
    made->setObjectName(name);
    return made;
}

QVBoxLayout* column(QWidget* widget, double spacing = Theme::Space::s)
{
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(spacing));
    return layout;
}

QString inviteDate(const QDateTime& when)
{
    return L10n::Formatter().dayMonthTime(when, L10n::Formatter::Length::full);
}

}  // namespace talk_info_sheet

using namespace talk_info_sheet;

TalkInfoSheet* TalkInfoSheet::inSheet(AppData& data, const QString& threadId)
{
    auto* sheet = new TalkInfoSheet(data, threadId);
    connect(sheet, &TalkInfoSheet::doneRequested, sheet, [sheet] { SheetHost::dismissSheet(sheet); });
    return sheet;
}

TalkInfoSheet::TalkInfoSheet(AppData& data, QString threadId, QWidget* parent)
    : Screen(parent), data_(data), model_(new TalkInfoModel(data, std::move(threadId), this))
{
    setObjectName(QStringLiteral("talk.info"));
    SheetWork::busyWhile(this, [this] { return model_->busy(); });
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
    pages_->addWidget(scroll);
    pages_->addWidget(buildMember());
    layout->addWidget(pages_, 1);
    setMinimumSize(420, 520);

    connect(done, &QPushButton::clicked, this, &TalkInfoSheet::doneRequested);
    connect(model_, &TalkInfoModel::changed, this, &TalkInfoSheet::refresh);
    addAppearanceTask(QStringLiteral("load"), [this](TaskGuard) -> QCoro::Task<> { co_await model_->load(); });
    addAppearanceTask(QStringLiteral("ai"), [this](TaskGuard) -> QCoro::Task<> { co_await model_->loadAi(); });
    refresh();
}

QWidget* TalkInfoSheet::buildMain(AppData& data)
{
    main_ = new QWidget(this);
    QVBoxLayout* layout = column(main_, Theme::Space::l);
    threadSections_ = new QWidget(main_);
    QVBoxLayout* sections = column(threadSections_, Theme::Space::l);

    // Head: name, seats, guest hint, mute.
    auto* head = new QWidget(threadSections_);
    QVBoxLayout* headLayout = column(head);
    auto* nameRow = new QHBoxLayout();
    name_ = new QLineEdit(head);
    name_->setObjectName(QStringLiteral("talk.info.name"));
    name_->setPlaceholderText(L10n::Talk::Info::name());
    name_->setAccessibleName(L10n::Talk::Info::name());
    save_ = button(QStringLiteral("talk.info.save"), ZazorButtonStyle::Kind::primary, head);
    save_->setText(L10n::Talk::Info::save());
    nameRow->addWidget(name_, 1);
    nameRow->addWidget(save_);
    headLayout->addLayout(nameRow);
    headline_ = new QLabel(head);
    headline_->setObjectName(QStringLiteral("talk.info.headline"));
    headline_->setWordWrap(true);
    ThemedText::apply(headline_, TypeScale::font(TypeScale::Style::headline, QFont::DemiBold), Theme::text());
    headLayout->addWidget(headline_);
    seats_ = footnote(QString(), head);
    seats_->setObjectName(QStringLiteral("talk.info.seats"));
    headLayout->addWidget(seats_);
    guestHint_ = footnote(L10n::Talk::Info::guestHint(), head, Theme::text());
    headLayout->addWidget(guestHint_);
    mute_ = button(QStringLiteral("talk.info.mute"), ZazorButtonStyle::Kind::secondary, head);
    headLayout->addWidget(mute_, 0, Qt::AlignLeft);
    sections->addWidget(head);

    // What was shared in the chat.
    auto* library = button(QStringLiteral("talk.info.library"), ZazorButtonStyle::Kind::secondary, threadSections_);
    library->setText(L10n::Talk::Library::title());
    library->setIcon(SymbolTable::icon(u"photo.on.rectangle.angled", Theme::accent()));
    connect(library, &QPushButton::clicked, this, [this] { openLibrary(true); });
    sections->addWidget(library, 0, Qt::AlignLeft);

    // Invitation link.
    invite_ = new QWidget(threadSections_);
    QVBoxLayout* inviteLayout = column(invite_);
    linkRow_ = new InviteLinkRow(&data.clock(), invite_);
    inviteLayout->addWidget(linkRow_);
    linkActive_ = footnote(QString(), invite_);
    linkActive_->setObjectName(QStringLiteral("talk.info.inviteActive"));
    inviteLayout->addWidget(linkActive_);
    auto* linkButtons = new QHBoxLayout();
    newLink_ = button(QStringLiteral("talk.info.newLink"), ZazorButtonStyle::Kind::secondary, invite_);
    revoke_ = button(QStringLiteral("talk.info.revoke"), ZazorButtonStyle::Kind::secondary, invite_);
    revoke_->setText(L10n::Talk::Info::revoke());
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
    sections->addWidget(history_);
    defaults_ = new QWidget(threadSections_);
    QVBoxLayout* defaultsLayout = column(defaults_, Theme::Space::xs);
    defaultsLayout->addWidget(sectionTitle(L10n::Talk::Info::permissions(), defaults_));
    defaultRights_ = rightRows(defaultsLayout, QStringLiteral("talk.info.default."));
    defaultsLayout->addWidget(footnote(L10n::Talk::Info::permissionsHint(), defaults_));
    sections->addWidget(defaults_);

    layout->addWidget(threadSections_);
    aiSection_ = new TalkAiSection(TalkAiSession::of(data), model_->threadId(), main_);
    layout->addWidget(aiSection_);
    connect(aiSection_, &TalkAiSection::stateChanged, model_, &TalkInfoModel::setAi);
    failed_ = footnote(L10n::Talk::Info::failed(), main_, Theme::danger());
    failed_->setObjectName(QStringLiteral("talk.info.failed"));
    layout->addWidget(failed_);
    layout->addStretch(1);

    connect(name_, &QLineEdit::textEdited, model_, &TalkInfoModel::setTitle);
    connect(name_, &QLineEdit::returnPressed, model_, &TalkInfoModel::saveTitle);
    connect(save_, &QPushButton::clicked, model_, &TalkInfoModel::saveTitle);
    connect(mute_, &QPushButton::clicked, model_, &TalkInfoModel::toggleMute);
    connect(newLink_, &QPushButton::clicked, model_, &TalkInfoModel::createLink);
    connect(revoke_, &QPushButton::clicked, model_, &TalkInfoModel::revokeLink);
    connect(history_, &QCheckBox::clicked, this, [this](bool on) {
        model_->setHistoryVisible(on);
        refresh();
    });
    for (int i = 0; i < defaultRights_.size(); ++i) {
        connect(defaultRights_[i], &QCheckBox::clicked, this, [this, i](bool on) {
            model_->setDefaultRight(TalkRights::all()[i], on);
            refresh();
        });
    }
    return main_;
}

QList<QCheckBox*> TalkInfoSheet::rightRows(QVBoxLayout* layout, const QString& prefix)
{
    QList<QCheckBox*> rows;
    for (TalkRight right : TalkRights::all()) {
        auto* row = new QCheckBox(TalkRights::label(right), layout->parentWidget());
        row->setObjectName(prefix + TalkRights::raw(right));
        layout->addWidget(row);
        rows.append(row);
    }
    return rows;
}

QWidget* TalkInfoSheet::buildMember()
{
    auto* page = new QWidget(this);
    QVBoxLayout* layout = column(page, Theme::Space::m);
    auto* back = button(QStringLiteral("talk.info.member.back"), ZazorButtonStyle::Kind::secondary, page);
    back->setText(QStringLiteral("‹ ") + L10n::Talk::Info::title());
    layout->addWidget(back, 0, Qt::AlignLeft);
    memberName_ = new QLabel(page);
    ThemedText::apply(memberName_, TypeScale::font(TypeScale::Style::headline, QFont::DemiBold), Theme::text());
    layout->addWidget(memberName_);
    memberCaption_ = footnote(QString(), page);
    layout->addWidget(memberCaption_);
    admin_ = new QCheckBox(L10n::Talk::Info::Roles::admin(), page);
    admin_->setObjectName(QStringLiteral("talk.info.member.admin"));
    layout->addWidget(admin_);
    adminHint_ = footnote(L10n::Talk::Info::adminHint(), page);
    layout->addWidget(adminHint_);
    layout->addWidget(sectionTitle(L10n::Talk::Info::personRights(), page));
    memberRights_ = rightRows(layout, QStringLiteral("talk.info.member."));
    inherit_ = button(QStringLiteral("talk.info.member.inherit"), ZazorButtonStyle::Kind::secondary, page);
    inherit_->setText(L10n::Talk::Info::inherit());
    layout->addWidget(inherit_, 0, Qt::AlignLeft);
    exclude_ = button(QStringLiteral("talk.info.member.exclude"), ZazorButtonStyle::Kind::secondary, page);
    layout->addWidget(exclude_, 0, Qt::AlignLeft);
    memberFailed_ = footnote(L10n::Talk::Info::failed(), page, Theme::danger());
    layout->addWidget(memberFailed_);
    layout->addStretch(1);

    connect(back, &QPushButton::clicked, this, [this] { openMember(std::nullopt); });
    connect(admin_, &QCheckBox::clicked, this, [this](bool on) {
        if (member_)
            model_->setAdmin(*member_, on);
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
        if (const std::optional<TalkMemberSettings> entry = member_ ? model_->settings(*member_) : std::nullopt)
            model_->setExcluded(entry->userId, !entry->excluded);
    });
    return page;
}

void TalkInfoSheet::openMember(const std::optional<QString>& userId)
{
    member_ = userId;
    pages_->setCurrentIndex(userId ? 1 : 0);
    refresh();
}

void TalkInfoSheet::openLibrary(bool open)
{
    if (library_) {
        pages_->removeWidget(library_);
        library_->deleteLater();
        library_ = nullptr;
    }
    if (!open) {
        pages_->setCurrentIndex(member_ ? 1 : 0);
        return;
    }
    library_ = new QWidget(pages_);
    QVBoxLayout* layout = column(library_);
    auto* back = button(QStringLiteral("talk.info.libraryBack"), ZazorButtonStyle::Kind::secondary, library_);
    back->setText(L10n::Common::back());
    connect(back, &QPushButton::clicked, this, [this] { openLibrary(false); });
    layout->addWidget(back, 0, Qt::AlignLeft);
    layout->addWidget(new TalkLibraryScreen(data_, model_->threadId(), std::nullopt, library_), 1);
    pages_->addWidget(library_);
    pages_->setCurrentWidget(library_);
}

void TalkInfoSheet::refreshRights(const QList<QCheckBox*>& rows, const std::optional<TalkPermissions>& set)
{
    for (int i = 0; i < rows.size(); ++i) {
        const QSignalBlocker blocker(rows[i]);
        rows[i]->setChecked(set && TalkRights::value(*set, TalkRights::all()[i]));
    }
}

void TalkInfoSheet::refresh()
{
    const TalkInfoModel& model = *model_;
    const bool hasThread = model.thread().has_value();
    main_->setEnabled(!model.busy());
    threadSections_->setVisible(hasThread);
    aiSection_->setState(model.ai());
    failed_->setVisible(model.failed());
    if (hasThread) {
        const auto& thread = *model.thread();
        name_->setVisible(model.managerView());
        if (name_->text() != model.title())
            name_->setText(model.title());
        save_->setVisible(model.showsSave());
        save_->setEnabled(model.saveEnabled());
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
        linkActive_->setVisible(!model.link() && thread.inviteExpiresAt);
        if (thread.inviteExpiresAt)
            linkActive_->setText(L10n::Talk::Info::inviteActive(inviteDate(*thread.inviteExpiresAt)));
        newLink_->setText(model.hasInvite() ? L10n::Talk::Info::newLink() : L10n::Talk::Info::invite());
        revoke_->setVisible(model.hasInvite() && thread.canManage.value_or(false));

        history_->setVisible(model.managerView());
        {
            const QSignalBlocker blocker(history_);
            history_->setChecked(model.historyVisible());
        }
        defaults_->setVisible(model.managerView() && thread.defaultPermissions);
        refreshRights(defaultRights_, thread.defaultPermissions);
        refreshMembers();
    }
    refreshMember();
}

void TalkInfoSheet::refreshMembers()
{
    // A row may be the sender of the click that led here: it goes later.
    while (QLayoutItem* item = members_->takeAt(0)) {
        item->widget()->hide();
        item->widget()->deleteLater();
        delete item;
    }
    const QList<TalkPerson> people = model_->people();
    const int shown = allMembers_ ? int(people.size()) : std::min<int>(TalkInfoModel::shownMembers, people.size());
    QWidget* parent = members_->parentWidget();
    for (int i = 0; i < shown; ++i) {
        const TalkPerson& person = people[i];
        const std::optional<QString> caption = model_->caption(person.id);
        const QString text = caption ? person.name + QStringLiteral(" · ") + *caption : person.name;
        auto* row = new QPushButton(text, parent);
        row->setObjectName(QStringLiteral("talk.info.member.") + person.id);
        row->setFlat(true);
        ZazorStyle::setLeadingAligned(row);
        row->setIcon(TalkContactAvatar::icon(person, talk_info_sheet::avatarSize));
        row->setIconSize(QSize(talk_info_sheet::avatarSize, talk_info_sheet::avatarSize));
        row->setEnabled(model_->canOpenMember(person.id));
        connect(row, &QPushButton::clicked, this, [this, id = person.id] { openMember(id); });
        members_->addWidget(row);
    }
    if (!allMembers_ && people.size() > TalkInfoModel::shownMembers) {
        auto* all = new QPushButton(L10n::Talk::allMembers(QString::number(people.size())), parent);
        all->setObjectName(QStringLiteral("talk.info.allMembers"));
        all->setFlat(true);
        connect(all, &QPushButton::clicked, this, [this] {
            allMembers_ = true;
            refresh();
        });
        members_->addWidget(all);
    }
}

void TalkInfoSheet::refreshMember()
{
    const std::optional<TalkMemberSettings> entry = member_ ? model_->settings(*member_) : std::nullopt;
    pages_->widget(1)->setEnabled(!model_->busy());
    memberFailed_->setVisible(model_->failed());
    if (!entry)
        return;
    QString name;
    for (const TalkPerson& person : model_->people()) {
        if (person.id == entry->userId)
            name = person.name;
    }
    memberName_->setText(name);
    memberCaption_->setText(model_->caption(entry->userId).value_or(QString()));
    admin_->setVisible(model_->isOwner());
    adminHint_->setVisible(model_->isOwner());
    {
        const QSignalBlocker blocker(admin_);
        admin_->setChecked(entry->role == TalkRole::admin);
    }
    refreshRights(memberRights_, entry->permissions);
    exclude_->setText(entry->excluded ? L10n::Talk::Info::restore() : L10n::Talk::Info::exclude());
}
