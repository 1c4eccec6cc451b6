#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <algorithm>
#include <functional>

// Finds, among things with titles, those a short spoken or typed phrase
// names ("milk is bought" names the step "Milk"). Tolerates changed word
// endings, "ё" written as "е", Latin typing of Russian words and filler words.
namespace WordMatch {

// The comparable words of a text: lower case, "ё" as "е", Latin letters
// spelled in Cyrillic, runs of letters and digits of at least three
// characters that are no filler word, each cut to its stem (all but two
// characters, at least three).
QStringList words(const QString& text);

// How well `title` covers the phrase's words: the share of them it matches
// and how many of its own words match none. Two words match when one
// starts with the other.
struct Score {
    double share = 0;
    int extra = 0;
};
Score score(const QStringList& phraseWords, const QStringList& titleWords);

// The items whose title matches at least half of the phrase's words, best
// first (higher share, then fewer unmatched title words, then list order),
// at most `limit` of them.
template <class T>
QList<T> named(const QString& phrase, const QList<T>& items, const std::function<QString(const T&)>& title,
               int limit)
{
    const QStringList phraseWords = words(phrase);
    if (phraseWords.isEmpty() || limit <= 0)
        return {};
    struct Match {
        Score score;
        qsizetype index;
    };
    QList<Match> matches;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const Score s = score(phraseWords, words(title(items.at(i))));
        if (s.share >= 0.5)
            matches.append({s, i});
    }
    std::stable_sort(matches.begin(), matches.end(), [](const Match& a, const Match& b) {
        if (a.score.share != b.score.share)
            return a.score.share > b.score.share;
        return a.score.extra < b.score.extra;
    });
    QList<T> result;
    for (qsizetype i = 0; i < matches.size() && i < limit; ++i)
        result.append(items.at(matches.at(i).index));
    return result;
}

// The same, reading each item's title from a member.
template <class T> QList<T> named(const QString& phrase, const QList<T>& items, QString T::*title, int limit)
{
    return named<T>(phrase, items, std::function<QString(const T&)>([title](const T& item) { return item.*title; }),
                    limit);
}

}  // namespace WordMatch
