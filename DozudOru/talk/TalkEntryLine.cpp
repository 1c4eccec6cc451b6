/*
 * Shows a button into the chats with a count of unread messages, fed by a refresh task whose id is
 * the chats revision. The refresh first hands client and user to the call controller, then asks
 * whether chats are on, and only then fetches threads. Its results go into two fields, and one
 * method turns those into the button's visibility, text and colours, so each change of data,
 * language or appearance ends in that method.
 */
#include "DozudOru/talk/TalkEntryLine.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/calls/TalkCalls.h"
#include "api/schema/Schemas/TalkConfig.h"
#include "api/schema/Schemas/TalkThreadPage.h"
#include "design-system/Appearance.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "l10n/generated/Talk.h"

#include <QtCore/QEvent>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

TalkEntryLine::TalkEntryLine(AppData& data, QWidget* parent)
    : Screen(parent), data_(data), button_(new QToolButton(this))
{
    setObjectName(QStringLiteral("today.talkLine"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    button_->setObjectName(QStringLiteral("today.talk"));
    button_->setAutoRaise(true);
    button_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button_->setFont(TypeScale::font(TypeScale::Style::caption));
    layout->addWidget(button_, 0, Qt::AlignHCenter);
    connect(button_, &QToolButton::clicked, this, [this] { data_.router().openTalkFromToday(); });
    addAppearanceTask(QStringLiteral("refresh"), [this](TaskGuard guard) { return refresh(guard); });
    setTaskId(QStringLiteral("refresh"), data.revision(AppData::Revision::talk));
    connect(&data, &AppData::revisionChanged, this, [this](AppData::Revision which) {
        if (which == AppData::Revision::talk)
            setTaskId(QStringLiteral("refresh"), data_.revision(AppData::Revision::talk));
    });
    // The icon and the palette are set from the current colours, so they have to be set again when
    // the scheme changes.
    connect(&Appearance::instance(), &Appearance::schemeChanged, this, &TalkEntryLine::showState);
    // Hides the button at once: chats count as off until the service has said otherwise.
    showState();
}

void TalkEntryLine::changeEvent(QEvent* event)
{
    Screen::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        showState();
}

QString TalkEntryLine::title(qint64 unread)
{
    const QString text = L10n::Talk::entry();
    // A count of zero or below gives the bare word, with no separator.
    return unread >= 1 ? text + QStringLiteral(" · ") + QString::number(unread) : text;
}

QCoro::Task<> TalkEntryLine::refresh(TaskGuard guard)
{
    // The guest workspace has no chats: it asks the service nothing.
    if (data_.isLocal())
        co_return;
    const ZazorClient client = data_.client();
    // Handed over before the first wait, so the controller has them even if the requests below
    // fail. An empty user id is passed on as no user.
    TalkCalls::shared().client = client;
    TalkCalls::shared().userId = data_.userId().isEmpty() ? std::nullopt : std::optional<QString>(data_.userId());
    try {
        const Components::Schemas::TalkConfig config = co_await client.talkConfig();
        // The guard is checked after each wait, before a member is touched, since the task may
        // have ended meanwhile.
        if (!guard)
            co_return;
        enabled_ = config.chats;
        // Shown before the threads are fetched: the button hides at once when chats are off, or
        // appears with the last known count when they are on.
        showState();
        if (!enabled_)
            co_return;
        const Components::Schemas::TalkThreadPage page = co_await client.talkThreads(std::nullopt);
        if (!guard)
            co_return;
        // Muted threads add nothing: unread counts of 2, 1 and a muted 5 give 3.
        qint64 unread = 0;
        for (const auto& thread : page.items) {
            if (!thread.muted)
                unread += thread.unread;
        }
        unread_ = unread;
        showState();
    } catch (const std::exception&) {
        // Quietly keeps what it showed; the next refresh tries again.
    }
}

void TalkEntryLine::showState()
{
    button_->setVisible(enabled_);
    // Plain and muted, in the current appearance's colours.
    button_->setIcon(SymbolTable::icon(QStringLiteral("bubble.left.and.bubble.right"), Theme::textMuted()));
    QPalette palette = button_->palette();
    palette.setColor(QPalette::ButtonText, Theme::textMuted().current());
    button_->setPalette(palette);
    button_->setText(title(unread_));
    button_->setAccessibleName(title(unread_));
}
