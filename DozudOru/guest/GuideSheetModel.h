#pragma once

#include "api/client/ZazorClient.h"
#include "api/records/Dailies.h"
#include "api/records/GuideState.h"

#include <QCoro/QCoroTask>
#include <QtCore/QObject>

#include <functional>
#include <optional>

class AppData;

// The state of the guide sheet: the mascot's stories and today's personal
// quests, taken and claimed through the service. What is loaded or comes
// back from a claim is handed to the presenter (`onChanged`), so the
// screen that opened the sheet holds it when the sheet closes. A claim
// raises the application's energy revision, which brings the new balance.
// A guest sees only a prompt to sign in and nothing is asked.
class GuideSheetModel : public QObject {
    Q_OBJECT
public:
    using Changed = std::function<void(const std::optional<GuideState>&, const std::optional<Dailies>&)>;

    GuideSheetModel(AppData& data, std::optional<GuideState> state, std::optional<Dailies> dailies,
                    Changed onChanged = {}, QObject* parent = nullptr);

    bool isGuest() const;
    const std::optional<GuideState>& state() const { return state_; }
    const std::optional<Dailies>& dailies() const { return dailies_; }
    const std::optional<QString>& busy() const { return busy_; }
    const std::optional<QString>& notice() const { return notice_; }
    bool claimedNow() const { return claimedNow_; }
    bool showsDone() const { return showsDone_; }
    void setShowsDone(bool shows);
    bool loading() const { return loading_; }
    bool loadFailed() const { return loadFailed_; }

    QList<GuideStory> openStories() const;
    QList<GuideStory> doneStories() const;
    QList<Daily> personalDailies() const;
    QString greeting() const;

    // Stories not done, in the service's order.
    static QList<GuideStory> openStories(const std::optional<GuideState>& state);
    static QList<GuideStory> doneStories(const std::optional<GuideState>& state);
    // The personal quests: done and unclaimed first, then the others not
    // claimed, then the claimed ones, each group in the service's order.
    static QList<Daily> personalDailies(const std::optional<Dailies>& dailies);
    // The quest's title in the interface language, or its built-in one.
    static QString shownTitle(const Daily& daily);

    QCoro::Task<> load();
    QCoro::Task<> take(GuideStory story);
    QCoro::Task<> claimStory(GuideStory story);
    QCoro::Task<> claimDaily(Daily daily);

Q_SIGNALS:
    void changed();

private:
    void handOver();
    void failed();
    void settle();

    AppData& data_;
    std::optional<GuideState> state_;
    std::optional<Dailies> dailies_;
    Changed onChanged_;
    std::optional<QString> busy_;
    std::optional<QString> notice_;
    bool claimedNow_ = false;
    bool showsDone_ = false;
    bool loading_ = false;
    bool loadFailed_ = false;
};
