#pragma once

#include "api/schema/Schemas/TalkAiState.h"
#include "api/schema/Schemas/TalkConfig.h"
#include "api/schema/Schemas/TalkMessage.h"
#include "api/schema/Schemas/TalkThread.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// The entries of a message's menu, from the message and what the screen
// knows now; an entry comes or goes as the thread, the configuration or the
// chat AI's state changes.
namespace TalkMessageMenu {

enum class Kind {
    ReadBy,
    OpenItem,
    Reply,
    Pin,
    Unpin,
    Copy,
    Edit,
    AskAi,
    AskFile,
    Transcribe,
    Propose,
    ToItem,
    Save,
    Report,
    Delete,
};

struct Entry {
    Kind kind = Kind::Reply;
    QString title;
    QString symbol;
    QString objectName;
    bool destructive = false;
    QString fileId;  // AskFile: the file asked about
    QString excerpt; // AskAi: the text asked about, untrimmed
};

struct Context {
    std::optional<Components::Schemas::TalkThread> thread;
    std::optional<Components::Schemas::TalkConfig> config;
    std::optional<Components::Schemas::TalkAiState> ai;
    QStringList pinnedIds; // the screen's pins, in order
    QString me;            // the signed-in user's id, or empty
};

// The column, top to bottom: "Read by", "Open task", then the rest (only
// for a message that is neither deleted nor a system line).
QList<Entry> entries(const Components::Schemas::TalkMessage& message, const Context& context);

// What "Ask" asks about: the text, else the voice transcript, when either
// has visible characters.
std::optional<QString> excerpt(const Components::Schemas::TalkMessage& message);

}  // namespace TalkMessageMenu
