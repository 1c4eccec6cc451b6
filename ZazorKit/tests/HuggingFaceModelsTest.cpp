/*
 * Checks how model repositories on Hugging Face are named, searched and listed, and which of their
 * files are offered as models. The first tests feed text and hand-made JSON straight to the
 * parsing functions. The later ones run search() and fetch() through a real HTTP transport against
 * a local server, with the base address passed in, so the public hub is not contacted. Failures
 * come as exceptions of three types: one for a refused repository, one for an HTTP status and one
 * for a broken connection.
 */
#include "ZazorKit/models/DeviceModels.h"
#include "ZazorKit/models/HuggingFaceModels.h"
#include "api/client/NetworkError.h"

#include "platform/network/plugin/QtHttpTransport.h"
#include "testing/FakeModelHub.h"
#include "testing/LoopbackServer.h"
#include "testing/RunTask.h"


#include <QtCore/QTimer>

#include <limits>

#include <gtest/gtest.h>

namespace {

namespace Hub = HuggingFaceModels;

// A checksum of the accepted length, 64 hex digits; the listing test shows that a two-digit one is
// refused.
const QString sha = QString(64, QLatin1Char('a'));

// Joins the text without escaping, so a path goes into the JSON exactly as written: a backslash
// and an n in the argument become a line break once parsed. With no oid the lfs part is left out
// altogether, as for a file stored without it.
QByteArray entry(const char* type, const char* path, std::optional<QString> oid = sha, qint64 size = 100)
{
    QByteArray lfs = oid ? ",\"lfs\":{\"oid\":\"" + oid->toUtf8() + "\",\"size\":" + QByteArray::number(size) + "}" : "";
    return "{\"type\":\"" + QByteArray(type) + "\",\"path\":\"" + QByteArray(path) + "\"" + lfs + "}";
}

TEST(HuggingFaceModelsTest, repositoryIdsComeFromLinksAndText)
{
    struct Case {
        QString text;
        std::optional<QString> repo;
    };
    // For bare text, leading host names are stripped repeatedly, with their case observed, and the
    // next two parts form the id. "hf.co/huggingface.co/name" would leave "huggingface.co/name",
    // which on a second reading shrinks to "name", so it is refused at once. "HF.co/name" is no
    // host in that spelling and stays an id.
    const QList<Case> cases{
        {QStringLiteral("  https://huggingface.co/owner/name-GGUF/resolve/main/name-Q4_K_M.gguf"),
         QStringLiteral("owner/name-GGUF")},
        {QStringLiteral("owner/name-GGUF"), QStringLiteral("owner/name-GGUF")},
        {QStringLiteral("hf.co/owner/name"), QStringLiteral("owner/name")},
        {QStringLiteral("https://www.huggingface.co/owner/name/tree/main"), QStringLiteral("owner/name")},
        {QStringLiteral("owner"), std::nullopt},
        {QStringLiteral("-owner/name"), std::nullopt},
        {QStringLiteral("owner/na me"), std::nullopt},
        // A line break inside the pasted text ends no check early.
        {QStringLiteral("owner/name\n/file.gguf"), std::nullopt},
        {QStringLiteral("https://huggingface.co/owner//name/"), QStringLiteral("owner/name")},
        {QStringLiteral("/owner/name"), QStringLiteral("owner/name")},
        // A link's path that starts empty names no repository.
        {QStringLiteral("https://huggingface.co//huggingface.co/owner/name/resolve/main/m.gguf"), std::nullopt},
        {QStringLiteral("https://hf.co//owner/name"), std::nullopt},
        {QStringLiteral("https:///owner/name"), std::nullopt},
        // Owners named like the hub's hosts would read back as other ids.
        {QStringLiteral("huggingface.co/hf.co/owner/name"), QStringLiteral("owner/name")},
        {QStringLiteral("hf.co/huggingface.co/name"), std::nullopt},
        {QStringLiteral("https://huggingface.co/huggingface.co/owner"), std::nullopt},
        {QStringLiteral("hf.co/www.huggingface.co/name"), std::nullopt},
        {QStringLiteral("HF.co/name"), QStringLiteral("HF.co/name")},
        {QStringLiteral("huggingface.com/name"), QStringLiteral("huggingface.com/name")},
    };
    for (const Case& c : cases) {
        const std::optional<QString> id = Hub::repo(c.text);
        EXPECT_EQ(id, c.repo) << c.text.toStdString();
        // Every id read from a link is read back as itself, so that it can
        // be fetched under that name.
        if (id) {
            EXPECT_EQ(Hub::repo(*id), id) << c.text.toStdString();
        }
    }
    // The short host is rewritten to the full one and the file part falls away, so links to
    // different files of a repository share one source. Plain http and foreign hosts give nothing.
    EXPECT_EQ(Hub::sourceURL(QUrl(QStringLiteral("https://hf.co/owner/name/resolve/main/m.gguf"))),
              QUrl(QStringLiteral("https://huggingface.co/owner/name")));
    EXPECT_EQ(Hub::sourceURL(QUrl(QStringLiteral("http://huggingface.co/owner/name"))), std::nullopt);
    EXPECT_EQ(Hub::sourceURL(QUrl(QStringLiteral("https://example.org/owner/name"))), std::nullopt);
    // The marker must stand as a whole word between separators such as a hyphen, dot, slash or
    // space, in either case. That keeps "drafting" and "redraft" below among the ordinary models.
    for (const char* auxiliary : {"owner/name-draft-GGUF", "x.DFlash", "speculator", "a/b draft"})
        EXPECT_TRUE(Hub::isAuxiliary(QString::fromUtf8(auxiliary))) << auxiliary;
    for (const char* plain : {"drafting.gguf", "owner/redraft", "spectrum"})
        EXPECT_FALSE(Hub::isAuxiliary(QString::fromUtf8(plain))) << plain;
}

TEST(HuggingFaceModelsTest, onlyWholeModelFilesAreListedSmallestFirst)
{
    // Three of the ten entries survive. The others fall out as a projector file, one part of a
    // split model, a draft model, a file without a checksum, one with a short checksum, a
    // directory and a file of another type. The extension is matched in either case.
    const QByteArray tree = "[" + entry("file", "name-Q8_0.gguf", sha, 900) + "," + entry("file", "name-Q4_K_M.GGUF", sha, 300)
                          + "," + entry("file", "drafting.gguf", sha, 500) + "," + entry("file", "mmproj-name-f16.gguf")
                          + "," + entry("file", "name-00001-of-00002.gguf") + "," + entry("file", "name.draft.gguf")
                          + "," + entry("file", "plain.gguf", std::nullopt) + "," + entry("file", "short.gguf", QStringLiteral("ab"))
                          + "," + entry("directory", "folder.gguf") + "," + entry("file", "README.md") + "]";
    const QList<Hub::File> files = Hub::files(QStringLiteral("owner/name-GGUF"), tree);
    QStringList paths;
    for (const Hub::File& file : files)
        paths.append(file.path);
    // Ordered by size, 300, 500 and 900, not by the order of the listing.
    EXPECT_EQ(paths, (QStringList{QStringLiteral("name-Q4_K_M.GGUF"), QStringLiteral("drafting.gguf"),
                                  QStringLiteral("name-Q8_0.gguf")}));
    // An unreadable answer gives an empty list, not an exception.
    EXPECT_TRUE(Hub::files(QStringLiteral("owner/name"), "not json").isEmpty());

    Hub::File file{QStringLiteral("owner/name-GGUF"), QStringLiteral("name-Q4_K_M.gguf"), 2147483648LL, sha};
    const AiConfig::DeviceModel model = file.model();
    // The id joins the repository and the file name without its extension. It tells models apart,
    // so both the owner and the folder have to take part in it, as the two checks below require.
    EXPECT_EQ(model.id, QStringLiteral("owner/name-GGUF · name-Q4_K_M"));
    // Another owner's repository of that name, another folder: other models.
    EXPECT_NE((Hub::File{QStringLiteral("other/name-GGUF"), file.path, file.sizeBytes, sha}.model().id), model.id);
    EXPECT_NE((Hub::File{file.repo, QStringLiteral("q4/name-Q4_K_M.gguf"), file.sizeBytes, sha}.model().id), model.id);
    EXPECT_EQ(model.url, QUrl(QStringLiteral("https://huggingface.co/owner/name-GGUF/resolve/main/name-Q4_K_M.gguf")));
    // The size above is exactly 2 GiB and asks for 5 GB of memory; a size of 0 still asks for 2,
    // so the figure does not fall to nothing for an unknown size.
    EXPECT_EQ(model.minRamGb, 5);
    file.sizeBytes = 0;
    EXPECT_EQ(file.model().minRamGb, 2);
}

// Speech models are named ggml-<size>[-<quantisation>].bin as a whole: a
// listing whose path ends in a line break is not a second model.
TEST(HuggingFaceModelsTest, onlyMultilingualSpeechFilesNamedAsAWholeAreListed)
{
    struct Case {
        const char* path;  // as the listing's JSON writes it
        bool listed;
    };
    // Besides the line break, the list refuses an English-only model, a suffix after the
    // extension, a folder before the name and a size name it does not know. In many regular
    // expression dialects a closing $ also matches before a final line break, which is why that
    // case is here.
    const Case cases[] = {
        {"ggml-base.bin", true},           {"ggml-small-q5_1.bin", true},   {"ggml-large-v3-turbo.bin", true},
        {"ggml-base.bin\\n", false},       {"ggml-base.en.bin", false},     {"ggml-base.bin.old", false},
        {"models/ggml-base.bin", false},   {"ggml-huge.bin", false},
    };
    for (const Case& c : cases) {
        const QByteArray tree = "[" + entry("file", c.path) + "]";
        EXPECT_EQ(Hub::speechFiles(QStringLiteral("owner/whisper"), tree).size(), c.listed ? 1 : 0) << c.path;
    }
}

// The least memory of a file the hub says is vast stays a count whose bytes
// fit 64 bits, so that every comparison and text made from it holds.
TEST(HuggingFaceModelsTest, theLeastMemoryOfAVastFileIsBounded)
{
    constexpr qint64 gibibyte = qint64(1) << 30;
    // The largest count whose bytes still fit: 2^63 - 1 divided by 2^30 gives 8589934591, and one
    // more would be 2^63 bytes.
    constexpr qint64 mostGb = std::numeric_limits<qint64>::max() / gibibyte;
    // 9000000000000000000 bytes are about 8381903171 GiB, still under the bound, but the extra
    // memory added on top carries the result past it. The second size is the largest the type can
    // hold.
    for (const qint64 size : {qint64(9000000000000000000LL), std::numeric_limits<qint64>::max()}) {
        const Hub::File file{QStringLiteral("owner/name-GGUF"), QStringLiteral("vast.gguf"), size, sha};
        EXPECT_EQ(file.model().minRamGb, mostGb) << size;
    }
    // A negative size is treated like an empty file, so the figure stays at its minimum of 2.
    const Hub::File negative{QStringLiteral("owner/name-GGUF"), QStringLiteral("odd.gguf"), -100, sha};
    EXPECT_EQ(negative.model().minRamGb, 2);
}

// The search and the listing of a repository against the fake hub.
TEST(HuggingFaceModelsTest, searchAndFetchAskTheHubAndFilterItsAnswers)
{
    FakeModelHub hub;
    QtHttpTransport network;
    const QUrl base = hub.server().baseUrl();
    // One of the four answers is kept. The others are dropped by three different signs: a word in
    // the id, a pipeline that is not text generation, and a tag.
    hub.answerJson(QStringLiteral("/api/models"),
                   R"([{"id":"a/tiny-GGUF","pipeline_tag":"text-generation","downloads":9,"tags":["gguf"]},
                       {"id":"a/tiny-draft-GGUF","pipeline_tag":"text-generation"},
                       {"id":"a/vision","pipeline_tag":"image-to-text"},
                       {"id":"a/tagged","pipeline_tag":"text-generation","tags":["speculator"]}])");
    const QList<Hub::Repository> found = runTask(Hub::search(QStringLiteral("  tiny \n"), network, base));
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found.first().id, QStringLiteral("a/tiny-GGUF"));
    EXPECT_EQ(found.first().downloads, 9);
    const QUrl asked = hub.server().requests().last().url();
    // Compared in decoded form, so that the check does not hang on how characters are
    // percent-encoded. The blanks and the line break around the search text must be gone.
    EXPECT_EQ(asked.query(QUrl::FullyDecoded),
              QStringLiteral("search=tiny&filter=gguf&pipeline_tag=text-generation&sort=downloads&direction=-1&limit=20"));

    // A fetch reads the repository's description first and its file tree second, so both answers
    // must be in place before it runs.
    hub.answerJson(QStringLiteral("/api/models/a/tiny-GGUF"), R"({"id":"a/tiny-GGUF","pipeline_tag":"text-generation"})");
    hub.answerJson(QStringLiteral("/api/models/a/tiny-GGUF/tree/main"), "[" + entry("file", "tiny-Q4.gguf", sha, 42) + "]");
    const QList<Hub::File> files = runTask(Hub::fetch(QStringLiteral("a/tiny-GGUF"), network, base));
    ASSERT_EQ(files.size(), 1);
    // The download address is built on the base passed to fetch(), not on the public host, so a
    // listing from another server leads back to that server.
    EXPECT_EQ(files.first().model().url, base.resolved(QUrl(QStringLiteral("a/tiny-GGUF/resolve/main/tiny-Q4.gguf"))));

    // Refused before any request.
    const int requests = hub.server().requestCount();
    try {
        runTask(Hub::fetch(QStringLiteral("a/tiny-draft-GGUF"), network, base));
        ADD_FAILURE() << "an auxiliary model was listed";
    } catch (const Hub::Failure& failure) {
        EXPECT_EQ(failure.kind, Hub::Failure::Kind::auxiliaryModel);
    }
    EXPECT_THROW(runTask(Hub::fetch(QStringLiteral("a/b/c"), network, base)), Hub::Failure);
    EXPECT_EQ(hub.server().requestCount(), requests);

    // Not a text model, and a status that is not 200.
    hub.answerJson(QStringLiteral("/api/models/a/vision"), R"({"id":"a/vision","pipeline_tag":"image-to-text"})");
    EXPECT_THROW(runTask(Hub::fetch(QStringLiteral("a/vision"), network, base)), Hub::Failure);
    // Replaces the answer set for this path at the start of the test.
    hub.answerJson(QStringLiteral("/api/models"), "{}", 503);
    try {
        runTask(Hub::search(QStringLiteral("x"), network, base));
        ADD_FAILURE() << "a failed search gave results";
    } catch (const DeviceModels::Failure& failure) {
        // An HTTP status arrives as the failure type of DeviceModels, not of the hub. An exception
        // of another type would pass this handler and fail the test.
        EXPECT_EQ(failure, DeviceModels::Failure::http(503));
    }
}

// The transport going (at quit) while the hub has not answered ends the
// request with an error, at once.
TEST(HuggingFaceModelsTest, aRequestEndsWhenItsTransportGoes)
{
    LoopbackServer server;
    LoopbackServer::Response slow;
    // The body opens a JSON array that is not closed, and the 30-second pause keeps the request
    // unfinished far longer than the test needs.
    slow.chunks.append(LoopbackServer::Chunk{QByteArray("["), std::chrono::seconds(30)});
    server.enqueue(slow);
    auto network = std::make_unique<QtHttpTransport>();
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // Waits until the server has seen the request, so that the transport is destroyed with the
        // request under way. Later ticks reset an empty pointer, which does nothing.
        if (server.requestCount() > 0)
            network.reset();
    });
    watch.start(10);
    // The search holds a reference to a transport that dies while the event loop inside runTask()
    // is turning, so the request must end by itself and not reach for the transport afterwards.
    EXPECT_THROW(runTask(Hub::search(QStringLiteral("x"), *network, server.baseUrl())), ZazorClient::NetworkError);
    // Shows that the error came after the reset and not from an earlier failure to connect.
    EXPECT_EQ(network, nullptr);
}

}  // namespace
