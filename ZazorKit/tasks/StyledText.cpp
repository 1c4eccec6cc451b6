/*
 * Builds and rewrites text held as a list of styled runs. append() drops empty text and joins
 * equal neighbours, so texts built from different pieces still compare equal. setLinks() keeps
 * that rule by rebuilding the whole text through append().
 */
#include "ZazorKit/tasks/StyledText.h"

StyledText::StyledText(const QString& plain)
{
    append(plain);
}

void StyledText::append(const QString& text, quint8 styles, const std::optional<QUrl>& link)
{
    if (text.isEmpty())
        return;
    if (!m_runs.isEmpty() && m_runs.last().styles == styles && m_runs.last().link == link) {
        m_runs.last().text += text;
        return;
    }
    m_runs.append({text, styles, link});
}

QString StyledText::text() const
{
    QString result;
    for (const Run& run : m_runs)
        result += run.text;
    return result;
}

void StyledText::setLinks(const QList<LinkRange>& ranges)
{
    if (ranges.isEmpty())
        return;
    // Each character's run, then each character's link after the ranges:
    // -1 keeps the run's own link, i >= 0 takes range i's.
    const QString plain = text();
    std::vector<qsizetype> runOf;
    runOf.reserve(plain.size());
    for (qsizetype r = 0; r < m_runs.size(); ++r)
        runOf.insert(runOf.end(), m_runs[r].text.size(), r);
    std::vector<qsizetype> linkOf(plain.size(), -1);
    for (qsizetype i = 0; i < ranges.size(); ++i) {
        // Clamping keeps the fill inside the text, and a negative length gives an empty range.
        const qsizetype from = std::clamp<qsizetype>(ranges[i].start, 0, plain.size());
        const qsizetype to = std::clamp<qsizetype>(ranges[i].start + ranges[i].length, from, plain.size());
        // For the text abcd with ranges {0, 3, X} and {2, 2, Y}, linkOf becomes 0, 0, 1, 1: ab
        // links to X and cd to Y.
        std::fill(linkOf.begin() + from, linkOf.begin() + to, i);
    }
    StyledText changed;
    for (qsizetype c = 0; c < plain.size();) {
        qsizetype end = c + 1;
        while (end < plain.size() && runOf[end] == runOf[c] && linkOf[end] == linkOf[c])
            ++end;
        const Run& run = m_runs[runOf[c]];
        changed.append(plain.mid(c, end - c), run.styles, linkOf[c] < 0 ? run.link : ranges[linkOf[c]].link);
        c = end;
    }
    m_runs = changed.m_runs;
}
