/*
 * Builds the pictures of the settings: the long screen, its paged layout and an alert. window()
 * does the shared work: it stores the pixel preference, cans the service's answers, chooses the
 * user's or the guest's data, and puts a session, preferences and a notification centre around a
 * SettingsView. screen() calls it with the pixel layout off; paged() calls it with the layout on
 * and may then click a row to open a page. The preference and the answers have to be in place
 * before the views are made.
 */
#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppPreferences.h"
#include "DozudOru/app/PushCenter.h"
#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/guests/GuestsAlert.h"
#include "DozudOru/settings/SettingsView.h"
#include "DozudOru/settings/StorageSettingsView.h"
#include "ZazorKit/figures/Avatar.h"
#include "ZazorKit/session/KeychainStore.h"
#include "ZazorKit/session/Session.h"
#include "api/records/AuthUser.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Storage.h"
#include "testing/InMemoryNotificationCenter.h"
#include "platform/secrets/SecretStore.h"
#include "tools/gallery/Gallery.h"
#include "tools/gallery/GalleryService.h"
#include "tools/gallery/GalleryWorkspace.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QVBoxLayout>

namespace settings_screens {

// Keeps the gallery's session in memory: nothing reaches a keyring.
class MemorySecrets final : public SecretStore {
public:
    // Reads find nothing and writes are dropped, so a session over this store neither picks up an
    // earlier sign-in nor leaves one behind.
    std::optional<QByteArray> read(const QString&, const QString&, Interaction) override { return std::nullopt; }
    void write(const QString&, const QString&, const QByteArray&) override {}
    void remove(const QString&, const QString&) override {}
    void removeAll(const QString&) override {}
};

// One set of answers serves every state of window(): an account being deleted, a linked but
// blocked Telegram, a WhatsApp link with notifications on, and settings for one surface.
void answer(GalleryService& service)
{
    service.answer(QStringLiteral("GET /api/v1/me/deletion"), 200, R"({"deleting":true,"purgeAt":"2027-01-15T10:00:00Z"})");
    service.answer(QStringLiteral("GET /api/v1/me/telegram"), 200,
                   R"({"enabled":true,"botUsername":"zazor_bot","link":{"username":"aida","linkedAt":"2026-11-01T10:00:00Z",
                       "blocked":true,"notifyVia":"telegram"}})");
    service.answer(QStringLiteral("GET /api/v1/me/whatsapp"), 200,
                   R"({"enabled":true,"notificationsAvailable":true,"link":{"last4":"4821","notifications":true}})");
    service.answer(QStringLiteral("GET /api/v1/me/settings"), 200,
                   R"({"surfaces":[{"surface":"macos","notifications":{"marketing":false,"reminders":true},"behavior":{}}]})");
}

QWidget* window(GalleryWorkspace& workspace, const QString& state, bool pixel)
{
    // Written on each call, true or false, because the store is shared: the value from a paged
    // picture would otherwise still hold for the next plain one.
    UserDefaults::standard().setValue(QStringLiteral("world.pixel.enabled"), pixel);
    answer(workspace.service());
    const bool guest = state == QLatin1String("guest");
    AppData& data = guest ? workspace.guestData() : workspace.data();
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    // Storage has a view of its own that needs only the data, so it leaves before a session or
    // preferences are made.
    if (state == QLatin1String("storage")) {
        layout->addWidget(new StorageSettingsView(data));
        return page;
    }
    const ZazorClient client = data.client();
    // The function given to the session returns the same client whatever authorisation it is
    // passed, so its calls go where the rest of the picture's do. The client is captured by copy,
    // as this function returns long before the session ends.
    auto* session = new Session(KeychainStore(QStringLiteral("app.zazor.gallery"), false, std::make_shared<MemorySecrets>()),
                                &UserDefaults::standard(), [client](ZazorClient::Auth) { return client; }, data.clock());
    // The settings view takes the session by reference, so the session must not end with this
    // function; the page owns it from here on.
    session->setParent(page);
    if (guest) {
        session->startLocal();
        session->useLocalClient(client);
    }
    // Preferences set the interface language when made; the picture keeps
    // the gallery's.
    const QString language = L10n::locale();
    auto* preferences = new AppPreferences(UserDefaults::standard(), data.clock(), {}, page);
    L10n::configure(language, {});
    // "character": a user with a character of their own; "unavailable": the
    // desktop's notification service does not answer.
    const std::optional<AvatarTraits> avatar =
        state == QLatin1String("character") ? std::optional<AvatarTraits>(Avatar::presets().value(1, Avatar::standard()))
                                            : std::nullopt;
    // The avatar is the second preset for "character", or the standard one if there are fewer than
    // two presets; in the other states it is absent.
    const AuthUser user(data.userId(), QStringLiteral("aida@example.test"), QStringLiteral("Aida"), std::nullopt,
                        avatar, QStringLiteral("user"), QStringLiteral("active"));
    NotificationCenter* notifications = &PushCenter::shared().notificationCenter();
    // A centre in memory with its permission denied stands in for the shared one, so this picture
    // does not depend on the desktop it is drawn on. The page owns it.
    if (state == QLatin1String("unavailable")) {
        auto* silent = new InMemoryNotificationCenter(page);
        silent->setAuthorization(NotificationCenter::Authorization::denied);
        notifications = silent;
    }
    auto* view = new SettingsView(user, data, *session, *preferences, *notifications, {});
    layout->addWidget(view);
    return page;
}

QWidget* screen(GalleryWorkspace& workspace, const QString& state)
{
    return window(workspace, state, false);
}

// The paged layout of the pixel world: "account" and "guest" show the
// window's rows; "theme" and "signIn" one of its pages open.
QWidget* paged(GalleryWorkspace& workspace, const QString& state)
{
    // Four states come down to two windows: "theme" and "signIn" both begin as the account's.
    const bool guest = state == QLatin1String("guest");
    QWidget* page = window(workspace, guest ? QStringLiteral("guest") : QStringLiteral("account"), true);
    // Found in every state, because window() leaves out the SettingsView only for "storage", which
    // is not passed from here.
    auto* view = page->findChild<SettingsView*>();
    if (state == QLatin1String("theme") || state == QLatin1String("signIn")) {
        const QString row = state == QLatin1String("theme") ? QStringLiteral("profile.theme") : QStringLiteral("profile.signIn");
        // Rows are found by object name, and several buttons may share one. The test is isHidden()
        // rather than isVisible(), because the page has not been shown yet and isVisible() would
        // be false for each of them. The loop stops at the first click, which may change the page
        // and the buttons in this list.
        for (QAbstractButton* button : view->findChildren<QAbstractButton*>(row))
            if (!button->isHidden()) {
                button->click();
                break;
            }
    }
    return page;
}

// The settings screen's alert over a page: a choice the disk did not take.
QWidget* alert(GalleryWorkspace&, const QString&)
{
    auto* page = new QWidget;
    page->setAutoFillBackground(true);
    QMessageBox* box = GuestsAlert::show(
        page, QStringLiteral("settings.error"), L10n::Common::error(),
        L10n::Storage::saveFailed(L10n::Storage::diskFull()), {}, GuestsAlert::Button::standardOk);
    // Drawn inside the page, where the picture can take it.
    box->setParent(page, Qt::Widget);
    // The size has to be settled before the next line uses the width for centring. A box 300 wide
    // lands at x 90 in a page of 480, the width this picture is registered with below.
    box->adjustSize();
    box->move((480 - box->width()) / 2, 40);
    // Changing a widget's parent hides it, so the box has to be shown again even though it was
    // already up.
    box->show();
    return page;
}

// The states are handed to the builders as plain text, so each name here has to match the
// comparisons in window() and paged(). An unknown one would give the ordinary account picture.
const bool registered = [] {
    Gallery::add({QStringLiteral("settings-alert"), {QStringLiteral("diskFull")}, QSize(480, 300), alert});
    Gallery::add({QStringLiteral("settings"),
                  {QStringLiteral("account"), QStringLiteral("guest"), QStringLiteral("character"),
                   QStringLiteral("unavailable"), QStringLiteral("storage")},
                  QSize(660, 3100), screen});
    Gallery::add({QStringLiteral("settings-paged"),
                  {QStringLiteral("account"), QStringLiteral("guest"), QStringLiteral("theme"), QStringLiteral("signIn")},
                  QSize(660, 900), paged});
    return true;
}();

}  // namespace settings_screens
