#pragma once

#include <QtCore/QDate>
#include <QtCore/QString>

#include <optional>

// Reads a day text such as a day key ("2025-03-07") the lenient way the
// calendar rules do: the text is split at "-", pieces that are not decimal
// integers are dropped, and exactly three numbers (year, month, day) must
// remain ("2025-3-7" and "x-2025-03-07" read as 7 March 2025). A month or day
// beyond its range runs over into the next, as a lenient calendar forms it.
namespace DayText {

std::optional<QDate> read(const QString& text);

} // namespace DayText
