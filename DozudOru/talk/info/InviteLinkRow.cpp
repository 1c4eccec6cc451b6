/*
 * Shows a link with a copy button and switches the button to a confirmation for a while after a
 * copy. refresh() alone turns the link, the copied flag and the label's width into what is seen,
 * so every change of these ends by calling it. copy() sets the flag and starts a timed coroutine
 * that clears it.
 */
#include "DozudOru/talk/info/InviteLinkRow.h"

#include "DozudOru/app/shims/UIPasteboard.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/talk/info/InviteCopyButton.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "l10n/generated/Talk.h"
#include "platform/clock/SystemClock.h"

#include <QtCore/QEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

// The clock is kept as a bare pointer, so one passed in has to outlive the row.
InviteLinkRow::InviteLinkRow(Clock* clock, QWidget* parent)
    : QWidget(parent), clock_(clock ? clock : &SystemClock::shared())
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::s));
    text_ = new QLabel(this);
    text_->setObjectName(QStringLiteral("talk.info.link"));
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text_->setMinimumWidth(4 * int(Theme::Space::xl));
    // The label's text is cut to the label's width, so its own size hint must not drive the
    // layout; the stretch factor hands it the space left over.
    text_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    ThemedText::apply(text_, TypeScale::monospaced(TypeScale::size(TypeScale::Style::footnote)), Theme::text());
    copy_ = new InviteCopyButton(this);
    copy_->setObjectName(QStringLiteral("talk.info.copy"));
    layout->addWidget(text_, 1);
    layout->addWidget(copy_);
    connect(copy_, &QAbstractButton::clicked, this, &InviteLinkRow::copy);
    refresh();
}

void InviteLinkRow::setLink(const QUrl& link)
{
    link_ = link;
    refresh();
}

void InviteLinkRow::copy()
{
    if (link_.isEmpty())
        return;
    UIPasteboard::general().setUrl(link_);
    copied_ = true;
    refresh();
    // The task is not awaited and runs on by itself, so it takes a guarded pointer rather than
    // relying on `this`.
    resetLater(QPointer<InviteLinkRow>(this), clock_);
}

QCoro::Task<> InviteLinkRow::resetLater(QPointer<InviteLinkRow> self, Clock* clock)
{
    try {
        co_await clock->sleep(copiedFor);
    } catch (const Clock::Stopped&) {
        // The label goes back all the same.
    }
    // The row may have been destroyed during the wait, so this check comes before any use of it.
    if (!self)
        co_return;
    self->copied_ = false;
    self->refresh();
}

void InviteLinkRow::refresh()
{
    const QString full = link_.toString();
    // The width is held to at least 1 for a label with no room yet. Selecting with the mouse picks
    // up the shortened text, while copy() takes the whole link.
    text_->setText(text_->fontMetrics().elidedText(full, Qt::ElideMiddle, std::max(1, text_->width())));
    text_->setToolTip(full);
    // "Copied" comes in on a quick spring, and goes on the default one.
    if (copied_)
        copy_->setSymbol(QStringLiteral("checkmark"), Theme::success(), SpringMotion{0.25, 1});
    else
        copy_->setSymbol(QStringLiteral("doc.on.doc"), Theme::primary(), SpringMotion{0.5, 1});
    // The button is only a symbol, so its state is also given in words to screen readers and the
    // tooltip.
    const QString label = copied_ ? L10n::Talk::Info::copied() : L10n::Talk::Info::copy();
    copy_->setAccessibleName(label);
    copy_->setToolTip(label);
}

void InviteLinkRow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // A new language changes the button's words, and a new font changes how much of the link fits.
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::FontChange)
        refresh();
}

void InviteLinkRow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Cut again from the full link, so a wider row brings back characters that a narrow one
    // dropped.
    refresh();
}
