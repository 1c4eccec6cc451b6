#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// How texts become index entries and typed texts full-text queries.
namespace SearchText {

// Lowercase (locale-independent Unicode mapping), then every "ё" as "е".
// Stored texts and queries fold alike, so ё and е find each other.
QString fold(const QString& text);

// The folded text's maximal runs of letters, combining marks and digits, in
// order (repeats kept); everything else separates.
QStringList tokens(const QString& text);

// The full-text query of a typed text: the first five tokens as quoted
// prefix terms ("word"*), joined by spaces, so that a row matches when it
// holds every word as a prefix. None when the kept tokens together have
// fewer than two characters. Tokens hold only letters, marks and digits and
// are quoted with their quotes doubled, so no typed text reads as an
// operator of the query language.
std::optional<QString> query(const QString& text);

}  // namespace SearchText
