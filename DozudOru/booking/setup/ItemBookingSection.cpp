/*
 * Shows one item's booking state as a row and keeps it current by loading the item's page. Each
 * load ends in refresh(), which draws everything from page_ and failed_, and then in stateChanged.
 * Clicking the row opens the setup sheet with a copy of the page, and the sheet's dismissal starts
 * another load, since the setup may have changed what the row says.
 */
#include "DozudOru/booking/setup/ItemBookingSection.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/booking/setup/BookingRowRules.h"
#include "DozudOru/booking/setup/BookingSetupSheet.h"
#include "DozudOru/islands/PressButton.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "ZazorKit/session/Session.h"
#include "design-system/Theme.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/generated/Booking.h"
#include "l10n/generated/Calendar.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace item_booking_section {
const QString loadKey = QStringLiteral("load");
const QString sheetIdentity = QStringLiteral("bookingSetup");
}  // namespace item_booking_section

using namespace item_booking_section;

ItemBookingSection::ItemBookingSection(Session& session, AppData* data, QString itemId, QWidget* parent)
    : Screen(parent), session_(&session), data_(data), itemId_(std::move(itemId))
{
    setObjectName(QStringLiteral("booking.section"));
    build();
    addAppearanceTask(loadKey, [this](TaskGuard) -> QCoro::Task<> { co_await load(); });
    setTaskId(loadKey, itemId_);
    refresh();
}

void ItemBookingSection::build()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::s));

    auto* header = new QLabel(L10n::Booking::Row::title());
    header->setObjectName(QStringLiteral("booking.header"));
    ThemedText::apply(header, TypeScale::Style::headline, Theme::text());
    layout->addWidget(header);

    needsNetwork_ = new QLabel(L10n::Calendar::needsNetwork());
    needsNetwork_->setObjectName(QStringLiteral("booking.needsNetwork"));
    needsNetwork_->setWordWrap(true);
    ThemedText::apply(needsNetwork_, TypeScale::Style::footnote, Theme::textMuted());
    layout->addWidget(needsNetwork_);

    auto* face = new QWidget;
    auto* row = new QHBoxLayout(face);
    row->setContentsMargins(0, int(Theme::Space::xs), 0, int(Theme::Space::xs));
    row->setSpacing(10);
    status_ = new QLabel;
    status_->setWordWrap(true);
    row->addWidget(status_, 1);
    row->addSpacing(int(Theme::Space::s));
    action_ = new QLabel;
    ThemedText::apply(action_, TypeScale::Style::body, Theme::primary());
    row->addWidget(action_, 0, Qt::AlignVCenter);

    auto* button = new PressButton([this] { setShowsSheet(true); });
    button->setObjectName(QStringLiteral("booking-row"));
    button->setLabel(face);
    row_ = button;
    layout->addWidget(button);

    sheet_ = new SheetHost(this);
    // The write-back only brings showsSheet_ back in line with the sheet; the reload hangs on the
    // dismissal instead.
    sheet_->setWriteBack([this] { setShowsSheet(false); });
    sheet_->setOnDismiss([this](const QString&) { reloadAfterSheet(); });
}

void ItemBookingSection::refresh()
{
    // Before the first answer neither the note nor the row shows, only the header. Once a page is
    // held the row stays, whatever later loads bring.
    needsNetwork_->setVisible(!page_ && failed_);
    row_->setVisible(page_.has_value());
    if (!page_)
        return;
    const BookingRowRules::Face face = BookingRowRules::face(*page_);
    status_->setText(face.status);
    // The style is set again on each refresh, because a new page can turn a muted status into a
    // normal one or back.
    ThemedText::apply(status_, face.muted ? TypeScale::Style::footnote : TypeScale::Style::body,
                      face.muted ? Theme::textMuted() : Theme::text());
    action_->setText(face.action.value_or(QString()));
    action_->setVisible(face.action.has_value());
    row_->setEnabled(face.enabled);
    // The row is a single button whose texts are separate labels, so its spoken name is put
    // together here: a status "Off" with the action "Set up" gives "Off, Set up".
    row_->setAccessibleName(face.action ? face.status + QStringLiteral(", ") + *face.action : face.status);
}

void ItemBookingSection::setShowsSheet(bool shows)
{
    // Without a page there is nothing to set up.
    if (shows && (!page_ || !session_))
        return;
    // When the sheet's own closing is written back after the flag was already cleared, it ends
    // here and stateChanged is not emitted twice.
    if (shows == showsSheet_)
        return;
    showsSheet_ = shows;
    if (shows) {
        // The step and the page are fixed at opening: a load that finishes while the sheet is open
        // updates the row but not the page the sheet was given.
        const BookingSetupStep step = BookingRowRules::startStep(*page_);
        sheet_->present(sheetIdentity, [this, page = *page_, step]() -> QWidget* {
            return new BookingSetupSheet(*session_, data_, itemId_, page, step);
        });
    } else {
        sheet_->present(QString(), {});
    }
    Q_EMIT stateChanged();
}

void ItemBookingSection::reloadAfterSheet()
{
    // Not keyed: a reload after the sheet and a load on appearance may both
    // run; the later answer wins.
    tasks().start(QStringLiteral("afterSheet"), [this](TaskGuard) -> QCoro::Task<> { co_await load(); });
}

QCoro::Task<> ItemBookingSection::load()
{
    if (!session_)
        co_return;
    // The section can be destroyed while the request is awaited, so what the request needs is
    // copied into locals and the guard is checked before any member is touched.
    QPointer<ItemBookingSection> self(this);
    const ZazorClient client = session_->client();
    const QString itemId = itemId_;
    std::optional<Components::Schemas::BookingPage> answer;
    // Any exception just leaves the answer empty, which below means that the old page stays.
    try {
        answer = co_await client.itemBooking(itemId);
    } catch (...) {
    }
    if (!self || itemId != itemId_)
        co_return;
    if (answer)
        page_ = std::move(answer);
    // Failure means having nothing to show, not that the last request failed: a first load that
    // fails gives true, but a failure after a success leaves page_ filled and gives false.
    failed_ = !page_;
    refresh();
    Q_EMIT stateChanged();
}
