#pragma once

#include "ZazorKit/tasks/Calendar.h"
#include "ZazorKit/voice/VoiceDraftsDraft.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>

// Dictated or typed Russian speech ("купить хлеб, а потом забрать посылку.
// Завтра в 10 позвонить маме") cut into task drafts without a language
// model: sentences and clauses, spoken lead-ins stripped, a due date and a
// repetition read out of each fragment.
namespace VoiceDrafts {

// Empty for a question to the assistant, a habit or goal request, or text
// without a usable fragment.
QList<Draft> parse(const QString& text, const QDateTime& now, const Calendar& calendar);

}  // namespace VoiceDrafts
