#pragma once

#include "DozudOru/aisettings/AiSettingsEnvironment.h"
#include "DozudOru/aisettings/AiSettingsState.h"
#include "design-system/ui/Screen.h"

#include <functional>
#include <optional>

class AdaptiveForm;
class AppData;
class AiSettingsModel;
class FullRowDisclosure;
class QMessageBox;
class QStackedWidget;
class SheetHost;
class QVBoxLayout;
class Session;

// The AI settings: which way answers the assistant now and the ways to
// choose among (the cloud for energy, an own key, a model on this
// computer), the packs, the remote model, the on-device models, the coding
// agents on this computer, agent access, the personal chat models, and
// "More" with the offline behaviour, the speech language and the state of
// each use. The keys screen, the coding-agent settings and the agent
// access screen are pushed over it. Each showing loads afresh. It is made
// for an application state (a guest's or an account's).
class AiSettingsView : public Screen {
    Q_OBJECT
public:
    AiSettingsView(AppData& data, Session* session, QWidget* parent = nullptr);
    // With the services of `environment`, for the application state `data`.
    AiSettingsView(AppData& data, AiSettingsEnvironment environment, QWidget* parent = nullptr);
    ~AiSettingsView() override;

    // The screen in a sheet under its title, with Done; `showsMore` opens
    // "More" (with speech on this computer) at once.
    static QWidget* sheet(AppData& data, Session* session, std::function<void()> done, bool showsMore = false);
    // "Keys and models" in a sheet under its title, with Done, for one use
    // or none.
    static QWidget* keysSheet(AppData& data, Session* session, const std::optional<QString>& focus,
                              std::function<void()> done);

    AiSettingsModel& model() const { return *model_; }
    // The form's sections are shown.
    bool showsSections() const;

    // The keys screen, for one use or none; agent access.
    void openKeys(const std::optional<QString>& focus);
    void openAgentAccess();
    // The sheet that adds an own model from the model hub.
    void openCustomModel();
    // The coding agents on this computer.
    void openLocalAgent();
    // Back from a pushed page.
    void back();
    QMessageBox* removeAllQuestion() const;
    // Closes the presentation around the screen (a guest's sign-in does).
    void setDismiss(std::function<void()> dismiss) { dismiss_ = std::move(dismiss); }

private:
    void rebuild();
    void clearSection(QWidget* holder);
    void confirmRemoveAll();
    void push(QWidget* page);
    void signIn();

    AiSettingsEnvironment environment_;
    AiSettingsModel* model_;
    QStackedWidget* pages_;
    AdaptiveForm* form_ = nullptr;
    QWidget* start_ = nullptr;
    QWidget* header_ = nullptr;
    QWidget* ways_ = nullptr;
    QWidget* details_ = nullptr;
    QWidget* moreContent_ = nullptr;
    FullRowDisclosure* more_ = nullptr;
    SheetHost* customModel_ = nullptr;
    // The use whose keys screen is open; its closing reloads the choices.
    std::optional<QString> chosenFeature_;
    // The way whose details the last rebuild showed.
    std::optional<AiSettingsState::Way> detailsWay_;
    std::function<void()> dismiss_;
};
