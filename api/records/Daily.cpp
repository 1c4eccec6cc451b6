/*
 * Converts a daily quest to and from JSON and picks the title to show for it. The choice falls
 * through several sources and ends at the id, with the trimming helpers deciding what counts as
 * blank.
 */
#include "api/records/Daily.h"

#include "api/client/Json.h"

namespace daily {

bool isBlank(QChar c)
{
    // A tab is a control character, not a space separator, so it is named apart; a line break
    // matches neither test.
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

// Trims spaces and tabs but keeps line breaks, unlike QString::trimmed.
QString trimmedTitle(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1)))
        --end;
    // For a space, a tab, "Tea" and a line break, begin stops at 2 and end stays at 6, which keeps
    // "Tea" with its line break.
    return text.mid(begin, end - begin);
}

}  // namespace daily

QString Daily::displayTitle(const QString& locale, const std::optional<QString>& builtIn) const
{
    if (title) {
        const auto own = title->constFind(locale);
        if (own != title->cend()) {
            const QString text = daily::trimmedTitle(*own);
            if (!text.isEmpty())
                return text;
        }
    }
    // Returned untrimmed, and even an empty text ends the search here.
    if (builtIn)
        return *builtIn;
    if (title) {
        // QMap iterates in key order, so "de" is tried before "en" whatever order the titles
        // arrived in.
        for (const QString& entry : *title) {
            const QString text = daily::trimmedTitle(entry);
            if (!text.isEmpty())
                return text;
        }
    }
    return id;
}

Daily Daily::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("Daily"));
    return {r.string("id"),      r.string("scope"),   r.integer("progress"), r.integer("goal"),
            r.integer("reward"), r.boolean("done"),   r.boolean("claimed"),  r.optMap<QString>("title")};
}

QJsonValue Daily::toJson() const
{
    return JsonWriter()
        .set("id", id)
        .set("scope", scope)
        .set("progress", progress)
        .set("goal", goal)
        .set("reward", reward)
        .set("done", done)
        .set("claimed", claimed)
        .set("title", title);
}
