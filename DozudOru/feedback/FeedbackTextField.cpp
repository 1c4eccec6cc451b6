/*
 * Keeps a QPlainTextEdit as tall as its wrapped text, within two bounds. growBetween() wires the
 * field once; after that a text change, a resize or a font change leads to fit(), which counts the
 * lines with wrappedLines() and fixes the height.
 */
#include "DozudOru/feedback/FeedbackTextField.h"

#include "design-system/Theme.h"

#include <QtCore/QEvent>
#include <QtGui/QTextBlock>
#include <QtGui/QTextLayout>
#include <QtWidgets/QPlainTextDocumentLayout>
#include <QtWidgets/QPlainTextEdit>

#include <algorithm>

namespace feedback_text_field {

// The plain text layout lays blocks out lazily (a resize clears them), so
// each is laid out before its lines are counted.
int wrappedLines(const QPlainTextEdit& field)
{
    auto* layout = qobject_cast<QPlainTextDocumentLayout*>(field.document()->documentLayout());
    int count = 0;
    for (QTextBlock block = field.document()->begin(); block.isValid(); block = block.next()) {
        if (layout)
            layout->ensureBlockLayout(block);
        const QTextLayout* lines = block.layout();
        // A block is one paragraph and counts as at least one line, even when empty. A paragraph
        // wrapped onto three lines followed by an empty one gives 3 + 1 = 4.
        count += lines ? std::max(1, lines->lineCount()) : 1;
    }
    return count;
}

void fit(QPlainTextEdit& field, int fewest, int most)
{
    // std::clamp requires fewest <= most. With bounds 3 and 8, one line still gives the height of
    // 3, and twelve lines give the height of 8.
    const int lines = std::clamp(wrappedLines(field), fewest, most);
    field.setFixedHeight(lines * field.fontMetrics().lineSpacing() + int(Theme::Space::m));
}

// A narrower or wider field wraps its lines anew.
class Refit : public QObject {
public:
    Refit(QPlainTextEdit* field, int fewest, int most) : QObject(field), fewest_(fewest), most_(most) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The cast relies on the filter being installed on a QPlainTextEdit, as growBetween()
        // does. Fixing the height can itself cause a resize; this settles, since setting the same
        // height again resizes nothing.
        if (event->type() == QEvent::Resize || event->type() == QEvent::FontChange)
            fit(*static_cast<QPlainTextEdit*>(watched), fewest_, most_);
        // The event is only observed: returning true would keep it from the field.
        return false;
    }

private:
    int fewest_;
    int most_;
};

}  // namespace feedback_text_field

namespace FeedbackTextField {

void growBetween(QPlainTextEdit* field, int fewest, int most)
{
    QObject::connect(field, &QPlainTextEdit::textChanged, field,
                     [field, fewest, most] { feedback_text_field::fit(*field, fewest, most); });
    // The field owns the filter through QObject parentage, so both go together. Call growBetween()
    // once per field: a second call would add another filter and connection with their own bounds,
    // not replace the first.
    field->installEventFilter(new feedback_text_field::Refit(field, fewest, most));
    feedback_text_field::fit(*field, fewest, most);
}

}  // namespace FeedbackTextField
