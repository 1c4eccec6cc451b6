/*
 * Builds the settings form and keeps it in step with the model: each changed signal runs refresh,
 * which shows, adds or drops the parts the current state allows. The provider, choice and limits
 * sections live on across refreshes, while the switches and the moderation box are rebuilt each
 * time. The setup is loaded on appearance, and the choice section waits for the first load to end.
 * A chooser becomes the second page of the stack, and a consent pending in the model opens one
 * question whose answer goes back to the model.
 */
#include "DozudOru/aisettings/AiKeysView.h"

#include "DozudOru/aisettings/AiChoiceRules.h"
#include "DozudOru/aisettings/AiKeysModel.h"
#include "DozudOru/aisettings/AiLimitsSection.h"
#include "DozudOru/aisettings/AiProviderSection.h"
#include "DozudOru/aisettings/AiSettingsPage.h"
#include "DozudOru/aisettings/AiSettingsWidgets.h"
#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppPreferences.h"
#include "DozudOru/root/motion/ScrollGlide.h"
#include "DozudOru/models/DeviceModelStore.h"
#include "DozudOru/root/layout/AdaptiveForm.h"
#include "DozudOru/root/layout/LayoutRows.h"
#include "ZazorKit/assistant/RemoteDrafts.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ZazorStyle.h"
#include "l10n/generated/Ai.h"
#include "l10n/generated/AiKeys.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Voice.h"
#include "platform/clock/Clock.h"

#include <QCoro/QCoroTimer>
#include <QtCore/QPointer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace ai_keys_view {

using Style = TypeScale::Style;

// The fixed vertical policy keeps a column at the height of its content, so an empty one does not
// take spare space. The box has no parent yet; the form takes it over when it is added as a row.
QWidget* column(const QString& name)
{
    auto* box = new QWidget;
    box->setObjectName(name);
    box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::s));
    return box;
}

}  // namespace ai_keys_view

using namespace ai_keys_view;

AiKeysView::AiKeysView(AiSettingsEnvironment environment, std::optional<QString> focus, QWidget* parent)
    : Screen(parent),
      environment_(std::move(environment)),
      focus_(std::move(focus)),
      model_(new AiKeysModel(this)),
      pages_(new QStackedWidget(this)),
      form_(new AdaptiveForm)
{
    setObjectName(QStringLiteral("aiKeys"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages_);
    pages_->addWidget(form_);
    switches_ = column(QStringLiteral("aiKeys.switches"));
    loading_ = AiSettingsWidgets::text(QStringLiteral("aiKeys.loading"), L10n::AiKeys::loading(), Style::body,
                                       Theme::textMuted());
    QWidget* providers = column(QStringLiteral("aiKeys.providers"));
    // The cast holds because column always installs a QVBoxLayout; the typed pointer is needed to
    // insert sections at a position.
    providers_ = qobject_cast<QVBoxLayout*>(providers->layout());
    moderation_ = column(QStringLiteral("aiKeys.moderation"));
    noProviders_ = AiSettingsWidgets::text(QStringLiteral("aiKeys.noProviders"), L10n::AiKeys::noProviders(),
                                           Style::footnote, Theme::textMuted());
    QWidget* lower = column(QStringLiteral("aiKeys.lower"));
    lower_ = qobject_cast<QVBoxLayout*>(lower->layout());
    // The order of this list is the order of the rows on the screen.
    for (QWidget* row : {switches_, loading_, providers, moderation_, noProviders_, lower})
        form_->addRow(row);
    connect(model_, &AiKeysModel::changed, this, &AiKeysView::refresh);
    if (AppData* data = environment_.data) {
        // Preferences affect only the switches, so their signal skips the full refresh.
        if (AppPreferences* preferences = data->preferences())
            connect(preferences, &AppPreferences::changed, this, &AiKeysView::refreshSwitches);
        connect(&data->deviceModels(), &DeviceModelStore::changed, this, &AiKeysView::refresh);
    }
    addAppearanceTask(QStringLiteral("load"), [this](TaskGuard) { return load(); });
    // Sets the visibility of the rows for the time before any signal has come.
    refresh();
}

QCoro::Task<> AiKeysView::load()
{
    if (!environment_.client)
        co_return;
    const QPointer<AiKeysView> self(this);
    // The model is a child of this view and may go with it during the wait, hence the check that
    // follows.
    co_await model_->load(environment_.client());
    if (!self)
        co_return;
    // Set even when the reads failed. The model's last changed signal comes before this line, so
    // without the refresh below the choice section would not be built until some later change.
    hasLoaded_ = true;
    refresh();
    if (!focus_)
        co_return;
    // Preferences that were not read are treated as one choice for all uses.
    const QString target = AiChoiceRules::focusedRow(*focus_, !model_->prefs() || model_->prefs()->single);
    // A moment for the rows to be laid out before going to the use's row.
    if (AppData* data = environment_.data) {
        try {
            co_await data->clock().sleep(std::chrono::milliseconds(300));
        } catch (const Clock::Stopped&) {
            // The clock was stopped during the wait, so the scroll is given up.
            co_return;
        }
    } else {
        // Without app data there is no clock to ask, so the plain timer gives the same wait.
        co_await QCoro::sleepFor(std::chrono::milliseconds(300));
    }
    if (!self)
        co_return;
    scrollTo(target);
}

// Centres the choice row of `use`; a use without a row scrolls nothing.
void AiKeysView::scrollTo(const QString& use)
{
    QWidget* row = form_->widget() ? form_->widget()->findChild<QWidget*>(QStringLiteral("aiKeys.choice.") + use)
                                   : nullptr;
    if (!row)
        return;
    // The middle is measured in the form's content, not in the visible part. A row at 900 with
    // height 40 has its middle at 920; in a viewport 600 high the target is 920 - 300 = 620.
    const int middle = row->mapTo(form_->widget(), QPoint(0, row->height() / 2)).y();
    ScrollGlide::to(form_->verticalScrollBar(), middle - form_->viewport()->height() / 2);
}

// Runs on any change of the model or the device models, often several times in one load, so each
// step must give the same result when repeated.
void AiKeysView::refresh()
{
    const bool loading = model_->isLoading();
    // The loading line is for a load with nothing to show yet; a reload keeps the existing rows
    // without it.
    loading_->setVisible(loading && !model_->config());
    refreshSwitches();
    refreshProviders();
    refreshModeration();
    // Held back during a load, when an empty list only means that the answer has not come.
    noProviders_->setVisible(model_->providers().isEmpty() && !loading);
    AppData* data = environment_.data;
    const bool deviceReady = data && data->deviceModels().modelReady();
    // Saved choices, a cloud model list or a ready device model is enough by itself. With a failed
    // load and a ready device model the section still appears; with neither it does not.
    const bool choosable = hasLoaded_ && data && (model_->prefs() || !model_->models().isEmpty() || deviceReady);
    if (!choice_ && choosable) {
        choice_ = new AiChoiceSection(*model_, data->deviceModels(), focus_,
                                      [this](const AiChoiceSection::Presentation& p) { present(p); });
        // Index 0 keeps the choices above the limits, whichever of the two was built first.
        lower_->insertWidget(0, choice_);
    } else if (choice_ && !choosable) {
        // Nothing left to choose from takes the section with it, picks not
        // yet saved included; when something returns the section starts
        // again from the saved choices.
        choice_->hide();
        // Deletion waits for the event loop, because this refresh may have been started from
        // inside the section; hiding it first takes it off the screen at once.
        choice_->deleteLater();
        choice_ = nullptr;
    }
    if (!limits_ && model_->usage()) {
        limits_ = new AiLimitsSection(*model_);
        lower_->addWidget(limits_);
    } else if (limits_ && !model_->usage()) {
        // Usage that could not be read again takes its figures with it; a
        // usage that comes back builds the section anew.
        limits_->hide();
        limits_->deleteLater();
        limits_ = nullptr;
    }
    // Refresh comes again while the question is open, and the second test keeps it from opening
    // another.
    if (model_->needsConsent() && !consentQuestion())
        askConsent();
}

void AiKeysView::refreshSwitches()
{
    LayoutRows::clear(switches_->layout());
    AppData* data = environment_.data;
    AppPreferences* preferences = data ? data->preferences() : nullptr;
    // Without a client the platform stays empty, and the rule below decides with that.
    const QString platform = environment_.client ? environment_.client().platform() : QString();
    if (!preferences || !RemoteDrafts::allowedByPlatform(model_->config(), platform))
        return;
    // The switches outlive this call and the preferences belong to someone else, so the handlers
    // hold them weakly.
    const QPointer<AppPreferences> held(preferences);
    QWidget* drafts = AiSettingsWidgets::section(QStringLiteral("aiKeys.remoteDrafts"), QString(),
                                                 L10n::Ai::Remote::about());
    auto* draftsSwitch = new QCheckBox(L10n::Ai::Remote::on());
    draftsSwitch->setObjectName(QStringLiteral("aiKeys.remoteDrafts.on"));
    ZazorStyle::setSwitch(draftsSwitch);
    // Set before toggled is connected, so showing the stored value does not write it back.
    draftsSwitch->setChecked(preferences->aiRemoteDrafts());
    // The switch stays visible but disabled while the preferences give no choice for drafts.
    draftsSwitch->setEnabled(RemoteDrafts::draftsChoice(model_->prefs()).has_value());
    connect(draftsSwitch, &QCheckBox::toggled, this, [held](bool on) {
        if (held)
            held->setAiRemoteDrafts(on);
    });
    AiSettingsWidgets::rows(drafts)->addWidget(draftsSwitch);
    QWidget* speech = AiSettingsWidgets::section(QStringLiteral("aiKeys.remoteSpeech"), QString(),
                                                 L10n::Voice::remoteSpeechAbout());
    auto* speechSwitch = new QCheckBox(L10n::Voice::remoteSpeech());
    speechSwitch->setObjectName(QStringLiteral("aiKeys.remoteSpeech.on"));
    ZazorStyle::setSwitch(speechSwitch);
    // The stored value goes in before the connection here too, for the same reason as above.
    speechSwitch->setChecked(preferences->aiRemoteSpeech());
    connect(speechSwitch, &QCheckBox::toggled, this, [held](bool on) {
        if (held)
            held->setAiRemoteSpeech(on);
    });
    AiSettingsWidgets::rows(speech)->addWidget(speechSwitch);
    switches_->layout()->addWidget(drafts);
    switches_->layout()->addWidget(speech);
}

void AiKeysView::refreshProviders()
{
    const QList<AiConfig::Provider> providers = model_->providers();
    QStringList ids;
    for (const AiConfig::Provider& provider : providers)
        ids.append(provider.id);
    // A section lives as long as its provider is listed, keeping what is
    // typed in it across reloads.
    for (auto it = providerSections_.begin(); it != providerSections_.end();) {
        if (!ids.contains(it.key())) {
            // Deleted later, as the refresh may come from this section's own signal; the entry
            // leaves the hash now, so a provider that returns gets a new section.
            it.value()->deleteLater();
            it = providerSections_.erase(it);
        } else {
            ++it;
        }
    }
    for (qsizetype i = 0; i < providers.size(); ++i) {
        // A reference into the hash: an unknown id adds a null entry, and the assignment below
        // fills it in place.
        AiProviderSection*& section = providerSections_[providers.at(i).id];
        // A section that exists is neither rebuilt nor moved, and a repeated id does not get a
        // second one.
        if (section)
            continue;
        section = new AiProviderSection(*model_, providers.at(i));
        // The position follows the service's order: with A and C shown, a new B listed between
        // them has i = 1 and lands between them. The minimum keeps the index inside the layout.
        providers_->insertWidget(int(std::min<qsizetype>(i, providers_->count())), section);
    }
}

void AiKeysView::refreshModeration()
{
    LayoutRows::clear(moderation_->layout());
    // A configuration that was not read, or does not mention moderation, counts as off and leaves
    // the column empty.
    if (!model_->config() || !model_->config()->moderationEnabled.value_or(false))
        return;
    QWidget* box = AiSettingsWidgets::section(QStringLiteral("aiKeys.moderation.section"),
                                              L10n::Ai::Moderation::title());
    QVBoxLayout* rows = AiSettingsWidgets::rows(box);
    rows->addWidget(AiSettingsWidgets::text(QStringLiteral("aiKeys.moderation.body"), L10n::Ai::Moderation::body(),
                                            Style::footnote, Theme::text()));
    // The buttons keep this beyond the call, so they test it before use.
    const QPointer<AiKeysModel> model(model_);
    if (model_->hasModerationConsent()) {
        rows->addWidget(AiSettingsWidgets::text(QStringLiteral("aiKeys.moderation.accepted"),
                                                L10n::Ai::Moderation::accepted(), Style::footnote, Theme::textMuted()));
        rows->addWidget(AiSettingsWidgets::button(QStringLiteral("aiKeys.moderation.revoke"),
                                                  L10n::Ai::Moderation::revoke(),
                                                  [model] {
                                                      // Withdrawing asks no question: the request goes out
                                                      // at once, and the stored answer brings the other
                                                      // button back through refresh.
                                                      if (model)
                                                          model->revokeModerationConsent();
                                                  }),
                        0, Qt::AlignLeft);
    } else {
        rows->addWidget(AiSettingsWidgets::button(QStringLiteral("aiKeys.moderation.agree"),
                                                  L10n::Ai::Moderation::agree(),
                                                  [model] {
                                                      // Only raises the request. The change it emits runs
                                                      // refresh, which opens the question, and the consent
                                                      // is sent from there.
                                                      if (model)
                                                          model->askModerationConsent();
                                                  }),
                        0, Qt::AlignLeft);
    }
    moderation_->layout()->addWidget(box);
}

QMessageBox* AiKeysView::consentQuestion() const
{
    // The box is found by the name askConsent gives it, so there is no pointer to reset when it
    // deletes itself. Changing one name without the other would let questions pile up.
    return findChild<QMessageBox*>(QStringLiteral("aiKeys.consentQuestion"), Qt::FindDirectChildrenOnly);
}

void AiKeysView::askConsent()
{
    // The caller must have checked that a consent is pending. The copy keeps the texts on one id
    // while the box is built.
    const QString pending = *model_->needsConsent();
    // Moderation has its own texts; for any other id the texts are made with the provider's id.
    const bool moderation = pending == AiKeysModel::moderationConsent();
    auto* box = new QMessageBox(this);
    box->setObjectName(QStringLiteral("aiKeys.consentQuestion"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->setIcon(QMessageBox::NoIcon);
    box->setText(moderation ? L10n::Ai::Moderation::title() : L10n::AiKeys::Consent::title(pending));
    box->setInformativeText(moderation ? L10n::Ai::Moderation::body() : L10n::AiKeys::Consent::body(pending));
    QPushButton* cancel = box->addButton(L10n::Common::cancel(), QMessageBox::RejectRole);
    cancel->setObjectName(QStringLiteral("aiKeys.consent.cancel"));
    QPushButton* agree = box->addButton(L10n::AiKeys::Consent::agree(), QMessageBox::AcceptRole);
    agree->setObjectName(QStringLiteral("aiKeys.consent.agree"));
    // Return sends, Escape cancels, as in any question of two buttons.
    box->setDefaultButton(agree);
    box->setEscapeButton(cancel);
    const QPointer<AiKeysModel> model(model_);
    // Agreeing reads the pending consent before the question closes; any
    // way of closing it drops the request.
    connect(box, &QMessageBox::buttonClicked, this, [model, agree](QAbstractButton* clicked) {
        // grantConsent takes the id by value, so dropping the request when the box finishes does
        // not disturb the call already under way. If the grant fails, the model's problem is what
        // remains to show.
        if (clicked == agree && model && model->needsConsent())
            model->grantConsent(*model->needsConsent());
    });
    connect(box, &QMessageBox::finished, this, [model] {
        if (model)
            model->clearConsentRequest();
    });
    // Returns at once; the answer comes through the two connections above.
    box->open();
}

QWidget* AiKeysView::chooser() const
{
    // The form is page 0, so a second page can only be the chooser. This holds as long as nothing
    // else is added to the stack.
    return pages_->count() > 1 ? pages_->widget(1) : nullptr;
}

void AiKeysView::present(const AiChoiceSection::Presentation& presentation)
{
    // An earlier chooser goes first, so the stack never holds more than two pages.
    closeChooser();
    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(int(Theme::Space::l), 0, int(Theme::Space::l), 0);
    for (const AiChoiceRules::Option& option : presentation.options) {
        // The handler copies the callback and the value, because the presentation is only borrowed
        // for this call while the rows stay until the page closes.
        rows->addWidget(AiSettingsWidgets::choiceRow(QStringLiteral("aiChooser.") + option.value, option.label,
                                                     option.value == presentation.selected,
                                                     [this, select = presentation.select, value = option.value] {
                                                         // The choice is handed over before the page goes,
                                                         // while the row that was clicked still exists.
                                                         select(value);
                                                         closeChooser();
                                                     }));
    }
    rows->addStretch(1);
    auto* page = new AiSettingsPage(QStringLiteral("aiChooser"), presentation.title, list, [this] { closeChooser(); });
    pages_->addWidget(page);
    // Adding a page does not show it, so it is made current explicitly.
    pages_->setCurrentWidget(page);
}

void AiKeysView::closeChooser()
{
    // Does nothing when no chooser is open, so present and the page's own close action can both
    // call it freely.
    if (QWidget* page = chooser()) {
        pages_->setCurrentIndex(0);
        pages_->removeWidget(page);
        // removeWidget leaves the page alive. It is deleted later because this often runs inside a
        // click on one of its rows.
        page->deleteLater();
    }
}
