/*
 * Builds the gallery's AI screens: the settings sheet, the sheet for adding an own model, and the
 * Today card for cloud AI that has run out. For a state name the code first registers the
 * service's JSON answers, then builds the widget, and then drives its model or fields into the
 * state. That order matters, because a widget may ask for its data as soon as it exists. Model
 * listings come from fake hubs on this machine, which are made once and shared by later screens.
 */
#include "DozudOru/aisettings/AiLostCard.h"
#include "DozudOru/aisettings/AiLostModel.h"
#include "DozudOru/aisettings/AiSettingsModel.h"
#include "DozudOru/aisettings/AiSettingsView.h"
#include "DozudOru/aisettings/CustomModelSheet.h"
#include "DozudOru/app/AppData.h"
#include "DozudOru/app/DozudOruApp.h"
#include "DozudOru/energy/EnergyModel.h"
#include "DozudOru/models/DeviceModelStore.h"
#include "DozudOru/models/SpeechModelStore.h"
#include "design-system/Theme.h"
#include "testing/FakeModelHub.h"
#include "tools/gallery/Gallery.h"
#include "tools/gallery/GalleryWorkspace.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

namespace ai_settings_screens {

// Serves two uses: it is the body of the config route, and the "device" state feeds it straight to
// the device model store. It has to stay valid JSON, because a parse error would give an empty
// object and so an empty catalogue, without any message.
const QByteArray config = R"({"enabled":true,"remoteSurfaces":["macos"],"moderationEnabled":true,
    "features":[{"id":"speech","onDevice":true},{"id":"drafts","onDevice":true},{"id":"chat","onDevice":false},
                {"id":"analysis","onDevice":false},{"id":"images","onDevice":false}],
    "providers":[{"id":"openai","crossBorder":true},{"id":"yandex","crossBorder":false,"needsFolder":true}],
    "catalog":[{"provider":"openai","model":"gpt-4.1","note":"Fast and careful","recommendedFor":["drafts","chat","analysis"]},
               {"provider":"openai","model":"whisper-1","note":"","recommendedFor":["speech"]}],
    "deviceModels":[{"id":"qwen2.5-1.5b-instruct","url":"https://huggingface.co/org/qwen-gguf/resolve/main/q.gguf",
                     "sizeBytes":1100000000,"sha256":"1111111111111111111111111111111111111111111111111111111111111111","minRamGb":1,"note":"Quick answers in three languages"},
                    {"id":"llama-3.2-3b","url":"https://huggingface.co/org/llama-gguf/resolve/main/l.gguf",
                     "sizeBytes":2000000000,"sha256":"2222222222222222222222222222222222222222222222222222222222222222","minRamGb":1}],
    "customDeviceModels":true})";

// The user's answers of the service for one state of the screen.
void answer(GalleryService& service, const QString& state)
{
    service.answer(QStringLiteral("GET /api/v1/talk/ai/personal"), 200,
                   R"({"personalSettings":{"text":{"provider":"openai","model":"gpt-4.1"}},
                       "modelChoices":[{"provider":"openai","model":"gpt-4.1","speech":false}]})");
    service.answer(QStringLiteral("GET /api/v1/ai/config"), 200, config);
    // Both states show an account with a working key. They share every answer below and differ in
    // what is opened on the sheet afterwards.
    const bool keys = state == QLatin1String("keys") || state == QLatin1String("keys-screen");
    // A revoked key still answers "ready" here; the key list in the next answer is what marks it
    // invalid. The other states without a key get "noKey".
    service.answer(QStringLiteral("GET /api/v1/me/ai/assistant"), 200,
                   keys || state == QLatin1String("revoked-key")
                       ? R"({"state":"ready","provider":"openai","abilities":{"tools":false,"images":false,"pdf":false,"draw":false},"models":[],"drawModels":[],"speechModels":[]})"
                       : R"({"state":"noKey","abilities":{"tools":false,"images":false,"pdf":false,"draw":false},"models":[],"drawModels":[],"speechModels":[]})");
    service.answer(QStringLiteral("GET /api/v1/me/ai/keys"), 200,
                   keys ? R"({"items":[{"provider":"openai","hint":"sk-…9f2a","state":"ok"}]})"
                   : state == QLatin1String("revoked-key")
                       ? R"({"items":[{"provider":"openai","hint":"sk-…9f2a","state":"invalid"}]})"
                       : R"({"items":[]})");
    service.answer(QStringLiteral("GET /api/v1/me/ai/keys/openai/models"), 200, R"({"items":["gpt-4.1","whisper-1"]})");
    // With a key, speech has a choice of its own (whisper-1) beside the shared gpt-4.1. In the
    // other states the features object is empty, so no use differs from the shared choice.
    service.answer(QStringLiteral("GET /api/v1/me/ai/prefs"), 200,
                   keys ? R"({"single":true,"all":{"kind":"remote","provider":"openai","model":"gpt-4.1"},
                              "features":{"speech":{"kind":"remote","provider":"openai","model":"whisper-1"}},"consents":{}})"
                        : R"({"single":true,"all":{"kind":"remote","provider":"openai","model":"gpt-4.1"},"features":{},
                              "consents":{}})");
    // Today's 50 requests exactly meet the daily limit of 50, while the month's 1040 are past its
    // limit of 1000, so one answer shows both a limit reached and a limit passed.
    service.answer(QStringLiteral("GET /api/v1/me/ai/usage"), 200,
                   R"({"today":{"requests":50,"inputTokens":0,"outputTokens":0},
                       "month":{"requests":1040,"inputTokens":0,"outputTokens":0},"limits":{"perDay":50,"perMonth":1000}})");
    // The revoked key comes with an active pack: 12 of 50 left, and 20 used today against a daily
    // limit of 20. The other states have no active pack and zero in each counter.
    service.answer(QStringLiteral("GET /api/v1/me/ai/energy"), 200,
                   state == QLatin1String("revoked-key")
                       ? R"({"energy":{"packs":[{"size":50,"price":60},{"size":200,"price":200}],"left":12,"total":50,
                             "today":20,"dailyLimit":20,"active":true}})"
                       : R"({"energy":{"packs":[{"size":50,"price":60},{"size":200,"price":200}],"left":0,"total":0,
                             "today":0,"dailyLimit":20,"active":false}})");
    // A balance of 75 covers the pack of 50 at 60 points but not the pack of 200 at 200 points.
    service.answer(QStringLiteral("GET /api/v1/me/energy"), 200, R"({"balance":75})");
    // The service's public catalogue, which a guest's settings fetch.
    service.answer(QStringLiteral("GET /api/v1/ai/device-catalog"), 200,
                   R"({"models":[{"id":"qwen2.5-1.5b-instruct","url":"https://huggingface.co/org/qwen-gguf/resolve/main/q.gguf",
                                  "sizeBytes":1100000000,"sha256":"1111111111111111111111111111111111111111111111111111111111111111",
                                  "minRamGb":1,"note":"Quick answers in three languages"}],"custom":false})");
    service.answer(QStringLiteral("GET /api/v1/me/ai/speech"), 200,
                   R"({"state":"ready","providers":["openai"],"provider":"openai","model":"whisper-1","maxSeconds":60})");
    service.answer(QStringLiteral("GET /api/v1/api-token/permissions"), 200,
                   R"({"enabled":true,"mcpOauthEnabled":false,"allowed":true,"isAdmin":false,"role":"member",
                       "allowedScopes":["tasks"],"allowedKinds":["pat"],"maxExpiresDays":30})");
}

// An own model on this computer, a catalogue model on its way down.
void installModels(AppData& data)
{
    DeviceModelStore& store = data.deviceModels();
    // The store needs its catalogue before this call. Without one there is no first model to show
    // as downloading, and first() on an empty list is not allowed, so the function leaves early.
    const QList<DeviceModelStore::DeviceModel> models = store.models();
    if (models.isEmpty())
        return;
    DeviceModelStore::DeviceModel own;
    // This id is not in the catalogue above, which is what makes the model the user's own rather
    // than a listed one.
    own.id = QStringLiteral("my-notes-model.Q4_K_M.gguf");
    own.url = QUrl(QStringLiteral("https://huggingface.co/someone/my-notes-model/resolve/main/m.gguf"));
    own.sizeBytes = 800000000;
    // A SHA-256 digest is written as 64 hex digits, so one digit repeated 64 times has the right
    // length.
    own.sha256 = QString(64, QLatin1Char('3'));
    store.installEngine(own, nullptr);
    DeviceModelStore::Downloads downloads;
    // The key is the id of a catalogue model, so the progress belongs to a listed row; 0.42 stands
    // for 42 percent of the download.
    downloads.progress.insert(models.first().id, 0.42);
    store.setDownloadState(downloads, {});
}

// The Today card for cloud AI that has run out: a pack to extend with, too
// few points for it, a failed purchase, no pack offered.
QWidget* aiLostCard(GalleryWorkspace& workspace, const QString& state)
{
    GalleryService& service = workspace.service();
    // The state "no-pack" leaves the pack out of the answer altogether. The other states offer 50
    // units for 60 points.
    service.answer(QStringLiteral("GET /api/v1/me/ai/cloud"), 200,
                   state == QLatin1String("no-pack") ? R"({"state":"lost"})"
                                                     : R"({"state":"lost","pack":{"size":50,"price":60}})");
    // Against the price of 60, a balance of 25 is 35 points short, while 75 leaves 15 over.
    // "extend" and "failed" share the larger balance, so the failure does not come from too few
    // points.
    service.answer(QStringLiteral("GET /api/v1/me/energy"), 200,
                   state == QLatin1String("short") ? R"({"balance":25})" : R"({"balance":75})");
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    const int pad = int(Theme::Space::l);
    layout->setContentsMargins(pad, pad, pad, pad);
    AppData& data = workspace.data();
    auto* card = new AiLostCard(AiSettingsEnvironment::of(data, nullptr), nullptr, page);
    // The card is the parent, so the energy model goes away together with it.
    auto* energy = new EnergyModel(card);
    energy->refresh(data.client(), data.userId());
    card->setEnergy(energy);
    layout->addWidget(card);
    layout->addStretch(1);
    // The coroutine lambda captures nothing and takes the card as a parameter: parameters are
    // copied into the coroutine's frame, while captures would be lost with the temporary lambda.
    // The QPointer turns null if the card is deleted during load(), and the check before buy()
    // relies on that.
    if (state == QLatin1String("failed")) {
        // Without a session the purchase fails as it does for nobody signed in.
        QCoro::Task<> failing = [](QPointer<AiLostCard> card) -> QCoro::Task<> {
            co_await card->model().load();
            if (card)
                co_await card->model().buy();
        }(card);
        // Dropping a QCoro task does not cancel it, so the load and the purchase go on after this
        // function has returned the page.
        Q_UNUSED(failing);
    }
    return page;
}

// The own-model sheet against a model hub on this machine: the first
// page, the search results, a repository's files (one too big for 8 GiB of
// memory) and a hub that does not answer.
QWidget* customModel(GalleryWorkspace& workspace, const QString& state)
{
    // Lives as long as the gallery: the sheets ask it after they are built.
    static FakeModelHub* hub = [] {
        auto* made = new FakeModelHub;
        made->answerJson(QStringLiteral("/api/models"),
                         R"([{"id":"Qwen/Qwen3-1.7B-GGUF","pipeline_tag":"text-generation","downloads":90210},
                             {"id":"unsloth/gemma-3-4b-it-GGUF","pipeline_tag":"text-generation","downloads":5120}])");
        made->answerJson(QStringLiteral("/api/models/Qwen/Qwen3-1.7B-GGUF"),
                         R"({"id":"Qwen/Qwen3-1.7B-GGUF","pipeline_tag":"text-generation"})");
        // arg() fills the lowest-numbered marker left and replaces each of its occurrences, so the
        // single size argument lands both in the entry and in its "lfs" part and the two agree.
        const QString entry = QStringLiteral(R"({"type":"file","path":"%1","size":%2,"lfs":{"oid":"%3","size":%2}})");
        // The first file has 1,107,409,472 bytes and fits the memory set below. The second has
        // 19,000,000,000, and the LL suffix keeps that number in 64 bits.
        made->answerJson(QStringLiteral("/api/models/Qwen/Qwen3-1.7B-GGUF/tree/main"),
                         ("[" + entry.arg(QStringLiteral("Qwen3-1.7B-Q4_K_M.gguf")).arg(1107409472).arg(QString(64, QLatin1Char('a'))) +
                          "," + entry.arg(QStringLiteral("Qwen3-1.7B-BF16.gguf")).arg(19000000000LL).arg(QString(64, QLatin1Char('b'))) + "]")
                             .toUtf8());
        // A 503 for this one repository gives the "failed" state its error, while the other routes
        // of the same hub go on answering.
        made->answerJson(QStringLiteral("/api/models/broken/model"), "{}", 503);
        return made;
    }();
    CustomModelSheet::Hub options;
    options.address = hub->server().baseUrl();
    // 8 << 30 is 8,589,934,592 bytes. A fixed amount keeps the screen the same on machines with
    // different memory, and ULL is needed because the result does not fit 32 bits.
    options.memoryBytes = 8ULL << 30;
    options.folder = [] { return std::optional<QString>(); };
    auto* sheet = new CustomModelSheet(workspace.data().deviceModels(), options);
    // The state "start" matches no branch and shows the sheet as it was built. The link field must
    // be filled before loadFiles(), in one state with a full web link and in another with just the
    // repository's id.
    if (state == QLatin1String("results")) {
        sheet->search();
    } else if (state == QLatin1String("files")) {
        sheet->linkField()->setText(QStringLiteral("https://huggingface.co/Qwen/Qwen3-1.7B-GGUF"));
        sheet->loadFiles();
    } else if (state == QLatin1String("failed")) {
        sheet->linkField()->setText(QStringLiteral("broken/model"));
        sheet->loadFiles();
    }
    return sheet;
}

// The speech models a model hub on this machine offers: two multilingual
// sizes, a quantised one and an English-only one that is left out.
QUrl speechHub()
{
    // Made on the first call and kept until the program ends, because the address returned below
    // is used after this function has returned.
    static FakeModelHub* hub = [] {
        auto* made = new FakeModelHub;
        const QString entry = QStringLiteral(R"({"type":"file","path":"%1","size":%2,"lfs":{"oid":"%3","size":%2}})");
        QStringList files;
        const struct {
            const char* path;
            qint64 size;
            // A different hex digit for each file gives every one its own 64-digit checksum.
            char digit;
        } offered[] = {{"ggml-tiny.bin", 77691713, 'c'},
                       {"ggml-base.bin", 147951465, 'd'},
                       {"ggml-base.en.bin", 147964211, 'e'},
                       {"ggml-small-q5_1.bin", 190085487, 'f'}};
        for (const auto& file : offered)
            files.append(entry.arg(QLatin1String(file.path)).arg(file.size).arg(QString(64, QLatin1Char(file.digit))));
        // The entries are joined with commas inside square brackets to form one JSON array, the
        // same shape as the file list of the other hub.
        made->answerJson(QStringLiteral("/api/models/ggerganov/whisper.cpp/tree/main"),
                         (u'[' + files.join(u',') + u']').toUtf8());
        return made;
    }();
    return hub->server().baseUrl();
}

// The AI settings sheet: nobody signed in; a guest, and a guest offered the
// service's catalogue on this computer; an account without keys, with its
// key answering, with its key revoked and packs left; the on-device models;
// "More" open with the state of each use, and with the speech models the
// hub offers; the keys screen with usage over
// the monthly limit; agent access.
const bool registered = [] {
    // The names here are compared as plain text in answer() and in the lambda below. "guest",
    // "no-keys", "keys" and "revoked-key" open nothing further: the account and the answers alone
    // make their screens.
    Gallery::add(
        {QStringLiteral("ai-settings"),
         {QStringLiteral("guest"), QStringLiteral("guest-device"), QStringLiteral("no-keys"),
          QStringLiteral("keys"), QStringLiteral("revoked-key"), QStringLiteral("device"), QStringLiteral("more"),
          QStringLiteral("speech"), QStringLiteral("keys-screen"), QStringLiteral("agent-access")},
         QSize(620, 900),
         [](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
             // The answers go in before the sheet is built, so that requests made during its
             // construction already find them.
             answer(workspace.service(), state);
             // The prefix covers both "guest" and "guest-device", which share the guest's data.
             const bool guest = state.startsWith(QLatin1String("guest"));
             AppData& data = guest ? workspace.guestData() : workspace.data();
             // The guest's device page shows the line of Wi-Fi-only downloads.
             if (state == QLatin1String("guest-device"))
                 data.deviceModels().setWifiOnly(true);
             QWidget* sheet = AiSettingsView::sheet(data, nullptr, [] {});
             // findChild() looks among the sheet's descendants and not at the sheet itself. The
             // states below use the result without a check, so the view has to exist inside the
             // sheet at this point.
             auto* view = sheet->findChild<AiSettingsView*>();
             if (state == QLatin1String("device")) {
                 // The catalogue has to be in the store before installModels(), which returns
                 // without doing anything when the store lists no models.
                 data.deviceModels().update(AiConfig::fromJson(QJsonDocument::fromJson(config).object()));
                 installModels(data);
                 view->model().openWay(AiSettingsState::Way::phone);
             } else if (state == QLatin1String("guest-device")) {
                 view->model().openWay(AiSettingsState::Way::phone);
             } else if (state == QLatin1String("more")) {
                 view->model().setShowsMore(true);
             } else if (state == QLatin1String("speech")) {
                 view->model().setShowsMore(true);
                 // The request goes through the app's own network transport, but to the address of
                 // the local hub, so the list shown is the one made in speechHub().
                 data.speechModels().list(*DozudOruApp::networkTransport(), speechHub());
             } else if (state == QLatin1String("keys-screen")) {
                 view->openKeys(std::nullopt);
             } else if (state == QLatin1String("agent-access")) {
                 view->openAgentAccess();
             }
             return sheet;
         }});
    Gallery::add({QStringLiteral("ai-custom-model"),
                  {QStringLiteral("start"), QStringLiteral("results"), QStringLiteral("files"), QStringLiteral("failed")},
                  QSize(560, 640), customModel});
    Gallery::add({QStringLiteral("today-ai-lost"),
                  {QStringLiteral("extend"), QStringLiteral("short"), QStringLiteral("failed"), QStringLiteral("no-pack")},
                  QSize(460, 260), aiLostCard});
    return true;
}();

}  // namespace ai_settings_screens
