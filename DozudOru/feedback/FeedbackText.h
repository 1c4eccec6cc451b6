#pragma once

#include "api/schema/Schemas/FeedbackKind.h"
#include "api/schema/Schemas/FeedbackReply.h"
#include "api/schema/Schemas/FeedbackStatus.h"

#include <QtCore/QString>

#include <exception>

class DynamicColor;

// The words of the feedback screens: what a failure says, and the names of
// the kinds, statuses and authors of replies.
namespace FeedbackText {

// The service's error code chooses the text; anything else is "Not sent".
QString message(const std::exception& failure);
QString kindName(Components::Schemas::FeedbackKind kind);
QString kindHint(Components::Schemas::FeedbackKind kind);
QString statusName(Components::Schemas::FeedbackStatus status);
const DynamicColor& statusColor(Components::Schemas::FeedbackStatus status);
QString authorName(Components::Schemas::FeedbackReply::FromPayload from);
const DynamicColor& authorColor(Components::Schemas::FeedbackReply::FromPayload from);

}  // namespace FeedbackText
