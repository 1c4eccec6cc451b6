#pragma once

#include "ZazorKit/world/IslandResolve.h"
#include "api/account/OnboardingFlowStep.h"
#include "api/records/AvatarTraits.h"
#include "api/records/FamilyCircle.h"
#include "api/records/Space.h"

#include <QCoro/QCoroTask>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtCore/QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace Components::Schemas {
struct ProductMediaItem;
}

class AppData;
class QSettings;
class Session;

// The first-run setup: the service's list of steps shown one at a time, the
// answers of each step (name, avatar, country, first island or circle,
// voice, first task) and the routines every step uses to move on. Steps
// only move forward; the screen ends by calling `onFinish`, which its
// presenter answers by removing it.
class OnboardingModel : public QObject {
    Q_OBJECT
public:
    struct Inputs {
        QStringList steps;
        std::function<void()> onFinish;
        // The flow's step when the service's flow embeds this screen.
        std::optional<OnboardingFlowStep> presentation;
        // The device's region code, or empty; the system locale's by default.
        std::function<QString()> region;
        // Whether the microphone and speech recognition are both allowed.
        std::function<bool()> voiceReady;
        // The voice permission states: none undecided, false refused.
        std::function<std::optional<bool>()> voiceState;
    };

    static constexpr std::chrono::milliseconds dumpDelay{500};

    OnboardingModel(Inputs inputs, AppData& data, Session* session, QSettings& defaults, QObject* parent = nullptr);
    ~OnboardingModel() override;

    AppData& data() const { return *data_; }
    const QStringList& steps() const { return inputs_.steps; }
    int index() const { return index_; }
    bool pixelWorld() const { return pixelWorld_; }
    bool isBusy() const { return busy_; }

    std::optional<QString> currentStep() const;
    std::optional<Components::Schemas::ProductMediaItem> currentMedia() const;
    QString stepTitle(const QString& own) const;
    QString stepHint(const QString& own) const;
    // The current step's product video, when its address is accepted.
    std::optional<QUrl> videoUrl() const;

    const QString& name() const { return name_; }
    void setName(const QString& name);
    const AvatarTraits& avatar() const { return avatar_; }
    void setAvatar(const AvatarTraits& avatar);
    const QString& country() const { return country_; }
    // The device's region code now, or empty.
    QString deviceRegion() const { return inputs_.region(); }
    void setCountry(const QString& country);
    const QString& firstItem() const { return firstItem_; }
    void setFirstItem(const QString& text);
    const std::optional<bool>& voiceAllowed() const { return voiceAllowed_; }
    void refreshVoice();

    bool showsNewCircle() const { return showsNewCircle_; }
    void setShowsNewCircle(bool shows);
    // The island the country step suggests: the country's, whatever was
    // picked on the island step.
    IslandStarters::Starter suggestedStarter() const;
    // The island the island step builds: the picked one, else the suggestion.
    IslandStarters::Starter starter() const;
    void pickStarter(const QString& id);
    const QString& owner() const { return owner_; }
    void setOwner(const QString& owner);
    const std::optional<Space>& personalSpace() const { return personalSpace_; }
    bool islandFailed() const { return islandFailed_; }

    bool canSubmitName() const;
    bool canSubmitCountry() const;
    bool canCreateItem() const;

    // The screen came on screen: the device's region becomes the country.
    void appeared();
    void advance();
    QCoro::Task<> skipStep();
    QCoro::Task<> submitName();
    QCoro::Task<> submitAvatar();
    // Saves the country; a failure stays on the step with its line, for a retry.
    QCoro::Task<> submitCountry();
    QCoro::Task<> createFirstItem();
    // "Unload your mind": ends the onboarding and opens the brain dump.
    QCoro::Task<> unloadMind();
    QCoro::Task<> buildIsland();
    // What the new-space sheet calls once it created a space; throws to it.
    QCoro::Task<> spaceCreated(Space space, std::optional<FamilyCircle> circle);
    QCoro::Task<> loadMedia();
    // Each showing of the island step looks for the personal space again.
    QCoro::Task<> loadPersonalSpace();
    // The step on screen is the island step (the circle step with the pixel
    // world on).
    bool showsIslandStep() const;

Q_SIGNALS:
    void changed();

private:
    void setBusy(bool busy);
    void trackStepView();
    void trackIsland(bool withProperties);
    void finish();

    Inputs inputs_;
    QPointer<AppData> data_;
    QPointer<Session> session_;
    bool pixelWorld_ = false;
    int index_ = 0;
    bool busy_ = false;
    QString name_;
    AvatarTraits avatar_;
    QString country_;
    QString firstItem_;
    bool createdFirst_ = false;
    std::optional<bool> voiceAllowed_;
    // The product media of the interface language (kept out of this header:
    // its records do not pass the meta-object compiler).
    struct Media;
    std::unique_ptr<Media> media_;
    bool showsNewCircle_ = false;
    std::optional<QString> starter_;
    QString owner_ = QStringLiteral("family");
    std::optional<Space> personalSpace_;
    bool islandFailed_ = false;
    std::optional<QString> viewed_;
};
