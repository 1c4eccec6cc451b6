/*
 * Shows what an invitation token leads to and lets the user accept it. The state is held in
 * preview_, gone_ and busy_, and rebuild() draws one of three contents from it: the event, the
 * notice that the link is unusable, or a spinner. load() runs as an appearance task and accept()
 * from the button; both change the state after their request and rebuild. An acceptance reports
 * its result even if the sheet has been deleted by then.
 */
#include "DozudOru/guests/EventInviteSheet.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/guests/GuestsWidgets.h"
#include "DozudOru/guests/SystemDateText.h"
#include "DozudOru/mainwindow/SheetHeader.h"
#include "DozudOru/root/layout/ProgressSpinner.h"
#include "DozudOru/world/PixelIslandHero.h"
#include "DozudOru/world/PixelWorldSetting.h"
#include "ZazorKit/tasks/Calendar.h"
#include "ZazorKit/tasks/ItemTime.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButton.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/engine/Formatter.h"
#include "api/schema/Schemas/AcceptEventInviteResult.h"
#include "l10n/generated/Guests.h"

#include <QtCore/QPointer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

using GuestsWidgets::line;

EventInviteSheet::EventInviteSheet(BookingClient client, AppData& data, QString token,
                                   std::function<void(const QString&)> onAccepted, QWidget* parent)
    : Screen(parent), client_(std::move(client)), data_(&data), token_(std::move(token)), onAccepted_(std::move(onAccepted))
{
    setObjectName(QStringLiteral("eventInvite"));
    auto* header = new SheetHeader(L10n::Guests::InvitePage::title(), this);
    header->addCancelButton(QStringLiteral("eventInvite.cancel"), [this] { SheetHost::dismissOrHide(this); });
    auto* body = new QWidget(this);
    column_ = new QVBoxLayout(body);
    const int edge = int(Theme::Space::xl);
    column_->setContentsMargins(edge, edge, edge, edge);
    column_->setSpacing(int(Theme::Space::m));
    // The hero outlives the rebuilds of the content below it, so that its
    // scene keeps moving while the sheet changes state.
    if (PixelWorldSetting::enabled()) {
        // The result may be null, so later uses of hero_ test it.
        hero_ = PixelIslandHero::sample(QStringLiteral("invite-event"), QStringLiteral("dacha"), heroHeight, &data, body);
        if (hero_) {
            // Hidden until a preview arrives; rebuild() then decides its visibility.
            hero_->hide();
            column_->addWidget(hero_);
        }
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addWidget(body, 1);
    addAppearanceTask(QStringLiteral("preview"), [this](TaskGuard) { return load(); });
    // With neither a preview nor a failure yet, this first build shows the spinner. It needs
    // column_, which is created above.
    rebuild();
}

// A moment without a time of day gives the date alone; otherwise date and time are joined by the
// connecting text of the formatter's locale.
QString EventInviteSheet::timeLine(const QDateTime& at)
{
    const L10n::Formatter formatter;
    if (!ItemTime::hasClock(at, Calendar::current()))
        return formatter.fullDate(formatter.dateOf(at));
    return formatter.fullDate(formatter.dateOf(at)) + SystemDateText::join(formatter.locale(), SystemDateText::Style::complete) + formatter.time(at);
}

QCoro::Task<> EventInviteSheet::load()
{
    const QPointer<EventInviteSheet> self(this);
    try {
        // The client is obtained anew for each request and held by the coroutine, so it outlives
        // the sheet if that is closed during the wait.
        const ZazorClient api = client_();
        Components::Schemas::EventInvitePreview answer = co_await api.eventInvitePreview(token_);
        if (!self)
            co_return;
        preview_ = std::move(answer);
    } catch (const std::exception&) {
        // Whatever went wrong, the link cannot be used; nothing else is said.
        if (!self)
            co_return;
        // A preview already on display stays, because rebuild() looks at preview_ before gone_.
        gone_ = true;
    }
    rebuild();
}

QCoro::Task<> EventInviteSheet::accept()
{
    // A second press while the first is being answered does nothing, so one token is not sent
    // twice at once.
    if (busy_)
        co_return;
    const QPointer<EventInviteSheet> self(this);
    busy_ = true;
    rebuild();
    // The accept finishes when the sheet is closed meanwhile.
    const QPointer<AppData> data = data_;
    // Copied, like the data pointer, before the await: the members go with the sheet, and both are
    // needed afterwards even if it is closed.
    const auto accepted = onAccepted_;
    try {
        const ZazorClient api = client_();
        const Components::Schemas::AcceptEventInviteResult result = co_await api.acceptEventInvite(token_);
        // Comes before the test of self on purpose. The acceptance already stands on the service,
        // so the calendar revision is raised and the callback gets the item id with or without the
        // sheet.
        if (data)
            data->raise(AppData::Revision::calendar);
        if (accepted)
            accepted(result.itemId);
    } catch (const std::exception&) {
        if (!self)
            co_return;
        gone_ = true;
        // The preview has to go as well, or rebuild() would keep showing the event with its open
        // button instead of the notice.
        preview_.reset();
    }
    if (!self)
        co_return;
    busy_ = false;
    rebuild();
}

void EventInviteSheet::rebuild()
{
    if (content_) {
        // deleteLater() leaves the old content alive until the event loop runs, which matters when
        // the rebuild comes from a press on a button inside it. Hiding it keeps it from showing
        // beside the new content meanwhile.
        content_->hide();
        content_->deleteLater();
    }
    if (hero_)
        hero_->setVisible(preview_.has_value());
    content_ = new QWidget;
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::m));
    if (preview_) {
        QLabel* title = line(QStringLiteral("eventInvite.title"), preview_->title, TypeScale::Style::title2, Theme::text());
        // Set again because line() is given only a style, and the title also needs the heavier
        // weight.
        title->setFont(TypeScale::font(TypeScale::Style::title2, QFont::DemiBold));
        column->addWidget(title);
        if (preview_->at)
            column->addWidget(line(QStringLiteral("eventInvite.at"), timeLine(*preview_->at), TypeScale::Style::body, Theme::text()));
        if (preview_->hostName)
            column->addWidget(line(QStringLiteral("eventInvite.host"), L10n::Guests::InvitePage::by(*preview_->hostName),
                                   TypeScale::Style::body, Theme::textMuted()));
        // A count of 0 is left out; from 1 upwards the line appears.
        if (preview_->going >= 1)
            column->addWidget(line(QStringLiteral("eventInvite.going"), L10n::Guests::InvitePage::goingCount(preview_->going),
                                   TypeScale::Style::body, Theme::textMuted()));
        column->addStretch(1);
        auto* open = new ZazorButton(ZazorButtonStyle::Kind::primary, L10n::Guests::InvitePage::open());
        open->setObjectName(QStringLiteral("eventInvite.open"));
        // accept() rebuilds right after setting busy_, so the button is replaced by a disabled one
        // until the answer is in.
        open->setEnabled(!busy_);
        open->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(open, &QPushButton::clicked, this, [this] {
            tasks().start(QStringLiteral("accept"), [this](TaskGuard) { return accept(); });
        });
        column->addWidget(open);
    } else if (gone_) {
        column->addWidget(line(QStringLiteral("eventInvite.gone"), L10n::Guests::InvitePage::gone(), TypeScale::Style::body,
                               Theme::textMuted()));
        column->addStretch(1);
    } else {
        auto* spinner = ProgressSpinner::centred();
        spinner->setObjectName(QStringLiteral("eventInvite.loading"));
        column->addWidget(spinner, 1);
    }
    // The stretch lets the content fill the height below the hero, so the stretches inside it can
    // push the button to the bottom or centre the spinner.
    column_->addWidget(content_, 1);
}
