/*
 * Turns a conversation into prompt tokens in two steps, keeping message text apart from the
 * template's own. Rendering gives the template short sentinels in place of the messages, cuts the
 * output at them and puts the real texts back as pieces flagged as not from the template.
 * Tokenizing then lets control tokens be recognised in a piece only if its flag says it came from
 * the template. If the sentinels cannot be found again, the whole rendering becomes one plain
 * piece. Built without llama.cpp, rendering and tokenizing give empty results.
 */
#include "llama-engine/LlamaPrompt.h"

#ifdef ZAZOR_HAS_LLAMA
#include <llama.h>
#endif

#include <QtCore/QByteArray>

namespace llama_prompt {

// Stands in for message i while the template renders: no template adds or
// drops control characters, and no message text is searched for it.
std::string sentinel(qsizetype index)
{
    // The closing byte keeps one index from matching inside another: the mark for 1 is not a
    // prefix of the mark for 10.
    return "\x1A" + std::to_string(index) + "\x1B";
}

#ifdef ZAZOR_HAS_LLAMA
// The template's output for `conversation`, with the assistant's opening.
std::optional<std::string> apply(const std::optional<QString>& chatTemplate,
                                 const std::vector<std::string>& roles, const std::vector<std::string>& contents)
{
    // These entries only borrow pointers into roles and contents, so both vectors must stay
    // unchanged until the last call below and have the same length.
    std::vector<llama_chat_message> messages;
    messages.reserve(roles.size());
    for (std::size_t i = 0; i < roles.size(); ++i)
        messages.push_back({roles[i].c_str(), contents[i].c_str()});
    const QByteArray name = chatTemplate ? chatTemplate->toUtf8() : QByteArray();
    const char* tmpl = chatTemplate ? name.constData() : nullptr;
    std::vector<char> buffer(8192);
    int length = llama_chat_apply_template(tmpl, messages.data(), messages.size(), true, buffer.data(),
                                           int(buffer.size()));
    // The library returns the full length even when the buffer was too small, so one retry with
    // that size is enough: a return of 9000 grows the buffer from 8192 to 9001.
    if (length > int(buffer.size())) {
        buffer.resize(std::size_t(length) + 1);
        length = llama_chat_apply_template(tmpl, messages.data(), messages.size(), true, buffer.data(),
                                           int(buffer.size()));
    }
    // Negative means the template was not accepted, zero that it rendered nothing; both count as
    // no rendering.
    if (length < 1)
        return std::nullopt;
    return std::string(buffer.data(), std::size_t(std::min<int>(length, int(buffer.size()))));
}
#endif

// The rendered text cut at the sentinels; none when a sentinel is not
// there exactly once (the template changed or repeated a message).
std::optional<std::vector<LlamaPrompt::Piece>> split(const std::string& rendered, const QList<LocalMessage>& conversation)
{
    // With one user message "Hi" in chat markup this gives three pieces: the user opening
    // (template), "Hi" (plain), and the end marker with the assistant opening (template).
    std::vector<LlamaPrompt::Piece> pieces;
    std::size_t from = 0;
    for (qsizetype i = 0; i < conversation.size(); ++i) {
        const std::string mark = sentinel(i);
        // The search starts behind the previous sentinel, so messages rendered out of order end in
        // nullopt too.
        const std::size_t at = rendered.find(mark, from);
        if (at == std::string::npos || rendered.find(mark, at + mark.size()) != std::string::npos)
            return std::nullopt;
        if (at > from)
            pieces.push_back({rendered.substr(from, at - from), true});
        pieces.push_back({conversation[i].content.toStdString(), false});
        from = at + mark.size();
    }
    if (from < rendered.size())
        pieces.push_back({rendered.substr(from), true});
    return pieces;
}

}  // namespace llama_prompt

std::vector<LlamaPrompt::Piece> LlamaPrompt::render(const std::optional<QString>& chatTemplate,
                                                    const QList<LocalMessage>& conversation)
{
#ifdef ZAZOR_HAS_LLAMA
    using llama_prompt::sentinel;
    std::vector<std::string> roles;
    std::vector<std::string> marks;
    for (qsizetype i = 0; i < conversation.size(); ++i) {
        roles.push_back(conversation[i].role.toStdString());
        marks.push_back(sentinel(i));
    }
    std::optional<std::string> rendered = llama_prompt::apply(chatTemplate, roles, marks);
    if (!rendered)
        return {};
    std::optional<std::vector<Piece>> pieces = llama_prompt::split(*rendered, conversation);
    if (!pieces) {
        // A template that moves messages around: render the real texts and
        // read all of it as plain text, never a message as control tokens.
        std::vector<std::string> contents;
        for (const LocalMessage& message : conversation)
            contents.push_back(message.content.toStdString());
        rendered = llama_prompt::apply(chatTemplate, roles, contents);
        if (!rendered)
            return {};
        pieces = std::vector<Piece>{{*rendered, false}};
    }
    // Models that think first answer at once after an empty thought.
    if (rendered->find("<|im_start|>") != std::string::npos)
        pieces->push_back({"<think>\n\n</think>\n\n", true});
    return *pieces;
#else
    Q_UNUSED(chatTemplate);
    Q_UNUSED(conversation);
    return {};
#endif
}

std::vector<std::int32_t> LlamaPrompt::tokenize(const llama_vocab* vocab, const std::string& text, bool addSpecial,
                                                bool parseSpecial)
{
#ifdef ZAZOR_HAS_LLAMA
    std::vector<llama_token> tokens(text.size() + 17);
    // There is one slot for each byte and 17 more. A negative count means they were too few and
    // gives the number needed: -40 resizes to 40 and asks again.
    int count = llama_tokenize(vocab, text.data(), int(text.size()), tokens.data(), int(tokens.size()), addSpecial,
                               parseSpecial);
    if (count < 0) {
        tokens.resize(std::size_t(-count));
        count = llama_tokenize(vocab, text.data(), int(text.size()), tokens.data(), int(tokens.size()), addSpecial,
                               parseSpecial);
    }
    tokens.resize(std::size_t(std::max(count, 0)));
    return tokens;
#else
    Q_UNUSED(vocab);
    Q_UNUSED(text);
    Q_UNUSED(addSpecial);
    Q_UNUSED(parseSpecial);
    return {};
#endif
}

std::vector<std::int32_t> LlamaPrompt::tokenize(const llama_vocab* vocab, const std::vector<Piece>& pieces)
{
    std::vector<std::int32_t> tokens;
    // The start token belongs only before the first piece that has text; an empty piece is skipped
    // without using up the flag.
    bool first = true;
    for (const Piece& piece : pieces) {
        if (piece.text.empty())
            continue;
        const std::vector<std::int32_t> more = tokenize(vocab, piece.text, first, piece.fromTemplate);
        tokens.insert(tokens.end(), more.begin(), more.end());
        first = false;
    }
    return tokens;
}

// Returns raw bytes, not a QString, because a single token may hold only part of a UTF-8
// character; join the pieces before decoding.
std::string LlamaPrompt::piece(const llama_vocab* vocab, std::int32_t token)
{
#ifdef ZAZOR_HAS_LLAMA
    std::string bytes(64, '\0');
    int length = llama_token_to_piece(vocab, token, bytes.data(), int(bytes.size()), 0, false);
    if (length < 0) {
        bytes.resize(std::size_t(-length));
        length = llama_token_to_piece(vocab, token, bytes.data(), int(bytes.size()), 0, false);
    }
    bytes.resize(std::size_t(std::max(length, 0)));
    return bytes;
#else
    Q_UNUSED(vocab);
    Q_UNUSED(token);
    return {};
#endif
}
