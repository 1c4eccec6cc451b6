/*
 * Runs the onboarding: holds the answers, sends each one and moves an index through the list of
 * steps until the last one calls onFinish. The submitting coroutines share a pattern: check, set
 * busy, wait for the service, see whether the model still lives, clear busy, advance. Finishing
 * may destroy the model, so they hold weak pointers and touch no member after a wait without a
 * check. Name, avatar, country and skip go on after a failed request, while the island and the
 * first task stay for another try. Views follow it all through the single changed() signal.
 */
#include "DozudOru/onboarding/OnboardingModel.h"

#include "DozudOru/analytics/AppAnalytics.h"
#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/app/StoreFailureText.h"
#include "DozudOru/onboarding/OnboardingRules.h"
#include "ZazorKit/figures/Avatar.h"
#include "ZazorKit/session/Session.h"
#include "ZazorKit/tasks/Calendar.h"
#include "ZazorKit/tasks/DueFromTitle.h"
#include "api/account/ProductMediaAddress.h"
#include "api/client/APIError.h"
#include "api/client/NetworkError.h"
#include "api/client/TransportError.h"
#include "api/records/OnboardingState.h"
#include "api/schema/Schemas/ProductMediaItem.h"
#include "api/schema/Schemas/ProductMediaResponse.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Route.h"
#include "l10n/generated/Spaces.h"
#include "l10n/generated/Storage.h"
#include "platform/clock/Clock.h"
#include "store/LocalStore.h"

#include <QtCore/QLocale>
#include <QtCore/QLoggingCategory>
#include <QtCore/QSettings>

namespace onboarding_model {

Q_LOGGING_CATEGORY(log, "app.zazor.client.onboarding")

QString systemRegion()
{
    // An unknown territory becomes an empty code, which isCountry() refuses, so the person has to
    // choose one.
    const QLocale::Territory territory = QLocale::system().territory();
    return territory == QLocale::AnyTerritory ? QString() : QLocale::territoryToCode(territory);
}

}  // namespace onboarding_model

using Components::Schemas::ProductMediaItem;

// Complete only in this source, which is why the destructor is defined here too: unique_ptr needs
// the full type to delete it.
struct OnboardingModel::Media {
    QList<ProductMediaItem> items;
};

// The pixel world setting is read once, so the look and the island step stay the same for the life
// of the model.
OnboardingModel::OnboardingModel(Inputs inputs, AppData& data, Session* session, QSettings& defaults, QObject* parent)
    : QObject(parent), inputs_(std::move(inputs)), data_(&data), session_(session),
      pixelWorld_(defaults.value(QStringLiteral("world.pixel.enabled"), false).toBool()), avatar_(Avatar::standard()),
      media_(std::make_unique<Media>())
{
    // From here on region is callable; appeared() and deviceRegion() call it without a check.
    if (!inputs_.region)
        inputs_.region = &onboarding_model::systemRegion;
    // Only a full permission counts at the start. A refusal is left as undecided until
    // refreshVoice() asks for the state.
    if (inputs_.voiceState)
        voiceAllowed_ = inputs_.voiceReady && inputs_.voiceReady() ? std::optional<bool>(true) : std::nullopt;
}

OnboardingModel::~OnboardingModel() = default;

std::optional<QString> OnboardingModel::currentStep() const
{
    return OnboardingRules::currentStep(inputs_.steps, index_);
}

std::optional<ProductMediaItem> OnboardingModel::currentMedia() const
{
    return OnboardingRules::currentMedia(media_->items, currentStep());
}

QString OnboardingModel::stepTitle(const QString& own) const
{
    const std::optional<ProductMediaItem> media = currentMedia();
    // The flow's title wins, then the media's, then the step's own; an empty text counts as none.
    return OnboardingRules::stepText(inputs_.presentation ? inputs_.presentation->title : std::nullopt,
                                     media ? std::optional(media->title) : std::nullopt, own);
}

QString OnboardingModel::stepHint(const QString& own) const
{
    const std::optional<ProductMediaItem> media = currentMedia();
    return OnboardingRules::stepText(inputs_.presentation ? inputs_.presentation->body : std::nullopt,
                                     media ? std::optional(media->hint) : std::nullopt, own);
}

std::optional<QUrl> OnboardingModel::videoUrl() const
{
    const std::optional<ProductMediaItem> media = currentMedia();
    if (!media || !data_)
        return std::nullopt;
    return Components::Schemas::mediaURL(media->videoUrl, data_->client().config().baseURL);
}

void OnboardingModel::setName(const QString& name)
{
    name_ = name;
    Q_EMIT changed();
}

void OnboardingModel::setAvatar(const AvatarTraits& avatar)
{
    avatar_ = Avatar::normalized(avatar);
    Q_EMIT changed();
}

void OnboardingModel::setCountry(const QString& country)
{
    country_ = country;
    Q_EMIT changed();
}

void OnboardingModel::setFirstItem(const QString& text)
{
    firstItem_ = text;
    Q_EMIT changed();
}

void OnboardingModel::refreshVoice()
{
    if (!inputs_.voiceState)
        return;
    // Readiness is asked first; only without it does the state tell refused from undecided.
    voiceAllowed_ = inputs_.voiceReady && inputs_.voiceReady() ? std::optional<bool>(true) : inputs_.voiceState();
    Q_EMIT changed();
}

void OnboardingModel::setShowsNewCircle(bool shows)
{
    if (showsNewCircle_ == shows)
        return;
    showsNewCircle_ = shows;
    Q_EMIT changed();
}

IslandStarters::Starter OnboardingModel::suggestedStarter() const
{
    // No country is passed as none rather than as an empty code.
    return IslandStarters::suggested(country_.isEmpty() ? std::nullopt : std::optional(country_));
}

IslandStarters::Starter OnboardingModel::starter() const
{
    // A picked id that matches no known starter falls through to the suggestion, so there is
    // always an island to build.
    if (starter_) {
        for (const IslandStarters::Starter& starter : IslandStarters::all()) {
            if (starter.id == *starter_)
                return starter;
        }
    }
    return suggestedStarter();
}

void OnboardingModel::pickStarter(const QString& id)
{
    starter_ = id;
    Q_EMIT changed();
}

void OnboardingModel::setOwner(const QString& owner)
{
    owner_ = owner;
    Q_EMIT changed();
}

bool OnboardingModel::canSubmitName() const
{
    return !busy_ && !name_.trimmed().isEmpty();
}

bool OnboardingModel::canSubmitCountry() const
{
    return !busy_ && OnboardingRules::isCountry(country_);
}

bool OnboardingModel::canCreateItem() const
{
    return !busy_ && !firstItem_.trimmed().isEmpty();
}

void OnboardingModel::appeared()
{
    // Replaces any country set before, so this belongs before the person's own choice.
    country_ = inputs_.region();
    Q_EMIT changed();
    trackStepView();
}

void OnboardingModel::advance()
{
    // With three steps, index 1 moves on to 2, and index 2 finishes and stays at 2. An empty list
    // finishes at the first call.
    if (index_ + 1 >= inputs_.steps.size()) {
        finish();
        return;
    }
    ++index_;
    Q_EMIT changed();
    trackStepView();
}

void OnboardingModel::finish()
{
    if (inputs_.onFinish)
        inputs_.onFinish();
}

void OnboardingModel::trackStepView()
{
    const std::optional<QString> step = currentStep();
    // A step is reported once in a row: showing the screen again on the same step sends nothing.
    if (!step || viewed_ == step)
        return;
    viewed_ = step;
    AppAnalytics::track(QStringLiteral("onboarding:step_view"), QJsonObject{{QStringLiteral("step"), *step}});
}

QCoro::Task<> OnboardingModel::skipStep()
{
    const std::optional<QString> step = currentStep();
    if (!step || !data_)
        co_return;
    setBusy(true);
    // Turns null if the screen closes during the request; the coroutine itself runs on.
    const QPointer<OnboardingModel> self(this);
    try {
        co_await data_->client().skipOnboardingStep(*step, std::nullopt);
    } catch (const std::exception& error) {
        // A failed skip is only logged, so a lost connection cannot hold the person on this step.
        qCInfo(onboarding_model::log) << "step skip not sent:" << error.what();
    }
    if (!self)
        co_return;
    // Busy ends first: the last step's advance may end the screen and its model.
    self->setBusy(false);
    self->advance();
}

QCoro::Task<> OnboardingModel::submitName()
{
    // The check covers busy too, so a second press during the request sends nothing.
    if (!canSubmitName() || !data_)
        co_return;
    setBusy(true);
    const QPointer<OnboardingModel> self(this);
    try {
        co_await data_->client().updateProfile(name_.trimmed(), std::nullopt, std::nullopt, std::nullopt);
    } catch (const std::exception& error) {
        qCInfo(onboarding_model::log) << "name not saved:" << error.what();
    }
    if (!self)
        co_return;
    // Busy ends first: the last step's advance may end the screen and its model.
    self->setBusy(false);
    self->advance();
}

QCoro::Task<> OnboardingModel::submitAvatar()
{
    if (busy_ || !data_)
        co_return;
    setBusy(true);
    const QPointer<OnboardingModel> self(this);
    // Kept as it was sent: setAvatar() may change the member during the wait, and the session must
    // get the avatar that was saved.
    const AvatarTraits avatar = avatar_;
    try {
        co_await data_->client().updateProfile(std::nullopt, std::nullopt, avatar, std::nullopt);
        // Reached only after a successful save. Model, session and user are each checked, as any
        // of them may be gone by now.
        if (self && self->session_ && self->session_->user())
            self->session_->update(self->session_->user()->withAvatar(avatar));
    } catch (const std::exception& error) {
        qCInfo(onboarding_model::log) << "avatar not saved:" << error.what();
    }
    if (!self)
        co_return;
    // Busy ends first: the last step's advance may end the screen and its model.
    self->setBusy(false);
    self->advance();
}

QCoro::Task<> OnboardingModel::submitCountry()
{
    if (!canSubmitCountry() || !data_)
        co_return;
    setBusy(true);
    const QPointer<OnboardingModel> self(this);
    try {
        co_await data_->client().updateProfile(std::nullopt, country_, std::nullopt, std::nullopt);
    } catch (const std::exception& error) {
        // The service keeps the step pending, so it comes back at the next
        // start: the person goes on as after a save.
        qCInfo(onboarding_model::log) << "country not saved:" << error.what();
    }
    if (!self)
        co_return;
    // Busy ends first: the last step's advance may end the screen and its model.
    self->setBusy(false);
    self->advance();
}

// Finds the first space, adds the task there, ends the onboarding and opens the new task. Each way
// out before the end clears busy while the model lives, so the person can try again.
QCoro::Task<> OnboardingModel::createFirstItem()
{
    const QString text = firstItem_.trimmed();
    // Once a task ended the onboarding, a second Return makes no second one.
    if (text.isEmpty() || busy_ || createdFirst_ || !data_)
        co_return;
    setBusy(true);
    const QPointer<OnboardingModel> self(this);
    const QPointer<AppData> data = data_;
    // A copy of its own, so the fetch below needs neither the model nor its data pointer.
    const ZazorClient client = data_->client();
    // Named, not a temporary of the co_await: g++ 12 destroys those twice.
    LocalStore::FetchSpaces fetch = [client]() { return client.spaces(); };
    std::optional<Space> space;
    // A failed lookup has said why; only a lookup that found nothing says
    // the space is gone, whatever notice stood before.
    bool failed = true;
    try {
        space = co_await data_->store().firstSpace(std::move(fetch));
        failed = false;
    } catch (const ZazorClient::APIError& error) {
        if (data)
            data->setNotice(error.message);
    } catch (const ZazorClient::NetworkError&) {
        if (data)
            data->setNotice(L10n::Spaces::noConnection());
    } catch (const std::exception& error) {
        // An answer that could not be read is the device's failure to
        // keep it, not an unreachable server.
        if (data)
            data->setNotice(L10n::Storage::saveFailed(StoreFailureText::reason(error)));
    }
    // Both are needed from here on: the model for its flags, the data for the notice and the task.
    if (!self || !data) {
        co_return;
    }
    if (!space) {
        // After a failure the notice set in the catch stays; this one is for a lookup that worked
        // and gave no space.
        if (!failed)
            data->setNotice(L10n::Route::missing());
        self->setBusy(false);
        co_return;
    }
    data->raise(AppData::Revision::circles);
    // The date and the recurrence are read from the text itself, counted from the app's clock.
    const DueFromTitle::Result parsed = DueFromTitle::parse(text, data->clock().now(), Calendar::current());
    // When parsing leaves no title, the whole text becomes the title, so the task is never added
    // with an empty one.
    const std::optional<QString> itemId =
        data->addItem(space->id, parsed.title.isEmpty() ? text : parsed.title, parsed.due, parsed.recurrence);
    if (!itemId) {
        self->setBusy(false);
        co_return;
    }
    // Set before finish(), which may delete the model. The navigation after it goes through data
    // alone.
    self->createdFirst_ = true;
    self->finish();
    data->router().setTab(AppTab::spaces);
    data->router().setSpacesPath({Route::space(space->id), Route::item(*itemId)});
    // Busy lasts until the sync is over, if the model is still there to clear it.
    co_await data->sync();
    if (self)
        self->setBusy(false);
}

QCoro::Task<> OnboardingModel::unloadMind()
{
    if (busy_ || !data_)
        co_return;
    const QPointer<AppData> data = data_;
    // Taken before finish(), after which the model's members may no longer be read.
    Clock& clock = data_->clock();
    finish();
    try {
        // A stopped sleep only cuts the wait short: the dump still opens if the data is alive.
        co_await clock.sleep(dumpDelay);
    } catch (const Clock::Stopped&) {
    }
    if (data)
        data->router().setShowsDump(true);
}

QCoro::Task<> OnboardingModel::loadMedia()
{
    if (!data_)
        co_return;
    const QPointer<OnboardingModel> self(this);
    QList<ProductMediaItem> items;
    try {
        // On failure the list stays empty and replaces the old one, so titles and hints fall back
        // to the flow's or the step's own.
        items = (co_await data_->client().productMedia(L10n::locale(), std::nullopt)).items;
    } catch (const std::exception& error) {
        qCInfo(onboarding_model::log) << "product media not loaded:" << error.what();
    }
    if (!self)
        co_return;
    self->media_->items = items;
    Q_EMIT self->changed();
}

bool OnboardingModel::showsIslandStep() const
{
    // With no current step the comparison is false, so a finished or empty list shows no island.
    return pixelWorld_ && currentStep() == QLatin1String("circle");
}

QCoro::Task<> OnboardingModel::loadPersonalSpace()
{
    if (!data_)
        co_return;
    const QPointer<OnboardingModel> self(this);
    const ZazorClient client = data_->client();
    LocalStore::FetchSpaces fetch = [client]() { return client.spaces(); };
    const LocalStore::SpaceLookup personal = LocalStore::SpaceLookup::personal();
    std::optional<Space> space;
    try {
        space = co_await data_->store().findSpace(personal, std::move(fetch));
    } catch (const std::exception& error) {
        qCInfo(onboarding_model::log) << "personal space not found:" << error.what();
    }
    if (!self)
        co_return;
    // Also stores none after a failure; buildIsland() then reports the island as failed instead of
    // using an older space.
    self->personalSpace_ = space;
    Q_EMIT self->changed();
}

QCoro::Task<> OnboardingModel::buildIsland()
{
    if (busy_ || !data_)
        co_return;
    setBusy(true);
    // Cleared at each try, so the failure line of the last one goes away while this one runs.
    islandFailed_ = false;
    // A family island needs a new circle first: nothing is sent here, and spaceCreated() moves the
    // step on later.
    if (owner_ == QLatin1String("family")) {
        showsNewCircle_ = true;
        setBusy(false);
        co_return;
    }
    const QPointer<OnboardingModel> self(this);
    // The island known when the step was last shown: without one nothing
    // is sent.
    if (!personalSpace_) {
        islandFailed_ = true;
        setBusy(false);
        co_return;
    }
    const QPointer<AppData> data = data_;
    const ZazorClient client = data_->client();
    try {
        // The id and the look are read before the wait starts. After it only local copies are used
        // until the model is checked again.
        const Space changed = co_await client.updateSpaceIsland(personalSpace_->id, starter().look());
        if (!data)
            co_return;
        data->storeSpace(changed);
        data->store().setFirstSpaceId(changed.id);
        // Sent even if the screen has closed meanwhile, so the service learns that the step is
        // done. An error here ends in the same catch as a failed update.
        co_await client.skipOnboardingStep(QStringLiteral("circle"), changed.id);
    } catch (const std::exception& error) {
        qCInfo(onboarding_model::log) << "island not built:" << error.what();
        if (self) {
            self->islandFailed_ = true;
            self->setBusy(false);
        }
        co_return;
    }
    if (!self)
        co_return;
    // Before advance(), which may end the model that holds the answers being reported.
    self->trackIsland(true);
    // Busy ends first: the last step's advance may end the screen and its model.
    self->setBusy(false);
    self->advance();
}

QCoro::Task<> OnboardingModel::spaceCreated(Space space, std::optional<FamilyCircle> circle)
{
    if (!data_)
        co_return;
    const QPointer<OnboardingModel> self(this);
    data_->storeSpace(space, circle);
    data_->store().setFirstSpaceId(space.id);
    // An error goes to the caller: the sheet then stays open and the step does not move on, though
    // the space is already stored.
    co_await data_->client().skipOnboardingStep(QStringLiteral("circle"), space.id);
    if (!self)
        co_return;
    self->showsNewCircle_ = false;
    // Starter and owner are reported only with the pixel world on.
    self->trackIsland(self->pixelWorld_);
    self->advance();
}

void OnboardingModel::trackIsland(bool withProperties)
{
    QJsonObject properties;
    if (withProperties) {
        const QString suggested = suggestedStarter().id;
        // For instance, with nothing picked starter() is the suggestion itself, and "suggested" is
        // true.
        properties = {{QStringLiteral("starter"), starter().id},
                      {QStringLiteral("owner"), owner_},
                      {QStringLiteral("suggested"), starter().id == suggested}};
    }
    AppAnalytics::track(QStringLiteral("world:island_customize"), properties);
}

void OnboardingModel::setBusy(bool busy)
{
    // The flag changes before the signal, so a view that asks canSubmitName() in its slot gets the
    // new answer.
    busy_ = busy;
    Q_EMIT changed();
}
