/*
 * Hands fixed text, shaped like what the command-line tools print, to the parsers of
 * MacAgentOutput and compares what comes back. No tool is started and the tests share no state.
 * Model lists are compared as pairs of id and name. Answers pass through one helper that turns a
 * returned text or a thrown failure into a plain string, so a single table can hold good and bad
 * outputs side by side.
 */
#include "DozudOru/agents/MacAgentClient.h"
#include "DozudOru/agents/MacAgentOutput.h"

#include <gtest/gtest.h>

namespace mac_agent_output_test {

using Failure = MacAgentClient::Failure;

// Keeps the order and drops the names, so a list can be compared by its ids alone.
QStringList ids(const QList<MacAgentModelOption>& options)
{
    QStringList list;
    for (const MacAgentModelOption& option : options)
        list.append(option.id);
    return list;
}

// What a reader makes of an answer: its text, or the name of its failure.
template <class Read> QString outcome(Read read)
{
    try {
        return read();
    } catch (const Failure& failure) {
        // The failure's name is the last space-separated word of what(), since section counts from
        // the end with -1. The leading "!" keeps a failure apart from an answer that happens to
        // have the same text.
        return QStringLiteral("!") + QString::fromLatin1(failure.what()).section(QLatin1Char(' '), -1);
    } catch (const MacAgentOutput::JsonError&) {
        // Text that cannot be parsed stays distinct from JSON of the wrong shape, which arrives as
        // a Failure. An exception of another type is not caught here and fails the test.
        return QStringLiteral("!json");
    }
}

TEST(MacAgentOutput, ModelIdentifiers)
{
    // The rows fix both ends of the length limit, 160 accepted and 161 refused, and show that a
    // hyphen may stand inside an id but not first. The id ending in a newline has its own row
    // because a pattern closed with $ can also match just before a final newline.
    const struct {
        QString id;
        bool valid;
    } cases[] = {{QStringLiteral("gpt-5.1"), true},
                 {QStringLiteral("claude[1m]"), true},
                 {QStringLiteral("org/model:v2@latest+x=1,y"), true},
                 {QStringLiteral("-leading"), false},
                 {QStringLiteral("has space"), false},
                 {QStringLiteral("trailing\n"), false},
                 {QStringLiteral("line\nbreak"), false},
                 {QString(), false},
                 {QString(160, QLatin1Char('a')), true},
                 {QString(161, QLatin1Char('a')), false},
                 {QStringLiteral("модель"), false}};
    for (const auto& row : cases)
        EXPECT_EQ(MacAgentOutput::isModelId(row.id), row.valid) << row.id.toStdString();
}

TEST(MacAgentOutput, ModelListsOfEachTool)
{
    // Five entries leave one option. A missing visibility drops an entry just as "hide" does, the
    // repeated slug keeps its first name, and "-bad" breaks the id rule.
    const QString codex = QStringLiteral(R"({"models":[
        {"slug":"gpt-5","display_name":"GPT-5","visibility":"list"},
        {"slug":"hidden","display_name":"Hidden","visibility":"hide"},
        {"slug":"none","display_name":"No visibility"},
        {"slug":"gpt-5","display_name":"Again","visibility":"list"},
        {"slug":"-bad","display_name":"Bad","visibility":"list"}]})");
    EXPECT_EQ(MacAgentOutput::models(codex, MacAgentKind::codex),
              (QList<MacAgentModelOption>{{QStringLiteral("gpt-5"), QStringLiteral("GPT-5")}}));
    // An entry that is no object is passed over and the list comes out empty, whereas text that is
    // no JSON at all throws.
    EXPECT_TRUE(MacAgentOutput::models(QStringLiteral(R"({"models":[1]})"), MacAgentKind::codex).isEmpty());
    EXPECT_THROW(MacAgentOutput::models(QStringLiteral("not json"), MacAgentKind::codex), MacAgentOutput::JsonError);

    // The output is read line by line, and a line that is not JSON does not end the reading. Only
    // responses with the request id "zazor-models" count, so "x" is left out. The two that match
    // add up to opus and haiku, while sonnet is dropped for having no displayName.
    const QString claude = QStringLiteral(
        "noise\n"
        R"({"type":"system"})" "\n"
        R"({"type":"control_response","response":{"request_id":"other","subtype":"success","response":{"models":[{"value":"x","displayName":"X"}]}}})" "\n"
        R"({"type":"control_response","response":{"request_id":"zazor-models","subtype":"success","response":{"models":[{"value":"opus","displayName":"Opus"},{"value":"sonnet"}]}}})" "\n"
        R"({"type":"control_response","response":{"request_id":"zazor-models","subtype":"success","response":{"models":[{"value":"haiku","displayName":"Haiku"}]}}})" "\n");
    EXPECT_EQ(ids(MacAgentOutput::models(claude, MacAgentKind::teamclaude)),
              (QStringList{QStringLiteral("opus"), QStringLiteral("haiku")}));

    // Terminal colour codes and outer blanks are removed, and a line is split at its first " - "
    // only, so the name "Auto - picks for you" keeps its own dash. Lines without that separator
    // are skipped, and the second gpt-5 does not replace the first.
    const QString cursor = QStringLiteral("Available models\n"
                                          "\x1B[1mauto\x1B[0m - Auto - picks for you\n"
                                          "  gpt-5 - GPT-5\t\n"
                                          "gpt-5 - Second name\n"
                                          "plain line\n");
    EXPECT_EQ(MacAgentOutput::models(cursor, MacAgentKind::cursor),
              (QList<MacAgentModelOption>{{QStringLiteral("auto"), QStringLiteral("Auto - picks for you")},
                                          {QStringLiteral("gpt-5"), QStringLiteral("GPT-5")}}));

    // Long names drop their option; at most 64 options stay.
    QString many;
    // The ids run from m0 to m69. Options are kept in the order they come, so a limit of 64 ends
    // at m63.
    for (int i = 0; i < 70; ++i)
        many += QStringLiteral("m%1 - Model %1\n").arg(i);
    many += QStringLiteral("long - ") + QString(201, QLatin1Char('n'));
    const QList<MacAgentModelOption> cut = MacAgentOutput::models(many, MacAgentKind::cursor);
    ASSERT_EQ(cut.size(), 64);
    EXPECT_EQ(cut.last().id, QStringLiteral("m63"));
}

TEST(MacAgentOutput, CodexAnswers)
{
    // The agent's text is a JSON document inside a JSON string, so it is parsed twice: first the
    // line, then the text within it.
    const QString message = QStringLiteral(R"({"type":"item.completed","item":{"type":"agent_message","text":"{\"text\":\"hi\"}"}})");
    const QString done = QStringLiteral(R"({"type":"turn.completed"})");
    // Besides "text" this inner document has a second key, which is enough to refuse it as an
    // answer.
    const QString numbered = QStringLiteral(R"({"type":"item.completed","item":{"type":"agent_message","text":"{\"text\":\"x\",\"n\":1}"}})");
    // The last agent message decides: a refused one followed by a good one gives "hi", and the
    // reverse order fails. A message counts only once turn.completed has come, and turn.failed
    // wins over a message already read. An inner text that is no JSON gives "!json" even with no
    // completed turn, and an answer of blanks alone is refused.
    const struct {
        QString output;
        QString result;
    } cases[] = {
        {message + "\n" + done + "\n", QStringLiteral("hi")},
        {QStringLiteral(R"({"type":"thread.started"})") + "\n\n" + message + "\n" + done, QStringLiteral("hi")},
        {message + "\n", QStringLiteral("!invalidResponse")},
        {message + "\n" + numbered + "\n" + done, QStringLiteral("!invalidResponse")},
        {numbered + "\n" + message + "\n" + done, QStringLiteral("hi")},
        {message + "\n" + QStringLiteral(R"({"type":"turn.failed"})"), QStringLiteral("!agentFailed")},
        {QStringLiteral(R"({"type":"error"})"), QStringLiteral("!agentFailed")},
        {QStringLiteral(R"({"kind":"x"})"), QStringLiteral("!invalidResponse")},
        {QStringLiteral("garbage"), QStringLiteral("!json")},
        {QStringLiteral(R"({"type":"item.completed","item":{"type":"agent_message","text":"plain"}})"), QStringLiteral("!json")},
        {QString(), QStringLiteral("!invalidResponse")},
        {QStringLiteral(R"({"type":"item.completed","item":{"type":"agent_message","text":"{\"text\":\"  \"}"}})") + "\n" + done,
         QStringLiteral("!invalidResponse")},
    };
    for (const auto& row : cases)
        EXPECT_EQ(outcome([&] { return MacAgentOutput::codexAnswer(row.output); }), row.result) << row.output.toStdString();
}

TEST(MacAgentOutput, ResultDocuments)
{
    // The same document with both fields gives "s" for claude, which prefers structured_output,
    // and "r" for cursor, which reads result. is_error has to be present and false, so leaving it
    // out fails like true. "[1]" parses but is no result object, hence agentFailed and not a JSON
    // error.
    const struct {
        QString output;
        MacAgentKind kind;
        QString result;
    } cases[] = {
        {QStringLiteral(R"({"type":"result","subtype":"success","is_error":false,"result":"{\"text\":\"a\"}"})"),
         MacAgentKind::claude, QStringLiteral("a")},
        {QStringLiteral(R"({"type":"result","subtype":"success","is_error":false,"structured_output":{"text":"s"},"result":"{\"text\":\"r\"}"})"),
         MacAgentKind::claude, QStringLiteral("s")},
        {QStringLiteral(R"({"type":"result","subtype":"success","is_error":false,"structured_output":{"text":"s"},"result":"{\"text\":\"r\"}"})"),
         MacAgentKind::cursor, QStringLiteral("r")},
        {QStringLiteral(R"({"type":"result","subtype":"success","is_error":true,"result":"{\"text\":\"a\"}"})"),
         MacAgentKind::claude, QStringLiteral("!agentFailed")},
        {QStringLiteral(R"({"type":"result","subtype":"success","result":"{\"text\":\"a\"}"})"), MacAgentKind::claude,
         QStringLiteral("!agentFailed")},
        {QStringLiteral(R"({"type":"result","subtype":"success","is_error":false,"result":"plain words"})"),
         MacAgentKind::cursor, QStringLiteral("!json")},
        {QStringLiteral(R"({"type":"result","subtype":"success","is_error":false,"result":"{\"other\":\"a\"}"})"),
         MacAgentKind::teamclaude, QStringLiteral("!invalidResponse")},
        {QStringLiteral("[1]"), MacAgentKind::claude, QStringLiteral("!agentFailed")},
        {QStringLiteral("{"), MacAgentKind::claude, QStringLiteral("!json")},
    };
    for (const auto& row : cases)
        EXPECT_EQ(outcome([&] { return MacAgentOutput::resultAnswer(row.output, row.kind); }), row.result)
            << row.output.toStdString();
}

}  // namespace mac_agent_output_test
