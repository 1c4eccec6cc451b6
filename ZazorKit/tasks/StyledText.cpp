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

void StyledText::setLink(qsizetype start, qsizetype length, const std::optional<QUrl>& link)
{
    const qsizetype end = start + length;
    StyledText changed;
    qsizetype position = 0;
    for (const Run& run : m_runs) {
        const qsizetype runEnd = position + run.text.size();
        const qsizetype from = std::clamp(start, position, runEnd);
        const qsizetype to = std::clamp(end, from, runEnd);
        changed.append(run.text.mid(0, from - position), run.styles, run.link);
        changed.append(run.text.mid(from - position, to - from), run.styles, link);
        changed.append(run.text.mid(to - position), run.styles, run.link);
        position = runEnd;
    }
    m_runs = changed.m_runs;
}
