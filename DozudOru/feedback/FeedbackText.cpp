/*
 * Maps feedback values to localized words and theme colours, with no state of its own. Failures
 * are told apart by the service's error code, and the enums by switches that have a fallback for
 * values they do not list. Colours come back as DynamicColor references, not fixed colours, so a
 * caller such as StatusBadge resolves the current one when it paints.
 */
#include "DozudOru/feedback/FeedbackText.h"

#include "api/client/APIError.h"
#include "design-system/Theme.h"
#include "design-system/ZazorTokens.h"
#include "l10n/generated/Feedback.h"

namespace FeedbackText {

using Components::Schemas::FeedbackKind;
using Components::Schemas::FeedbackReply;
using Components::Schemas::FeedbackStatus;

QString message(const std::exception& failure)
{
    namespace E = L10n::Feedback::Errors;
    // An exception of another type, such as a lost connection, leaves the code empty. It then
    // matches none of the strings below and ends in the general text, as an unknown code does.
    const auto* refused = dynamic_cast<const ZazorClient::APIError*>(&failure);
    const QString code = refused ? refused->code : QString();
    if (code == QLatin1String("feedback_disabled"))
        return E::disabled();
    if (code == QLatin1String("feedback_daily_limit"))
        return E::dailyLimit();
    if (code == QLatin1String("feedback_too_many_files"))
        return E::tooManyFiles();
    if (code == QLatin1String("files_wrong_kind"))
        return E::wrongKind();
    return E::failed();
}

QString kindName(FeedbackKind kind)
{
    namespace K = L10n::Feedback::Kinds;
    // Without a default label, compilers can warn here when a kind is added to the enum. The
    // return after the switch covers a value outside the listed ones.
    switch (kind) {
    case FeedbackKind::bug: return K::bug();
    case FeedbackKind::idea: return K::idea();
    case FeedbackKind::review: return K::review();
    case FeedbackKind::complaint: return K::complaint();
    }
    return K::bug();
}

QString kindHint(FeedbackKind kind)
{
    namespace H = L10n::Feedback::KindHints;
    switch (kind) {
    case FeedbackKind::idea: return H::idea();
    case FeedbackKind::review: return H::review();
    // Bug and complaint share this hint, so a complaint has its own name but not its own hint.
    default: return H::bug();
    }
}

QString statusName(FeedbackStatus status)
{
    namespace S = L10n::Feedback::Status;
    switch (status) {
    case FeedbackStatus::_new: return S::new_();
    case FeedbackStatus::accepted: return S::accepted();
    case FeedbackStatus::done: return S::done();
    case FeedbackStatus::rejected: return S::rejected();
    case FeedbackStatus::duplicate: return S::duplicate();
    }
    return S::new_();
}

const DynamicColor& statusColor(FeedbackStatus status)
{
    switch (status) {
    case FeedbackStatus::_new: return ZazorTokens::info();
    case FeedbackStatus::accepted: return Theme::primary();
    case FeedbackStatus::done: return Theme::success();
    // Rejected and duplicate are both muted; only their names tell them apart.
    default: return Theme::textMuted();
    }
}

QString authorName(FeedbackReply::FromPayload from)
{
    // Two-way choice: whatever is not the team is shown as the user's own reply. authorColor
    // splits the same way, so name and colour agree.
    return from == FeedbackReply::FromPayload::team ? L10n::Feedback::team() : L10n::Feedback::you();
}

const DynamicColor& authorColor(FeedbackReply::FromPayload from)
{
    return from == FeedbackReply::FromPayload::team ? Theme::primary() : Theme::textMuted();
}

}  // namespace FeedbackText
