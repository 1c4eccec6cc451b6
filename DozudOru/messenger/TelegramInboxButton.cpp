/*
 * Draws a tool button that opens the inbox sheet and carries a badge with the number of pending
 * messages. Timer ticks, the application becoming active and the sheet's dismissal lead to
 * `refresh`, which asks the service for the state and stores visibility and count. `apply` then
 * passes both to the widget, and the size hint and painting read the count back through
 * `badgeText`. The timer keeps running while the button is hidden, so a later answer can show it
 * again.
 */
#include "DozudOru/messenger/TelegramInboxButton.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/messenger/TelegramBusinessView.h"
#include "api/records/TelegramBusinessState.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/TelegramBusiness.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtWidgets/QStyleOptionToolButton>
#include <QtWidgets/QStylePainter>

#include <algorithm>

#include <exception>

TelegramInboxButton::TelegramInboxButton(AppData& data, bool inSidebar, QWidget* parent)
    : QToolButton(parent), data_(data), inSidebar_(inSidebar), poll_(new QTimer(this)), sheet_(new SheetHost(this))
{
    setObjectName(QStringLiteral("sidebar.messengerInbox"));
    setIcon(SymbolTable::icon(u"tray.full", Theme::text()));
    // Plain in both forms: a row of the sidebar, or a symbol in a toolbar.
    setAutoRaise(true);
    setToolButtonStyle(inSidebar ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
    connect(this, &QToolButton::clicked, this, &TelegramInboxButton::openInbox);
    sheet_->setOnDismiss([this](const QString&) { refresh(); });
    poll_->setInterval(30'000);
    connect(poll_, &QTimer::timeout, this, [this] {
        if (qGuiApp->applicationState() == Qt::ApplicationActive)
            refresh();
    });
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            refresh();
    });
    poll_->start();
    apply();
    // The first request waits for the event loop, so it starts after construction has finished.
    QTimer::singleShot(0, this, [this] {
        if (qGuiApp->applicationState() == Qt::ApplicationActive)
            refresh();
    });
}

// Zero and negative counts give an empty text, which callers take as "no badge"; 9 gives "9" and
// 10 gives "9+".
QString TelegramInboxButton::badgeText(qint64 pending)
{
    if (pending < 1)
        return {};
    return pending > 9 ? QStringLiteral("9+") : QString::number(pending);
}

QCoro::Task<> TelegramInboxButton::refresh()
{
    // The button can be destroyed while the request is suspended, so members are touched again
    // only after this pointer is checked. The client is held as a local for the same wait.
    QPointer<TelegramInboxButton> self(this);
    const ZazorClient client = data_.client();
    std::optional<TelegramBusinessState> state;
    try {
        state = co_await client.telegramBusiness();
    } catch (const std::exception&) {
    }
    // A failure changes nothing: the next poll asks again.
    if (!self || !state)
        co_return;
    // The button shows only when all three conditions hold; a missing count is taken as 0.
    shown_ = state->available && state->linked && state->mode != QLatin1String("off");
    pending_ = state->pending.value_or(0);
    apply();
}

void TelegramInboxButton::apply()
{
    setText(inSidebar_ ? L10n::TelegramBusiness::title() : QString());
    setAccessibleName(pending_ < 1 ? L10n::TelegramBusiness::title() : L10n::TelegramBusiness::pending(pending_));
    setToolTip(accessibleName());
    setVisible(shown_);
    // The size hint depends on the count, so the layout has to ask for it again.
    updateGeometry();
    update();
}

void TelegramInboxButton::openInbox()
{
    // The `false` selects the inbox form. Opening a task and pressing Done share one callback, so
    // both close the sheet.
    sheet_->present(QStringLiteral("inbox"), [this]() -> QWidget* {
        const auto close = [this] { sheet_->present(QString(), {}); };
        return TelegramBusinessView::inSheet(
            new TelegramBusinessModel(data_.client(), false, TelegramBusinessEntryModel::deviceParse(data_)), close, close,
            TelegramBusinessEntryModel::forApp(data_));
    });
}

QSize TelegramInboxButton::sizeHint() const
{
    // The badge follows the symbol and the title instead of lying over them.
    QSize size = QToolButton::sizeHint();
    // The width added here is the same sum `paintEvent` takes off the button's rectangle; change
    // them together.
    if (!badgeText(pending_).isEmpty())
        size = QSize(size.width() + badgeGap + badgeSide + int(Theme::Space::xs), std::max(size.height(), badgeSide));
    return size;
}

void TelegramInboxButton::paintEvent(QPaintEvent* event)
{
    const QString badge = badgeText(pending_);
    if (badge.isEmpty() || inSidebar_) {
        // The sidebar's row keeps its title at the leading edge.
        QToolButton::paintEvent(event);
    } else {
        // The symbol keeps its place ahead of the badge.
        QStylePainter painter(this);
        // This painter ends with its block, before the badge's painter opens on the same widget.
        QStyleOptionToolButton option;
        initStyleOption(&option);
        option.rect.setRight(option.rect.right() - badgeGap - badgeSide - int(Theme::Space::xs));
        painter.drawComplexControl(QStyle::CC_ToolButton, option);
    }
    if (badge.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int side = badgeSide;
    const QRect circle(width() - side - int(Theme::Space::xs), (height() - side) / 2, side, side);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::accent().current());
    painter.drawEllipse(circle);
    QFont font = TypeScale::font(TypeScale::Style::caption2, QFont::Bold);
    font.setPixelSize(10);
    painter.setFont(font);
    // The pen was switched off for the circle; without a new one the digits would not be drawn.
    painter.setPen(Qt::black);
    painter.drawText(circle, Qt::AlignCenter, badge);
}
