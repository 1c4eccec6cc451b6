#pragma once

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>

// The chips of the presence modes and moods a person can be given: the
// offered ones in order, then none; each a raw word and "<emoji> <title>".
namespace PresenceChoices {

QList<QPair<QString, QString>> modes();
QList<QPair<QString, QString>> moods();

}  // namespace PresenceChoices
