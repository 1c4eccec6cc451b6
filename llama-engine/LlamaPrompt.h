#pragma once

#include "ZazorKit/assistant/LocalMessage.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct llama_vocab;

// A conversation rendered with a chat template and turned into tokens. The
// template's own text (its role markers) is read with the model's control
// tokens; the messages' texts are read as plain text, so that a message
// holding "<|im_start|>" or the like cannot open a turn of its own.
namespace LlamaPrompt {

// One stretch of the rendered prompt.
struct Piece {
    std::string text;
    bool fromTemplate = true;

    bool operator==(const Piece&) const = default;
};

// The conversation through `chatTemplate` (none: the library's default),
// with the assistant's opening; a template that opens turns with
// "<|im_start|>" gets an empty thinking block after it. Empty when the
// template renders nothing.
std::vector<Piece> render(const std::optional<QString>& chatTemplate, const QList<LocalMessage>& conversation);

// The tokens of the pieces, the model's start token first where it has one.
std::vector<std::int32_t> tokenize(const llama_vocab* vocab, const std::vector<Piece>& pieces);
std::vector<std::int32_t> tokenize(const llama_vocab* vocab, const std::string& text, bool addSpecial,
                                   bool parseSpecial);
// The text of one token; control tokens give nothing.
std::string piece(const llama_vocab* vocab, std::int32_t token);

}  // namespace LlamaPrompt
