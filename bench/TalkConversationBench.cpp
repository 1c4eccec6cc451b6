/*
 * Compares the cost of putting a conversation on screen with that of a plain list, at one window
 * size. Both benchmarks go through `measure`, which takes its messages from a single `Fixture`
 * built on first use and kept for the rest of the process. Each iteration paints the plain list
 * first, then builds, shows and grabs a new conversation model and view. Only the conversation's
 * time is reported as the iteration time; the plain list's appears in the counters.
 */
#include "DozudOru/app/AppData.h"
#include "DozudOru/talk/TalkCache.h"
#include "DozudOru/talk/conversation/TalkThreadModel.h"
#include "DozudOru/talk/conversation/TalkThreadView.h"
#include "bench/BenchApplication.h"
#include "tools/gallery/GalleryWorkspace.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QStringListModel>
#include <QtWidgets/QApplication>
#include <QtWidgets/QListView>

#include <benchmark/benchmark.h>

// Opening a conversation whose cache holds 10,000 messages (first frame
// painted offscreen), and showing a conversation whose loaded history holds
// all 10,000, each beside a plain QListView painting the same 10,000 texts
// in the same iterations; the ratios are the figures to watch.
namespace talk_conversation_bench {

constexpr int messageCount = 10000;
const QSize viewSize(480, 760);

using Components::Schemas::TalkMessage;
using Components::Schemas::TalkThread;

// `messages` and `texts` are filled in step, so both sides paint the same words. The messages also
// stay in memory after they are saved, because the whole-history case hands them straight to the
// model.
struct Fixture {
    GalleryWorkspace workspace;
    QList<TalkMessage> messages;
    QStringList texts;

    Fixture()
    {
        benchApplication();
        // The service never answers: the screen shows what the cache holds.
        workspace.service().hold();
        // Messages are 150 s apart, so the last falls 1,500,000 s, about 17.4 days, after the
        // start. Starting 20 days back keeps them all in the past.
        const QDateTime start = QDateTime::currentDateTimeUtc().addDays(-20);
        for (int i = 1; i <= messageCount; ++i) {
            // Every seventh text is long (1,428 of the 10,000), so rows differ in height and word
            // wrap has work to do on both sides.
            const QString text = i % 7 == 0 ? QStringLiteral("A longer message number %1 that wraps over more than one "
                                                              "line of the conversation, as real ones often do")
                                                  .arg(i)
                                            : QStringLiteral("Message number %1").arg(i);
            messages.append(TalkMessage::fromJson(QJsonObject{{"id", QStringLiteral("m%1").arg(i)},
                                                              {"threadId", "bench"},
                                                              {"seq", i},
                                                              {"authorId", i % 3 == 0 ? "gallery" : "u2"},
                                                              {"authorName", "Aigerim"},
                                                              {"text", text},
                                                              {"createdAt", start.addSecs(i * 150).toString(Qt::ISODate)}}));
            texts.append(text);
        }
        // `lastSeq` and `readSeq` both equal the last message's `seq`, which agrees with `unread`
        // being 0.
        const TalkThread thread = TalkThread::fromJson(QJsonObject{
            {"id", "bench"}, {"kind", "group"}, {"title", "Bench"}, {"members", QJsonArray()}, {"lastSeq", messageCount},
            {"readSeq", messageCount}, {"unread", 0}, {"muted", false}, {"canWrite", true}, {"canCall", true},
            {"updatedAt", start.toString(Qt::ISODate)}});
        // Saved under the id that `paintConversation` opens; the two must stay the same for the
        // model to find this history.
        TalkCache::saveHistory(workspace.data().store(), QStringLiteral("bench"),
                               {QDateTime::currentDateTimeUtc(), thread, messages});
    }
};

// The clock covers building the model and view as well as painting. The result is taken before the
// locals are destroyed, so teardown is not counted.
double paintPlain(const QStringList& texts)
{
    QElapsedTimer timer;
    timer.start();
    QStringListModel rows(texts);
    QListView view;
    view.setModel(&rows);
    view.setWordWrap(true);
    view.resize(viewSize);
    view.scrollToBottom();
    view.grab();
    return timer.nsecsElapsed() / 1e6;
}

double paintConversation(Fixture& fixture, bool wholeHistory)
{
    QElapsedTimer timer;
    timer.start();
    // A new model each time, so nothing loaded by one iteration is carried into the next. It is
    // declared before the view that refers to it and therefore outlives it.
    TalkThreadModel model(fixture.workspace.data(), QStringLiteral("bench"));
    TalkThreadView view(model);
    view.resize(viewSize);
    view.show();
    // The first load shows the newest cached page; a history read back
    // to its start holds every message.
    if (wholeHistory)
        model.setMessages(fixture.messages);
    // Lets events already queued by the model and the view run before the grab, within the
    // measured time.
    QCoreApplication::processEvents();
    view.grab();
    return timer.nsecsElapsed() / 1e6;
}

void measure(benchmark::State& state, bool wholeHistory)
{
    // The benchmark library may call this function several times while it settles on an iteration
    // count; the static keeps the 10,000 messages from being built and saved again on each call.
    static Fixture& fixture = *new Fixture;
    double plain = 0;
    double conversation = 0;
    for (auto _ : state) {
        plain += paintPlain(fixture.texts);
        const double one = paintConversation(fixture, wholeHistory);
        conversation += one;
        // The library expects seconds: 25 ms is passed as 0.025.
        state.SetIterationTime(one / 1e3);
    }
    const double runs = double(state.iterations());
    state.counters["plain_ms"] = plain / runs;
    state.counters["conversation_ms"] = conversation / runs;
    state.counters["ratio"] = plain > 0 ? conversation / plain : 0;
}

void ConversationOpenFromCache(benchmark::State& state)
{
    measure(state, false);
}
BENCHMARK(ConversationOpenFromCache)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

void ConversationWithWholeHistory(benchmark::State& state)
{
    measure(state, true);
}
BENCHMARK(ConversationWithWholeHistory)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace talk_conversation_bench
