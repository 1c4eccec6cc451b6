#pragma once

#include "store/search/SearchResults.h"

#include <QtWidgets/QWidget>

// One found task: a check mark (filled in the success colour when done),
// the title (muted and struck through when done) and, below it, the island
// (by the name it shows, `spaceName`) and where the task matched when that
// was not its title. A press anywhere on it, the mark included, goes on to
// the row's owner.
class SearchItemRow : public QWidget {
    Q_OBJECT
public:
    SearchItemRow(const SearchResults::ItemHit& hit, const QString& spaceName, QWidget* parent = nullptr);

    // "in notes", "in step “…”", or nothing for a title match.
    static QString matchLabel(const SearchResults::Match& match);
    // The line under the title: the island, then " · " and the match label.
    static QString detail(const QString& spaceName, const SearchResults::Match& match);

    // What a screen reader says after the title: done or not, then the line
    // under the title.
    const QString& description() const { return description_; }

private:
    QString description_;
};
