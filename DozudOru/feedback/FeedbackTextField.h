#pragma once

class QPlainTextEdit;

// The report's and the reply's text fields: as tall as their wrapped lines,
// never fewer than `fewest` nor more than `most`; past that they scroll.
namespace FeedbackTextField {

void growBetween(QPlainTextEdit* field, int fewest, int most);

}  // namespace FeedbackTextField
