#pragma once

#include "DozudOru/agents/CodexProfile.h"

#include <QCoro/QCoroTask>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

// What the coding-agent tools are started with so that a run cannot act:
// argument lists that switch off the user's configuration, history, hooks,
// commands, tool servers and permission prompts and force the answer into
// a schema; the Cursor agent's own configuration; and the check of
// TeamClaude's launcher and its local service.
namespace MacAgentIsolation {

// The Claude tool's twelve isolation arguments (the third is empty: no
// tools at all).
const QStringList& claudeIsolation();
// The Cursor agent's denied permissions.
const QStringList& cursorDenyList();

// Model listings.
QStringList codexModelArguments();
QStringList claudeModelArguments();
QStringList cursorModelArguments();
// The one line the Claude tool is given to answer with its models.
QString claudeControlRequest();

// Runs, without the model; `withModel` adds it where each tool wants it.
QStringList codexRunArguments(const QString& workspace, const QString& schemaFile, const CodexProfile& profile);
QStringList claudeRunArguments(const QString& schemaJson);
QStringList cursorRunArguments(const QString& workspace);
QStringList withModel(bool codex, QStringList arguments, const std::optional<QString>& model);

// The Cursor agent's configuration folder in the user's data folder.
QString cursorConfigFolder();
// Makes the folder (0700) and its "cli-config.json" (0600) unless the file
// is there: an edited configuration is never rewritten. Returns the
// folder; throws std::runtime_error.
QString ensureCursorConfig(const QString& folder = cursorConfigFolder());
// Writes ".cursor/cli.json" into a run's working folder, replacing an old
// one; throws std::runtime_error.
void writeWorkspacePermissions(const QString& workspace);

// The user's own program folders where the tools are looked for, in order.
QStringList userFolders(const QString& home);
// Whether the version folder `a` comes before `b` newest first: runs of
// ASCII digits compared as numbers ("v22.3.0" before "v20.11.1" before
// "v9.0.0"), anything else as characters.
bool versionAfter(const QString& a, const QString& b);
// Every "bin" folder of the node versions under ~/.nvm, newest first.
QStringList nodeVersionFolders(const QString& home);
// Whether TeamClaude's launcher is installed for this user.
bool teamClaudeInstalled(const QString& home = QString());

// The launcher belongs to TeamClaude's client package, and its local
// service, when one answers on `ports`, runs that same version; throws
// MacAgentClient::Failure (agentFailed) or std::runtime_error (unreadable
// package).
QCoro::Task<> checkTeamClaude(QString executable, QList<quint16> ports = {8118, 8119, 8120});

}  // namespace MacAgentIsolation
