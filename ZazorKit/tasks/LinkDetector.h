#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUrl>

// Finds web addresses in plain text: addresses with a scheme ("https://…")
// and addresses that start with "www." (read as http). Closing punctuation
// after an address (a full stop, a comma, an unbalanced bracket, quotes)
// is not part of it.
namespace LinkDetector {

struct Match {
    qsizetype start = 0;
    qsizetype length = 0;
    QUrl url;
    bool operator==(const Match&) const = default;
};

QList<Match> find(const QString& text);

} // namespace LinkDetector
