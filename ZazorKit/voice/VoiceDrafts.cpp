/*
 * Cuts speech into drafts with regular expressions. Text the assistant answers itself yields
 * nothing; the rest is split into sentences, then clauses, and each piece loses its edge
 * punctuation and lead-ins before DueFromTitle separates the date and repetition from the title.
 * Pieces too short to be a title are dropped along the way, so the drafts keep the spoken order
 * but may be fewer than the pieces.
 */
#include "ZazorKit/voice/VoiceDrafts.h"

#include "ZazorKit/assistant/LocalAssistant.h"
#include "ZazorKit/tasks/DueFromTitle.h"

#include <QtCore/QLocale>
#include <QtCore/QRegularExpression>
#include <QtCore/QTextBoundaryFinder>

namespace voice_drafts {

// Unicode properties make \s and the case rules cover more than ASCII, which the Cyrillic patterns
// need.
QRegularExpression pattern(const char* text)
{
    return QRegularExpression(QString::fromUtf8(text), QRegularExpression::CaseInsensitiveOption
                                                           | QRegularExpression::UseUnicodePropertiesOption);
}

const QRegularExpression& sentenceBreak()
{
    // Punctuation ends a sentence only before white space or the end of the text, so "10.30" stays
    // whole.
    static const QRegularExpression regex = pattern("[.!?;…]+(?=\\s|$)|\\n+");
    return regex;
}

const QRegularExpression& clauseJoiner()
{
    // A comma or conjunction splits only when a word such as "потом" follows: "хлеб, а потом
    // молоко" gives two pieces, "хлеб и молоко" stays one.
    static const QRegularExpression regex =
        pattern("(?:,\\s*(?:(?:и|а)\\s+)?|\\s+(?:и|а)\\s+)(?:ещё|еще|потом|затем|также|после этого)\\s+");
    return regex;
}

const QList<QRegularExpression>& leadIns()
{
    // Each pattern is anchored at the start, so the same words further inside a task are left
    // alone.
    static const QList<QRegularExpression> list{
        pattern("^(?:ну|так|короче|значит|итак|в общем|слушай)(?:[,\\s]+|$)"),
        pattern("^(?:(?:и|а)\\s+)?(?:ещё|еще|потом|затем|также|после этого|во-первых|во-вторых|в-третьих|"
                "в-четвёртых|в-четвертых)(?:[,\\s]+|$)"),
        pattern("^(?:мне\\s+)?(?:надо|нужно|не забыть)\\s+"),
        pattern("^(?:(?:сделать|поставить|создать|добавить)\\s+)?напоминани[ея](?:\\s+(?:о|об|про))?\\s+|"
                "^напомни(?:те)?\\s+мне(?:\\s+(?:о|об|про))?\\s+"),
    };
    return list;
}

// The text between the matches, empty pieces kept.
QStringList split(const QString& text, const QRegularExpression& regex)
{
    QStringList pieces;
    qsizetype from = 0;
    for (auto it = regex.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        pieces.append(text.mid(from, match.capturedStart() - from));
        from = match.capturedEnd();
    }
    pieces.append(text.mid(from));
    return pieces;
}

bool isEdge(QChar c)
{
    static const QString edges = QString::fromUtf8(" \t\n,.;:!?…-");
    return edges.contains(c);
}

bool isHorizontalSpace(QChar c)
{
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

QString trimmedBy(const QString& text, bool (*drop)(QChar))
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && drop(text.at(start)))
        ++start;
    while (end > start && drop(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

QString withoutLeadIns(const QString& piece)
{
    QString text = trimmedBy(piece, isHorizontalSpace);
    // Repeats until a pass changes nothing, since removing one lead-in can expose another that an
    // earlier pattern handles. "ещё ну надо купить хлеб" loses "ещё" in the first pass, then "ну"
    // and "надо" in the second. Passes only remove text, so the loop ends.
    for (;;) {
        QString next = text;
        for (const QRegularExpression& regex : leadIns()) {
            const QRegularExpressionMatch match = regex.match(next);
            if (match.hasMatch())
                next.remove(match.capturedStart(), match.capturedLength());
        }
        next = trimmedBy(next, isHorizontalSpace);
        if (next == text)
            return text;
        text = next;
    }
}

qsizetype perceivedLength(const QString& text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

QString capitalised(const QString& title)
{
    if (title.isEmpty())
        return title;
    // A character outside the basic plane takes two units; upper-casing only the first would split
    // the pair.
    const qsizetype first = title.at(0).isHighSurrogate() && title.size() > 1 ? 2 : 1;
    return QLocale(QLocale::Russian).toUpper(title.left(first)) + title.mid(first);
}

}  // namespace voice_drafts

namespace VoiceDrafts {

using namespace voice_drafts;

QList<Draft> parse(const QString& text, const QDateTime& now, const Calendar& calendar)
{
    if (LocalAssistant::builtinReply(text))
        return {};
    // An explicit command or feature request is parsed even when it mentions a habit or goal.
    const bool asked = LocalAssistant::isTaskCommand(text) || LocalAssistant::isFeatureRequest(text);
    if (!asked && LocalAssistant::mentionsHabitOrGoal(text))
        return {};
    QStringList pieces;
    for (const QString& sentence : split(text, sentenceBreak()))
        pieces += split(sentence, clauseJoiner());
    QList<Draft> drafts;
    for (const QString& piece : pieces) {
        // Edges go first so that the anchored lead-in patterns meet a word, and again afterwards
        // because removing a lead-in can leave punctuation in front.
        const QString cleaned = trimmedBy(withoutLeadIns(trimmedBy(piece, isEdge)), isEdge);
        if (perceivedLength(cleaned) < 2)
            continue;
        const DueFromTitle::Result read = DueFromTitle::parse(cleaned, now, calendar);
        const QString title = capitalised(trimmedBy(read.title, isEdge));
        // Checked again because reading out the date may leave little or nothing: a piece that is
        // only a date has no title.
        if (perceivedLength(title) < 2)
            continue;
        // The draft also keeps the cleaned fragment, in which the words of the date are still
        // present.
        drafts.append(Draft(title, read.due, read.recurrence, cleaned));
    }
    return drafts;
}

}  // namespace VoiceDrafts
