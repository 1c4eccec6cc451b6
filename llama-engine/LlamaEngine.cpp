/*
 * Runs a llama.cpp model on this computer and turns a conversation into an answer. Loading and
 * completing each pack their work into a job for LlamaQueue, await it in a coroutine and then
 * rethrow whatever the job threw. A completion trims the conversation until it fits, decodes the
 * prompt and samples the answer token by token, checking for cancellation and heat on the way. The
 * engine remembers which tokens the context holds, so a prompt with the same beginning is only
 * decoded from where it differs. The native objects are freed through the same queue.
 */
#include "llama-engine/LlamaEngine.h"

#include "llama-engine/LlamaPrompt.h"
#include "llama-engine/LlamaQueue.h"
#include "llama-engine/ThermalState.h"

#ifdef ZAZOR_HAS_LLAMA
#include <ggml-cpu.h>
#include <llama.h>
#endif

#include <QtCore/QFile>
#include <QtCore/QLoggingCategory>
#include <QtCore/QRandomGenerator>
#include <QtCore/QThread>

#include <algorithm>
#include <utility>

Q_LOGGING_CATEGORY(lcLlama, "app.zazor.client.llama")

struct LlamaEngine::Loaded {
    // Plain pointers that nothing frees automatically: until an engine takes them over, each
    // failing step of the construction has to release what was made before it.
    llama_model* model = nullptr;
    llama_context* context = nullptr;
    ggml_threadpool* threads = nullptr;
    // Part of the model, so it is valid only as long as the model and is not freed by itself.
    const llama_vocab* vocab = nullptr;
    // Stays empty when the model file brings no template of its own.
    std::optional<QString> chatTemplate;
};

namespace llama_engine {

// The slices the prompt is decoded in, and the logical batch size.
constexpr int batchSize = 512;
// The fewest tokens a prompt must be left.
constexpr int promptFloor = 65;

// Throws when the work must stop: cancellation first, then heat.
void guard(const LlamaEngine::Cancellation& cancellation)
{
    const ThermalState state = ThermalStates::current();
    if (cancellation.isCancelled())
        throw LlamaEngine::Cancelled();
    if (ThermalStates::isHot(state))
        throw LlamaEngine::Error(LlamaEngine::Failure::thermal);
}

// A job's result, or what it threw, carried back from the queue.
template <typename T>
struct Outcome {
    // The job fills one of the two fields, and the coroutine reads them only after the job has
    // ended.
    std::optional<T> value;
    std::exception_ptr error;

    // Moves the value out, so it may be called once. The error is looked at first because a failed
    // job leaves the value empty, and dereferencing an empty optional is undefined.
    T take()
    {
        if (error)
            std::rethrow_exception(error);
        return std::move(*value);
    }
};

#ifdef ZAZOR_HAS_LLAMA
// llama.cpp's own messages: its errors go to our log, its chatter nowhere.
void log(ggml_log_level level, const char* text, void*)
{
    if (level == GGML_LOG_LEVEL_ERROR)
        qCWarning(lcLlama, "%s", text);
}

void initialiseBackend()
{
    // The backend is shared by the whole process, so it starts once however many engines are
    // loaded. The log callback is set first, so that messages from the start itself are filtered
    // too.
    static std::once_flag once;
    std::call_once(once, [] {
        llama_log_set(log, nullptr);
        llama_backend_init();
    });
}

// Asked by llama.cpp from its compute threads during a decode.
bool shouldAbort(void* data)
{
    const auto* cancellation = static_cast<const LlamaEngine::Cancellation*>(data);
    // True stops the decode, and a missing flag counts as a stop. isCancelled takes a lock, so
    // these threads can read the flag while another one sets it.
    return !cancellation || cancellation->isCancelled() || ThermalStates::isHot(ThermalStates::current());
}

// Picks the next token through a chain applied in the order it is built. The grammar comes first,
// so the later steps choose only among tokens it permits. Then min-p drops tokens below 5% of the
// best one's probability but keeps at least one, a temperature of 0.1 favours the likeliest
// strongly, and the last step draws.
class Sampler {
public:
    Sampler(const llama_vocab* vocab, const std::optional<QString>& grammar)
        : chain_(llama_sampler_chain_init(llama_sampler_chain_default_params()))
    {
        if (grammar) {
            llama_sampler* constrained = llama_sampler_init_grammar(vocab, grammar->toUtf8().constData(), "root");
            // Throwing here leaks nothing: the chain is already a complete member and is freed as
            // the constructor unwinds.
            if (!constrained)
                throw LlamaEngine::Error(LlamaEngine::Failure::grammar);
            llama_sampler_chain_add(chain_.get(), constrained);
        }
        llama_sampler_chain_add(chain_.get(), llama_sampler_init_min_p(0.05f, 1));
        llama_sampler_chain_add(chain_.get(), llama_sampler_init_temp(0.1f));
        // Each sampler gets a fresh seed, so the same conversation may get a different answer next
        // time.
        llama_sampler_chain_add(chain_.get(), llama_sampler_init_dist(QRandomGenerator::system()->generate()));
    }
    // The index -1 means the logits of the last decoded token, so a decode must come before each
    // call. The call also accepts the token into the chain, which moves the grammar on; accepting
    // it again would put the grammar one step ahead.
    llama_token sample(llama_context* context) { return llama_sampler_sample(chain_.get(), context, -1); }

private:
    struct Free {
        void operator()(llama_sampler* chain) const { llama_sampler_free(chain); }
    };
    std::unique_ptr<llama_sampler, Free> chain_;
};

// Removes the abort callback, waits for the context's work and lets the
// compute threads sleep, however the completion ends.
class AbortScope {
public:
    // Keeps only the address of the cancellation, which must therefore outlive this object.
    AbortScope(llama_context* context, ggml_threadpool* threads, const LlamaEngine::Cancellation& cancellation)
        : context_(context), threads_(threads)
    {
        llama_set_abort_callback(context_, shouldAbort,
                                 const_cast<void*>(static_cast<const void*>(&cancellation)));
    }
    ~AbortScope()
    {
        // The work has to end before the callback goes, or a decode still running could no longer
        // be stopped.
        llama_synchronize(context_);
        llama_set_abort_callback(context_, nullptr, nullptr);
        // The next decode wakes them.
        ggml_threadpool_pause(threads_);
    }
    // A copy would remove the callback when it is destroyed, while the first scope still needs it.
    AbortScope(const AbortScope&) = delete;
    AbortScope& operator=(const AbortScope&) = delete;

private:
    llama_context* context_;
    ggml_threadpool* threads_;
};

void decode(llama_context* context, llama_token* tokens, int count, const LlamaEngine::Cancellation& cancellation)
{
    guard(cancellation);
    // The batch only points at the caller's tokens, and their positions continue from what the
    // context already holds. The memory must thus match the prompt up to this point.
    const int result = llama_decode(context, llama_batch_get_one(tokens, count));
    // An abort for cancellation or heat surfaces as its cause.
    guard(cancellation);
    if (result != 0)
        throw LlamaEngine::Error(LlamaEngine::Failure::decode);
}
#endif

// Drops the earliest message that is neither the last nor an instruction;
// false when there is none.
bool dropEarliest(QList<LocalMessage>& conversation)
{
    if (conversation.size() < 2)
        return false;
    // The bound leaves out the last message, the one to be answered. From system, user A,
    // assistant B, user C the first call removes A, the second B, and the third returns false.
    for (qsizetype i = 0; i + 1 < conversation.size(); ++i) {
        if (conversation[i].role != QLatin1String("system")) {
            conversation.removeAt(i);
            return true;
        }
    }
    return false;
}

}  // namespace llama_engine

const char* LlamaEngine::Error::what() const noexcept
{
    switch (failure) {
    case Failure::load:
        return "the model could not be loaded";
    case Failure::context:
        return "no context for the model";
    case Failure::decode:
        return "the model could not decode";
    case Failure::template_:
        return "the chat template rendered nothing";
    case Failure::grammar:
        return "the grammar could not be read";
    case Failure::thermal:
        return "the computer is too hot";
    }
    return "the model failed";
}

const char* LlamaEngine::Cancelled::what() const noexcept
{
    return "cancelled";
}

void LlamaEngine::Cancellation::cancel()
{
    const std::lock_guard guard(lock_);
    // Nothing sets this back, so a flag once cancelled stays so and every new completion needs a
    // fresh one.
    cancelled_ = true;
}

bool LlamaEngine::Cancellation::isCancelled() const
{
    const std::lock_guard guard(lock_);
    return cancelled_;
}

int LlamaEngine::threadCount()
{
    // Leaves one core free and stays between 1 and 6: 4 cores give 3 threads, 16 give 6, and a
    // single core still gives 1.
    return std::clamp(QThread::idealThreadCount() - 1, 1, 6);
}

LlamaEngine::LlamaEngine(const Loaded& loaded)
    : model_(loaded.model), context_(loaded.context), threads_(loaded.threads), vocab_(loaded.vocab),
      template_(loaded.chatTemplate)
{
}

LlamaEngine::~LlamaEngine()
{
#ifdef ZAZOR_HAS_LLAMA
    // After every job already queued for this engine.
    llama_context* context = context_;
    ggml_threadpool* threads = threads_;
    llama_model* model = model_;
    // The job captures the three pointers and not this, because the engine is gone by the time it
    // runs. The context goes first, since it uses both the threads and the model.
    LlamaQueue::submit([context, threads, model] {
        llama_free(context);
        ggml_threadpool_free(threads);
        llama_model_free(model);
    });
#endif
}

std::uint32_t LlamaEngine::contextSize() const
{
#ifdef ZAZOR_HAS_LLAMA
    return llama_n_ctx(context_);
#else
    return 0;
#endif
}

std::shared_ptr<LlamaEngine> LlamaEngine::construct(const QString& path, std::uint32_t contextSize,
                                                    const Cancellation& cancellation)
{
    llama_engine::guard(cancellation);
#ifdef ZAZOR_HAS_LLAMA
    llama_engine::initialiseBackend();
    // llama.cpp reads the file by the bytes of its name.
    const QByteArray file = QFile::encodeName(path);
    Loaded loaded;
    loaded.model = llama_model_load_from_file(file.constData(), llama_model_default_params());
    if (!loaded.model)
        throw Error(Failure::load);
    llama_context_params params = llama_context_default_params();
    params.n_ctx = contextSize;
    // The same size as the slices a prompt is cut into; a slice larger than the context's batch
    // could not be decoded.
    params.n_batch = llama_engine::batchSize;
    params.n_threads = threadCount();
    params.n_threads_batch = threadCount();
    loaded.context = llama_init_from_model(loaded.model, params);
    if (!loaded.context) {
        llama_model_free(loaded.model);
        throw Error(Failure::context);
    }
    ggml_threadpool_params threads = ggml_threadpool_params_default(threadCount());
    // The threads start asleep and cost nothing until the first decode wakes them.
    threads.paused = true;
    loaded.threads = ggml_threadpool_new(&threads);
    if (!loaded.threads) {
        llama_free(loaded.context);
        llama_model_free(loaded.model);
        throw Error(Failure::context);
    }
    // One pool serves both single tokens and prompt slices.
    llama_attach_threadpool(loaded.context, loaded.threads, loaded.threads);
    loaded.vocab = llama_model_get_vocab(loaded.model);
    if (const char* builtIn = llama_model_chat_template(loaded.model, nullptr))
        loaded.chatTemplate = QString::fromUtf8(builtIn);
    return std::shared_ptr<LlamaEngine>(new LlamaEngine(loaded));
#else
    Q_UNUSED(path);
    Q_UNUSED(contextSize);
    throw Error(Failure::load);
#endif
}

QCoro::Task<std::shared_ptr<LlamaEngine>> LlamaEngine::load(QString path, std::uint32_t contextSize,
                                                            std::shared_ptr<Cancellation> cancellation)
{
    if (cancellation && cancellation->isCancelled())
        throw Cancelled();
    auto outcome = std::make_shared<llama_engine::Outcome<std::shared_ptr<LlamaEngine>>>();
    // Built apart from the co_await: g++ 12 mishandles a lambda temporary
    // that lives across a suspension.
    std::function<void()> job = [outcome, path, contextSize] {
        // Only heat can stop a load once it runs.
        const Cancellation fresh;
        try {
            outcome->value = construct(path, contextSize, fresh);
        } catch (...) {
            // Nothing may escape from the job itself; the exception is kept and thrown again in
            // the coroutine that waits.
            outcome->error = std::current_exception();
        }
    };
    co_await LlamaQueue::run(std::move(job));
    std::shared_ptr<LlamaEngine> engine = outcome->take();
    // Catches a cancellation that came during the load. The finished engine is dropped here, and
    // its destructor queues the freeing.
    if (cancellation && cancellation->isCancelled())
        throw Cancelled();
    co_return engine;
}

// The flag made here is not handed out, so this form is cancelled only through cancel().
QCoro::Task<QString> LlamaEngine::complete(QList<LocalMessage> conversation, std::optional<LocalFormat> format,
                                           int maxTokens)
{
    return complete(std::move(conversation), format, maxTokens, std::make_shared<Cancellation>());
}

QCoro::Task<QString> LlamaEngine::complete(QList<LocalMessage> conversation, std::optional<LocalFormat> format,
                                           int maxTokens, std::shared_ptr<Cancellation> cancellation)
{
    if (!cancellation)
        cancellation = std::make_shared<Cancellation>();
    if (cancellation->isCancelled())
        throw Cancelled();
    {
        // Registered before the job is queued, so cancel() also reaches a completion that is still
        // waiting for its turn.
        const std::lock_guard guard(runningLock_);
        running_.push_back(cancellation);
    }
    // Keeps the engine alive until the job and the coroutine are done, even if the caller lets go
    // of it. It requires the engine to be owned by a shared_ptr, as construct arranges.
    const std::shared_ptr<LlamaEngine> self = shared_from_this();
    auto outcome = std::make_shared<llama_engine::Outcome<QString>>();
    std::function<void()> job = [self, outcome, conversation = std::move(conversation), format, maxTokens,
                                 cancellation] {
        try {
            outcome->value = self->run(conversation, format, maxTokens, *cancellation);
        } catch (...) {
            outcome->error = std::current_exception();
        }
    };
    co_await LlamaQueue::run(std::move(job));
    // Comes before the result is taken, because taking it may throw; a failed completion is thus
    // removed from the list as well.
    forget(cancellation);
    co_return outcome->take();
}

// Only sets the flags of the registered completions and does not wait for them to stop. Later
// completions are unaffected.
void LlamaEngine::cancel()
{
    const std::lock_guard guard(runningLock_);
    for (const std::weak_ptr<Cancellation>& running : running_) {
        if (const std::shared_ptr<Cancellation> cancellation = running.lock())
            cancellation->cancel();
    }
}

void LlamaEngine::forget(const std::shared_ptr<Cancellation>& cancellation)
{
    const std::lock_guard guard(runningLock_);
    // Also removes entries whose flag no longer exists, so abandoned completions do not pile up.
    std::erase_if(running_, [&](const std::weak_ptr<Cancellation>& running) {
        const std::shared_ptr<Cancellation> held = running.lock();
        return !held || held == cancellation;
    });
}

// Returns how many leading tokens of the prompt can stay in the context and removes the rest from
// it. With 1 2 3 4 held and the prompt 1 2 5 6, two are kept and everything from position 2 is
// dropped. If the prompt equals what is held, three of the four are kept.
std::size_t LlamaEngine::keepPrefix(const std::vector<std::int32_t>& held, const std::vector<std::int32_t>& prompt)
{
#ifdef ZAZOR_HAS_LLAMA
    llama_memory_t memory = llama_get_memory(context_);
    // The prompt's last token is always decoded again: its logits start the answer.
    const std::size_t limit = std::min(held.size(), prompt.empty() ? 0 : prompt.size() - 1);
    // The limit is no longer than either list, which matters because this form of mismatch checks
    // the end of the first range only.
    const auto kept = std::size_t(std::mismatch(held.begin(), held.begin() + std::ptrdiff_t(limit), prompt.begin()).first -
                                  held.begin());
    // Some kinds of memory cannot drop just their tail. Then everything is cleared and the prompt
    // is decoded from the start.
    if (kept == 0 || !llama_memory_seq_rm(memory, 0, llama_pos(kept), -1)) {
        llama_memory_clear(memory, true);
        return 0;
    }
    return kept;
#else
    Q_UNUSED(held);
    Q_UNUSED(prompt);
    return 0;
#endif
}

QString LlamaEngine::run(const QList<LocalMessage>& conversation, const std::optional<LocalFormat>& format,
                         int maxTokens, const Cancellation& cancellation)
{
#ifdef ZAZOR_HAS_LLAMA
    using llama_engine::guard;
    const std::optional<QString> grammar =
        format ? std::optional<QString>(LocalFormats::grammar(*format)) : std::nullopt;
    guard(cancellation);
    const llama_engine::AbortScope abortScope(context_, threads_, cancellation);

    // The answer's share is set aside first: a context of 4096 with 1024 tokens for the answer
    // leaves 3072 for the prompt. With 4032 for the answer only 64 would remain, under the floor,
    // and the request is refused.
    const int budget = int(llama_n_ctx(context_)) - maxTokens;
    if (maxTokens < 1 || budget < llama_engine::promptFloor)
        throw Error(Failure::context);

    // Messages are dropped from a copy, so the caller's conversation stays whole.
    QList<LocalMessage> kept = conversation;
    auto tokenize = [&] {
        const std::vector<LlamaPrompt::Piece> pieces = LlamaPrompt::render(template_, kept);
        if (pieces.empty())
            throw Error(Failure::template_);
        return LlamaPrompt::tokenize(vocab_, pieces);
    };
    std::vector<llama_token> prompt = tokenize();
    // Tokens cannot simply be cut off, as the template wraps the messages; after each drop the
    // whole conversation is rendered and counted again.
    while (int(prompt.size()) > budget) {
        guard(cancellation);
        if (!llama_engine::dropEarliest(kept))
            throw Error(Failure::context);
        prompt = tokenize();
    }

    // Until the memory is known again, nothing in it is reused.
    std::vector<llama_token> held = std::exchange(held_, {});
    const std::size_t from = keepPrefix(held, prompt);
    reused_.store(from, std::memory_order_release);
    // With 100 tokens kept out of 1200, the slices are 512, 512 and 76. At least the last token is
    // always left to decode, so there are logits to sample from.
    for (std::size_t at = from; at < prompt.size(); at += llama_engine::batchSize) {
        const int count = int(std::min<std::size_t>(llama_engine::batchSize, prompt.size() - at));
        llama_engine::decode(context_, prompt.data() + at, count, cancellation);
    }
    held = std::move(prompt);

    llama_engine::Sampler sampler(vocab_, grammar);
    // Collects raw bytes, since one token may end in the middle of a UTF-8 character; they are
    // converted only when the answer is complete.
    std::string output;
    for (int remaining = maxTokens; remaining > 0; --remaining) {
        guard(cancellation);
        llama_token token = sampler.sample(context_);
        // The end token is neither written to the answer nor decoded, so it is not among the held
        // tokens either.
        if (llama_vocab_is_eog(vocab_, token))
            break;
        output += LlamaPrompt::piece(vocab_, token);
        llama_engine::decode(context_, &token, 1, cancellation);
        // Added only after its decode succeeded, so the list matches what the context holds.
        held.push_back(token);
    }
    // Stored before the last check, so a completion cancelled at this point still leaves its
    // tokens for the next one to reuse.
    held_ = std::move(held);
    // A cancellation or heat noticed now still discards the answer.
    guard(cancellation);
    // The answer ends before the first null byte, if there is one.
    const std::size_t end = output.find('\0');
    return QString::fromUtf8(output.data(), qsizetype(end == std::string::npos ? output.size() : end));
#else
    Q_UNUSED(conversation);
    Q_UNUSED(format);
    Q_UNUSED(maxTokens);
    Q_UNUSED(cancellation);
    throw Error(Failure::load);
#endif
}
