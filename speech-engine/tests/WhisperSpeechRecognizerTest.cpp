/*
 * Checks the speech module and the recogniser on generated sound and a generated model, so the
 * tests look at times, errors, threads and symbols, not at the words recognised. The fixture's
 * tests skip without the module; the last test is their counterpart and runs only where the module
 * is absent.
 */
#include "speech-engine/WhisperModule.h"
#include "speech-engine/WhisperSpeechRecognizer.h"

#include "ZazorKit/voice/SpeechWAV.h"
#include "testing/RunTask.h"
#include "testing/SpeechSamples.h"
#include "testing/TempDir.h"
#include "testing/WhisperTestModel.h"

#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtCore/QtEndian>

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

QByteArray takeOf(int seconds)
{
    return *SpeechWAV::encode(SpeechSamples::voiceLike(seconds), SpeechWAV::maxSeconds);
}

class WhisperSpeechRecognizerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        model_ = WhisperTestModel::path();
        // Calling engine() here also loads the module, which the symbol test relies on. A skip in
        // SetUp keeps the test body from running, so the bodies use model_ and the engine
        // unchecked.
        if (!model_ || !WhisperModule::engine())
            GTEST_SKIP() << "this build has no whisper.cpp or cannot write the test model";
    }

    std::optional<QString> model_;
};

TEST_F(WhisperSpeechRecognizerTest, theModuleRecognisesAGeneratedModelIntoTimedSegments)
{
    std::string error;
    const std::unique_ptr<WhisperModel> model = WhisperModule::engine()->load(model_->toStdString(), error);
    ASSERT_TRUE(model) << error;
    const QByteArray pcm = SpeechSamples::voiceLike(5);
    std::vector<float> samples;
    for (qsizetype i = 0; i < pcm.size(); i += 2)
        samples.push_back(qFromLittleEndian<qint16>(pcm.constData() + i) / 32768.0f);
    const std::atomic_bool cancel = false;
    // A draft is one decoding; the full pass may decode again.
    for (const WhisperModel::Pass pass : {WhisperModel::Pass::full, WhisperModel::Pass::draft}) {
        std::vector<WhisperModel::Segment> segments;
        ASSERT_TRUE(model->transcribe(samples.data(), samples.size(), "ru", 2, pass, cancel, segments));
        // Random weights say something, within the take.
        ASSERT_FALSE(segments.empty());
        for (const WhisperModel::Segment& segment : segments) {
            EXPECT_LE(0, segment.startMs);
            EXPECT_LE(segment.startMs, segment.endMs);
            // The bound is whisper's 30-second window, not the 5 seconds of sound: random weights
            // may put an end time in the padding.
            EXPECT_LE(segment.endMs, 30000);
        }
    }
}

TEST_F(WhisperSpeechRecognizerTest, theModuleKeepsItsGgmlToItself)
{
    // Loaded by the engine above; the program's own ggml (llama.cpp's) and
    // the module's must never resolve to each other.
    const std::optional<QString> file = []() -> std::optional<QString> {
        Dl_info info{};
        // The engine is a static object inside the module, so the library that holds its address
        // is the module's file.
        if (!dladdr(reinterpret_cast<void*>(WhisperModule::engine()), &info) || !info.dli_fname)
            return std::nullopt;
        return QString::fromLocal8Bit(info.dli_fname);
    }();
    ASSERT_TRUE(file);
    // RTLD_NOLOAD gives a handle only to a library already in the process, so the copy in use is
    // examined. It still takes a reference, which dlclose returns.
    void* module = dlopen(QFile::encodeName(*file).constData(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_TRUE(module);
    EXPECT_TRUE(dlsym(module, WhisperModule::engineSymbol));
    for (const char* inside : {"ggml_init", "ggml_graph_compute", "whisper_full", "whisper_init_from_file_with_params"})
        EXPECT_EQ(nullptr, dlsym(module, inside)) << inside;
    dlclose(module);
}

TEST_F(WhisperSpeechRecognizerTest, aTakeIsRecognisedOffTheCallersThreadWithTheChosenModel)
{
    WhisperSpeechRecognizer recognizer([this] { return model_; });
    EXPECT_TRUE(recognizer.isAvailable(QStringLiteral("kk_KZ")));
    EXPECT_FALSE(recognizer.isAvailable(QStringLiteral("de_DE")));
    // The window keeps its events flowing while the take is recognised.
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    // The ticks grow only while this thread's event loop turns; a recognition that blocked the
    // caller would leave them at 0.
    tick.start(5);
    const QString text = runTask(recognizer.recognize(takeOf(10), QStringLiteral("ru_RU")));
    // Random weights promise no particular text, and it may be empty; what holds is that segments
    // are trimmed before they are joined.
    EXPECT_EQ(text, text.trimmed());
    EXPECT_GT(ticks, 0);
    // The model stays loaded: a second take needs no new load.
    EXPECT_NO_THROW(runTask(recognizer.recognize(takeOf(2), QStringLiteral("en_US"))));
}

TEST_F(WhisperSpeechRecognizerTest, failsAsTheRecorderReportsIt)
{
    const TempDir dir;
    const QString damaged = dir.filePath(QStringLiteral("damaged.bin"));
    QFile::copy(*model_, damaged);
    // The file still exists after the cut, so it passes the checks in run() and fails on the
    // worker, when the engine loads it.
    QFile::resize(damaged, QFileInfo(damaged).size() / 2);
    const QString gone = dir.filePath(QStringLiteral("gone.bin"));
    struct Case {
        const char* name;
        std::optional<QString> file;
        bool module;
        const char* thrown;
    };
    const Case cases[] = {
        {"no model chosen", std::nullopt, true, "unavailable"},
        {"no module", *model_, false, "unavailable"},
        {"the file is gone", gone, true, "missing"},
        {"the file is damaged", damaged, true, "failed"},
    };
    for (const Case& each : cases) {
        // With no engine given, the module's own is used. The last argument replaces the look for
        // its file, so "no module" can be tried while the module is loaded.
        WhisperSpeechRecognizer recognizer([&] { return each.file; }, {}, [&] { return each.module; });
        const char* thrown = "nothing";
        try {
            runTask(recognizer.recognize(takeOf(1), QStringLiteral("en_US")));
        } catch (const SpeechRecognizer::Unavailable&) {
            thrown = "unavailable";
        } catch (const SpeechRecognizer::ModelMissing&) {
            thrown = "missing";
        } catch (const std::runtime_error&) {
            thrown = "failed";
        }
        EXPECT_STREQ(each.thrown, thrown) << each.name;
        EXPECT_EQ(std::string(each.name) == "the file is gone", recognizer.modelMissing()) << each.name;
        // Availability asks only whether the file exists, so the damaged one still counts as
        // available until a take tries to load it.
        if (std::string(each.name) != "the file is damaged") {
            EXPECT_FALSE(recognizer.isAvailable(QStringLiteral("en_US"))) << each.name;
        }
    }
}

TEST_F(WhisperSpeechRecognizerTest, aCancelStopsTheTakeThatRuns)
{
    WhisperSpeechRecognizer recognizer([this] { return model_; });
    // The timer fires while runTask waits, after recognize has registered its flag. Whether the
    // take is then queued, loading the model or decoding, the flag ends it as Cancelled.
    QTimer::singleShot(50, [&] { recognizer.cancel(); });
    EXPECT_THROW(runTask(recognizer.recognize(takeOf(30), QStringLiteral("ru_RU"))), SpeechRecognizer::Cancelled);
    // The next take runs as usual.
    EXPECT_NO_THROW(runTask(recognizer.recognize(takeOf(1), QStringLiteral("ru_RU"))));
}

// A build without whisper.cpp (or a package without its module): a model
// file changes nothing, recognition is unavailable and no model is asked
// for.
TEST(WhisperSpeechRecognizerWithoutModule, recognisesNothingAndAsksForNoModel)
{
    if (WhisperSpeechRecognizer::moduleInstalled())
        GTEST_SKIP() << "this build has the speech module";
    const TempDir dir;
    const QString file = dir.filePath(QStringLiteral("model.bin"));
    QFile model(file);
    ASSERT_TRUE(model.open(QIODevice::WriteOnly));
    // These bytes are never read as a model: without the module, run() throws before it looks at
    // the file.
    model.write("ggml");
    model.close();
    WhisperSpeechRecognizer recognizer([file]() -> std::optional<QString> { return file; });
    EXPECT_TRUE(recognizer.onDeviceLocales().isEmpty());
    EXPECT_FALSE(recognizer.isAvailable(QStringLiteral("ru_RU")));
    // needsModel tests the module first; modelMissing ignores the module and is false because the
    // file exists.
    EXPECT_FALSE(recognizer.needsModel());
    EXPECT_FALSE(recognizer.modelMissing());
    EXPECT_THROW(runTask(recognizer.recognize(takeOf(1), QStringLiteral("ru_RU"))), SpeechRecognizer::Unavailable);
}

}  // namespace
