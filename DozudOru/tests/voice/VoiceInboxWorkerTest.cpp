#include "DozudOru/tests/AppDataFixture.h"
#include "DozudOru/voice/VoiceInboxWorker.h"

#include "api/ai/VoiceAssistantReply.h"

namespace voice_inbox_worker_test {

using app_data_fixture::AppDataTest;
using State = VoiceInboxEntry::State;
using Draft = VoiceInboxEntry::Draft;

// Parses by rules, one task per line, and records what it was given; a
// gate, when set, holds every parse until it opens.
struct Rules {
    QStringList parsed;
    int running = 0;
    int most = 0;
    std::optional<SharedOutcome<bool>> gate;

    VoiceProcessing::Services services()
    {
        VoiceProcessing::Services made;
        made.hasNetwork = [] { return true; };
        made.remoteChosen = [] { return true; };
        made.modelReady = [](bool) { return false; };
        made.offlinePolicy = [] { return AiRoute::OfflinePolicy::device; };
        made.cloud = [this](QString text, std::optional<QString>, std::optional<QString>)
            -> QCoro::Task<VoiceAssistantReply> {
            parsed.append(text);
            most = std::max(most, ++running);
            if (gate) {
                const SharedOutcome<bool> waiting = *gate;
                co_await waiting;
            }
            --running;
            QJsonArray drafts;
            for (const QString& line : text.split(u'\n'))
                drafts.append(QJsonObject{{"title", line}, {"source", line}});
            co_return VoiceAssistantReply::fromJson(
                QJsonObject{{"by", "model"}, {"drafts", drafts}, {"model", "m"}, {"fellBack", false},
                            {"limited", false}});
        };
        made.device = [](QString, bool) -> QCoro::Task<std::optional<QList<Draft>>> { co_return std::nullopt; };
        made.rules = [](QString) { return QList<Draft>(); };
        made.isComplex = [](QString) { return false; };
        return made;
    }
};

VoiceInboxEntry capture(const QString& text)
{
    return VoiceInboxEntry(text, std::nullopt, std::nullopt, false, QDateTime::currentDateTimeUtc());
}

TEST_F(AppDataTest, CapturesAreParsedOneAtATimeInQueueOrder)
{
    const auto data = account();
    Rules rules;
    rules.gate.emplace();
    int reviews = 0;
    VoiceInboxWorker worker(*data, rules.services(), [] { return true; }, [] { return false; });
    QObject::connect(&worker, &VoiceInboxWorker::readyForReview, [&](QUuid) { ++reviews; });

    worker.enqueue(capture(QStringLiteral(" \n ")));
    EXPECT_TRUE(data->voiceInbox().isEmpty());
    worker.enqueue(capture(QStringLiteral("first")));
    worker.enqueue(capture(VoiceInboxWorker::listText(QStringLiteral("bread,milk, eggs"))));
    EXPECT_EQ(rules.parsed, QStringList{"first"});
    rules.gate->resolve(true);
    rules.gate.reset();
    QCoreApplication::processEvents();

    EXPECT_EQ(rules.parsed, (QStringList{"first", "bread\nmilk\neggs"}));
    EXPECT_EQ(rules.most, 1);
    ASSERT_EQ(data->voiceInbox().size(), 2);
    EXPECT_EQ(data->voiceReady().size(), 2);
    EXPECT_EQ(data->voiceInbox().at(1).drafts().size(), 3);
    EXPECT_EQ(data->voiceInbox().at(1).mode(), QStringLiteral("remote"));
    EXPECT_EQ(data->voiceInbox().at(1).byModel(), QStringLiteral("m"));
    EXPECT_EQ(reviews, 2);
    EXPECT_FALSE(worker.processing());

    // Parsing again sends a ready capture back through the worker.
    worker.reparse(data->voiceInbox().at(0).id());
    EXPECT_EQ(rules.parsed.size(), 3);
    worker.remove(data->voiceInbox().at(0).id());
    EXPECT_EQ(data->voiceInbox().size(), 1);
}

}  // namespace voice_inbox_worker_test
