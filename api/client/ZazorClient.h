#pragma once

#include "api/client/JsonReader.h"
#include "api/client/JsonWriter.h"
#include "api/records/AiPrefs.h"
#include "api/records/AiUsage.h"
#include "api/schema/Schemas/AiChat.h"

#include <QCoro/QCoroTask>

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class HttpTransport;
class RealtimeSignalStream;
struct DeviceRegistration;
struct HintsState;
struct MySettings;
struct OnboardingFlowState;
struct OnboardingState;
struct SurfaceSettings;
struct SurfaceSettingsUpdate;
struct TranslationBundle;

struct AccountMergeGrant;
struct AccountMergePreview;
struct AccountMergeProgress;
struct AiSpeechStatus;
struct AiTranscript;
struct AuthHandoff;
struct AuthMethods;
struct CircleInvite;
struct LinkedProviders;
struct AuthTokens;
struct EnergyBalance;
struct EnergyEntry;
struct FundState;
struct AiConfig;
struct CodeRequestResult;
struct LoginApprovalRequest;
struct LoginCodeResult;
enum class LoginCodeVia;

// Records of the assistant's cloud chats (api/ai/).
class AssistantEventStream;
struct ChatMessage;
struct ChatThread;
namespace Components::Schemas {
struct Feedback;
struct FeedbackContext;
enum class FeedbackKind;
struct FeedbackList;
struct MyEnergyEntryPage;
struct ProductMediaResponse;
struct AgentAccess;
struct AiAssistantStatus;
struct AiChatFile;
struct AiChatPage;
struct AppliedTask;
struct SendAiMessageBody;
struct SetAiChatFileLookBody;
}  // namespace Components::Schemas

namespace Components::Schemas {
struct AiCloud;
struct AiEnergyBuyResult;
struct AiEnergyResponse;
struct AiPrefs;
struct AnalyticsBatch;
struct AnalyticsBatchResult;
struct AskTalkAiBody;
struct OpenTalkThreadBody;
struct PersonalTalkAiSettings;
struct PersonalTalkAiState;
struct ReadTalkThreadBody;
struct SendTalkMessageBody;
struct StartTalkRecordingAnalysis;
struct TalkAiState;
struct TalkAvailability;
struct TalkCall;
struct TalkConfig;
struct TalkFile;
struct TalkInviteLink;
struct TalkJoin;
enum class TalkMediaCategory;
struct TalkMessage;
struct TalkMessagePage;
struct TalkMuteResult;
struct TalkRecording;
struct TalkRecordingList;
struct TalkRecordingState;
struct TalkReadResult;
struct TalkReportBody;
struct TalkThread;
struct TalkThreadPage;
struct TalkToItemResult;
struct UpdateTalkAiBody;
struct UpdateTalkThreadBody;
}  // namespace Components::Schemas
struct TalkAiProposal;

// Records of the calendar operations (api/calendar/).
class EventGuestsPage;
namespace Components::Schemas {
struct AcceptEventInviteResult;
struct BlockBookerResult;
struct Booking;
enum class BookingCancelReason;
struct BookingLink;
struct BookingPage;
struct BookingPreview;
struct BookingSettings;
struct BusySharing;
struct CalendarFeedLink;
struct CalendarFeedList;
enum class CalendarFeedScope;
enum class CalendarFeedTarget;
struct CalendarPage;
struct CircleBusy;
struct CreatePollBody;
struct DatePoll;
struct Discovery;
enum class DiscoveryAnswer;
struct EventInvite;
struct EventInvitePreview;
struct ExternalCalendar;
struct ExternalCalendarList;
struct GoogleCalendarConnect;
struct GoogleCalendarStatus;
struct ItemBookingList;
struct Meeting;
struct MyBookingList;
struct PeopleBusy;
enum class PollAnswerValue;
struct PublicBookingPage;
}  // namespace Components::Schemas

class QTimeZone;

// Records of the items, sync, persons, circles, habits and goals operations
// (api/items/ and api/records/).
template <class T> struct Page;
struct AccountDeletion;
struct AccountDeletionState;
struct ActivityEntry;
struct AiDraftsResult;
struct AiKey;
struct VoiceAssistantReply;
struct AvatarTraits;
struct CircleInviteCreated;
struct CircleMembershipChange;
struct Dailies;
struct Editor;
struct FamilyCircle;
struct FamilyCircleMember;
struct FilesConfig;
struct GuideState;
struct InvitePreview;
struct IslandLook;
struct Item;
struct ItemHistory;
struct ItemLimits;
struct ItemMarks;
struct ItemPatch;
struct ItemSpot;
struct Look;
class LookOwner;
struct MapBounds;
struct MemberPresence;
struct OnboardingState;
struct Person;
struct PetTraits;
struct PresenceState;
struct RoomPosition;
struct Space;
struct SpaceMapSpot;
struct SpaceRoom;
struct SyncMutationResult;
struct SyncPull;
struct TelegramBusinessBatchEntry;
struct TelegramBusinessBatchResult;
struct TelegramBusinessDraft;
struct TelegramBusinessEntry;
struct TelegramBusinessPage;
struct TelegramBusinessState;
struct TelegramLinkStart;
struct TelegramLinkState;
struct WorldShopItem;
enum class CircleRole;
enum class EditingField;
enum class ItemMarkOutcome;
enum class ItemStatus;
enum class ItemType;
enum class LookSlot;
enum class Mood;
enum class PersonKind;
enum class PresenceMode;

struct AuthTokens;
struct CodeRequestResult;
struct LoginCodeResult;
enum class LoginCodeVia;

namespace Components::Schemas {
struct AiEnergyBuyResult;
struct AiModuleAction;
struct AiModuleApplied;
struct AnalyticsBatch;
struct AnalyticsBatchResult;
struct CreateGoalBody;
struct CreateHabitBody;
struct Goal;
struct Habit;
enum class HabitMarkValue;
struct HabitsPage;
struct MarkHabitResponse;
struct NewGoalStep;
struct UnmarkHabitResponse;
struct UpdateGoalBody;
struct UpdateHabitBody;
struct WhatsappState;
struct WorldConfig;
struct WorldShopBuyResponse;
enum class WorldCatalogKind;
}  // namespace Components::Schemas

// Records of the finance operations (api/finance/).
struct FinanceAccountPatch;
struct FinanceBudgetPatch;
struct FinanceDebtPatch;
enum class FinanceDebtStatus;
struct FinanceOperationDraft;
struct FinanceOperationsQuery;
enum class FinanceShareAction;
namespace Components::Schemas {
struct ApplyFinanceImportBody;
struct CreateFinanceAccountBody;
struct CreateFinanceBudgetBody;
struct CreateFinanceCategoryBody;
struct CreateFinanceDebtBody;
struct CreateFinanceObjectBody;
struct CreateFinanceSettlementBody;
struct CreateFinanceShareBody;
struct FinanceAccount;
struct FinanceBudget;
struct FinanceBudgetPage;
struct FinanceCategory;
struct FinanceChanges;
struct FinanceDebt;
struct FinanceDebtPage;
enum class FinanceExportFormat;
struct FinanceImport;
struct FinanceImportPage;
struct FinanceImportPreview;
struct FinanceObject;
struct FinanceOperation;
struct FinanceOperationPage;
struct FinanceOverview;
struct FinanceProfile;
struct FinanceRates;
struct FinanceRoute;
struct FinanceSettlement;
struct FinanceSettlementPage;
struct FinanceShare;
struct FinanceSharePerson;
struct FinanceShareSummary;
struct FinanceSharedAccount;
struct FinanceSharedOperationPage;
enum class FinanceSource;
struct Goal;
struct GoalMoneyInput;
struct UpdateFinanceCategoryBody;
struct UpdateFinanceObjectBody;
struct UpdateFinanceOperationBody;
struct UpdateFinanceProfileBody;
struct UpdateFinanceRouteBody;
struct UpdateFinanceShareBody;
}  // namespace Components::Schemas

// The client of the service's API: one immutable value that every part of the
// program calls the service through. It keeps no state between calls, holds
// no token (it asks `auth` at each request) and may be copied freely; copies
// share the network transport, the functions and the local transport.
//
// A client made by onDevice() hands every JSON request and download to its
// local transport (the guest workspace) and never touches the network.
//
// Adding an operation of the service
// ----------------------------------
// Declare it below in the block of its area (keep the blocks in the order of
// the areas' folders; forward-declare its records above the class) and define
// it in that area's own source file, e.g. api/items/ZazorClientItems.cpp. Most
// are one call of makeRequest (JSON answers) or requestData (downloads):
//
//     QCoro::Task<Item> ZazorClient::completeItem(QString id, CompleteBody body) const
//     {
//         return makeRequest<Item>("POST", Path("api/v1/items") / id / "complete", body);
//     }
//
//     QCoro::Task<Page<Item>> ZazorClient::items(QString spaceId, std::optional<QString> cursor) const
//     {
//         Query query{{"spaceId", spaceId}};
//         if (cursor)
//             query.insert("cursor", *cursor);
//         return makeRequest<Page<Item>>("GET", "api/v1/items", {}, query);
//     }
//
//     // Answered without an account; the answer may be null.
//     QCoro::Task<std::optional<InvitePreview>> ZazorClient::invitePreview(QString code) const
//     {
//         return makeRequest<std::optional<InvitePreview>>("GET", Path("api/v1/invites") / code, {}, {}, false);
//     }
//
// Take parameters by value. An operation that awaits (co_await) more than
// one call must copy what it needs of the client before its first co_await:
// the task may outlive the client value it was called on (the pipeline's own
// steps already keep a copy).
// An identifier from outside goes into the path as one segment (`Path / id`),
// never into the route text. Failures reach the caller as ZazorClient::APIError
// (the service's answer), ZazorClient::TransportError (no address, no HTTP
// answer, an answer that does not decode) or ZazorClient::NetworkError (the
// connection failed, timed out or was cancelled); the local transport's own
// exceptions pass through unchanged.
class ZazorClient {
public:
    struct Config {
        QUrl baseURL;
        QString appVersion;
        QString platform;
        // Asked afresh at each send; may be called from any thread.
        std::function<bool()> analyticsAllowed;
    };

    struct Auth {
        // Never fails: no token, or no way to renew, is none.
        using TokenFunction = std::function<QCoro::Task<std::optional<QString>>()>;
        TokenFunction token;
        TokenFunction refresh;

        // Gives none from both, at once.
        static Auth none();
    };

    class Cancellation;

    // A request as built, before the consent and bearer headers of a send.
    struct Request {
        QUrl url;
        QByteArray method = "GET";
        // In the order they were set.
        QList<QPair<QByteArray, QByteArray>> headers;
        std::optional<QByteArray> body;
        std::chrono::milliseconds timeout{60000};
        // Lets the owner of the request end it on the network; may be none.
        std::shared_ptr<Cancellation> cancellation;

        // The value of the first header of that name (case-insensitive).
        std::optional<QByteArray> header(const QByteArray& name) const;
        // Replaces a header of that name, or adds it at the end.
        void setHeader(const QByteArray& name, const QByteArray& value);
    };

    // An HTTP answer: its status and its whole body. Answer headers are not read.
    struct Response {
        int status = 0;
        QByteArray body;
    };

    // Answers requests on the device in place of the network (guest mode).
    // Its exceptions reach the caller unchanged.
    using LocalTransport = std::function<QCoro::Task<Response>(Request)>;

    // A relative address: the route text of the operation, whose "/" separate
    // segments, followed by segments from outside, each percent-encoded whole
    // ("/" included). An empty, "." or ".." segment from outside makes the
    // path unusable: the request fails with TransportError::invalidResponse
    // before anything is sent.
    class Path {
    public:
        Path(const char* route) : Path(QString::fromUtf8(route)) {}
        Path(const QString& route);

        Path operator/(const QString& segment) const;

        bool isValid() const { return valid_; }
        // The segments, percent-encoded and joined by "/".
        QString encoded() const;

    private:
        QStringList encoded_;
        bool valid_ = true;
    };

    // Query items by name; the values are sent so that "+", "&", "=" and "#" survive.
    using Query = QMap<QString, QString>;

    // The body of a request: none, ready JSON bytes, or a record written by
    // the shared JSON writer (an optional record that is none gives no body).
    class Body {
    public:
        Body() = default;
        Body(std::nullopt_t) {}
        Body(QByteArray json) : bytes_(std::move(json)) {}
        Body(std::optional<QByteArray> json) : bytes_(std::move(json)) {}
        template <class R> Body(const R& record) : bytes_(JsonWriter::serialize(record)) {}
        template <class R> Body(const std::optional<R>& record)
        {
            if (record)
                bytes_ = JsonWriter::serialize(*record);
        }
        const std::optional<QByteArray>& bytes() const { return bytes_; }

    private:
        std::optional<QByteArray> bytes_;
    };

    class APIError;
    class TransportError;
    class NetworkError;
    class FileError;
    struct ErrorEnvelope;
    struct LegacyError;
    class ByteStream;
    class UploadProgress;
    struct ServerEvent;
    struct EventState;
    class EventReader;

    // `transport` is not owned and may be null for a client that only uses a
    // local transport; nothing is checked or contacted here.
    ZazorClient(Config config, HttpTransport* transport, Auth auth = Auth::none(),
                std::optional<LocalTransport> localTransport = std::nullopt);

    // The same configuration and network transport, no authorisation, and every
    // request handed to `transport`.
    ZazorClient onDevice(LocalTransport transport) const;

    const Config& config() const { return config_; }
    QUrl baseURL() const { return config_.baseURL; }
    QString platform() const { return config_.platform; }
    HttpTransport* transport() const { return transport_; }
    const Auth& auth() const { return auth_; }
    bool hasLocalTransport() const { return localTransport_.has_value(); }

    // Dates on the wire: "2024-05-01T12:34:56.789Z". Reads that form, the same
    // without the fraction, and a numeric offset in place of "Z"; none for
    // anything else (date-only and zone-less texts included).
    static std::optional<QDateTime> decodeDate(const QString& text);
    // The same, but a numeric offset only with its colon ("+05:00"), as the
    // internet date-time form writes it.
    static std::optional<QDateTime> decodeInternetDate(const QString& text);
    // The written form, in UTC with milliseconds and "Z".
    static QString encodeDate(const QDateTime& date);

    // An address that the service handed back, made absolute against the
    // base address; none unless it lies on the service's own origin (the
    // scheme, host and port of the base address) and carries no user name or
    // password. Such addresses are opened or followed nowhere else.
    std::optional<QUrl> serviceAddress(const QString& reference) const;
    // The same test against another base address of the service (a screen
    // given its own).
    static std::optional<QUrl> addressOnOrigin(const QUrl& base, const QString& reference);

    // ---- The request pipeline ---------------------------------------------

    // A JSON operation: builds the request, sends it (with the bearer token
    // when `authorised`; one renewal and resend on a first 401) and decodes
    // a 2xx answer as T. T may be std::optional<R>: a body of null gives none.
    template <class T>
    QCoro::Task<T> makeRequest(QByteArray method, Path path, Body body = {}, Query query = {},
                               bool authorised = true) const
    {
        const QByteArray answer = co_await exchangeJson(std::move(method), std::move(path), std::move(body),
                                                        std::move(query), authorised);
        co_return decodeAnswer<T>(answer);
    }

    // A raw download: always authorised, no "Accept"; the 2xx body as it is.
    // `cancellation` ends it on the network.
    QCoro::Task<QByteArray> requestData(QByteArray method, Path path, Query query = {},
                                        std::shared_ptr<Cancellation> cancellation = {}) const;

    // One exchange of a built request: adds the consent header and, on the
    // network, the bearer token; gives the status and the whole body.
    QCoro::Task<Response> send(Request request, std::optional<QString> token) const;

    // Sets "X-Analytics-Consent" when the platform is "ios" or "macos".
    void applyConsent(Request& request) const;

    // The error of a failed answer: the envelope, else the older body, else
    // "unexpected_error" with "HTTP <status>". Never fails.
    static APIError errorFromBody(const QByteArray& body, int status);

    // A multipart upload of bytes held in memory, one file part under
    // `fieldName`; authorised with the single renewal; the answer as in
    // makeRequest. A guest client hands it to its local transport.
    // `cancellation` ends it on the network.
    template <class T>
    QCoro::Task<T> uploadForm(QByteArray method, Path path, QString fieldName, QString fileName,
                              QString contentType, QByteArray bytes, Query query = {},
                              std::shared_ptr<Cancellation> cancellation = {}) const
    {
        const QByteArray answer =
            co_await exchangeForm(std::move(method), std::move(path), std::move(fieldName), std::move(fileName),
                                  std::move(contentType), std::move(bytes), std::move(query), std::move(cancellation));
        co_return decodeAnswer<T>(answer);
    }

    // The frame of a one-part multipart body around a file's bytes: a new
    // boundary ("zazor-" and a UUID), the part's headers before the bytes
    // and the closing line after them. A quote or line break in a name is
    // percent-encoded, so it cannot end the header parameter.
    struct MultipartFrame {
        QByteArray boundary;
        QByteArray head;
        QByteArray tail;
        QByteArray contentType() const { return "multipart/form-data; boundary=" + boundary; }
    };
    static MultipartFrame multipartFrame(const QString& fieldName, const QString& fileName,
                                         const QString& contentType);

    // ---- Event streams --------------------------------------------------------

    // Opens a streamed answer (server-sent events): "POST" with `body`, else
    // "GET"; always authorised with the single renewal. Gives the stream once
    // the status is a success; a failure status throws APIError read from at
    // most 65,536 bytes of the body ("stream_failed" in place of
    // "unexpected_error"). A guest client is refused (403 "account_required").
    // `cancellation` ends the opening and the stream's exchange.
    QCoro::Task<std::unique_ptr<ByteStream>> openStream(Path path, std::optional<QByteArray> body = {},
                                                        std::shared_ptr<Cancellation> cancellation = {}) const;
    // One streamed exchange; the stream is handed over as soon as the status
    // is known. Network only: a guest client is refused like openStream.
    QCoro::Task<std::unique_ptr<ByteStream>> sendStreaming(Request request, std::optional<QString> token) const;
    // Feeds one line (without its line feed) to a stream's reader state;
    // gives an event when the line completes one.
    static std::optional<ServerEvent> readEventLine(QString line, EventState& state);

    // ---- Uploads from a file ---------------------------------------------------

    // One file part of a multipart upload, read from its file as it is sent.
    struct UploadPart {
        QString fieldName;
        QString fileName;
        QString contentType;
        QString sourcePath;
    };

    // Sends `part` as a one-part multipart form streamed from its source file
    // (no copy of the file is made; each attempt reads it again from its
    // start), reports the fraction sent to `progress` and reads the answer as
    // makeRequest does. A double quote in the file's name is sent as a single
    // quote; a line break in a name, and a double quote in the field's name,
    // are percent-encoded as in multipartFrame. Throws FileError when the
    // source cannot be opened. A guest client is refused (403
    // "account_required"). `cancellation` ends it on the network, a
    // renewal's resend too.
    template <class T>
    QCoro::Task<T> uploadFile(QByteArray method, Path path, UploadPart part, std::function<void(double)> progress = {},
                              Query query = {}, std::shared_ptr<Cancellation> cancellation = {}) const
    {
        const QByteArray answer = co_await exchangeFile(std::move(method), std::move(path), std::move(part),
                                                        std::move(query), std::move(progress), std::move(cancellation));
        co_return decodeAnswer<T>(answer);
    }
    // One upload exchange of `part`; a guest client is refused like uploadFile.
    QCoro::Task<Response> sendUpload(Request request, UploadPart part, std::optional<QString> token,
                                     std::shared_ptr<UploadProgress> progress) const;

    // ---- Operations of the service, by area -----------------------------------

    // ---- Account: analytics (api/account/) ------------------------------------

    // One batch of analytics events. With `authorized` it goes with the
    // user's token (and the single renewal on 401), otherwise without;
    // `cancellation` ends it on the network (a renewal's resend too).
    QCoro::Task<Components::Schemas::AnalyticsBatchResult>
    sendAnalyticsBatch(Components::Schemas::AnalyticsBatch batch, bool authorized,
                       std::shared_ptr<Cancellation> cancellation = {}) const;

    // ---- Account: sign-in and tokens (api/account/ZazorClientSignIn.cpp) -----

    // All but logout go without authorisation, so a refusal is never answered
    // by a renewal.
    QCoro::Task<CodeRequestResult> requestLoginCode(QString email, LoginCodeVia via) const;
    QCoro::Task<LoginCodeResult> verifyLoginCode(QString email, QString code) const;
    QCoro::Task<LoginCodeResult> exchangeOAuthCode(QString code, QString verifier) const;
    // The names are sent only when given.
    QCoro::Task<LoginCodeResult> signInWithApple(QString identityToken, QString nonce,
                                                 std::optional<QString> givenName,
                                                 std::optional<QString> familyName) const;
    QCoro::Task<AuthTokens> verifyNativeMfa(QString challengeId, QString code) const;
    QCoro::Task<AuthTokens> refreshTokens(QString refreshToken) const;
    QCoro::Task<> logout(QString refreshToken) const;
    // The sign-in methods offered in the device's region: "platform" and
    // "tz" always, "storefront" only when given.
    QCoro::Task<AuthMethods> authMethods(QString timeZone, std::optional<QString> storefront) const;
    // The providers linked to the signed-in account (authorised).
    QCoro::Task<LinkedProviders> linkedProviders() const;

    // ---- AI: the assistant's cloud chats (api/ai/ZazorClientAiChat.cpp) --------
    // Each sends one authorised request and hands every failure on
    // unchanged; identifiers go into the path as one segment.

    // The access of outside agents to the account (see canConnect).
    QCoro::Task<Components::Schemas::AgentAccess> agentAccess() const;
    // The service's page for agents' access tokens, signed in once; it lies
    // on the service's own origin, else TransportError::badURL.
    QCoro::Task<QUrl> agentSettingsURL() const;
    QCoro::Task<Components::Schemas::AiAssistantStatus> assistantStatus() const;
    // A page of chats older than `before`; "q" only for a non-empty query.
    QCoro::Task<Components::Schemas::AiChatPage> aiChats(std::optional<QString> query,
                                                         std::optional<QDateTime> before, qint64 limit) const;
    QCoro::Task<ChatThread> aiChat(QString id, std::optional<QDateTime> before, qint64 limit) const;
    // The same chat as aiChat, undecoded, for a copy kept on the device.
    QCoro::Task<QByteArray> aiChatData(QString id, qint64 limit) const;
    // Reads such a copy; throws JsonDecodingError.
    static ChatThread decodeThread(const QByteArray& data);
    QCoro::Task<Components::Schemas::AiChat> renameAiChat(QString id, QString title) const;
    // No model clears the chat's own choice.
    QCoro::Task<Components::Schemas::AiChat> setAiChatModel(
        QString id, std::optional<Components::Schemas::AiChat::ModelPayload> model) const;
    QCoro::Task<> deleteAiChat(QString id) const;
    QCoro::Task<Components::Schemas::AiChatFile> uploadAiFile(QString name, QString mime, QByteArray data) const;
    QCoro::Task<QByteArray> aiChatFile(QString chatId, QString fileId,
                                       std::shared_ptr<Cancellation> cancellation = {}) const;
    QCoro::Task<Item> attachAiChatFile(QString chatId, QString fileId, QString itemId) const;
    QCoro::Task<> setAiChatFileLook(QString chatId, QString fileId,
                                    Components::Schemas::SetAiChatFileLookBody body) const;
    // The reply to one message, as it comes; the request starts at once and
    // every failure ends the stream (a guest client's at once).
    std::unique_ptr<AssistantEventStream> streamAiMessage(Components::Schemas::SendAiMessageBody message) const;
    // Records what became of a reply's proposals; "applied" only when not empty.
    QCoro::Task<ChatMessage> settleAiMessage(QString chatId, QString messageId, QString note,
                                             QList<Components::Schemas::AppliedTask> applied) const;

    // ---- AI: energy (api/ai/ZazorClientAiEnergy.cpp) -------------------------

    // `enable` also switches cloud AI on; `requestId` makes a repeated
    // purchase recognisable.
    QCoro::Task<Components::Schemas::AiEnergyBuyResult> buyAiEnergy(qint64 size, QString requestId, bool enable) const;
    // The packs on sale and what is left of those bought; no state when the
    // service gives none.
    QCoro::Task<Components::Schemas::AiEnergyResponse> aiEnergy() const;
    // Whether cloud AI works or has run out, with the pack to offer.
    QCoro::Task<Components::Schemas::AiCloud> aiCloud() const;
    // Switches cloud AI on; answers with the preferences it changed.
    QCoro::Task<Components::Schemas::AiPrefs> enableAiCloud() const;

    // ---- AI: configuration, preferences, consents, usage (api/ai/ZazorClientAiAccount.cpp)
    QCoro::Task<AiConfig> aiConfig() const;
    QCoro::Task<AiPrefs> aiPrefs() const;
    // Records or withdraws the consent `provider` (a provider of the
    // configuration, or a consent such as "openai-moderation-v1"); both answer
    // with the whole preferences.
    QCoro::Task<AiPrefs> aiConsent(QString provider) const;
    QCoro::Task<AiPrefs> revokeAiConsent(QString provider) const;
    // `offsetMinutes`: the device's offset from UTC now, east positive.
    QCoro::Task<AiUsage> aiUsage(qint64 offsetMinutes) const;
    // Answers the limits as stored, which the caller shows instead of its own.
    QCoro::Task<AiUsage::Limits> putAiLimits(qint64 perDay, qint64 perMonth) const;

    // ---- A circle's energy fund (api/ai/ZazorClientFund.cpp) ------------------
    // Every movement answers with the fund after it; `opId` names the one
    // movement, so that a repeated request is recognised.
    QCoro::Task<FundState> fund(QString circleId) const;
    QCoro::Task<Page<EnergyEntry>> fundHistory(QString circleId, std::optional<QString> cursor, qint64 limit) const;
    QCoro::Task<FundState> fundDeposit(QString circleId, qint64 amount, QString opId,
                                       std::optional<QString> reason) const;
    QCoro::Task<FundState> fundSpend(QString circleId, qint64 amount, QString spaceId, QString opId,
                                     std::optional<QString> reason) const;
    QCoro::Task<FundState> fundWithdraw(QString circleId, qint64 amount, QString opId,
                                        std::optional<QString> reason) const;
    // The user's energy balance (api/ai/ZazorClientMyEnergy.cpp).
    QCoro::Task<EnergyBalance> myEnergy() const;
    // The discovery hint to show now, if any (api/ai/ZazorClientDiscovery.cpp).
    QCoro::Task<Components::Schemas::Discovery> discovery() const;
    // Answers the hint `id`; gives the next one, if any.
    QCoro::Task<Components::Schemas::Discovery> answerDiscovery(QString id,
                                                                Components::Schemas::DiscoveryAnswer answer) const;

    // ---- Account: onboarding, devices, settings, signals (api/account/) ---
    struct DeviceCatalog;
    QCoro::Task<OnboardingState> onboarding() const;
    QCoro::Task<OnboardingState> resumeOnboarding() const;
    // Anonymous.
    QCoro::Task<DeviceCatalog> deviceCatalog() const;
    QCoro::Task<OnboardingFlowState> onboardingFlow(QString locale) const;
    QCoro::Task<> answerOnboardingFlow(QString id, QString decision, QString revision) const;
    // The accounts merged into the signed-in one, in the service's order.
    QCoro::Task<QStringList> mergedAccountAliases() const;
    // The other steps of a merge, each one POST of its MergeBody to
    // "api/v1/account/merge" (api/account/ZazorClientMerge.cpp).
    QCoro::Task<AccountMergeGrant> accountMergeGrant() const;
    QCoro::Task<AccountMergePreview> previewAccountMerge(QString code) const;
    QCoro::Task<AccountMergeProgress> confirmAccountMerge(AccountMergePreview preview) const;
    // None when the service answers null: no merge of this account.
    QCoro::Task<std::optional<AccountMergeProgress>> currentAccountMerge() const;
    QCoro::Task<AccountMergeProgress> resumeAccountMerge(QString id) const;
    // The answer's "ok" is read, not acted upon.
    QCoro::Task<> cancelAccountMerge(QString id) const;

    // The snapshot of a guest workspace, JSON bytes sent unchanged, moved
    // into the signed-in account; gives the service's identifier of it.
    QCoro::Task<QString> importLocalSnapshot(QByteArray snapshot) const;

    // ---- Account: feedback (api/account/ZazorClientFeedback.cpp) -------------

    QCoro::Task<Components::Schemas::Feedback> createFeedback(Components::Schemas::FeedbackKind kind, QString text,
                                                              Components::Schemas::FeedbackContext context) const;
    QCoro::Task<Components::Schemas::FeedbackList> myFeedbackList() const;
    QCoro::Task<Components::Schemas::Feedback> myFeedback(QString id) const;
    QCoro::Task<Components::Schemas::Feedback> replyMyFeedback(QString id, QString text) const;
    // One JPEG as "screenshot.jpg" in the form field "file", unchecked.
    QCoro::Task<Components::Schemas::Feedback> addFeedbackFile(QString id, QByteArray jpeg) const;
    // The stored file's bytes as they came.
    QCoro::Task<QByteArray> myFeedbackFile(QString id, QString fileId) const;

    // ---- Account: energy history, media and speech (api/account/) -----------

    // "limit" always, "cursor" only when given.
    QCoro::Task<Components::Schemas::MyEnergyEntryPage> myEnergyHistory(std::optional<QString> cursor,
                                                                        qint64 limit) const;
    // Anonymous; without `platform` the configuration's platform word.
    QCoro::Task<Components::Schemas::ProductMediaResponse> productMedia(QString locale,
                                                                        std::optional<QString> platform) const;
    QCoro::Task<AiSpeechStatus> speechStatus() const;
    // One WAV clip; the body carries the zone's offset now and a new request id.
    QCoro::Task<AiTranscript> transcribe(QByteArray wav, QString locale) const;
    // Sends the registration with `platform` set to the client's word.
    QCoro::Task<> registerDevice(QString id, DeviceRegistration registration) const;
    QCoro::Task<> unregisterDevice(QString id) const;
    QCoro::Task<SurfaceSettings> updateSettings(QString surface, SurfaceSettingsUpdate update) const;
    // The stored settings of every surface.
    QCoro::Task<MySettings> mySettings() const;
    // The user's own presence.
    QCoro::Task<PresenceState> presence() const;
    // The user's circles, in the service's order.
    QCoro::Task<QList<FamilyCircle>> circles() const;
    // The spaces the user may see; only those of one circle when it is given.
    QCoro::Task<QList<Space>> spaces(std::optional<QString> circleId = std::nullopt) const;
    // Anonymous.
    QCoro::Task<TranslationBundle> translationBundle(QString locale, std::optional<qint64> since) const;
    // The service's change signals; the request starts at once. One stream
    // ends once: call again for a new one.
    std::unique_ptr<RealtimeSignalStream> realtimeSignals() const;

    // Sign-ins of other devices and the web hand-over
    // (api/account/ZazorClientLoginApprovals.cpp).
    QCoro::Task<QList<LoginApprovalRequest>> loginApprovals() const;
    // Approves (with the number the other device shows, when given) or
    // rejects one request; the answer's body is not read.
    QCoro::Task<> decideLoginApproval(QString id, std::optional<QString> number, bool approve) const;
    // A one-time path that signs a browser in and leads on to `next`.
    QCoro::Task<AuthHandoff> createAuthHandoff(QString next) const;

    // Hints (api/hints/).
    QCoro::Task<HintsState> hints() const;
    QCoro::Task<HintsState> seeHint(QString id) const;
    // Switches every hint off.
    QCoro::Task<HintsState> disableHints() const;

    // Feature modules of the account (api/modules/).
    QCoro::Task<QStringList> myModules() const;

    // ---- Chats (api/talk/) -----------------------------------------------------
    // Each sends one request, authorised unless said otherwise, and hands
    // every failure on unchanged. Identifiers go into the path as one segment.

    // Whether chats are on, unread messages and ringing calls
    // (api/talk/ZazorClientTalkStatus.cpp).
    // Anonymous: whether the service offers chats without an account.
    QCoro::Task<Components::Schemas::TalkAvailability> talkAvailability() const;
    QCoro::Task<Components::Schemas::TalkConfig> talkConfig() const;
    QCoro::Task<qint64> talkUnread() const;
    // The calls ringing for the user.
    QCoro::Task<QList<Components::Schemas::TalkCall>> incomingTalkCalls() const;

    // Threads (api/talk/ZazorClientTalkThreads.cpp). "cursor" is sent when
    // given, an empty one included; pass an answer's nextCursor for the next page.
    QCoro::Task<Components::Schemas::TalkThreadPage> talkThreads(std::optional<QString> cursor) const;
    QCoro::Task<Components::Schemas::TalkThread> talkThread(QString id) const;
    QCoro::Task<Components::Schemas::TalkThread> openTalkThread(Components::Schemas::OpenTalkThreadBody body) const;
    QCoro::Task<Components::Schemas::TalkThread> updateTalkThread(QString id,
                                                                  Components::Schemas::UpdateTalkThreadBody body) const;
    // One right word ("write", "files", ...) of the thread's defaults, or of
    // one member when `userId` is given.
    QCoro::Task<Components::Schemas::TalkThread> setTalkPermission(QString id, std::optional<QString> userId,
                                                                   QString right, bool enabled) const;
    // Drops the member's own rights: the thread's defaults apply again.
    QCoro::Task<Components::Schemas::TalkThread> resetTalkPermissions(QString id, QString userId) const;

    // Invitations (api/talk/ZazorClientTalkInvites.cpp).
    QCoro::Task<Components::Schemas::TalkInviteLink> createTalkInvite(QString id) const;
    // Joining consents to the thread's earlier history.
    QCoro::Task<Components::Schemas::TalkThread> joinTalkInvite(QString token) const;
    // Acknowledged by {"ok": <boolean>}, whatever its value.
    QCoro::Task<> revokeTalkInvite(QString id) const;

    // Messages and files (api/talk/ZazorClientTalkMessages.cpp). A window
    // of messages skips those this client cannot read (see TalkMessageWindow).
    QCoro::Task<Components::Schemas::TalkMessagePage>
    talkMessages(QString threadId, std::optional<qint64> before, std::optional<qint64> after, qint64 limit,
                 std::optional<Components::Schemas::TalkMediaCategory> media) const;
    // `cancellation` ends a post on the network.
    QCoro::Task<Components::Schemas::TalkMessage>
    sendTalkMessage(QString threadId, Components::Schemas::SendTalkMessageBody body,
                    std::shared_ptr<Cancellation> cancellation = {}) const;
    // A recording held in memory; "videoNote=1" marks a video note.
    QCoro::Task<Components::Schemas::TalkFile> uploadTalkFile(QString threadId, QString name, QString mime,
                                                              QByteArray data, bool videoNote) const;
    // A file on disk, streamed from it in a multipart form (uploadFile);
    // `progress` gets the fraction sent; `cancellation` ends it on the
    // network. A guest client sends the bytes in memory.
    QCoro::Task<Components::Schemas::TalkFile> uploadTalkFile(QString threadId, QString name, QString mime,
                                                              QString filePath, std::function<void(double)> progress,
                                                              std::shared_ptr<Cancellation> cancellation = {}) const;
    QCoro::Task<QByteArray> talkFile(QString messageId, QString fileId,
                                     std::shared_ptr<Cancellation> cancellation = {}) const;

    // Actions on one message (api/talk/ZazorClientTalkMessageActions.cpp);
    // each answers the message as it then stands.
    QCoro::Task<Components::Schemas::TalkMessage> editTalkMessage(QString id, QString text) const;
    // None clears the user's reaction ("emoji": null).
    QCoro::Task<Components::Schemas::TalkMessage> reactToTalkMessage(QString id, std::optional<QString> emoji) const;
    QCoro::Task<Components::Schemas::TalkMessage> deleteTalkMessage(QString id) const;
    QCoro::Task<Components::Schemas::TalkMessage> saveTalkMessage(QString id) const;
    QCoro::Task<Components::Schemas::TalkMessage> proposeTalkItem(QString id) const;
    QCoro::Task<Components::Schemas::TalkMessage> resolveTalkProposal(QString id, bool accept) const;
    QCoro::Task<Components::Schemas::TalkToItemResult> talkMessageToItem(QString id) const;

    // Reports, blocks, read marks, pins and mute
    // (api/talk/ZazorClientTalkMarks.cpp). Reports and blocks are
    // acknowledged by {"ok": <boolean>}, whatever its value; read marks by
    // the read state that results.
    QCoro::Task<> reportTalk(Components::Schemas::TalkReportBody report) const;
    QCoro::Task<> blockTalkUser(QString id) const;
    QCoro::Task<> unblockTalkUser(QString id) const;
    QCoro::Task<Components::Schemas::TalkReadResult> readTalkThread(QString id,
                                                                    Components::Schemas::ReadTalkThreadBody body) const;
    // The whole list of pinned threads, first pinned first; gives the list
    // the service kept.
    QCoro::Task<QStringList> setTalkPins(QStringList threadIds) const;
    QCoro::Task<Components::Schemas::TalkMuteResult> muteTalkThread(QString id, bool muted) const;

    // Calls and their recordings (api/talk/ZazorClientTalkCalls.cpp).
    QCoro::Task<Components::Schemas::TalkCall> talkCall(QString id) const;
    QCoro::Task<Components::Schemas::TalkCall> startTalkCall(QString threadId, bool video) const;
    // "deviceId" is always sent, an empty one included.
    QCoro::Task<Components::Schemas::TalkJoin> joinTalkCall(QString id, QString deviceId) const;
    QCoro::Task<Components::Schemas::TalkCall> declineTalkCall(QString id) const;
    QCoro::Task<Components::Schemas::TalkCall> leaveTalkCall(QString id) const;
    QCoro::Task<Components::Schemas::TalkRecordingState> talkRecording(QString callId) const;
    // `action`: "request", "consent" or "stop", sent as given, with the
    // chat-wide audience consent.
    QCoro::Task<Components::Schemas::TalkRecording> updateTalkRecording(QString callId, QString action) const;
    QCoro::Task<Components::Schemas::TalkRecordingList> talkRecordings(QString threadId,
                                                                       std::optional<QString> callId) const;
    // The surface is the client's platform word when it is one of the
    // service's surfaces, else the body's own.
    QCoro::Task<Components::Schemas::TalkRecording>
    startTalkRecordingAnalysis(QString threadId, QString recordingId,
                               Components::Schemas::StartTalkRecordingAnalysis body) const;
    QCoro::Task<QByteArray> talkRecordingFile(QString recordingId, std::shared_ptr<Cancellation> cancellation = {}) const;

    // The chat AI (api/talk/ZazorClientTalkAi.cpp).
    QCoro::Task<Components::Schemas::TalkAiState> talkAi(QString threadId) const;
    QCoro::Task<Components::Schemas::TalkAiState> updateTalkAi(QString threadId,
                                                               Components::Schemas::UpdateTalkAiBody body) const;
    QCoro::Task<Components::Schemas::PersonalTalkAiState> personalTalkAi() const;
    // Both choices are sent, an empty one as null (which clears it).
    QCoro::Task<Components::Schemas::PersonalTalkAiSettings>
    updatePersonalTalkAi(Components::Schemas::PersonalTalkAiSettings settings) const;
    // The surface is set as for the recording analysis; only the answer's
    // proposal is read.
    QCoro::Task<TalkAiProposal> askTalkAi(QString threadId, Components::Schemas::AskTalkAiBody body) const;

    // ---- Finance (api/finance/) -------------------------------------------------
    // Each sends one request, authorised, and hands every failure on
    // unchanged; a stale expectedVersion comes back as the service's refusal.
    // Identifiers go into the path as one segment each. Amounts travel as
    // minor-unit texts and are never read here.

    // Accounts to routes (ZazorClientFinance.cpp); the module list is
    // myModules() above.
    // Profile, accounts, categories, objects and institutions in one answer.
    QCoro::Task<Components::Schemas::FinanceOverview> finance() const;
    // Sends only the fields present, so it clears nothing.
    QCoro::Task<Components::Schemas::FinanceProfile>
    updateFinanceProfile(Components::Schemas::UpdateFinanceProfileBody body) const;
    // No account clears the choice ("autoAccountId": null).
    QCoro::Task<Components::Schemas::FinanceProfile> setFinanceAutoAccount(std::optional<QString> accountId) const;
    QCoro::Task<Components::Schemas::FinanceAccount>
    createFinanceAccount(Components::Schemas::CreateFinanceAccountBody body) const;
    QCoro::Task<Components::Schemas::FinanceAccount> updateFinanceAccount(QString id, FinanceAccountPatch patch) const;
    QCoro::Task<Components::Schemas::FinanceCategory>
    createFinanceCategory(Components::Schemas::CreateFinanceCategoryBody body) const;
    QCoro::Task<Components::Schemas::FinanceCategory>
    updateFinanceCategory(QString id, Components::Schemas::UpdateFinanceCategoryBody body) const;
    QCoro::Task<Components::Schemas::FinanceObject>
    createFinanceObject(Components::Schemas::CreateFinanceObjectBody body) const;
    QCoro::Task<Components::Schemas::FinanceObject>
    updateFinanceObject(QString id, Components::Schemas::UpdateFinanceObjectBody body) const;
    // One page of operations; pass the page's nextCursor as the next cursor.
    QCoro::Task<Components::Schemas::FinanceOperationPage> financeOperations(FinanceOperationsQuery query) const;
    // "id" and "sourceKey" only when given; "source" and "needsReview" always.
    QCoro::Task<Components::Schemas::FinanceOperation>
    createFinanceOperation(FinanceOperationDraft draft, std::optional<QString> id, std::optional<QString> sourceKey,
                           Components::Schemas::FinanceSource source, bool needsReview) const;
    // The whole draft over the operation (absent fields cleared); the item
    // link is never sent.
    QCoro::Task<Components::Schemas::FinanceOperation>
    replaceFinanceOperation(QString id, FinanceOperationDraft draft, qint64 expectedVersion) const;
    // A partial change; expectedVersion travels in the body.
    QCoro::Task<Components::Schemas::FinanceOperation>
    updateFinanceOperation(QString id, Components::Schemas::UpdateFinanceOperationBody body) const;
    // Whether the operation is the same payment as the one it was matched with.
    QCoro::Task<Components::Schemas::FinanceOperation> resolveFinanceDuplicate(QString id, bool samePayment) const;
    // expectedVersion in the query; the acknowledgement must read.
    QCoro::Task<void> deleteFinanceOperation(QString id, qint64 expectedVersion) const;
    QCoro::Task<Components::Schemas::FinanceChanges> financeChanges(std::optional<QString> cursor) const;
    // The date text is passed on unchanged.
    QCoro::Task<Components::Schemas::FinanceRates> financeRates(std::optional<QString> base,
                                                                std::optional<QString> date) const;
    QCoro::Task<QList<Components::Schemas::FinanceRoute>> financeRoutes() const;
    QCoro::Task<Components::Schemas::FinanceRoute> createFinanceRoute(QString name, std::optional<QString> id) const;
    QCoro::Task<Components::Schemas::FinanceRoute> updateFinanceRoute(QString id,
                                                                      Components::Schemas::UpdateFinanceRouteBody body) const;

    // Budgets, goal money, statement imports and export
    // (ZazorClientFinanceImports.cpp). Budgets and imports are read 1 to 50 a page.
    QCoro::Task<Components::Schemas::FinanceBudgetPage> financeBudgets(bool archived, std::optional<QString> cursor,
                                                                       qint64 limit) const;
    QCoro::Task<Components::Schemas::FinanceBudget>
    createFinanceBudget(Components::Schemas::CreateFinanceBudgetBody body) const;
    QCoro::Task<Components::Schemas::FinanceBudget> updateFinanceBudget(QString id, FinanceBudgetPatch patch) const;
    // No money input takes the goal's money part away.
    QCoro::Task<Components::Schemas::Goal> updateGoalMoney(QString id,
                                                           std::optional<Components::Schemas::GoalMoneyInput> money) const;
    // The statement as the form part "file", always "text/csv"; a quote in
    // the name becomes an apostrophe.
    QCoro::Task<Components::Schemas::FinanceImportPreview> uploadFinanceImport(QString fileName, QByteArray data) const;
    QCoro::Task<Components::Schemas::FinanceImportPage> financeImports(std::optional<QString> cursor,
                                                                       qint64 limit) const;
    QCoro::Task<Components::Schemas::FinanceImport> financeImport(QString id) const;
    QCoro::Task<Components::Schemas::FinanceImportPreview> financeImportPreview(QString id) const;
    QCoro::Task<Components::Schemas::FinanceImport>
    applyFinanceImport(QString id, Components::Schemas::ApplyFinanceImportBody body) const;
    // Run and cancel send no body.
    QCoro::Task<Components::Schemas::FinanceImport> runFinanceImport(QString id) const;
    QCoro::Task<Components::Schemas::FinanceImport> cancelFinanceImport(QString id) const;
    // The export file's bytes as they came (financeExportFileName names it).
    QCoro::Task<QByteArray> exportFinance(Components::Schemas::FinanceExportFormat format) const;

    // Shared finance, settlements and debts (ZazorClientFinanceShares.cpp).
    // Their lists are read 1 to 200 a page.
    QCoro::Task<QList<Components::Schemas::FinanceShare>> financeShares() const;
    QCoro::Task<Components::Schemas::FinanceShare>
    createFinanceShare(Components::Schemas::CreateFinanceShareBody body) const;
    QCoro::Task<QList<Components::Schemas::FinanceSharePerson>> financeSharePeople() const;
    QCoro::Task<Components::Schemas::FinanceShare> financeShare(QString id) const;
    QCoro::Task<Components::Schemas::FinanceShare>
    updateFinanceShare(QString id, Components::Schemas::UpdateFinanceShareBody body) const;
    QCoro::Task<void> dissolveFinanceShare(QString id, qint64 expectedVersion) const;
    QCoro::Task<Components::Schemas::FinanceShare> inviteToFinanceShare(QString id, QString userId) const;
    // Accept, decline or leave; no body.
    QCoro::Task<void> financeShareAction(QString id, FinanceShareAction action) const;
    QCoro::Task<Components::Schemas::FinanceShare> removeFinanceShareMember(QString id, QString userId) const;
    QCoro::Task<Components::Schemas::FinanceSharedOperationPage>
    financeShareOperations(QString id, std::optional<QString> cursor, qint64 limit) const;
    QCoro::Task<QList<Components::Schemas::FinanceSharedAccount>> financeShareAccounts(QString id) const;
    // Each bound only when given.
    QCoro::Task<Components::Schemas::FinanceShareSummary>
    financeShareSummary(QString id, std::optional<QDateTime> from, std::optional<QDateTime> to) const;
    QCoro::Task<Components::Schemas::FinanceSettlementPage> financeSettlements(QString id, std::optional<QString> cursor,
                                                                               qint64 limit) const;
    QCoro::Task<Components::Schemas::FinanceSettlement>
    createFinanceSettlement(QString shareId, Components::Schemas::CreateFinanceSettlementBody body) const;
    QCoro::Task<Components::Schemas::FinanceDebtPage> financeDebts(FinanceDebtStatus status,
                                                                   std::optional<QString> cursor, qint64 limit) const;
    QCoro::Task<Components::Schemas::FinanceDebt> createFinanceDebt(Components::Schemas::CreateFinanceDebtBody body) const;
    QCoro::Task<Components::Schemas::FinanceDebt> updateFinanceDebt(QString id, FinanceDebtPatch patch) const;
    QCoro::Task<void> deleteFinanceDebt(QString id, qint64 expectedVersion) const;

    // ---- Calendar (api/calendar/) --------------------------------------------
    // Each sends one request, authorised unless said otherwise, and hands
    // every failure on unchanged. Points in time travel in the written form
    // of encodeDate, in queries and bodies alike.

    // The calendar page, busy times, feeds and outside calendars
    // (api/calendar/ZazorClientCalendar.cpp). "spaceId" and "circleId" are
    // sent when given, "mine" only when true.
    QCoro::Task<Components::Schemas::CalendarPage> calendar(QDateTime from, QDateTime to,
                                                            std::optional<QString> spaceId,
                                                            std::optional<QString> circleId, bool mine) const;
    QCoro::Task<Components::Schemas::CircleBusy> circleBusy(QString circleId, QDateTime from, QDateTime to) const;
    QCoro::Task<Components::Schemas::PeopleBusy> peopleBusy(QDateTime from, QDateTime to) const;
    QCoro::Task<Components::Schemas::BusySharing> setBusySharing(QString circleId, bool enabled) const;
    QCoro::Task<Components::Schemas::CalendarFeedList> calendarFeeds() const;
    // `timeZone`: the device's zone identifier.
    QCoro::Task<Components::Schemas::CalendarFeedLink> createCalendarFeed(Components::Schemas::CalendarFeedTarget target,
                                                                          Components::Schemas::CalendarFeedScope scope,
                                                                          std::optional<QString> scopeId,
                                                                          QString timeZone) const;
    // Acknowledged by any success answer; its body is not read.
    QCoro::Task<> revokeCalendarFeed(QString id) const;
    QCoro::Task<Components::Schemas::ExternalCalendarList> externalCalendars() const;
    QCoro::Task<Components::Schemas::ExternalCalendar> addExternalCalendar(QString url,
                                                                           std::optional<QString> name) const;
    // Only what is given is sent.
    QCoro::Task<Components::Schemas::ExternalCalendar> updateExternalCalendar(QString id, std::optional<QString> name,
                                                                              std::optional<bool> visible) const;
    // Acknowledged by any success answer; its body is not read.
    QCoro::Task<> deleteExternalCalendar(QString id) const;

    // Guests and invitation links of event items
    // (api/calendar/ZazorClientEventGuests.cpp).
    QCoro::Task<EventGuestsPage> eventGuests(QString itemId) const;
    QCoro::Task<Components::Schemas::EventInvite> createEventInvite(QString itemId) const;
    QCoro::Task<EventGuestsPage> revokeEventInvite(QString itemId) const;
    // Sends "going" or "declined".
    QCoro::Task<EventGuestsPage> answerEvent(QString itemId, bool going) const;
    QCoro::Task<EventGuestsPage> remindEvent(QString itemId, bool telegram) const;
    QCoro::Task<EventGuestsPage> removeEventGuest(QString itemId, QString userId) const;
    // The thread of the private chat between the organiser and one guest.
    QCoro::Task<QString> openEventGuestChat(QString itemId, QString userId) const;
    // The thread of the item's chat, of one occurrence (`at`) or with one
    // person (`guestId`); the body is sent also when both are none.
    QCoro::Task<QString> openItemTalk(QString itemId, std::optional<QDateTime> at,
                                      std::optional<QString> guestId) const;
    QCoro::Task<Item> takeStep(QString itemId, QString stepId, bool taken) const;
    // Anonymous: a 401 is final.
    QCoro::Task<Components::Schemas::EventInvitePreview> eventInvitePreview(QString token) const;
    QCoro::Task<Components::Schemas::AcceptEventInviteResult> acceptEventInvite(QString token) const;

    // Date polls (api/calendar/ZazorClientPolls.cpp). Each change answers
    // the whole poll as it then stands.
    QCoro::Task<QList<Components::Schemas::DatePoll>> polls() const;
    QCoro::Task<Components::Schemas::DatePoll> poll(QString id) const;
    QCoro::Task<Components::Schemas::DatePoll> createPoll(Components::Schemas::CreatePollBody body) const;
    // One answer per call.
    QCoro::Task<Components::Schemas::DatePoll> answerPoll(QString id, QString optionId,
                                                          Components::Schemas::PollAnswerValue value) const;
    QCoro::Task<Components::Schemas::DatePoll> fixPoll(QString id, QString optionId) const;
    QCoro::Task<Components::Schemas::DatePoll> cancelPoll(QString id) const;

    // Bookings of items (api/calendar/ZazorClientBookings.cpp). The pages of
    // bookings send "limit", "cursor" when given and "period" ("past" or
    // "upcoming"); pass an answer's nextCursor for the next page.
    QCoro::Task<Components::Schemas::BookingPage> itemBooking(QString itemId) const;
    QCoro::Task<Components::Schemas::BookingPage> saveBookingSettings(QString itemId,
                                                                      Components::Schemas::BookingSettings settings) const;
    QCoro::Task<Components::Schemas::BookingLink> openBookingLink(QString itemId) const;
    QCoro::Task<Components::Schemas::BookingPage> closeBookingLink(QString itemId) const;
    QCoro::Task<Components::Schemas::ItemBookingList> itemBookings(QString itemId, std::optional<QString> cursor,
                                                                   qint64 limit, bool past) const;
    QCoro::Task<Components::Schemas::BookingPreview> bookingPreview(QString itemId, QDateTime from,
                                                                    QDateTime to) const;
    // Removes one meeting for its date only (`skip`), or restores it.
    QCoro::Task<Components::Schemas::BookingPage> skipBookingMeeting(QString itemId, QDateTime start, bool skip) const;
    // Authorised only when `signedIn`; without it a 401 is final.
    QCoro::Task<Components::Schemas::PublicBookingPage> publicBooking(QString token, bool signedIn) const;
    QCoro::Task<Components::Schemas::Booking> createBooking(QString token, QDateTime start) const;
    QCoro::Task<Components::Schemas::MyBookingList> myBookings(std::optional<QString> cursor, qint64 limit,
                                                               bool past) const;
    // The meetings the booking can move to.
    QCoro::Task<QList<Components::Schemas::Meeting>> bookingMoveOptions(QString id) const;
    QCoro::Task<Components::Schemas::Booking> moveBooking(QString id, QDateTime start) const;
    // Only what is given is sent.
    QCoro::Task<Components::Schemas::Booking> remindBooking(QString id, std::optional<bool> telegram,
                                                            std::optional<qint64> minutes) const;
    QCoro::Task<Components::Schemas::Booking> cancelBooking(QString id,
                                                            Components::Schemas::BookingCancelReason reason) const;
    QCoro::Task<Components::Schemas::BlockBookerResult> blockBooker(QString bookingId) const;
    QCoro::Task<Components::Schemas::Booking> proposeBookingTime(QString id, QDateTime start) const;
    // `start`: the suggestion's start as the user saw it, also when declining.
    QCoro::Task<Components::Schemas::Booking> answerBookingProposal(QString id, bool accept, QDateTime start) const;
    QCoro::Task<Components::Schemas::Booking> openBookingMeeting(QString id) const;

    // The user's Google Calendar link (api/calendar/ZazorClientGoogleCalendar.cpp).
    // The consent page to open; the service calls this build back through its
    // own URL scheme, and the callback leads on to `returnTo`.
    QCoro::Task<Components::Schemas::GoogleCalendarConnect> connectGoogleCalendar(QString returnTo) const;
    QCoro::Task<Components::Schemas::GoogleCalendarStatus> confirmGoogleCalendar(QString state, QString proof) const;
    QCoro::Task<Components::Schemas::GoogleCalendarStatus> retryGoogleCalendarRemovals() const;
    QCoro::Task<Components::Schemas::GoogleCalendarStatus> disconnectGoogleCalendar() const;

    // ---- Items, sync, persons, circles, habits and goals (api/items/) ---------
    // Each sends one authorised request and hands every failure on unchanged.
    // Identifiers travel as single path segments.

    // One page of the changes since `since` (none: from the beginning), of
    // one space or of all; "limit" is sent as given.
    QCoro::Task<SyncPull> syncPull(std::optional<QString> since, std::optional<QString> spaceId, qint64 limit) const;
    // Sends the stored mutation bytes unchanged; the results in answer order.
    QCoro::Task<QList<SyncMutationResult>> syncPush(QString deviceId, QList<QByteArray> mutations) const;

    // The persons of a circle: the first page's items.
    QCoro::Task<QList<Person>> persons(QString circleId) const;
    QCoro::Task<Person> createPerson(QString circleId, PersonKind kind, QString name, std::optional<QString> birthday,
                                     std::optional<AvatarTraits> avatar, std::optional<PetTraits> pet,
                                     std::optional<Mood> mood) const;
    // A birthday is set only on creation.
    QCoro::Task<Person> updatePerson(QString circleId, QString personId, PersonKind kind, QString name,
                                     std::optional<AvatarTraits> avatar, std::optional<PetTraits> pet,
                                     std::optional<Mood> mood, std::optional<PresenceMode> mode) const;
    // A mood alone changes the mood; a mode comes with its end, which none clears.
    QCoro::Task<Person> setPersonState(QString circleId, QString personId, std::optional<Mood> mood,
                                       std::optional<PresenceMode> mode, std::optional<QDateTime> modeUntil) const;
    QCoro::Task<void> deletePerson(QString circleId, QString personId) const;
    QCoro::Task<FamilyCircle> updateCircle(QString circleId, QString name) const;
    QCoro::Task<FamilyCircle> setMembersFurnish(QString circleId, bool membersFurnish) const;
    QCoro::Task<FamilyCircleMember> changeMemberRole(QString circleId, QString userId, CircleRole role) const;
    // Trimmed; an alias of nothing but white space clears it.
    QCoro::Task<FamilyCircleMember> renameMember(QString circleId, QString userId, QString alias) const;
    QCoro::Task<CircleMembershipChange> removeMember(QString circleId, QString userId) const;
    QCoro::Task<FamilyCircle> transferOwnership(QString circleId, QString userId) const;
    QCoro::Task<CircleMembershipChange> leaveCircle(QString circleId) const;
    // The circle's items go to `moveToSpaceId` when given.
    QCoro::Task<FamilyCircle> archiveCircle(QString circleId, std::optional<QString> moveToSpaceId) const;

    QCoro::Task<InvitePreview> previewInvite(QString token) const;
    QCoro::Task<FamilyCircle> acceptInvite(QString token) const;
    QCoro::Task<TelegramLinkState> telegram() const;
    // `timeZone`: the device's zone identifier, e.g. "Asia/Almaty".
    QCoro::Task<TelegramLinkStart> startTelegramLink(QString timeZone) const;
    // "device" or "telegram".
    QCoro::Task<TelegramLinkState> setTelegramNotifyVia(QString notifyVia) const;
    QCoro::Task<TelegramLinkState> unlinkTelegram() const;
    QCoro::Task<AccountDeletionState> accountDeletionState() const;
    QCoro::Task<AccountDeletion> requestAccountDeletion() const;
    QCoro::Task<void> cancelAccountDeletion() const;
    // The export's bytes as the service sends them.
    QCoro::Task<QByteArray> exportMyData() const;

    // One page of items; each filter is sent only when given ("mine" only
    // when true). Pass the page's nextCursor as `cursor` for the next one.
    QCoro::Task<Page<Item>> items(std::optional<QString> spaceId, std::optional<ItemType> type,
                                  std::optional<ItemStatus> status, bool mine, std::optional<QString> assigneeId,
                                  std::optional<QDateTime> dueBefore, std::optional<QString> cursor,
                                  std::optional<qint64> limit) const;
    QCoro::Task<Item> createItem(QString spaceId, QString title, ItemType type, std::optional<QDateTime> dueAt,
                                 std::optional<QString> assigneeId, std::optional<bool> forFund, QString source) const;
    QCoro::Task<Item> updateItem(QString id, ItemPatch patch) const;
    QCoro::Task<Item> moveItem(QString id, ItemSpot spot, qint64 version) const;
    QCoro::Task<Item> updateStep(QString itemId, QString stepId, std::optional<bool> done,
                                 std::optional<QString> title) const;
    QCoro::Task<Item> completeItem(QString id, bool done) const;
    QCoro::Task<Item> item(QString id) const;
    QCoro::Task<void> deleteItem(QString id) const;
    QCoro::Task<ItemMarks> itemMarks(QString itemId, QDateTime from, QDateTime to) const;
    // No outcome clears the occurrence's mark.
    QCoro::Task<Item> setItemMark(QString itemId, QDateTime occurrence, std::optional<ItemMarkOutcome> outcome,
                                  qint64 version) const;
    QCoro::Task<ItemHistory> itemHistory(QString itemId) const;
    QCoro::Task<Item> restoreItem(QString itemId, qint64 revision, qint64 version) const;
    QCoro::Task<ItemLimits> itemLimits() const;

    QCoro::Task<FilesConfig> filesConfig() const;
    QCoro::Task<Item> addAttachment(QString itemId, QString fileName, QString mime, QByteArray data) const;
    QCoro::Task<Item> removeAttachment(QString itemId, QString attachmentId) const;
    // The service's copy (compressed for images) or, with `original`, the file as uploaded.
    QCoro::Task<QByteArray> attachmentFile(QString itemId, QString attachmentId, bool original) const;
    // No preset clears it.
    QCoro::Task<std::optional<Look>> setLookPreset(LookOwner owner, std::optional<QString> preset) const;
    // `jpeg` is sent as it is, as "banner.jpg" or "thumb.jpg".
    QCoro::Task<std::optional<Look>> setLookImage(LookOwner owner, LookSlot slot, QByteArray jpeg) const;
    QCoro::Task<std::optional<Look>> clearLookImage(LookOwner owner, LookSlot slot) const;
    QCoro::Task<QByteArray> lookImage(LookOwner owner, LookSlot slot) const;

    QCoro::Task<Components::Schemas::AiModuleApplied> applyModuleAction(Components::Schemas::AiModuleAction action) const;
    // `today` and `date` are day texts, yyyy-MM-dd.
    QCoro::Task<Components::Schemas::HabitsPage> habits(QString today) const;
    QCoro::Task<Components::Schemas::Habit> createHabit(Components::Schemas::CreateHabitBody body) const;
    QCoro::Task<Components::Schemas::Habit> updateHabit(QString id, Components::Schemas::UpdateHabitBody body) const;
    // Sends the offset of `timeZone` at the moment of the call.
    QCoro::Task<Components::Schemas::MarkHabitResponse> markHabit(QString id, QString date,
                                                                  Components::Schemas::HabitMarkValue value,
                                                                  std::optional<QString> trigger,
                                                                  QTimeZone timeZone) const;
    QCoro::Task<Components::Schemas::UnmarkHabitResponse> unmarkHabit(QString id, QString date) const;
    // The goals; with `archived`, the archived ones.
    QCoro::Task<QList<Components::Schemas::Goal>> goals(bool archived) const;
    QCoro::Task<Components::Schemas::Goal> goal(QString id) const;
    QCoro::Task<Components::Schemas::Goal> createGoal(Components::Schemas::CreateGoalBody body) const;
    QCoro::Task<Components::Schemas::Goal> updateGoal(QString id, Components::Schemas::UpdateGoalBody body) const;
    // The whole goal with its new step.
    QCoro::Task<Components::Schemas::Goal> addGoalStep(QString goalId, Components::Schemas::NewGoalStep step) const;

    // ---- Spaces, presence, profile, AI, room and link operations (api/items/) --

    QCoro::Task<FamilyCircle> createCircle(QString kind, QString name) const;
    QCoro::Task<FamilyCircle> updateCircleMap(QString circleId, MapBounds map) const;
    QCoro::Task<Space> createSpace(std::optional<QString> circleId, QString kind, QString name,
                                   std::optional<QString> icon, std::optional<SpaceMapSpot> map, bool isPrivate,
                                   std::optional<IslandLook> island) const;
    QCoro::Task<Space> updateSpace(QString id, std::optional<QString> name, std::optional<QString> icon,
                                   std::optional<QString> kind, std::optional<SpaceMapSpot> map) const;
    QCoro::Task<Space> updateSpaceRoom(QString id, SpaceRoom room) const;
    QCoro::Task<Space> archiveSpace(QString id, std::optional<QString> moveToSpaceId) const;
    QCoro::Task<Space> setSpaceFavorite(QString spaceId, bool favorite) const;
    // `role` is a CircleRole word; an empty `openSpaceIds` is not sent.
    QCoro::Task<CircleInviteCreated> createInvite(QString circleId, QString role, std::optional<QString> spaceId,
                                                  std::optional<QString> personId, QStringList openSpaceIds) const;
    QCoro::Task<QList<CircleInvite>> activeInvites(QString circleId) const;
    // The answer must be an object of Booleans; it is then dropped.
    QCoro::Task<void> revokeInvite(QString circleId, QString inviteId) const;

    // Who else edits the item.
    QCoro::Task<QList<Editor>> markEditing(QString itemId, std::optional<EditingField> field) const;
    QCoro::Task<void> stopEditing(QString itemId) const;
    // `scope`: "one", "future" or "all"; no start clears it.
    QCoro::Task<Item> adjustCalendar(QString itemId, QDateTime occurrenceAt, QDateTime dueAt,
                                     std::optional<QDateTime> startAt, QString scope, qint64 version) const;
    QCoro::Task<PresenceState> setPresence(PresenceMode mode, Mood mood, std::optional<QDateTime> until,
                                           QStringList spaceIds) const;
    QCoro::Task<QList<MemberPresence>> spacePresence(QString spaceId) const;
    QCoro::Task<QList<MemberPresence>> presenceAround() const;
    QCoro::Task<QList<ActivityEntry>> activity(QDateTime since) const;

    QCoro::Task<OnboardingState> updateProfile(std::optional<QString> name, std::optional<QString> country,
                                               std::optional<AvatarTraits> avatar,
                                               std::optional<MapBounds> worldMap) const;
    // Without a first space the request carries no body.
    QCoro::Task<OnboardingState> skipOnboardingStep(QString step, std::optional<QString> firstSpaceId) const;
    QCoro::Task<Dailies> claimDaily(QString id, QString day, qint64 offsetMinutes,
                                    std::optional<QString> circleId) const;
    // The day's quests; "circleId" only when given.
    QCoro::Task<Dailies> dailies(QString day, qint64 offsetMinutes, std::optional<QString> circleId) const;
    // A ticket for linking a further sign-in provider in the web flow.
    QCoro::Task<QString> oauthLinkTicket() const;
    QCoro::Task<void> unlinkProvider(QString provider) const;

    QCoro::Task<AiDraftsResult> aiDrafts(QString text, qint64 offsetMinutes, QString requestId) const;
    // Like aiDrafts, for dictated text: with the screen the user spoke on and
    // the device's time zone at the call.
    QCoro::Task<VoiceAssistantReply> aiVoiceDrafts(QString text, qint64 offsetMinutes, QString requestId,
                                                   std::optional<QString> screenSpaceId,
                                                   std::optional<QString> screenItemId) const;
    QCoro::Task<AiPrefs> putAiPrefs(bool single, AiPrefs::Choice all, QMap<QString, AiPrefs::Choice> features) const;
    QCoro::Task<QList<AiKey>> aiKeys() const;
    // The models the stored key opens.
    QCoro::Task<QStringList> putAiKey(QString provider, QString key, std::optional<QString> folderId) const;
    // The keys that remain.
    QCoro::Task<QList<AiKey>> deleteAiKey(QString provider) const;
    QCoro::Task<QStringList> aiModels(QString provider) const;

    QCoro::Task<QList<RoomPosition>> roomPositions(QString spaceId) const;
    QCoro::Task<void> standInRoom(QString spaceId, double x, double y) const;
    QCoro::Task<void> leaveRoom(QString spaceId) const;
    QCoro::Task<GuideState> guide(QString locale) const;
    QCoro::Task<GuideState> startGuideStory(QString id, QString locale) const;
    QCoro::Task<GuideState> claimGuideStory(QString id, QString locale) const;

    // The WhatsApp reminder link; every change answers with the link's state.
    QCoro::Task<Components::Schemas::WhatsappState> whatsappState() const;
    // The address that opens WhatsApp with the message for the service's bot.
    // It lies on the service's origin (serviceAddress) or is an absolute
    // https address (the messenger's own link); any other address fails as a
    // decoding error.
    QCoro::Task<QUrl> startWhatsappLink() const;
    QCoro::Task<Components::Schemas::WhatsappState> confirmWhatsappLink(QString confirmation) const;
    QCoro::Task<Components::Schemas::WhatsappState> setWhatsappNotifications(bool enabled) const;
    QCoro::Task<Components::Schemas::WhatsappState> unlinkWhatsapp() const;

    // ---- Telegram business inbox (api/messenger/) -------------------------------
    // Every word (mode, action) and the consent version pass unchecked.

    QCoro::Task<TelegramBusinessState> telegramBusiness() const;
    // `autoParse` is sent only when given.
    QCoro::Task<TelegramBusinessState> setTelegramBusiness(QString mode, QString consentVersion,
                                                           std::optional<bool> autoParse) const;
    // The first page without a cursor; a further one with the `before` of the page before.
    QCoro::Task<TelegramBusinessPage> telegramBusinessInbox(std::optional<QString> before) const;
    // One action ("parse", "accept", "ignore", "save", "discard") on an entry
    // at its last received version; the entry after it.
    QCoro::Task<TelegramBusinessEntry> telegramBusinessAction(QString id, qint64 version, QString action,
                                                              std::optional<QList<TelegramBusinessDraft>> drafts,
                                                              std::optional<QString> spaceId) const;
    // Queues a cloud parse of the entries, in the given order.
    QCoro::Task<TelegramBusinessBatchResult> telegramBusinessBatchParse(QList<TelegramBusinessBatchEntry> entries) const;
    // Clears the inbox up to `before`.
    QCoro::Task<TelegramBusinessBatchResult> telegramBusinessClear(QDateTime before) const;

    // ---- World configuration and shop (api/world/) -------------------------------

    // The signed-in user's world configuration, for the client's platform word.
    QCoro::Task<Components::Schemas::WorldConfig> worldConfig() const;
    // The same for callers without an account: no token, no renewal.
    QCoro::Task<Components::Schemas::WorldConfig> publicWorldConfig() const;
    QCoro::Task<Components::Schemas::WorldShopBuyResponse> buyWorldItem(Components::Schemas::WorldCatalogKind kind,
                                                                        QString id) const;
    // Buys the items together, in the caller's order.
    QCoro::Task<Components::Schemas::WorldShopBuyResponse> buyWorldItems(QList<WorldShopItem> items) const;
    QCoro::Task<Space> updateSpaceIsland(QString id, IslandLook island) const;

private:
    Request buildRequest(const QByteArray& method, const Path& path, const Query& query,
                         const std::optional<QByteArray>& body, bool acceptJson) const;
    QUrl address(const Path& path, const Query& query) const;
    // One send of a built request with a token; send() unless given.
    using Sender = std::function<QCoro::Task<Response>(const ZazorClient&, Request, std::optional<QString>)>;
    // Sends with the token, renews once on a first 401, and gives the body of
    // a 2xx answer or throws the answer's APIError.
    QCoro::Task<QByteArray> exchange(Request request, bool authorised, Sender sender = {}) const;
    QCoro::Task<Response> sendWith(const Sender& sender, Request request, std::optional<QString> token) const;
    QCoro::Task<QByteArray> exchangeJson(QByteArray method, Path path, Body body, Query query, bool authorised) const;
    QCoro::Task<QByteArray> exchangeForm(QByteArray method, Path path, QString fieldName, QString fileName,
                                         QString contentType, QByteArray bytes, Query query,
                                         std::shared_ptr<Cancellation> cancellation) const;
    QCoro::Task<QByteArray> exchangeFile(QByteArray method, Path path, UploadPart part, Query query,
                                         std::function<void(double)> progress,
                                         std::shared_ptr<Cancellation> cancellation) const;
    void refuseGuest() const;
    // Streams and uploads go to the network only: refuses a guest client,
    // adds the consent and authorisation headers.
    void prepareNetworkOnly(Request& request, const std::optional<QString>& token) const;

    template <class T> static T decodeAnswer(const QByteArray& answer)
    {
        try {
            return JsonReader::decode<T>(answer);
        } catch (const JsonDecodingError& error) {
            failDecoding(error);
        }
    }
    [[noreturn]] static void failDecoding(const JsonDecodingError& error);

    Config config_;
    HttpTransport* transport_ = nullptr;
    Auth auth_;
    std::optional<LocalTransport> localTransport_;
};
