/*
 * Searches the model hub, lists a repository's model files and turns them into records the device
 * can download. The coroutines fetch raw answers over the caller's transport and hand them to
 * plain parsing functions, which need no network. repo() reduces typed text or a pasted link to
 * "owner/name"; search results and fetch() both insist on that form, so a listed id is one fetch()
 * accepts. Each File carries its hub, so its address leads back to the server that listed it.
 * Malformed search results and metadata throw, while a malformed file tree reads as an empty list.
 */
#include "ZazorKit/models/HuggingFaceModels.h"

#include "ZazorKit/models/DeviceModels.h"
#include "api/client/NetworkExchange.h"
#include "api/client/TransportError.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtCore/QUrlQuery>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>

namespace hugging_face_models {

const QString mainHost = QStringLiteral("huggingface.co");
const QString wwwHost = QStringLiteral("www.huggingface.co");
const QString shortHost = QStringLiteral("hf.co");

const QRegularExpression& auxiliaryPattern()
{
    // The word must stand between separators or at an end of the text: "owner/qwen-draft-gguf"
    // matches, "owner/overdraft" and "owner/drafts" do not. The closing separator is only looked
    // at, not consumed.
    static const QRegularExpression pattern(QStringLiteral("(^|[/\\s._·-])(dflash|draft|speculator)(?=$|[/\\s._·-])"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

bool isRepositoryId(const QString& text)
{
    // Ids are spliced into request paths, so each half must start with a letter or digit, which
    // rules out "." and "..". The anchored form covers the whole text, a final line break
    // included.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9][A-Za-z0-9._-]*/[A-Za-z0-9][A-Za-z0-9._-]*")));
    return pattern.match(text).hasMatch();
}

// The text without the scheme and hub host a pasted link starts with, each
// removed once in this order.
QString withoutAddressPrefixes(QString text)
{
    // The order matters: the scheme has to go before a host can stand at the start. The comparison
    // is case-sensitive, so a host typed in capitals stays in the text.
    for (const QString& prefix : {QStringLiteral("https://"), QStringLiteral("http://"), mainHost + QLatin1Char('/'),
                                  wwwHost + QLatin1Char('/'), shortHost + QLatin1Char('/')}) {
        if (text.startsWith(prefix))
            text.remove(0, prefix.size());
    }
    return text;
}

QJsonDocument decoded(const QByteArray& body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        throw std::runtime_error("the model hub's answer is not JSON");
    return document;
}

std::optional<QStringList> texts(const QJsonValue& value)
{
    // No list and an empty list stay distinct. An element that is not a string becomes an empty
    // text and does not fail the answer.
    if (!value.isArray())
        return std::nullopt;
    QStringList list;
    for (const QJsonValue& text : value.toArray())
        list.append(text.toString());
    return list;
}

// id and tags joined by "/", as the auxiliary check reads them.
QString withTags(const QString& id, const std::optional<QStringList>& tags)
{
    // "/" is one of the separators in auxiliaryPattern(), so each tag is tested as words of its
    // own: "owner/name" with the tags "gguf" and "draft" reads "owner/name/gguf/draft" and
    // matches.
    return (QStringList{id} + tags.value_or(QStringList())).join(QLatin1Char('/'));
}

// The body of a GET that answered 200; DeviceModels::Failure::http else,
// NetworkError when it failed below HTTP or the transport went.
QCoro::Task<QByteArray> get(HttpTransport& network, QUrl url)
{
    HttpRequest request;
    request.url = std::move(url);
    NetworkExchange exchange(&network, std::move(request));
    ZazorClient::Response response;
    try {
        response = co_await exchange.finish();
    } catch (const ZazorClient::TransportError&) {
        // It ended without an HTTP answer and without a failure.
        throw DeviceModels::Failure::http(0);
    }
    // Any status but 200 is a failure, other 2xx answers included, so the parsers only see
    // complete bodies.
    if (response.status != 200)
        throw DeviceModels::Failure::http(response.status);
    co_return response.body;
}

QUrl resolved(const QUrl& hub, const QString& path)
{
    QUrl url = hub;
    // Keeps a path the hub address may have and avoids a double slash: a hub path "/mirror/" with
    // "/api/models" gives "/mirror/api/models". `path` must start with "/".
    url.setPath(hub.path().chopped(hub.path().endsWith(QLatin1Char('/')) ? 1 : 0) + path);
    return url;
}

// The files of a repository's tree that `keep` accepts, with their sizes
// and digests, smallest first; a list that does not read is empty.
QList<HuggingFaceModels::File> filesWhere(const QString& id, const QByteArray& tree, const QUrl& hub,
                                          const std::function<bool(const HuggingFaceModels::File&)>& keep)
{
    using HuggingFaceModels::File;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(tree, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return {};
    QList<File> kept;
    for (const QJsonValue& value : document.array()) {
        const QJsonObject entry = value.toObject();
        const QJsonObject lfs = entry.value(QStringLiteral("lfs")).toObject();
        // Size and digest come from the "lfs" object. Missing values read as 0 and empty text, so
        // a wrong entry does not throw here.
        File file{id, entry.value(QStringLiteral("path")).toString(), lfs.value(QStringLiteral("size")).toInteger(),
                  lfs.value(QStringLiteral("oid")).toString(), hub};
        // A file without an "lfs" object has no digest to prove a download by and is dropped. Only
        // the digest's length is tested here; DeviceModels::isUsable also checks its digits.
        // `keep` runs last, on entries that already have an address.
        if (entry.value(QStringLiteral("type")).toString() != QLatin1String("file")
            || !entry.value(QStringLiteral("lfs")).isObject() || file.sha256.size() != 64 || !file.url() || !keep(file))
            continue;
        kept.append(file);
    }
    // Stable, so files of equal size keep the hub's order.
    std::stable_sort(kept.begin(), kept.end(), [](const File& a, const File& b) { return a.sizeBytes < b.sizeBytes; });
    return kept;
}

}  // namespace hugging_face_models

namespace HuggingFaceModels {

QUrl hubAddress()
{
    return QUrl(QStringLiteral("https://") + hugging_face_models::mainHost);
}

std::optional<QUrl> Repository::url() const
{
    // The page is on the main hub, whichever hub the search was sent to.
    const QUrl page(hubAddress().toString() + QLatin1Char('/') + id);
    return page.isValid() ? std::optional<QUrl>(page) : std::nullopt;
}

std::optional<QUrl> File::url() const
{
    // setPath takes the text as a path and does not parse it as an address, so a "?" or "#" in a
    // file name stays part of the name. An empty repo or path gives none, since the address would
    // name no file.
    QUrl file = hugging_face_models::resolved(hub, QLatin1Char('/') + repo + QStringLiteral("/resolve/main/") + path);
    return file.isValid() && !repo.isEmpty() && !path.isEmpty() ? std::optional<QUrl>(file) : std::nullopt;
}

AiConfig::DeviceModel File::model() const
{
    // Owner, name and path: files of two owners' repositories of one name
    // are two models.
    const QString suffix = QStringLiteral(".gguf");
    AiConfig::DeviceModel model;
    // "owner/name" with "q4/model.gguf" gives "owner/name · q4/model". The folder stays in the id,
    // so files of one name in two folders remain distinct.
    model.id = repo + QStringLiteral(" · ") + (path.endsWith(suffix) ? path.chopped(suffix.size()) : path);
    // Files from filesWhere() have an address; the fallback serves only a File built by other
    // means.
    model.url = url().value_or(hub);
    model.sizeBytes = sizeBytes;
    model.sha256 = sha256;
    // Bounded so that the memory in bytes still fits 64 bits wherever it is
    // compared or said: a listing's size is the hub's word, not a file's.
    constexpr qint64 gibibyte = qint64(1) << 30;
    constexpr qint64 mostGb = std::numeric_limits<qint64>::max() / gibibyte;
    // The file's size and 40 percent more, rounded up to whole gibibytes, plus 2: a 4 GiB file
    // gives 5.6, then 6, then 8.
    const double needed = std::ceil(double(sizeBytes) * 1.4 / double(gibibyte)) + 2;
    // A size of 0 or below still asks for 2. The upper limit, mostGb, is 8589934591, the largest
    // count whose bytes fit a signed 64-bit number.
    model.minRamGb = needed >= double(mostGb) ? mostGb : std::max<qint64>(2, qint64(needed));
    return model;
}

const char* Failure::what() const noexcept
{
    return kind == Kind::auxiliaryModel ? "the repository holds an auxiliary model"
                                        : "the repository holds no on-device text model";
}

QCoro::Task<QList<Repository>> search(QString query, HttpTransport& network, QUrl hub)
{
    QUrl url = hugging_face_models::resolved(hub, QStringLiteral("/api/models"));
    QUrlQuery items;
    items.addQueryItem(QStringLiteral("search"), query.trimmed());
    items.addQueryItem(QStringLiteral("filter"), QStringLiteral("gguf"));
    items.addQueryItem(QStringLiteral("pipeline_tag"), QStringLiteral("text-generation"));
    // Sorted by downloads, direction -1 being descending, so the limit of 20 keeps the most
    // downloaded matches.
    items.addQueryItem(QStringLiteral("sort"), QStringLiteral("downloads"));
    items.addQueryItem(QStringLiteral("direction"), QStringLiteral("-1"));
    items.addQueryItem(QStringLiteral("limit"), QStringLiteral("20"));
    url.setQuery(items);
    const QByteArray body = co_await hugging_face_models::get(network, url);
    // repositories() filters again, so fewer than 20 may remain.
    co_return repositories(body);
}

// `id` and `hub` are taken by value because they are used after the first co_await, when the
// caller's own objects may be gone. `network` is a reference and must live until the task ends.
QCoro::Task<QList<File>> fetch(QString id, HttpTransport& network, QUrl hub)
{
    // A link is refused even when it names a valid repository: callers pass the result of repo().
    // This check and the next one come before any request is sent.
    if (repo(id) != id)
        throw Failure(Failure::Kind::unsupportedTask);
    if (isAuxiliary(id))
        throw Failure(Failure::Kind::auxiliaryModel);
    const QString base = QStringLiteral("/api/models/") + id;
    const QByteArray metadata = co_await hugging_face_models::get(network, hugging_face_models::resolved(hub, base));
    // The metadata is judged before the tree is asked for, so an unsuitable repository costs one
    // request.
    if (!supportsLocalText(metadata))
        throw Failure(Failure::Kind::unsupportedTask);
    const QByteArray tree =
        co_await hugging_face_models::get(network, hugging_face_models::resolved(hub, base + QStringLiteral("/tree/main")));
    co_return files(id, tree, hub);
}

QList<Repository> repositories(const QByteArray& body)
{
    const QJsonDocument document = hugging_face_models::decoded(body);
    if (!document.isArray())
        throw std::runtime_error("the model hub's search answer is not a list");
    QList<Repository> kept;
    for (const QJsonValue& value : document.array()) {
        const QJsonObject object = value.toObject();
        // One entry without an id fails the whole answer. Other missing or mistyped fields just
        // stay unset, and an entry without a pipeline tag is then filtered out below.
        if (!object.value(QStringLiteral("id")).isString())
            throw std::runtime_error("a search result without an id");
        Repository repository;
        repository.id = object.value(QStringLiteral("id")).toString();
        if (object.value(QStringLiteral("pipeline_tag")).isString())
            repository.pipelineTag = object.value(QStringLiteral("pipeline_tag")).toString();
        if (object.value(QStringLiteral("downloads")).isDouble())
            repository.downloads = object.value(QStringLiteral("downloads")).toInteger();
        repository.tags = hugging_face_models::texts(object.value(QStringLiteral("tags")));
        // repo() must give the id back unchanged, the same test fetch() starts with. The tags are
        // checked too, as an auxiliary model may show only there.
        if (repo(repository.id) == repository.id && repository.pipelineTag == QLatin1String("text-generation")
            && !isAuxiliary(hugging_face_models::withTags(repository.id, repository.tags)))
            kept.append(repository);
    }
    return kept;
}

bool supportsLocalText(const QByteArray& metadata)
{
    const QJsonDocument document = hugging_face_models::decoded(metadata);
    if (!document.isObject())
        throw std::runtime_error("the model hub's repository answer is not an object");
    const QJsonObject object = document.object();
    // A missing tag reads as empty text and gives false; only an answer that is not a JSON object
    // throws.
    if (object.value(QStringLiteral("pipeline_tag")).toString() != QLatin1String("text-generation"))
        return false;
    return !isAuxiliary(hugging_face_models::withTags(object.value(QStringLiteral("id")).toString(),
                                                      hugging_face_models::texts(object.value(QStringLiteral("tags")))));
}

QList<File> files(const QString& id, const QByteArray& tree, const QUrl& hub)
{
    // Matches one piece of a split model, such as "model-00001-of-00003.gguf", which is no whole
    // model by itself.
    static const QRegularExpression split(QStringLiteral("-0000[0-9]-of-"));
    return hugging_face_models::filesWhere(id, tree, hub, [&id](const File& file) {
        const QString lower = file.path.toLower();
        // Id and path are tested together, so a folder counts as well: "draft/model.gguf" is
        // dropped. The ending is compared in lower case and admits ".GGUF".
        return lower.endsWith(QStringLiteral(".gguf")) && !isAuxiliary(id + QLatin1Char('/') + file.path)
               && !lower.contains(QStringLiteral("mmproj")) && !split.match(file.path).hasMatch();
    });
}

QList<File> speechFiles(const QString& id, const QByteArray& tree, const QUrl& hub)
{
    // ggml-<size>[-<quantisation>].bin; a ".en" size is English only.
    // Anchored as a whole: "$" alone would also match before a final line break.
    static const QRegularExpression multilingual(QRegularExpression::anchoredPattern(
        QStringLiteral("ggml-(tiny|base|small|medium|large-v3-turbo)(-q[0-9]_[0-9])?\\.bin")));
    // The pattern covers the whole path, so "ggml-small-q5_1.bin" is kept, while the same file
    // inside a folder is not, nor is "ggml-large-v3.bin" without "-turbo".
    return hugging_face_models::filesWhere(id, tree, hub,
                                           [](const File& file) { return multilingual.match(file.path).hasMatch(); });
}

QCoro::Task<QList<File>> fetchSpeech(QString id, HttpTransport& network, QUrl hub)
{
    // Makes a single request: the repository's task is not asked for, and the file names decide.
    const QByteArray tree = co_await hugging_face_models::get(
        network, hugging_face_models::resolved(hub, QStringLiteral("/api/models/") + id + QStringLiteral("/tree/main")));
    co_return speechFiles(id, tree, hub);
}

bool isAuxiliary(const QString& text)
{
    return hugging_face_models::auxiliaryPattern().match(text).hasMatch();
}

std::optional<QString> repo(const QString& text)
{
    using namespace hugging_face_models;
    const QString trimmed = text.trimmed();
    const QString rest = withoutAddressPrefixes(trimmed);
    // A link whose path starts with an empty segment ("huggingface.co//x/y")
    // is no repository page: its pieces would name a repository it is not.
    if (rest.size() != trimmed.size() && rest.startsWith(QLatin1Char('/')))
        return std::nullopt;
    // Only the first two pieces count, so a link deeper into a repository works:
    // "owner/name/tree/main" gives "owner/name". A query right after the name stays in the second
    // piece and fails the id check below.
    const QStringList pieces = rest.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (pieces.size() < 2)
        return std::nullopt;
    const QString candidate = pieces.at(0) + QLatin1Char('/') + pieces.at(1);
    // An id that reads back as another (an owner named like the hub's host,
    // "hf.co/name") could never be fetched under its own name.
    if (!isRepositoryId(candidate) || withoutAddressPrefixes(candidate) != candidate)
        return std::nullopt;
    return candidate;
}

std::optional<QUrl> sourceURL(const QUrl& link)
{
    using namespace hugging_face_models;
    const QString host = link.host().toLower();
    // The host is compared whole, so a longer host that merely ends in one of these names is
    // refused.
    if (link.scheme() != QLatin1String("https") || (host != mainHost && host != wwwHost && host != shortHost))
        return std::nullopt;
    // A port or user name in the link stops the host prefix from being removed. The first piece
    // then holds ":" or "@", which no id allows, and the result is none.
    const std::optional<QString> id = repo(link.toString());
    if (!id)
        return std::nullopt;
    // Rebuilt from the id, so links through any of the three hosts give one address, without the
    // rest of their path.
    return QUrl(hubAddress().toString() + QLatin1Char('/') + *id);
}

}  // namespace HuggingFaceModels
