/*
 * Builds the row for one search hit from labels alone and composes the sentence a screen reader
 * adds to it. The constructor reads the hit once and keeps only that description, so a changed
 * task needs a new row. The two static functions form the text of the lower line and need no row
 * to be called.
 */
#include "DozudOru/root/search/SearchItemRow.h"

#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "l10n/generated/Search.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace search_item_row {

// Plain text keeps markup typed into a title from being rendered. The label lets mouse events
// through, so a press on the words reaches whatever lies beneath. The colour is resolved once, at
// creation.
QLabel* text(const QString& value, TypeScale::Style style, const DynamicColor& color, QWidget* parent)
{
    auto* label = new QLabel(value, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(TypeScale::font(style));
    label->setWordWrap(true);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color.current());
    label->setPalette(palette);
    return label;
}

}  // namespace search_item_row

SearchItemRow::SearchItemRow(const SearchResults::ItemHit& hit, const QString& spaceName, QWidget* parent)
    : QWidget(parent)
{
    using search_item_row::text;
    const bool done = hit.item.isDone();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(12);
    // The mark only shows the state: a press on it opens the task like the
    // rest of the row.
    auto* mark = new QLabel(this);
    mark->setObjectName(QStringLiteral("search.row.mark"));
    mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The mark is sized by the title3 font, so it follows the type scale; the pixel ratio passed
    // below keeps it sharp on dense screens.
    const int side = TypeScale::size(TypeScale::Style::title3);
    mark->setPixmap(SymbolTable::icon(done ? "checkmark.circle.fill"_sym : "circle"_sym,
                                      done ? Theme::success() : Theme::textMuted())
                        .pixmap(QSize(side, side), devicePixelRatioF()));
    row->addWidget(mark, 0, Qt::AlignTop);

    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    QLabel* title = text(hit.item.title, TypeScale::Style::body, done ? Theme::textMuted() : Theme::text(), this);
    title->setObjectName(QStringLiteral("search.row.title"));
    if (done) {
        // font() returns a constant reference, so the change is made on a copy and set back.
        QFont struck = title->font();
        struck.setStrikeOut(true);
        title->setFont(struck);
    }
    column->addWidget(title);
    const QString under = detail(spaceName, hit.match);
    // For a task in "Home" matched in its notes, the line is "Home · in notes"; a done task puts
    // the word for done and " · " before it. With an empty line the done word stands alone,
    // without a dangling separator.
    description_ = !done ? under : under.isEmpty() ? L10n::Search::Row::done() : L10n::Search::Row::done() + QStringLiteral(" · ") + under;
    QLabel* line = text(under, TypeScale::Style::footnote, Theme::textMuted(), this);
    line->setObjectName(QStringLiteral("search.row.detail"));
    column->addWidget(line);
    row->addLayout(column, 1);
}

QString SearchItemRow::matchLabel(const SearchResults::Match& match)
{
    switch (match.kind()) {
    case SearchResults::Match::Kind::title: return QString();
    case SearchResults::Match::Kind::notes: return L10n::Search::Matched::notes();
    case SearchResults::Match::Kind::step: return L10n::Search::Matched::step(match.stepTitle());
    }
    // Reached only by a value outside the enumeration; it is treated like a title match.
    return QString();
}

// "Home" with a title match stays "Home"; with a match in the notes it becomes "Home · in notes".
QString SearchItemRow::detail(const QString& spaceName, const SearchResults::Match& match)
{
    const QString label = matchLabel(match);
    return label.isEmpty() ? spaceName : spaceName + QStringLiteral(" · ") + label;
}
