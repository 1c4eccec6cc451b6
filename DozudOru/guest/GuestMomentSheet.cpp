/*
 * Builds the widgets for one moment in the constructor and connects the two buttons to accept and
 * later. Both report the action first and then call the dismiss callback; accept goes on to ask
 * the session for its sign-in sheet, while later records the refusal that
 * GuestMomentRules::allowed reads. The dismissal may destroy the sheet, so nothing after it
 * touches a member.
 */
#include "DozudOru/guest/GuestMomentSheet.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/guest/GuestMomentActions.h"
#include "DozudOru/guest/GuestMomentMemory.h"
#include "design-system/ui/RoundedFill.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "ZazorKit/session/Session.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ZazorButtonRole.h"
#include "l10n/generated/Guest.h"
#include "platform/clock/Clock.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace guest_moment_sheet {

constexpr int checkSize = 14;
constexpr double reassuranceRadius = 14;

QWidget* badge(GuestMoment moment, QWidget* parent)
{
    // The primary at 12 % behind a caption in the primary, padded 10 by 5.
    auto* capsule = new RoundedFill(Theme::primary().withOpacity(0.12), 0, parent);
    capsule->setObjectName(QStringLiteral("guest.moment.badge"));
    auto* layout = new QHBoxLayout(capsule);
    layout->setContentsMargins(10, 5, 10, 5);
    // Created without a parent; the label belongs to the capsule once the capsule's layout takes
    // it in.
    QLabel* text = ThemedText::label(GuestMomentTexts::badge(moment), TypeScale::Style::caption, Theme::primary());
    text->setFont(TypeScale::font(TypeScale::Style::caption, QFont::DemiBold));
    text->setWordWrap(false);
    layout->addWidget(text);
    return capsule;
}

QWidget* reassurance(QWidget* parent)
{
    auto* block = new RoundedFill(Theme::surface2(), reassuranceRadius, parent);
    block->setObjectName(QStringLiteral("guest.moment.reassurance"));
    auto* column = new QVBoxLayout(block);
    const int pad = int(Theme::Space::m);
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(int(Theme::Space::xs));
    for (const QString& line : {L10n::Guest::Moment::moves(), L10n::Guest::Moment::phone(), L10n::Guest::Moment::code()}) {
        auto* row = new QHBoxLayout;
        row->setSpacing(int(Theme::Space::s));
        auto* check = new QLabel(block);
        check->setPixmap(SymbolTable::pixmap(u"checkmark", checkSize, Theme::text().current()));
        // Aligned to the top, the check stays beside the first line of a text that wraps.
        row->addWidget(check, 0, Qt::AlignTop);
        // The stretch of 1 gives the text the width left beside the check.
        row->addWidget(ThemedText::label(line, TypeScale::Style::subheadline, Theme::text()), 1);
        column->addLayout(row);
    }
    return block;
}

}  // namespace guest_moment_sheet

GuestMomentSheet::GuestMomentSheet(GuestMoment moment, AppData& data, Session& session, QSettings& defaults,
                                   std::function<void()> dismiss, QWidget* parent)
    : QWidget(parent), moment_(moment), data_(data), session_(session), defaults_(defaults), dismiss_(std::move(dismiss))
{
    setObjectName(QStringLiteral("guest.moment"));
    auto* column = new QVBoxLayout(this);
    const int pad = int(Theme::Space::l);
    column->setContentsMargins(pad, pad + int(Theme::Space::s), pad, pad);
    column->setSpacing(int(Theme::Space::m));
    // Aligned left, the badge keeps its own width; without the alignment the column would stretch
    // it across the sheet.
    column->addWidget(guest_moment_sheet::badge(moment, this), 0, Qt::AlignLeft);
    QLabel* title = ThemedText::label(GuestMomentTexts::title(moment), TypeScale::Style::title2, Theme::text());
    title->setObjectName(QStringLiteral("guest.moment.title"));
    title->setFont(TypeScale::font(TypeScale::Style::title2, QFont::Bold));
    column->addWidget(title);
    QLabel* text = ThemedText::label(GuestMomentTexts::text(moment), TypeScale::Style::subheadline, Theme::textMuted());
    text->setObjectName(QStringLiteral("guest.moment.text"));
    column->addWidget(text);
    column->addWidget(guest_moment_sheet::reassurance(this));

    // Only the keep moment has its own wording for the accepting button; the other moments share
    // one.
    auto* accept = new QPushButton(moment == GuestMoment::keep ? L10n::Guest::Moment::keepCta() : L10n::Guest::Moment::cta(), this);
    accept->setObjectName(QStringLiteral("guest.moment.accept"));
    accept->setFont(TypeScale::font(TypeScale::Style::headline));
    ZazorButtonRoles::set(accept, ZazorButtonRole::primary);
    connect(accept, &QPushButton::clicked, this, &GuestMomentSheet::accept);
    column->addWidget(accept);
    auto* later = new QPushButton(L10n::Guest::Moment::later(), this);
    later->setObjectName(QStringLiteral("guest.moment.later"));
    later->setFlat(true);
    ZazorButtonRoles::set(later, ZazorButtonRole::plain);
    connect(later, &QPushButton::clicked, this, &GuestMomentSheet::later);
    column->addWidget(later);
}

void GuestMomentSheet::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A widget gets a show event each time it comes back on screen, for example after its window
    // was minimised; the flag makes "shown" count once per sheet.
    if (shown_)
        return;
    shown_ = true;
    GuestMomentActions::track(moment_, QStringLiteral("shown"));
}

void GuestMomentSheet::accept()
{
    GuestMomentActions::track(moment_, QStringLiteral("accept"));
    GuestMomentActions::trackConnectStart();
    // Both copies are taken before the dismissal: calling dismiss_ itself could run a function
    // that is destroyed along with the sheet, and the timer below must not reach through `this`.
    const QPointer<Session> session(&session_);
    const std::function<void()> dismiss = dismiss_;
    if (dismiss)
        dismiss();
    // The sign-in sheet follows once this one has gone.
    QTimer::singleShot(0, session, [session] {
        if (session)
            session->setShowsSignIn(true);
    });
}

void GuestMomentSheet::later()
{
    GuestMomentActions::track(moment_, QStringLiteral("later"));
    // Stored before the dismissal, while the members are still there. accept has no such step, so
    // an accepted moment is not held back by the decline pause.
    GuestMomentMemory::decline(moment_, data_.clock().now(), defaults_);
    const std::function<void()> dismiss = dismiss_;
    if (dismiss)
        dismiss();
}
