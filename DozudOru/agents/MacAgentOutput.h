#pragma once

#include "DozudOru/agents/MacAgentKind.h"
#include "DozudOru/agents/MacAgentModelOption.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <stdexcept>

// Reading what the coding-agent tools print: their model lists and the
// answer of a run. Failures are MacAgentClient::Failure, or JsonError where
// the text that should be JSON is not.
namespace MacAgentOutput {

// Text that had to be JSON and is not.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Limits of a model list and of an answer.
constexpr qsizetype mostModels = 64;
constexpr qsizetype idBytes = 160;
constexpr qsizetype nameBytes = 200;
constexpr qsizetype answerBytes = 131072;

// The models in a model listing of `kind`, in the tool's order, valid and
// without repeats, at most 64. Throws JsonError for a codex listing that is
// not JSON.
QList<MacAgentModelOption> models(const QString& text, MacAgentKind kind);
// An identifier that may be handed to a tool after "--model": 1 to 160
// bytes of letters, digits and . _ : / @ + [ ] = , - not starting with a
// sign; the whole text must match (a trailing line break does not).
bool isModelId(const QString& id);
// The answer in a codex run's event lines.
QString codexAnswer(const QString& text);
// The answer in the result document of the Claude tool or Cursor agent.
QString resultAnswer(const QString& text, MacAgentKind kind);

}  // namespace MacAgentOutput
