/*
 * Registers two dump pictures with the gallery, each made by a builder that turns a state name
 * into a ready widget. The builder of the upgrade picture puts canned answers into the workspace's
 * service first and makes the sheet afterwards, so that requests for energy packs and the balance
 * find them. Registration is a side effect of initialising a constant, so nothing has to call this
 * code by name.
 */
#include "DozudOru/app/AppData.h"
#include "DozudOru/dump/DumpSheet.h"
#include "DozudOru/dump/DumpUpgradeSection.h"
#include "DozudOru/voice/VoiceDraftsSheet.h"
#include "api/records/Space.h"
#include "tools/gallery/Gallery.h"
#include "tools/gallery/GalleryWorkspace.h"

namespace dump_screens {

QWidget* sheet(GalleryWorkspace& workspace, const QString&)
{
    return new DumpSheet(workspace.data().router(), [] {});
}

// The review of drafts sorted by rules with the cloud choices under them:
// a guest; cloud AI used up today; nothing to offer; a pack with requests
// left; a pack to buy; a pack the balance falls short of.
QWidget* upgrade(GalleryWorkspace& workspace, const QString& state)
{
    const bool guest = state == QLatin1String("guest");
    AppData& data = guest ? workspace.guestData() : workspace.data();
    // Guest, limited, buy and short share the last answer: two packs and nothing left. Limited
    // therefore differs from buy by the flag handed to the section, not by this JSON.
    const QByteArray energy =
        state == QLatin1String("enable") ? R"({"energy":{"packs":[{"size":50,"price":60}],"left":3,"total":50,
                                              "today":2,"dailyLimit":20,"active":true}})"
        : state == QLatin1String("none") ? R"({})"
                                         : R"({"energy":{"packs":[{"size":50,"price":60},{"size":200,"price":200}],
                                              "left":0,"total":0,"today":0,"dailyLimit":20,"active":false}})";
    workspace.service().answer(QStringLiteral("GET /api/v1/me/ai/energy"), 200, energy);
    // A balance of 75 covers the pack at 60 but not the one at 200; 15 covers neither.
    workspace.service().answer(QStringLiteral("GET /api/v1/me/energy"), 200,
                               state == QLatin1String("short") ? R"({"balance":15})" : R"({"balance":75})");
    VoiceReview review;
    review.transcript = QStringLiteral("milk and bread, meeting on Thursday, call the plumber");
    review.spaceId = QStringLiteral("s1");
    review.spaceName = QStringLiteral("Home");
    review.dump = true;
    review.drafts = {VoiceDrafts::Draft(QStringLiteral("Milk and bread"), std::nullopt, std::nullopt,
                                        QStringLiteral("milk and bread")),
                     VoiceDrafts::Draft(QStringLiteral("Meeting"), std::nullopt, std::nullopt, QStringLiteral("meeting"))};
    // These actions finish at once and store nothing; the first returns an empty set of ids.
    VoiceDraftsSheet::Actions actions{[](const VoiceReview&, QList<VoiceReview::Draft>, QString) { return QSet<QUuid>(); },
                                      []() -> QCoro::Task<> { co_return; }, [] {}};
    const bool limited = state == QLatin1String("limited");
    // This can be called after upgrade() has returned, so guest and limited are copied; data
    // refers to the workspace's own object, not to a local.
    actions.cloudChoices = [&data, guest, limited](std::function<QCoro::Task<>()> sortAgain) -> QWidget* {
        DumpUpgradeSection::Services services(data.client());
        services.isLocal = guest;
        services.buy = [](qint64) -> QCoro::Task<> { co_return; };
        return new DumpUpgradeSection(std::move(services), limited, std::move(sortAgain));
    };
    return new VoiceDraftsSheet(review, {}, actions);
}

// A state listed here that the builder does not compare with takes the last branches, as buy does.
const bool registered = [] {
    Gallery::add({QStringLiteral("dump-sheet"), {QStringLiteral("start")}, QSize(520, 560), sheet});
    Gallery::add({QStringLiteral("dump-upgrade"),
                  {QStringLiteral("guest"), QStringLiteral("limited"), QStringLiteral("none"), QStringLiteral("enable"),
                   QStringLiteral("buy"), QStringLiteral("short")},
                  QSize(560, 620), upgrade});
    return true;
}();

}  // namespace dump_screens
