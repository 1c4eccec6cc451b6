/*
 * Adds two screens to the gallery while static objects are being initialised: the avatar settings
 * page, and a grid of people, pets and pixel sprites. Both builders read the look from the state
 * name and set the pixel switch before they create a widget. Each returns a page without a parent,
 * which owns the widgets laid out in it.
 */
#include "DozudOru/aisettings/AiSettingsPage.h"
#include "DozudOru/app/AppData.h"
#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/avatar/AvatarSettingsView.h"
#include "DozudOru/world/AvatarFigureSwitch.h"
#include "DozudOru/world/PetFigureSwitch.h"
#include "DozudOru/world/PixelAvatarView.h"
#include "DozudOru/world/PixelWorldSetting.h"
#include "ZazorKit/figures/Avatar.h"
#include "ZazorKit/figures/Pet.h"
#include "ZazorKit/session/KeychainStore.h"
#include "ZazorKit/session/Session.h"
#include "l10n/generated/Avatar.h"
#include "platform/secrets/SecretStore.h"
#include "tools/gallery/Gallery.h"
#include "tools/gallery/GallerySecrets.h"
#include "tools/gallery/GalleryService.h"
#include "tools/gallery/GalleryWorkspace.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QVBoxLayout>

namespace avatar_screens {

// Called with true or false at the start of both builders, so neither look depends on which screen
// was opened before.
void setPixel(bool pixel)
{
    PixelWorldSetting::setEnabled(pixel);
}

// The avatar settings screen in either layout for each style, and after a
// failed save. States: <classic|pixel>-<human|animal|bean|elder>, failed.
QWidget* settings(GalleryWorkspace& workspace, const QString& state)
{
    // "pixel-bean" gives "pixel" and "bean". "failed" gives a single part, so value(1) falls back
    // to an empty string where at(1) would assert; that state therefore shows the classic look
    // with no saved avatar.
    const QStringList parts = state.split(u'-');
    setPixel(parts.value(0) == QLatin1String("pixel"));
    workspace.service().answer(QStringLiteral("PATCH /api/v1/me/profile"), 503,
                               R"({"error":{"code":"unavailable","message":"down"}})");
    AppData& data = workspace.data();
    const ZazorClient client = data.client();
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    // The factory ignores the kind of authorisation asked for and returns the same client that
    // useLocalClient() gets below. The constructor takes no parent, so setParent() ties the
    // session's life to the page.
    auto* session = new Session(KeychainStore(QStringLiteral("app.zazor.gallery"), false, std::make_shared<GallerySecrets>()),
                                &UserDefaults::standard(), [client](ZazorClient::Auth) { return client; }, data.clock());
    session->setParent(page);
    session->startLocal();
    session->useLocalClient(client);
    // Stays empty for "human" and "failed". The fixed indexes need at least two animal, three bean
    // and four human presets, because at() does not accept an index past the end.
    std::optional<AvatarTraits> saved;
    const QString style = parts.value(1);
    if (style == QLatin1String("animal"))
        saved = Avatar::presets(AvatarStyle::animal).at(1);
    else if (style == QLatin1String("bean"))
        saved = Avatar::presets(AvatarStyle::bean).at(2);
    else if (style == QLatin1String("elder"))
        saved = Avatar::presets(AvatarStyle::human).at(3);
    auto* view = new AvatarSettingsView(*session, saved, {}, [] {});
    if (state == QLatin1String("failed"))
        QObject::connect(view, &Screen::appeared, view, [view] { view->model().save(); });
    // Framed as the settings show it: Save sits in the page's title row.
    layout->addWidget(new AiSettingsPage(QStringLiteral("settings.avatar.page"), L10n::Avatar::title(), view, [] {}));
    return page;
}

// The figures in both looks: people of each style, pets, portraits, and
// the pixel sprite on its ground.
QWidget* figures(GalleryWorkspace&, const QString& state)
{
    const bool pixel = state == QLatin1String("pixel");
    setPixel(pixel);
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    const int pad = 16;
    grid->setContentsMargins(pad, pad, pad, pad);
    grid->setSpacing(12);
    int column = 0;
    // Six figures to a row: the eighth has column 7 and lands in row 1, column 1.
    for (const AvatarTraits& avatar : Avatar::presets()) {
        auto* figure = new AvatarFigureSwitch(avatar, Mood::good);
        figure->setFixedSize(60, 80);
        grid->addWidget(figure, column / 6, column % 6);
        ++column;
    }
    // Pets always go in row 2 while the counter runs on from the presets, so more than twelve
    // presets would spill into their row. After ten presets the four pet cells take columns 4, 5,
    // 0 and 1.
    const QList<std::optional<PetTraits>> pets{std::nullopt, Pet::ofKind(QStringLiteral("dog"), std::nullopt)};
    for (const std::optional<PetTraits>& pet : pets) {
        auto* whole = new PetFigureSwitch(pet);
        whole->setFixedSize(60, 66);
        grid->addWidget(whole, 2, column++ % 6);
        auto* portrait = new PetFigureSwitch(pet, true);
        portrait->setFixedSize(36, 36);
        grid->addWidget(portrait, 2, column++ % 6);
    }
    // These two use the pixel view directly instead of a switch, so they appear in the "drawn"
    // state as well.
    auto* ground = new PixelAvatarView(Avatar::standard(), true, false, false);
    ground->setFixedSize(90, 99);
    grid->addWidget(ground, 3, 0, 1, 2);
    auto* face = new PixelAvatarView(Avatar::presets(AvatarStyle::animal).at(2), false, true, false);
    face->setFixedSize(48, 48);
    grid->addWidget(face, 3, 2);
    // The empty row 4 takes the spare height and keeps the figures at the top.
    grid->setRowStretch(4, 1);
    return page;
}

// The value itself carries nothing; initialising it runs the registration. State names are parsed
// by the builders, so renaming one here means changing the comparisons there.
const bool registered = [] {
    Gallery::add({QStringLiteral("avatar-settings"),
                  {QStringLiteral("classic-human"), QStringLiteral("classic-animal"), QStringLiteral("classic-bean"),
                   QStringLiteral("pixel-human"), QStringLiteral("pixel-elder"), QStringLiteral("pixel-animal"),
                   QStringLiteral("pixel-bean"), QStringLiteral("failed")},
                  QSize(720, 980), settings});
    Gallery::add({QStringLiteral("avatar-figures"), {QStringLiteral("drawn"), QStringLiteral("pixel")}, QSize(520, 460),
                  figures});
    return true;
}();

}  // namespace avatar_screens
