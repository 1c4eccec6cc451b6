#include "DozudOru/talk/conversation/TalkThreadView.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/ScreenToolButton.h"
#include "DozudOru/root/routes/RouteScreens.h"
#include "DozudOru/talk/TalkCalls.h"
#include "DozudOru/talk/TalkContactAvatar.h"
#include "DozudOru/talk/TalkText.h"
#include "DozudOru/talk/conversation/TalkThreadActions.h"
#include "DozudOru/talk/conversation/TalkMessageListView.h"
#include "DozudOru/talk/conversation/TalkOutbox.h"
#include "DozudOru/talk/conversation/TalkThreadModel.h"
#include "ZazorKit/routes/Route.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ui/ActionMenu.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Talk.h"

#include <QtCore/QEvent>
#include <QtCore/QMetaMethod>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

using Components::Schemas::TalkCallStatus;
using Components::Schemas::TalkMessage;
using Components::Schemas::TalkPerson;
using Components::Schemas::TalkThreadKind;

namespace talk_thread_view {

constexpr int s = int(Theme::Space::s);
constexpr int m = int(Theme::Space::m);
constexpr int l = int(Theme::Space::l);
// The bottom bar keeps to a readable width.
constexpr int readableWidth = 900;

QLabel* label(const QString& objectName, TypeScale::Style style, const DynamicColor& colour, QWidget* parent)
{
    auto* made = new QLabel(parent);
    made->setObjectName(objectName);
    made->setWordWrap(true);
    ThemedText::apply(made, style, colour);
    return made;
}

void fill(QWidget* widget, const QColor& colour)
{
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
}

}  // namespace talk_thread_view

using namespace talk_thread_view;

TalkThreadView::TalkThreadView(AppData& data, const QString& threadId, QWidget* parent)
    : Screen(parent), model_(new TalkThreadModel(data, threadId, this))
{
    build();
}

TalkThreadView::TalkThreadView(TalkThreadModel& model, QWidget* parent) : Screen(parent), model_(&model)
{
    build();
}

TalkThreadView::~TalkThreadView()
{
    if (started_)
        model_->finish();
}

void TalkThreadView::build()
{
    setObjectName(QStringLiteral("screen.TalkThreadView"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, s, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(buildTitleRow());

    missing_ = label(QStringLiteral("talk.disabled"), TypeScale::Style::body, Theme::textMuted(), this);
    missing_->setAlignment(Qt::AlignCenter);
    outer->addWidget(missing_, 1);

    content_ = new QWidget(this);
    auto* layout = new QVBoxLayout(content_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildCallBanner());
    pinBar_ = new QPushButton(content_);
    pinBar_->setObjectName(QStringLiteral("talk.pinBanner"));
    pinBar_->setFlat(true);
    pinBar_->setStyleSheet(QStringLiteral("text-align: left; padding: %1px %2px;").arg(s).arg(m));
    fill(pinBar_, Theme::surface2().current());
    connect(pinBar_, &QPushButton::clicked, model_, &TalkThreadModel::tapPin);
    layout->addWidget(pinBar_);
    list_ = new TalkMessageListView(*model_, content_);
    layout->addWidget(list_, 1);
    layout->addWidget(buildBottomBar());
    outer->addWidget(content_, 1);

    sheets_ = new SheetHost(this);
    sheets_->setWriteBack([this] {
        readersFor_.reset();
        openedItem_.reset();
    });
    connect(&model_->actions(), &TalkThreadActions::readersRequested, this, &TalkThreadView::showReaders);
    connect(&model_->actions(), &TalkThreadActions::itemRequested, this, &TalkThreadView::showItem);
    connect(&model_->actions(), &TalkThreadActions::editRequested, this, [this](const TalkMessage& message) {
        input_->setText(message.text.value_or(QString()));
        refreshDraft();
        input_->setFocus();
    });
    connect(model_, &TalkThreadModel::changed, this, &TalkThreadView::refresh);
    connect(model_, &TalkThreadModel::listChanged, this, &TalkThreadView::refresh);
    connect(model_, &TalkThreadModel::draftChanged, this, [this] {
        input_->setText(model_->draftText());
        refreshDraft();
        if (model_->replyTo())
            input_->setFocus();
    });
    connect(&TalkCalls::shared(), &TalkCalls::changed, this, &TalkThreadView::refresh);
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) { model_->setActive(state == Qt::ApplicationActive); });
    connect(this, &Screen::appeared, this, [this] {
        started_ = true;
        model_->start();
    });
    connect(this, &Screen::disappeared, this, [this] {
        if (started_)
            model_->finish();
    });
    refresh();
}

QWidget* TalkThreadView::buildTitleRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(l, 0, s, s);
    layout->setSpacing(int(Theme::Space::xs));
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    title_ = label(QStringLiteral("talk.thread.title"), TypeScale::Style::title2, Theme::text(), row);
    ThemedText::apply(title_, TypeScale::font(TypeScale::Style::title2, QFont::Bold), Theme::text());
    subtitle_ = label(QStringLiteral("talk.thread.subtitle"), TypeScale::Style::footnote, Theme::textMuted(), row);
    titles->addWidget(title_);
    titles->addWidget(subtitle_);
    layout->addLayout(titles, 1);
    info_ = ScreenToolButton::make(QStringLiteral("talk.info"), QStringLiteral("info.circle"), row);
    connect(info_, &QToolButton::clicked, this, &TalkThreadView::infoRequested);
    call_ = ScreenToolButton::make(QStringLiteral("talk.call"), QStringLiteral("phone"), row);
    connect(call_, &QToolButton::clicked, model_, &TalkThreadModel::startCall);
    more_ = ScreenToolButton::make(QStringLiteral("talk.more"), QStringLiteral("ellipsis.circle"), row);
    more_->setPopupMode(QToolButton::InstantPopup);
    layout->addWidget(info_);
    layout->addWidget(call_);
    layout->addWidget(more_);
    return row;
}

QWidget* TalkThreadView::buildCallBanner()
{
    callBanner_ = new QWidget(this);
    callBanner_->setObjectName(QStringLiteral("talk.callBanner"));
    QColor tint = Theme::success().current();
    tint.setAlphaF(0.12);
    fill(callBanner_, tint);
    auto* layout = new QHBoxLayout(callBanner_);
    layout->setContentsMargins(l, s, l, s);
    layout->setSpacing(s);
    auto* dot = new QLabel(QStringLiteral("●"), callBanner_);
    ThemedText::apply(dot, TypeScale::Style::caption, Theme::success());
    layout->addWidget(dot);
    callText_ = label(QStringLiteral("talk.callBanner.text"), TypeScale::Style::subheadline, Theme::text(), callBanner_);
    layout->addWidget(callText_, 1);
    join_ = new QPushButton(callBanner_);
    join_->setObjectName(QStringLiteral("talk.callBanner.join"));
    connect(join_, &QPushButton::clicked, model_, &TalkThreadModel::joinCall);
    layout->addWidget(join_);
    return callBanner_;
}

QWidget* TalkThreadView::buildBottomBar()
{
    auto* bar = new QWidget(this);
    auto* layout = new QVBoxLayout(bar);
    layout->setContentsMargins(m, s, m, s);
    layout->setSpacing(6);
    bar->setMaximumWidth(QWIDGETSIZE_MAX);
    notice_ = label(QStringLiteral("talk.notice"), TypeScale::Style::footnote, Theme::textMuted(), bar);
    layout->addWidget(notice_);
    readOnly_ = label(QStringLiteral("talk.readOnly"), TypeScale::Style::footnote, Theme::textMuted(), bar);
    layout->addWidget(readOnly_);

    composer_ = new QWidget(bar);
    composer_->setObjectName(QStringLiteral("talk.composer"));
    composer_->setMaximumWidth(readableWidth);
    auto* column = new QVBoxLayout(composer_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::xs));
    replyBar_ = new QWidget(composer_);
    auto* replyRow = new QHBoxLayout(replyBar_);
    replyRow->setContentsMargins(0, 0, 0, 0);
    replyText_ = label(QStringLiteral("talk.replyBar"), TypeScale::Style::footnote, Theme::textMuted(), replyBar_);
    replyRow->addWidget(replyText_, 1);
    auto* dropReply = ScreenToolButton::make(QStringLiteral("talk.replyBar.cancel"), QStringLiteral("xmark"), replyBar_);
    connect(dropReply, &QToolButton::clicked, this, [this] { model_->setDraft(input_->text(), std::nullopt); refreshDraft(); });
    replyRow->addWidget(dropReply);
    column->addWidget(replyBar_);
    auto* row = new QHBoxLayout;
    input_ = new QLineEdit(composer_);
    input_->setObjectName(QStringLiteral("talk.input"));
    connect(input_, &QLineEdit::textEdited, this, [this](const QString& text) {
        model_->setDraft(text, model_->replyTo());
        refreshDraft();
    });
    connect(input_, &QLineEdit::returnPressed, this, &TalkThreadView::send);
    row->addWidget(input_, 1);
    sendButton_ = new QPushButton(composer_);
    sendButton_->setObjectName(QStringLiteral("talk.send"));
    connect(sendButton_, &QPushButton::clicked, this, &TalkThreadView::send);
    row->addWidget(sendButton_);
    column->addLayout(row);
    layout->addWidget(composer_, 0, Qt::AlignHCenter);
    composer_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return bar;
}

void TalkThreadView::send()
{
    const QString text = input_->text().trimmed();
    if (text.isEmpty() || model_->missing())
        return;
    const std::optional<QString> replyTo = model_->replyTo() ? std::optional<QString>(model_->replyTo()->id) : std::nullopt;
    input_->clear();
    model_->setDraft(QString(), std::nullopt);
    refreshDraft();
    model_->outbox().sendText(text, replyTo);
}

void TalkThreadView::refreshDraft()
{
    const auto& reply = model_->replyTo();
    replyBar_->setVisible(reply.has_value());
    if (reply)
        replyText_->setText(L10n::Talk::reply() + QStringLiteral(": ") + reply->authorName + QStringLiteral(" · ") +
                            TalkText::preview(*reply));
    sendButton_->setEnabled(!input_->text().trimmed().isEmpty());
}

void TalkThreadView::refresh()
{
    const TalkThreadModel& model = *model_;
    const auto& thread = model.thread();
    title_->setText(TalkThreadRules::screenTitle(thread));
    subtitle_->setText(TalkThreadRules::screenSubtitle(thread));
    subtitle_->setVisible(!subtitle_->text().isEmpty());
    // Chat information and calls show where their screens are connected.
    const bool callsHandled = model_->handlesCalls();
    info_->setVisible(thread.has_value() && isSignalConnected(QMetaMethod::fromSignal(&TalkThreadView::infoRequested)));
    info_->setToolTip(L10n::Talk::Info::title());
    call_->setVisible(callsHandled && model.showsCallButton());
    call_->setAccessibleName(L10n::Talk::Call::start());
    more_->setVisible(thread.has_value());
    more_->setAccessibleName(L10n::Talk::more());
    refreshMoreMenu();

    missing_->setVisible(model.missing());
    missing_->setText(L10n::Talk::disabled());
    content_->setVisible(!model.missing());

    const auto call = model.activeCall();
    const auto& current = TalkCalls::shared().current();
    const bool banner = !model.missing() && call && (!current || current->id != call->id);
    callBanner_->setVisible(banner);
    if (banner) {
        const QString names = TalkText::participantNames(*call, thread->members, model.me());
        callText_->setText(names.isEmpty() ? L10n::Talk::Call::inThisChat() : L10n::Talk::Call::inCall(names));
        join_->setText(L10n::Talk::Call::join());
        join_->setVisible(callsHandled && thread->canCall && call->status == TalkCallStatus::active);
    }

    const QList<TalkThreadRules::Pin> pins = model.pins();
    const int shown = model.shownPin();
    pinBar_->setVisible(shown >= 0);
    if (shown >= 0) {
        QString text = QStringLiteral("📌 ") + L10n::Talk::pinned() + QStringLiteral(" · ") +
                       pins[shown].text.value_or(L10n::Talk::pinned());
        if (pins.size() >= 2)
            text += QStringLiteral("   %1/%2").arg(shown + 1).arg(pins.size());
        pinBar_->setText(text);
    }

    const bool readOnly = thread && !thread->canWrite;
    readOnly_->setVisible(readOnly);
    if (readOnly)
        readOnly_->setText(thread->kind == TalkThreadKind::direct ? L10n::Talk::blockedHint() : L10n::Talk::cantWrite());
    composer_->setVisible(!readOnly);
    input_->setPlaceholderText(L10n::Talk::input());
    sendButton_->setText(L10n::Talk::send());
    notice_->setVisible(model.notice().has_value());
    notice_->setText(model.notice().value_or(QString()));
    refreshDraft();
}

void TalkThreadView::refreshMoreMenu()
{
    const auto& thread = model_->thread();
    if (!thread)
        return;
    QList<MenuAction> actions;
    if (info_->isVisibleTo(this))
        actions.append(MenuAction(QStringLiteral("talk.more.info"), L10n::Talk::Info::title(),
                                  [this] { Q_EMIT infoRequested(); })
                           .withSymbol(QStringLiteral("info.circle")));
    actions.append(MenuAction(QStringLiteral("talk.more.mute"), thread->muted ? L10n::Talk::unmute() : L10n::Talk::mute(),
                              [this] { model_->toggleMute(); })
                       .withSymbol(thread->muted ? QStringLiteral("bell") : QStringLiteral("bell.slash")));
    if (thread->kind == TalkThreadKind::direct && thread->peer) {
        actions.append(MenuAction(QStringLiteral("talk.more.block"),
                                  thread->canWrite ? L10n::Talk::block() : L10n::Talk::unblock(),
                                  [this] { model_->toggleBlock(); })
                           .withSymbol(QStringLiteral("hand.raised"))
                           .withDestructive(thread->canWrite));
    }
    ActionMenu::attach(more_, actions);
}

void TalkThreadView::showReaders(const TalkMessage& message)
{
    readersFor_ = message;
    sheets_->present(QStringLiteral("readers:") + message.id, [this, message]() -> QWidget* {
        auto* sheet = new QWidget;
        sheet->setObjectName(QStringLiteral("talk.readers"));
        auto* layout = new QVBoxLayout(sheet);
        layout->setContentsMargins(l, l, l, l);
        layout->addWidget(label(QStringLiteral("talk.readers.title"), TypeScale::Style::headline, Theme::text(), sheet));
        static_cast<QLabel*>(layout->itemAt(0)->widget())->setText(L10n::string(QStringLiteral("talk.readBy")));
        auto* list = new QListWidget(sheet);
        list->setObjectName(QStringLiteral("talk.readers.list"));
        const QList<TalkPerson> readers = TalkThreadRules::readers(model_->thread(), message);
        if (readers.isEmpty())
            list->addItem(L10n::string(QStringLiteral("talk.noReaders")));
        for (const TalkPerson& person : readers)
            list->addItem(person.name);
        layout->addWidget(list, 1);
        auto* cancel = new QPushButton(L10n::Talk::cancel(), sheet);
        connect(cancel, &QPushButton::clicked, sheet, [sheet] { SheetHost::dismissSheet(sheet); });
        layout->addWidget(cancel, 0, Qt::AlignRight);
        return sheet;
    });
}

void TalkThreadView::showItem(const QString& itemId)
{
    AppData* data = model_->data();
    if (!data)
        return;
    openedItem_ = itemId;
    sheets_->present(QStringLiteral("item:") + itemId, [data, itemId]() -> QWidget* {
        auto* sheet = new QWidget;
        sheet->setObjectName(QStringLiteral("talk.openedItem"));
        auto* layout = new QVBoxLayout(sheet);
        layout->addWidget(RouteScreens::build(Route::item(itemId), {*data, nullptr}), 1);
        auto* cancel = new QPushButton(L10n::Talk::cancel(), sheet);
        connect(cancel, &QPushButton::clicked, sheet, [sheet] { SheetHost::dismissSheet(sheet); });
        layout->addWidget(cancel, 0, Qt::AlignRight);
        return sheet;
    });
}

bool TalkThreadView::event(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        refresh();
    return Screen::event(event);
}
