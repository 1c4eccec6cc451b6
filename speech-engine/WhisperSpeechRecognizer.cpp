#include "speech-engine/WhisperSpeechRecognizer.h"

#include "platform/async/WorkerThreads.h"
#include "platform/modules/FeatureModule.h"
#include "speech-engine/WhisperModule.h"

#include <QCoro/QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <QtCore/QMutex>
#include <QtCore/QThread>
#include <QtCore/QtEndian>

#include <algorithm>
#include <exception>
#include <vector>

// What the recogniser's takes share with the worker that runs them: the
// engine, the loaded model and the flags of the takes not yet done.
struct WhisperSpeechRecognizer::State {
    WhisperSpeechRecognizer::Engine engine;
    // Held by the take that runs, for as long as it runs.
    QMutex lock;
    QString loadedPath;
    std::unique_ptr<WhisperModel> model;
    // Guards `running` alone, so that a cancel never waits for a take.
    QMutex flagsLock;
    std::vector<std::weak_ptr<std::atomic_bool>> running;
};

namespace whisper_recognizer {

QThreadPool& queue()
{
    static SerialPool pool(QStringLiteral("app.zazor.speech"));
    return pool;
}

// The samples of a WAV image of 16-bit mono PCM, as floats; none for any
// other image.
std::optional<std::vector<float>> samplesOf(const QByteArray& wav)
{
    constexpr qsizetype header = 44;
    if (wav.size() < header || !wav.startsWith("RIFF") || wav.mid(8, 4) != "WAVE"
        || qFromLittleEndian<quint16>(wav.constData() + 22) != 1
        || qFromLittleEndian<quint16>(wav.constData() + 34) != 16)
        return std::nullopt;
    const qsizetype count = (wav.size() - header) / 2;
    // whisper.cpp hears nothing in less than a second: a short take is
    // followed by silence up to a little more.
    constexpr qsizetype shortest = 17600;
    std::vector<float> samples(static_cast<std::size_t>(std::max(count, shortest)), 0.0f);
    const char* data = wav.constData() + header;
    for (qsizetype i = 0; i < count; ++i)
        samples[std::size_t(i)] = float(qFromLittleEndian<qint16>(data + 2 * i)) / 32768.0f;
    return samples;
}

// whisper.cpp's threads: the processor's cores, at most four (more gain
// little on a take and slow the window down).
int threads()
{
    return std::clamp(QThread::idealThreadCount(), 1, 4);
}

struct Outcome {
    QString text;
    std::exception_ptr failure;
};

// Loads `path` unless it is the model in hand; throws when it cannot.
WhisperModel& modelFor(WhisperSpeechRecognizer::State& state, const QString& path)
{
    if (state.model && state.loadedPath == path)
        return *state.model;
    state.model.reset();
    WhisperEngine* engine = state.engine ? state.engine() : WhisperModule::engine();
    if (!engine)
        throw SpeechRecognizer::Unavailable();
    std::string error;
    state.model = engine->load(QFile::encodeName(path).toStdString(), error);
    if (!state.model)
        throw std::runtime_error("the speech model cannot be loaded: " + error);
    state.loadedPath = path;
    return *state.model;
}

QString recognizeOn(WhisperSpeechRecognizer::State& state, const QString& path, const std::vector<float>& samples,
                    const std::string& language, WhisperModel::Pass pass, const std::atomic_bool& cancel)
{
    const QMutexLocker held(&state.lock);
    if (cancel.load())
        throw SpeechRecognizer::Cancelled();
    std::vector<WhisperModel::Segment> segments;
    if (!modelFor(state, path).transcribe(samples.data(), samples.size(), language, threads(), pass, cancel,
                                          segments)) {
        if (cancel.load())
            throw SpeechRecognizer::Cancelled();
        throw std::runtime_error("speech recognition failed");
    }
    QStringList texts;
    for (const WhisperModel::Segment& segment : segments) {
        const QString text = QString::fromStdString(segment.text).trimmed();
        if (!text.isEmpty())
            texts.append(text);
    }
    return texts.join(QLatin1Char(' '));
}

}  // namespace whisper_recognizer

WhisperSpeechRecognizer::WhisperSpeechRecognizer(ModelFile file, Engine engine, std::function<bool()> hasModule)
    : file_(std::move(file)),
      hasModule_(hasModule ? std::move(hasModule) : std::function<bool()>(moduleInstalled)),
      state_(std::make_shared<State>())
{
    state_->engine = std::move(engine);
}

WhisperSpeechRecognizer::~WhisperSpeechRecognizer()
{
    // A take still running holds the model, and frees it on its worker.
    cancel();
}

QStringList WhisperSpeechRecognizer::locales()
{
    return {QStringLiteral("en_US"), QStringLiteral("kk_KZ"), QStringLiteral("ru_RU")};
}

bool WhisperSpeechRecognizer::moduleInstalled()
{
    const QString file = QStringLiteral("lib%1.so").arg(QLatin1String(WhisperModule::moduleName));
    return FeatureModule::locate(file, FeatureModule::folders(FeatureModule::programFolder())).has_value();
}

QCoro::Task<SpeechRecognizer::Authorization> WhisperSpeechRecognizer::requestAuthorization()
{
    co_return Authorization::granted;
}

QStringList WhisperSpeechRecognizer::onDeviceLocales() const
{
    const std::optional<QString> file = file_ ? file_() : std::nullopt;
    return file && QFile::exists(*file) && hasModule_() ? locales() : QStringList();
}

bool WhisperSpeechRecognizer::isAvailable(const QString& locale) const
{
    const QLocale::Language language = QLocale(locale).language();
    const QStringList known = onDeviceLocales();
    return std::any_of(known.begin(), known.end(),
                       [language](const QString& each) { return QLocale(each).language() == language; });
}

bool WhisperSpeechRecognizer::modelMissing() const
{
    const std::optional<QString> file = file_ ? file_() : std::nullopt;
    return file && !QFile::exists(*file);
}

bool WhisperSpeechRecognizer::needsModel() const
{
    const std::optional<QString> file = file_ ? file_() : std::nullopt;
    return hasModule_() && (!file || !QFile::exists(*file));
}

QCoro::Task<QString> WhisperSpeechRecognizer::recognize(QByteArray wav, QString locale)
{
    return run(std::move(wav), std::move(locale), false);
}

QCoro::Task<QString> WhisperSpeechRecognizer::recognizeDraft(QByteArray wav, QString locale)
{
    return run(std::move(wav), std::move(locale), true);
}

QCoro::Task<QString> WhisperSpeechRecognizer::run(QByteArray wav, QString locale, bool draft)
{
    const std::optional<QString> file = file_ ? file_() : std::nullopt;
    if (!file || !hasModule_())
        throw Unavailable();
    if (!QFile::exists(*file))
        throw ModelMissing();
    std::optional<std::vector<float>> samples = whisper_recognizer::samplesOf(wav);
    if (!samples)
        throw std::runtime_error("the take is no 16-bit mono WAV");
    auto cancel = std::make_shared<std::atomic_bool>(false);
    {
        const QMutexLocker held(&state_->flagsLock);
        std::erase_if(state_->running, [](const std::weak_ptr<std::atomic_bool>& flag) { return flag.expired(); });
        state_->running.push_back(cancel);
    }
    auto outcome = std::make_shared<whisper_recognizer::Outcome>();
    const std::string language = QLocale(locale).name().section(QLatin1Char('_'), 0, 0).toStdString();
    // Built apart from the co_await: g++ 12 mishandles a lambda temporary
    // that lives across a suspension.
    const WhisperModel::Pass pass = draft ? WhisperModel::Pass::draft : WhisperModel::Pass::full;
    std::function<void()> job = [state = state_, path = *file, samples = std::move(*samples), language, pass, cancel,
                                 outcome] {
        try {
            outcome->text = whisper_recognizer::recognizeOn(*state, path, samples, language, pass, *cancel);
        } catch (...) {
            outcome->failure = std::current_exception();
        }
    };
    QFuture<void> done = QtConcurrent::run(&whisper_recognizer::queue(), std::move(job));
    co_await done;
    if (outcome->failure)
        std::rethrow_exception(outcome->failure);
    co_return outcome->text;
}

void WhisperSpeechRecognizer::cancel()
{
    // whisper.cpp reads the flag between its steps.
    std::vector<std::shared_ptr<std::atomic_bool>> flags;
    {
        const QMutexLocker held(&state_->flagsLock);
        for (const std::weak_ptr<std::atomic_bool>& each : state_->running) {
            if (auto flag = each.lock())
                flags.push_back(std::move(flag));
        }
    }
    for (const auto& flag : flags)
        flag->store(true);
}
