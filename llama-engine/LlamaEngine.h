#pragma once

#include "ZazorKit/assistant/LocalModel.h"

#include <QCoro/QCoroTask>
#include <QtCore/QList>
#include <QtCore/QString>

#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

struct llama_model;
struct llama_context;
struct llama_vocab;
struct ggml_threadpool;

// A GGUF language model run on this computer through llama.cpp, on the CPU.
// Every load, completion and release of every engine of the process runs on
// one worker thread (the engine queue), in the order submitted; the caller's
// coroutine only waits. An engine exists only fully loaded. A completion
// keeps the context memory of the tokens its prompt shares with the one
// before it (the earlier turns of a conversation, an instruction asked
// again) and decodes only the rest.
//
// Completions render the conversation with the model's chat template; the
// template's own markers are read as control tokens, the messages' texts
// never are (a message cannot forge a turn).
class LlamaEngine final : public LocalModel, public std::enable_shared_from_this<LlamaEngine> {
public:
    // Why the engine cannot answer; callers choose the words.
    enum class Failure { load, context, decode, template_, grammar, thermal };

    struct Error : std::exception {
        Failure failure;
        explicit Error(Failure failure) : failure(failure) {}
        const char* what() const noexcept override;
    };
    // The asking side cancelled the completion (or the load).
    struct Cancelled : std::exception {
        const char* what() const noexcept override;
    };

    // Shared between the asking side and the worker: cancel() is noticed at
    // the worker's next check, and by llama.cpp's abort callback during a
    // decode. Safe from any thread.
    class Cancellation {
    public:
        void cancel();
        bool isCancelled() const;

    private:
        mutable std::mutex lock_;
        bool cancelled_ = false;
    };

    // The context length the store asks of every load.
    static constexpr std::uint32_t defaultContextSize = 4096;

    // Loads the GGUF file at `path` with a context of `contextSize` tokens.
    // Throws Error (load, context or thermal) or Cancelled.
    static QCoro::Task<std::shared_ptr<LlamaEngine>> load(QString path, std::uint32_t contextSize,
                                                          std::shared_ptr<Cancellation> cancellation = {});

    ~LlamaEngine() override;
    LlamaEngine(const LlamaEngine&) = delete;
    LlamaEngine& operator=(const LlamaEngine&) = delete;

    // Throws Error or Cancelled; cancel() ends it as well.
    QCoro::Task<QString> complete(QList<LocalMessage> conversation, std::optional<LocalFormat> format,
                                  int maxTokens) override;
    QCoro::Task<QString> complete(QList<LocalMessage> conversation, std::optional<LocalFormat> format,
                                  int maxTokens, std::shared_ptr<Cancellation> cancellation);
    // Cancels every completion of this engine that has not ended.
    void cancel();

    // The model's own chat template; none: the library's default is used.
    const std::optional<QString>& chatTemplate() const { return template_; }
    std::uint32_t contextSize() const;
    // How many tokens of the last completion's prompt were found in the
    // context memory and not decoded again.
    std::size_t reusedPromptTokens() const { return reused_.load(std::memory_order_acquire); }
    // The model's vocabulary (for reading prompts as the engine does).
    const llama_vocab* vocabulary() const { return vocab_; }

    // The number of generation and batch threads: one fewer than the
    // processors, at least 1 and at most 6.
    static int threadCount();

private:
    struct Loaded;

    explicit LlamaEngine(const Loaded& loaded);
    static std::shared_ptr<LlamaEngine> construct(const QString& path, std::uint32_t contextSize,
                                                  const Cancellation& cancellation);
    QString run(const QList<LocalMessage>& conversation, const std::optional<LocalFormat>& format, int maxTokens,
                const Cancellation& cancellation);
    void forget(const std::shared_ptr<Cancellation>& cancellation);
    // Keeps the memory of the tokens `held` shares with `prompt` and drops
    // the rest; the number kept.
    std::size_t keepPrefix(const std::vector<std::int32_t>& held, const std::vector<std::int32_t>& prompt);

    llama_model* model_ = nullptr;
    llama_context* context_ = nullptr;
    // The engine's own compute threads, kept between decodes (and asleep
    // between completions) instead of started anew for every token.
    ggml_threadpool* threads_ = nullptr;
    const llama_vocab* vocab_ = nullptr;
    std::optional<QString> template_;

    // The tokens whose keys and values the context memory holds, in order;
    // empty when the memory is not known (after a failed or cancelled
    // decode). Only the engine queue touches it.
    std::vector<std::int32_t> held_;
    std::atomic<std::size_t> reused_ = 0;

    std::mutex runningLock_;
    std::vector<std::weak_ptr<Cancellation>> running_;
};
