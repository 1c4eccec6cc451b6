/*
 * Keeps one grammar text per answer format and hands it out by reference. Each text is joined on
 * first use in a function-local static, so the reference stays valid until the program ends. The
 * grammars fix key order, value types and lengths but not meaning, which is why the readers of the
 * answers still check them.
 */
#include "ZazorKit/assistant/LocalFormat.h"

#include <QtCore/QStringList>

namespace local_format {

// Joins the rows with line breaks, one grammar rule to a row. The rows are plain ASCII, so Latin-1
// decoding is enough.
QString lines(std::initializer_list<const char*> rows)
{
    QStringList joined;
    for (const char* row : rows)
        joined.append(QString::fromLatin1(row));
    return joined.join(QLatin1Char('\n'));
}

// The optional group with {0,7} allows an empty list or one to eight drafts; {0,19} allows up to
// twenty steps in the same way. Dates are bound by digits alone, so 9999-99-99 still fits.
const QString& draftsGrammar()
{
    static const QString text = lines({
        R"(root   ::= "{" ws "\"reply\":" ws string "," ws "\"drafts\":" ws drafts ws "}")",
        R"(drafts ::= "[" ws ( draft ( ws "," ws draft ){0,7} )? ws "]")",
        R"(draft  ::= "{" ws "\"title\":" ws string "," ws "\"due\":" ws due "," ws "\"repeat\":" ws repeat "," ws "\"steps\":" ws steps "," ws "\"space\":" ws nullable "," ws "\"who\":" ws steps ws "}")",
        R"(nullable ::= "null" | string)",
        R"(steps  ::= "[" ws ( string ( ws "," ws string ){0,19} )? ws "]")",
        R"(due    ::= "null" | "\"" date ( "T" time )? "\"")",
        R"(date   ::= [0-9] [0-9] [0-9] [0-9] "-" [0-9] [0-9] "-" [0-9] [0-9])",
        R"(time   ::= [0-9] [0-9] ":" [0-9] [0-9])",
        R"(repeat ::= "null" | "\"daily\"" | "\"weekly\"")",
        R"(string ::= "\"" ( [^"\\\n] | "\\" ["\\/nt] ){0,400} "\"")",
        R"(ws     ::= [ \t\n]{0,4})",
    });
    return text;
}

// The drafts are fixed to an empty list, which keeps the two keys of the drafts format while the
// reply may be ten times longer, 4000 instead of 400.
const QString& replyGrammar()
{
    static const QString text = lines({
        R"(root   ::= "{" ws "\"reply\":" ws string "," ws "\"drafts\":" ws "[]" ws "}")",
        R"(string ::= "\"" ( [^"\\\n] | "\\" ["\\/nt] ){0,4000} "\"")",
        R"(ws     ::= [ \t\n]{0,4})",
    });
    return text;
}

// The value can be null or a string, the kinds LocalEdits accepts for it.
const QString& editGrammar()
{
    static const QString text = lines({
        R"(root   ::= "{" ws "\"task\":" ws string "," ws "\"value\":" ws value ws "}")",
        R"(value  ::= "null" | string)",
        R"(string ::= "\"" ( [^"\\\n] | "\\" ["\\/nt] ){0,200} "\"")",
        R"(ws     ::= [ \t\n]{0,4})",
    });
    return text;
}

// One to eight actions or none, the same bound as mostActions in LocalModules. A number has one or
// two digits, so 99 fits here and is only refused there, where the limit is 50.
const QString& modulesGrammar()
{
    static const QString text = lines({
        R"(root ::= "{" ws "\"reply\":" ws string "," ws "\"moduleActions\":" ws "[" ws (action (ws "," ws action){0,7})? ws "]" ws "}")",
        R"(action ::= "{" ws "\"module\":" ws string "," ws "\"action\":" ws string "," ws "\"targetId\":" ws nullable "," ws "\"spaceId\":" ws string "," ws "\"title\":" ws string "," ws "\"dueAt\":" ws nullable "," ws "\"habitKind\":" ws nullable "," ws "\"target\":" ws number "," ws "\"date\":" ws nullable "," ws "\"markValue\":" ws nullable "," ws "\"goalStatus\":" ws nullable "," ws "\"reachedAt\":" ws nullable ws "}")",
        R"(nullable ::= "null" | string)",
        R"(number ::= "null" | [0-9] [0-9]?)",
        R"(string ::= "\"" ([^"\\\n] | "\\" ["\\/nt]){0,2000} "\"")",
        R"(ws ::= [ \t\n]{0,4})",
    });
    return text;
}

}  // namespace local_format

namespace LocalFormats {

const QString& grammar(LocalFormat format)
{
    switch (format) {
    case LocalFormat::drafts:
        return local_format::draftsGrammar();
    case LocalFormat::reply:
        return local_format::replyGrammar();
    case LocalFormat::edit:
        return local_format::editGrammar();
    case LocalFormat::modules:
        break;
    }
    return local_format::modulesGrammar();
}

}  // namespace LocalFormats
