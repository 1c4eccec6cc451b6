/*
 * Builds the AI settings screen as a stack whose first page is a form and whose possible second
 * page is a screen pushed over it. The constructor lays out lasting rows and empty holders once,
 * and rebuild() refills those holders from the model's state whenever the model reports a change.
 * User actions go the other way, into the model, the model stores or a pushed page. The open
 * functions and back() share the stack and the noted use, which decides whether closing a page
 * reloads the choices. Static functions wrap the screen, or the keys screen alone, in a sheet with
 * a Done button.
 */
#include "DozudOru/aisettings/AiSettingsView.h"

#include "DozudOru/guest/GuestMomentActions.h"

#include "DozudOru/agents/MacAgentSettingsView.h"
#include "DozudOru/aisettings/AgentAccessView.h"
#include "DozudOru/aisettings/AiDeviceModelSection.h"
#include "DozudOru/aisettings/AiSpeechModelSection.h"
#include "DozudOru/aisettings/CustomModelSheet.h"
#include "DozudOru/aisettings/AiKeysView.h"
#include "DozudOru/aisettings/AiSettingsModel.h"
#include "DozudOru/aisettings/AiSettingsPage.h"
#include "DozudOru/aisettings/AiSettingsRules.h"
#include "DozudOru/aisettings/AiSettingsSections.h"
#include "DozudOru/aisettings/AiSettingsWidgets.h"
#include "DozudOru/app/AppData.h"
#include "DozudOru/app/DozudOruApp.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/calls/chatai/TalkPersonalAiProfileSection.h"
#include "DozudOru/mainwindow/SheetHeader.h"
#include "DozudOru/models/DeviceModelStore.h"
#include "DozudOru/models/SpeechModelStore.h"
#include "DozudOru/root/layout/AdaptiveForm.h"
#include "DozudOru/root/layout/FullRowDisclosure.h"
#include "DozudOru/root/layout/LayoutRows.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "DozudOru/root/motion/Fade.h"
#include "DozudOru/root/motion/Motion.h"
#include "DozudOru/voice/VoiceLanguagePicker.h"
#include "design-system/Theme.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/generated/Ai.h"
#include "l10n/generated/AiKeys.h"
#include "platform/clock/Clock.h"

#include <QtCore/QPointer>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

#include <chrono>

namespace ai_settings_view {

constexpr std::chrono::milliseconds detailsFade{350};

// An empty box that stays in the form while its contents are replaced. The fixed vertical policy
// holds it to the height its contents ask for, so spare room in the form does not stretch it.
QWidget* holder(const QString& name)
{
    auto* box = new QWidget;
    box->setObjectName(name);
    box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::s));
    return box;
}

// The environment, bound to the application state the screen is made for.
AiSettingsEnvironment bound(AiSettingsEnvironment environment, AppData& data)
{
    // Replaces whatever application state the environment carried, so that the screen and the
    // model made from this environment work on the same one.
    environment.data = &data;
    return environment;
}

}  // namespace ai_settings_view

using namespace ai_settings_view;

AiSettingsView::AiSettingsView(AppData& data, Session* session, QWidget* parent)
    : AiSettingsView(data, AiSettingsEnvironment::of(data, session), parent)
{
}

AiSettingsView::AiSettingsView(AppData& data, AiSettingsEnvironment environment, QWidget* parent)
    : Screen(parent),
      environment_(ai_settings_view::bound(std::move(environment), data)),
      model_(new AiSettingsModel(environment_, this)),
      pages_(new QStackedWidget(this))
{
    // The model is built from environment_, so environment_ has to stay declared before model_ in
    // the class: members are initialised in the order of declaration, not of this list.
    setObjectName(QStringLiteral("aiSettings"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages_);
    form_ = new AdaptiveForm(pages_);
    form_->setObjectName(QStringLiteral("aiSettings.form"));
    pages_->addWidget(form_);
    // The order of the addRow calls from here on is the order on screen. rebuild() changes only
    // what is inside the holders, so a section keeps its place even when it was empty at first.
    start_ = holder(QStringLiteral("aiSettings.startHolder"));
    header_ = holder(QStringLiteral("aiSettings.headerHolder"));
    ways_ = holder(QStringLiteral("aiSettings.waysHolder"));
    details_ = holder(QStringLiteral("aiSettings.details"));
    for (QWidget* section : {start_, header_, ways_})
        form_->addRow(section);
    form_->addRow(AiSettingsWidgets::rowButton(QStringLiteral("aiSettings.localAgent"), L10n::Ai::LocalAgent::title(),
                                               QStringLiteral("desktopcomputer"), true, [this] { openLocalAgent(); }));
    // Decided once, when the screen is made: rebuild() neither adds nor removes this row or the
    // personal chat models below. A screen made for a guest therefore stays without them for its
    // whole life.
    if (!data.isLocal()) {
        form_->addRow(AiSettingsWidgets::rowButton(QStringLiteral("aiSettings.agentAccess"), L10n::Ai::Agents::title(),
                                                   QStringLiteral("link"), true, [this] { openAgentAccess(); }));
    }
    form_->addRow(details_);
    if (!data.isLocal())
        form_->addRow(new TalkPersonalAiProfileSection(TalkAiSession::of(data)));
    moreContent_ = holder(QStringLiteral("aiSettings.moreContent"));
    more_ = new FullRowDisclosure(L10n::Ai::Settings::more(), moreContent_, QStringLiteral("aiSettings.more"));
    more_->setHint(L10n::Ai::Settings::moreHintPhone());
    // The model keeps whether "More" is open, and rebuild() writes that back to the disclosure, so
    // refilling the sections does not lose what the user opened.
    connect(more_, &FullRowDisclosure::expandedChanged, model_, &AiSettingsModel::setShowsMore);
    form_->addRow(more_);
    connect(model_, &AiSettingsModel::changed, this, &AiSettingsView::rebuild);
    // Back in the program (a permission changed in the system's settings,
    // perhaps): the speech access is read again.
    if (qGuiApp) {
        // The model is the context object, so the connection ends with it and the plain pointer
        // captured here cannot be called after its deletion.
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, model_, [model = model_](Qt::ApplicationState now) {
            if (now == Qt::ApplicationActive)
                model->refreshSpeechAccess();
        });
    }
    addAppearanceTask(QStringLiteral("load"), [this](TaskGuard) { return model_->load(); });
    // Fills the sections from the state the model has before the load brings anything, so the form
    // is not blank while waiting.
    rebuild();
}

AiSettingsView::~AiSettingsView() = default;

bool AiSettingsView::showsSections() const
{
    return form_ != nullptr;
}

void AiSettingsView::clearSection(QWidget* holder)
{
    LayoutRows::clear(holder->layout());
}

void AiSettingsView::rebuild()
{
    AppData* data = environment_.data;
    // One copy serves the whole pass, so the guest flag, the shown way, the cloud permission and
    // the footer are judged on the same moment.
    const AiSettingsState state = model_->state();
    for (QWidget* section : {start_, header_, ways_, details_, moreContent_})
        clearSection(section);
    if (state.isLocal)
        start_->layout()->addWidget(AiSettingsSections::start([this] { signIn(); }));
    start_->setVisible(state.isLocal);
    header_->layout()->addWidget(AiSettingsSections::header(*model_));
    ways_->layout()->addWidget(AiSettingsSections::ways(*model_, [this] { openKeys(std::nullopt); }));
    const AiSettingsState::Way shown = AiSettingsRules::shownWay(state);
    // Another way's details come in with the default animation.
    if (detailsWay_ && *detailsWay_ != shown && isVisible() && !Motion::reduceMotion())
        Fade::in(details_, ai_settings_view::detailsFade);
    // Noted only after the comparison above, which needs the earlier way. On the first build there
    // is none, so nothing fades; going from cloud to phone on a visible screen fades, while a
    // rebuild that stays on cloud does not.
    detailsWay_ = shown;
    // Only two ways have details here. For key and agent, and for a cloud that is not allowed, the
    // holder stays empty. The packs also need an account and loaded energy data; without them an
    // allowed cloud shows just the remote model switch.
    if (shown == AiSettingsState::Way::cloud && AiSettingsRules::cloudAllowed(state)) {
        if (!state.isLocal && state.aiEnergy)
            details_->layout()->addWidget(AiSettingsSections::energy(*model_));
        details_->layout()->addWidget(AiSettingsSections::remoteModel(*model_));
    } else if (shown == AiSettingsState::Way::phone) {
        AiDeviceModelSection::Actions actions;
        actions.confirmRemoveAll = [this] { confirmRemoveAll(); };
        actions.addCustom = [this] { openCustomModel(); };
        // The function is copied, so the section does not depend on the screen for it, and an
        // environment without one makes the link do nothing.
        actions.openUrl = [open = environment_.openUrl](const QUrl& url) {
            if (open)
                open(url);
        };
        details_->layout()->addWidget(AiDeviceModelSection::section(data->deviceModels(), actions));
    }
    moreContent_->layout()->addWidget(AiDeviceModelSection::offlineBlock(data->deviceModels()));
    moreContent_->layout()->addWidget(AiSpeechModelSection::section(
        data->speechModels(), [store = QPointer<SpeechModelStore>(&data->speechModels())] {
            if (store)
                store->list(*DozudOruApp::networkTransport());
        }));
    // The picker's callback holds a guarded pointer and does nothing once the model is gone.
    const QPointer<AiSettingsModel> model(model_);
    auto* language = new VoiceLanguagePicker([model] {
        if (model)
            model->refreshSpeechAccess();
    });
    language->setObjectName(QStringLiteral("aiSettings.language"));
    moreContent_->layout()->addWidget(language);
    moreContent_->layout()->addWidget(
        AiSettingsSections::features(*model_, [this](const QString& use) { openKeys(use); }));
    moreContent_->layout()->addWidget(AiSettingsWidgets::text(QStringLiteral("aiSettings.moreFooter"),
                                                              AiSettingsRules::moreFooter(state),
                                                              TypeScale::Style::footnote, Theme::textMuted()));
    // Comes last, when the contents are in place. This is also where a value set from code, as
    // sheet() does with showsMore, reaches the disclosure.
    more_->setExpanded(model_->showsMore());
}

void AiSettingsView::push(QWidget* page)
{
    // The page goes to the end of the stack, which is where back() looks for it. Callers check
    // first that no other page is open.
    pages_->addWidget(page);
    pages_->setCurrentWidget(page);
}

void AiSettingsView::openKeys(const std::optional<QString>& focus)
{
    // A count above 1 means a page already covers the form. A second request is then ignored,
    // which also keeps chosenFeature_ matched to the page that is open.
    if (!form_ || pages_->count() > 1)
        return;
    // Opened from the ways there is no focus, so back() reloads nothing; opened from the row of a
    // use, the use is noted and back() reloads the choices.
    chosenFeature_ = focus;
    push(new AiSettingsPage(QStringLiteral("aiKeys.page"), L10n::AiKeys::title(),
                            new AiKeysView(environment_, focus), [this] { back(); }));
}

void AiSettingsView::openCustomModel()
{
    AppData* data = environment_.data;
    if (!data)
        return;
    // The host is made on first use and kept for later openings. This sheet does not go through
    // the page stack, so back() plays no part in closing it.
    if (!customModel_)
        customModel_ = new SheetHost(this);
    CustomModelSheet::Hub hub;
    hub.openUrl = [open = environment_.openUrl](const QUrl& url) {
        if (open)
            open(url);
    };
    // The content is made by a function that checks the store when it runs, and gives no widget if
    // the store has gone by then.
    customModel_->present(QStringLiteral("customModel"), [store = QPointer<DeviceModelStore>(&data->deviceModels()), hub] {
        return store ? NativeLayout::sheetFrame(new CustomModelSheet(*store, hub)) : nullptr;
    });
}

void AiSettingsView::openAgentAccess()
{
    if (!form_ || pages_->count() > 1)
        return;
    // No use belongs to this page, so closing it must not start the reload in back().
    chosenFeature_.reset();
    push(new AiSettingsPage(QStringLiteral("agentAccess.page"), L10n::Ai::Agents::title(),
                            new AgentAccessView(environment_), [this] { back(); }));
}

void AiSettingsView::openLocalAgent()
{
    if (!form_ || pages_->count() > 1)
        return;
    chosenFeature_.reset();
    push(new AiSettingsPage(QStringLiteral("localAgent.page"), L10n::Ai::LocalAgent::title(),
                            new MacAgentSettingsView(environment_.data->macAgent()), [this] { back(); }));
}

void AiSettingsView::back()
{
    // With only the form left there is nothing to close, so an extra call is harmless. With two
    // pages the count is 2, and the page taken off is at index 1.
    if (pages_->count() <= 1)
        return;
    QWidget* page = pages_->widget(pages_->count() - 1);
    pages_->setCurrentIndex(0);
    pages_->removeWidget(page);
    // removeWidget() only takes the page out of the stack and does not delete it. The deletion is
    // deferred because back() is called from the page's own callback, and the page must outlive
    // that call.
    page->deleteLater();
    // Leaving the keys screen of one use brings its choices back here.
    if (chosenFeature_) {
        chosenFeature_.reset();
        tasks().start(QStringLiteral("reloadChoices"), [this](TaskGuard) { return model_->reloadChoices(); });
    }
}

void AiSettingsView::signIn()
{
    // Hands over the function stored by setDismiss(); in a sheet this is the same one the Done
    // button runs.
    if (environment_.data)
        GuestMomentActions::presentAfterDismiss(GuestMoment::cloud, dismiss_, *environment_.data);
}

QMessageBox* AiSettingsView::removeAllQuestion() const
{
    // The open question is found by its name among the direct children, so no member has to be
    // kept in step with its life. The result is null when none is open.
    return findChild<QMessageBox*>(QStringLiteral("aiSettings.removeAllQuestion"), Qt::FindDirectChildrenOnly);
}

void AiSettingsView::confirmRemoveAll()
{
    if (removeAllQuestion())
        return;
    auto* box = new QMessageBox(this);
    box->setObjectName(QStringLiteral("aiSettings.removeAllQuestion"));
    // Deleting the box on close is what lets the question be asked again: a box that was merely
    // hidden would still be found by removeAllQuestion(), and the check above would return every
    // time.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->setIcon(QMessageBox::NoIcon);
    box->setText(L10n::Ai::Device::removeAllConfirm());
    QPushButton* remove = box->addButton(L10n::Ai::Device::removeAll(), QMessageBox::DestructiveRole);
    remove->setObjectName(QStringLiteral("aiSettings.removeAll.confirm"));
    QPushButton* keep = box->addButton(QMessageBox::Cancel);
    keep->setObjectName(QStringLiteral("aiSettings.removeAll.cancel"));
    // Enter keeps the models, because the default is Cancel rather than the destructive button.
    box->setDefaultButton(keep);
    const QPointer<AppData> data(environment_.data);
    // Removal hangs on this one button, so Cancel or Escape closes the box and changes nothing.
    connect(remove, &QPushButton::clicked, this, [data] {
        if (data)
            data->deviceModels().removeAll();
    });
    // Returns at once without waiting for an answer, which arrives later through the click above.
    box->open();
}

namespace {

// A settings screen in a sheet under its title, with Done.
QWidget* inSheet(const QString& name, const QString& title, const QString& doneName, QWidget* view,
                 std::function<void()> done)
{
    auto* content = new QWidget;
    content->setObjectName(name);
    content->setWindowTitle(title);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* header = new SheetHeader(title, content);
    header->addDoneButton(doneName, std::move(done));
    layout->addWidget(header);
    // The view arrives without a parent; from here the content owns it and deletes it together
    // with the sheet.
    view->setParent(content);
    layout->addWidget(view, 1);
    return NativeLayout::sheetFrame(content);
}

}  // namespace

QWidget* AiSettingsView::sheet(AppData& data, Session* session, std::function<void()> done, bool showsMore)
{
    auto* view = new AiSettingsView(data, session);
    // Passes a copy, since the original is moved into the Done button below. The order matters:
    // after the move there would be nothing reliable left to store.
    view->setDismiss(done);
    if (showsMore)
        view->model().setShowsMore(true);
    return inSheet(QStringLiteral("aiSettings.sheet"), L10n::Ai::Settings::title(), QStringLiteral("aiSettings.done"),
                   view, std::move(done));
}

QWidget* AiSettingsView::keysSheet(AppData& data, Session* session, const std::optional<QString>& focus,
                                   std::function<void()> done)
{
    // The keys screen stands alone here, with no settings screen beneath it, so closing it runs
    // only the given function and not the reload in back().
    return inSheet(QStringLiteral("aiKeys.sheet"), L10n::AiKeys::title(), QStringLiteral("aiKeys.done"),
                   new AiKeysView(AiSettingsEnvironment::of(data, session), focus), std::move(done));
}
