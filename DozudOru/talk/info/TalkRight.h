#pragma once

#include "api/schema/Schemas/TalkPermissions.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// The eight member rights of a chat, in the order they are shown. Each raw
// value is the word sent to the service and the name of its flag in
// TalkPermissions.
enum class TalkRight { write, files, voice, calls, video, invite, ai, record };

namespace TalkRights {

const QList<TalkRight>& all();
QString raw(TalkRight right);
std::optional<TalkRight> fromRaw(const QString& raw);
bool value(const Components::Schemas::TalkPermissions& permissions, TalkRight right);
// The toggle's label, "talk.info.rights." + raw value.
QString label(TalkRight right);

}  // namespace TalkRights
