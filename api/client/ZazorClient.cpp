/*
 * Builds the service's requests, sends them and sorts the answers. exchangeJson and requestData
 * form a Request through buildRequest and address, then hand it to exchange, which gets a token,
 * sends, renews the token at most once after a 401 and turns a status outside 200 to 299 into an
 * APIError. onDevice derives a client that has a local transport and no tokens; on such a client
 * refuseGuest throws.
 */
#include "api/client/ZazorClient.h"

#include "api/client/APIError.h"
#include "api/client/ErrorEnvelope.h"
#include "api/client/LegacyError.h"
#include "api/client/TransportError.h"

namespace zazor_client {

QCoro::Task<std::optional<QString>> noToken()
{
    co_return std::nullopt;
}

// Characters of a path segment that may stand unencoded (RFC 3986 pchar
// without "%").
const QByteArray segmentSafe = "!$&'()*+,;=:@";

// "/" is not in the safe set, so "a/b" becomes "a%2Fb" and stays one segment.
QString encodeSegment(const QString& segment)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(segment, segmentSafe));
}

// Everything but the unreserved characters is encoded, so that "+", "&",
// "=" and "#" reach the service as themselves.
QString encodeQueryPart(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

}  // namespace zazor_client

ZazorClient::Auth ZazorClient::Auth::none()
{
    // With no token to renew, a 401 under this Auth reaches the caller as an APIError after a
    // single send.
    return Auth{zazor_client::noToken, zazor_client::noToken};
}

std::optional<QByteArray> ZazorClient::Request::header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return std::nullopt;
}

// Replaces the first entry whose name matches in any letter case, keeping its old spelling, so
// setting "accept" over "Accept" leaves one header, not two.
void ZazorClient::Request::setHeader(const QByteArray& name, const QByteArray& value)
{
    for (auto& [key, existing] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            existing = value;
            return;
        }
    }
    headers.append({name, value});
}

ZazorClient::Path::Path(const QString& route)
{
    // Routes are relative to the base address; a leading "/" adds nothing.
    const QString relative = route.startsWith(QLatin1Char('/')) ? route.mid(1) : route;
    for (const QString& segment : relative.split(QLatin1Char('/')))
        encoded_.append(zazor_client::encodeSegment(segment));
}

ZazorClient::Path ZazorClient::Path::operator/(const QString& segment) const
{
    // Works on a copy, which inherits valid_: after one bad segment every longer path stays
    // invalid, and address() throws for it.
    Path result = *this;
    // Qt keeps "." and ".." in an address, where they would climb out of
    // the operation's route.
    if (segment.isEmpty() || segment == QLatin1String(".") || segment == QLatin1String(".."))
        result.valid_ = false;
    result.encoded_.append(zazor_client::encodeSegment(segment));
    return result;
}

QString ZazorClient::Path::encoded() const
{
    return encoded_.join(QLatin1Char('/'));
}

ZazorClient::ZazorClient(Config config, HttpTransport* transport, Auth auth,
                         std::optional<LocalTransport> localTransport)
    : config_(std::move(config)), transport_(transport), auth_(std::move(auth)),
      localTransport_(std::move(localTransport))
{
}

ZazorClient ZazorClient::onDevice(LocalTransport transport) const
{
    return ZazorClient(config_, transport_, Auth::none(), std::move(transport));
}

void ZazorClient::applyConsent(Request& request) const
{
    if (config_.platform != QLatin1String("ios") && config_.platform != QLatin1String("macos"))
        return;
    // A missing callback counts as a refusal, so the header says "denied" unless consent was
    // positively given.
    const bool allowed = config_.analyticsAllowed && config_.analyticsAllowed();
    request.setHeader("X-Analytics-Consent", allowed ? "granted-v1" : "denied");
}

// Joins the base address and the route with exactly one "/": a base path of "/api" or "/api/" and
// the route "v1/items" both give "/api/v1/items".
QUrl ZazorClient::address(const Path& path, const Query& query) const
{
    if (!path.isValid() || !config_.baseURL.isValid() || config_.baseURL.isRelative())
        throw TransportError::invalidResponse();
    QUrl url = config_.baseURL;
    QString fullPath = url.path(QUrl::FullyEncoded);
    if (!fullPath.endsWith(QLatin1Char('/')))
        fullPath += QLatin1Char('/');
    // The text is already percent-encoded. The default DecodedMode would encode each "%" again and
    // turn "%2F" into "%252F".
    url.setPath(fullPath + path.encoded(), QUrl::StrictMode);
    if (!query.isEmpty()) {
        QStringList items;
        for (auto it = query.begin(); it != query.end(); ++it)
            items.append(zazor_client::encodeQueryPart(it.key()) + QLatin1Char('=')
                         + zazor_client::encodeQueryPart(it.value()));
        url.setQuery(items.join(QLatin1Char('&')), QUrl::StrictMode);
    }
    if (!url.isValid())
        throw TransportError::invalidResponse();
    return url;
}

ZazorClient::Request ZazorClient::buildRequest(const QByteArray& method, const Path& path, const Query& query,
                                               const std::optional<QByteArray>& body, bool acceptJson) const
{
    Request request;
    request.url = address(path, query);
    request.method = method;
    if (acceptJson)
        request.setHeader("Accept", "application/json");
    request.setHeader("X-App-Version", config_.appVersion.toUtf8());
    request.setHeader("X-Platform", config_.platform.toUtf8());
    // Tests whether a body was given, not whether it has bytes: an empty one still gets its
    // Content-Type.
    if (body) {
        request.body = body;
        request.setHeader("Content-Type", "application/json");
    }
    return request;
}

QCoro::Task<QByteArray> ZazorClient::exchange(Request request, bool authorised, Sender sender) const
{
    // The task may outlive the value it was called on: keep a copy.
    const ZazorClient self = *this;
    std::optional<QString> token;
    if (authorised && self.auth_.token)
        token = co_await self.auth_.token();
    // request is passed as a copy, not moved, because a 401 may need it again below.
    Response response = co_await self.sendWith(sender, request, token);
    // If refresh() gives none, the first 401 stands; if the second send also answers 401, that
    // goes to the caller without another try.
    if (response.status == 401 && authorised && self.auth_.refresh) {
        if (std::optional<QString> renewed = co_await self.auth_.refresh())
            response = co_await self.sendWith(sender, request, renewed);
    }
    if (response.status < 200 || response.status > 299)
        throw errorFromBody(response.body, response.status);
    co_return response.body;
}

// Not a coroutine: it returns the callee's own task, so it uses the reference to sender only
// before returning.
QCoro::Task<ZazorClient::Response> ZazorClient::sendWith(const Sender& sender, Request request,
                                                         std::optional<QString> token) const
{
    return sender ? sender(*this, std::move(request), std::move(token)) : send(std::move(request), std::move(token));
}

// Parameters come by value so that they live in the coroutine's frame; a reference could dangle
// once the caller's temporaries are gone.
QCoro::Task<QByteArray> ZazorClient::exchangeJson(QByteArray method, Path path, Body body, Query query,
                                                  bool authorised) const
{
    Request request = buildRequest(method, path, query, body.bytes(), true);
    co_return co_await exchange(std::move(request), authorised);
}

QCoro::Task<QByteArray> ZazorClient::requestData(QByteArray method, Path path, Query query,
                                                 std::shared_ptr<Cancellation> cancellation) const
{
    Request request = buildRequest(method, path, query, std::nullopt, false);
    request.cancellation = std::move(cancellation);
    co_return co_await exchange(std::move(request), true);
}

// Tries three readings in turn, and a decoding failure only moves on to the next. An HTML page
// with status 502 is no JSON and gives "unexpected_error" with "HTTP 502"; an older body without a
// code keeps its own message under "unexpected_error".
ZazorClient::APIError ZazorClient::errorFromBody(const QByteArray& body, int status)
{
    const QString fallback = QStringLiteral("HTTP %1").arg(status);
    QJsonValue json;
    try {
        json = JsonReader::parse(body);
    } catch (const JsonDecodingError&) {
        return APIError(status, QStringLiteral("unexpected_error"), fallback);
    }
    try {
        const ErrorEnvelope envelope = ErrorEnvelope::fromJson(json);
        return APIError(status, envelope.error.code, envelope.error.message);
    } catch (const JsonDecodingError&) {
    }
    try {
        const LegacyError legacy = LegacyError::fromJson(json);
        return APIError(status, legacy.code.value_or(QStringLiteral("unexpected_error")), legacy.message, legacy.limit,
                        legacy.retryAfterSeconds);
    } catch (const JsonDecodingError&) {
    }
    return APIError(status, QStringLiteral("unexpected_error"), fallback);
}

void ZazorClient::failDecoding(const JsonDecodingError& error)
{
    throw TransportError::decoding(error.text(), error.isUnknownWord());
}

void ZazorClient::refuseGuest() const
{
    if (localTransport_)
        throw APIError(403, QStringLiteral("account_required"), QStringLiteral("An account is required for this feature"));
}

// The guest check comes first, so a client with a local transport gets the 403 "account_required"
// even when transport_ is null. Without a token the request goes on with no Authorization header
// added.
void ZazorClient::prepareNetworkOnly(Request& request, const std::optional<QString>& token) const
{
    refuseGuest();
    applyConsent(request);
    if (!transport_)
        throw TransportError::invalidResponse();
    if (token)
        request.setHeader("Authorization", "Bearer " + token->toUtf8());
}
