/*
 * Shows the onboarding steps one after another over a model the screen owns, and opens the sheets
 * and the settings page they need. Buttons and fields change the model; its change signal runs a
 * refresh, which updates the title row and replaces the step body or the video when they differ
 * from what was last shown. The first refresh comes at the end of construction, after the widgets
 * it touches exist. Work that needs the screen to be visible waits for its appearance. The app
 * data is held by reference and must outlive the screen.
 */
#include "DozudOru/onboarding/OnboardingView.h"

#include "DozudOru/aisettings/AiSettingsView.h"
#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppPreferences.h"
#include "DozudOru/calls/videonote/VideoPreview.h"
#include "DozudOru/mainwindow/SheetHeader.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/onboarding/OnboardingGuide.h"
#include "DozudOru/onboarding/OnboardingSteps.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "DozudOru/root/layout/ProgressSpinner.h"
#include "DozudOru/spaces/NewSpaceSheet.h"
#include "DozudOru/voice/VoicePermissionSheet.h"
#include "design-system/Theme.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/generated/Onboarding.h"
#include "l10n/generated/Spaces.h"

#include <QtCore/QEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

// The model is made first: the pages built below read the pixel world, the index and the steps
// from it. As children of the screen, the model and both sheet hosts go with it.
OnboardingView::OnboardingView(OnboardingModel::Inputs inputs, AppData& data, Session* session, QSettings& defaults,
                               QWidget* parent)
    : Screen(parent), model_(new OnboardingModel(std::move(inputs), data, session, defaults, this)), session_(session),
      pages_(new QStackedWidget(this)), newSpace_(new SheetHost(this)), voice_(new SheetHost(this))
{
    setObjectName(QStringLiteral("screen.OnboardingView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages_);
    // The order of these two pages matters: going back selects index 0 and opening the details
    // selects index 1.
    pages_->addWidget(buildSteps());
    pages_->addWidget(buildDetails(data, session));

    // The new-space sheet opens for the family island and the circle step;
    // what it creates ends the step through the model.
    newSpace_->bind(
        model_, &OnboardingModel::changed,
        [this] { return model_->showsNewCircle() ? QStringLiteral("newSpace") : QString(); },
        NativeLayout::sheet([this]() -> QWidget* {
            NewSpaceForm::Inputs space{model_->data().client(), {}, {}, {}, false, true, {}, L10n::Spaces::Kind::home(), {}};
            // In the pixel world the new space takes the look of the starter chosen on the island
            // step.
            if (model_->pixelWorld())
                space.island = model_->starter().look();
            // Creating a space may finish after the screen is gone; the guarded pointer then ends
            // the callback without touching the model.
            const QPointer<OnboardingModel> model(model_);
            space.onCreated = [model](Space created, std::optional<FamilyCircle> circle) -> QCoro::Task<> {
                if (model)
                    co_await model->spaceCreated(std::move(created), std::move(circle));
            };
            return new NewSpaceSheet(std::move(space), &model_->data());
        }),
        [this] { model_->setShowsNewCircle(false); });
    voice_->setWriteBack([this] { voice_->present(QString(), {}); });
    voice_->setOnDismiss([this](const QString&) { model_->refreshVoice(); });
    // Back from the system's settings: the permissions may have changed.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        // While the voice sheet is up its own dismissal reads the permissions, so coming back to
        // the program leaves that to it.
        if (state == Qt::ApplicationActive && !voice_->isPresented())
            model_->refreshVoice();
    });

    connect(model_, &OnboardingModel::changed, this, &OnboardingView::refresh);
    // A language picked on the country step takes effect at once: the texts,
    // the step and its product media in the new language.
    if (AppPreferences* preferences = data.preferences())
        connect(preferences, &AppPreferences::revisionChanged, this, &OnboardingView::relocalise);
    addAppearanceTask(QStringLiteral("media"), [this](TaskGuard) { return model_->loadMedia(); });
    // Nothing has been shown yet, so this builds the body of the current step.
    refresh();
}

OnboardingView::~OnboardingView()
{
    // QObject would cut this connection itself, but only after the widget base has deleted the
    // children. The handler uses the voice sheet and the model, so it has to be cut before that.
    disconnect(qGuiApp, nullptr, this, nullptr);
}

QWidget* OnboardingView::buildSteps()
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // One title row: the title, what runs, and Skip.
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(int(Theme::Space::l), int(Theme::Space::m), int(Theme::Space::l), int(Theme::Space::s));
    title_ = ThemedText::label(QString(), TypeScale::Style::headline, Theme::text());
    title_->setObjectName(QStringLiteral("onboarding.title"));
    bar->addWidget(title_, 1);
    spinner_ = new ProgressSpinner(16);
    bar->addWidget(spinner_);
    skip_ = new QPushButton(L10n::Onboarding::skip());
    skip_->setObjectName(QStringLiteral("onboarding.skip"));
    skip_->setFlat(true);
    connect(skip_, &QPushButton::clicked, model_, [this] { model_->skipStep(); });
    bar->addWidget(skip_);
    column->addLayout(bar);

    auto* content = new QWidget;
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(int(Theme::Space::l), int(Theme::Space::l), int(Theme::Space::l), int(Theme::Space::l));
    stack->setSpacing(int(Theme::Space::l));
    // Settled once, at construction. Without the pixel world the guide stays null, and the refresh
    // passes over it.
    if (model_->pixelWorld()) {
        guide_ = new OnboardingGuide(model_->index(), int(model_->steps().size()));
        stack->addWidget(guide_);
    }
    // Body and video have a host each, so that replacing one leaves the other in place: a new
    // video does not lose what is being typed.
    bodyHost_ = new QVBoxLayout;
    bodyHost_->setContentsMargins(0, 0, 0, 0);
    stack->addLayout(bodyHost_);
    videoHost_ = new QVBoxLayout;
    videoHost_->setContentsMargins(0, 0, 0, 0);
    stack->addLayout(videoHost_);
    // Takes the spare height, which keeps a short step at the top.
    stack->addStretch(1);

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("onboarding.scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    scroll->viewport()->setAutoFillBackground(false);
    // This has to follow setWidget, which turns the background fill on for the widget it receives.
    // With both fills off the colour painted by the screen shows through.
    content->setAutoFillBackground(false);
    column->addWidget(scroll, 1);
    return page;
}

// Builds the page with its header alone; the settings view joins it when the page is first opened.
QWidget* OnboardingView::buildDetails(AppData& data, Session* session)
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("onboarding.details"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new SheetHeader(L10n::Onboarding::aiDetails(), page);
    // The page goes back only through its own control (and the Back key).
    QPushButton* back = header->addDoneButton(QStringLiteral("onboarding.details.done"),
                                              [this] { pages_->setCurrentIndex(0); });
    // Not a default button, so that Enter in a dialog does not press it.
    back->setDefault(false);
    back->setAutoDefault(false);
    back->setShortcut(QKeySequence::Back);
    column->addWidget(header);
    // Made when first asked for: most people never open it.
    details_ = column;
    // A function rather than a value: the environment is put together when the page is opened, not
    // at construction.
    detailsEnvironment_ = [&data, session] { return AiSettingsEnvironment::of(data, session); };
    return page;
}

// The first body is built before the screen appears, when the lookup is still held back. This is
// where it is made up for.
void OnboardingView::appear()
{
    model_->appeared();
    lookForPersonalSpace();
}

void OnboardingView::lookForPersonalSpace()
{
    // Called on appearance and after each new body. Both conditions are needed: the island step
    // can be current before the screen is visible, and the screen visible on another step.
    if (isAppeared() && model_->showsIslandStep())
        tasks().start(QStringLiteral("personalSpace"), [this](TaskGuard) { return model_->loadPersonalSpace(); });
}

void OnboardingView::relocalise()
{
    skip_->setText(L10n::Onboarding::skip());
    // The step id is the same in the new language, so the comparison in the refresh would keep the
    // old body. Forgetting what was shown forces a new one, whose texts are read afresh.
    shownStep_.reset();
    refresh();
    // Before the first appearance there is nothing to repeat: the appearance task loads the media
    // then.
    if (isAppeared())
        tasks().start(QStringLiteral("media"), [this](TaskGuard) { return model_->loadMedia(); });
}

void OnboardingView::refresh()
{
    title_->setText(model_->pixelWorld() ? QString() : L10n::Onboarding::title());
    skip_->setEnabled(!model_->isBusy());
    spinner_->setVisible(model_->isBusy());
    if (guide_)
        guide_->setProgress(model_->index(), int(model_->steps().size()));
    // The outer optional says whether a step was recorded, the inner one whether there was a step
    // at all.
    if (shownStep_ != model_->currentStep())
        rebuildBody();
    const std::optional<QUrl> video = model_->videoUrl();
    // Replaced only for a different address; otherwise each change of the model would start the
    // preview again.
    if (video != shownVideo_) {
        shownVideo_ = video;
        // takeAt hands over the layout item, which does not own its widget, so both are deleted.
        while (QLayoutItem* item = videoHost_->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        if (video) {
            auto* preview = new VideoPreview(*video, true);
            preview->setObjectName(QStringLiteral("onboarding.video"));
            videoHost_->addWidget(preview);
        }
    }
}

void OnboardingView::rebuildBody()
{
    shownStep_ = model_->currentStep();
    // Later: the old body may be the sender of what moved the screen on.
    if (body_) {
        // Deletion waits for the event loop. Hidden at once, the old body does not show beside the
        // new one.
        body_->hide();
        body_->deleteLater();
    }
    body_ = nullptr;
    // Past the last step there is no body, and the pointer stays null.
    if (!*shownStep_)
        return;
    body_ = OnboardingSteps::body(**shownStep_, *model_, [this] { askVoice(); }, [this] { showDetails(); });
    bodyHost_->addWidget(body_);
    // The new body may be the island step, which needs the personal space.
    lookForPersonalSpace();
}

void OnboardingView::showDetails()
{
    // The header is the first entry of the column, so fewer than two means the settings were not
    // made yet. Later openings show the same view again.
    if (details_->count() < 2) {
        AiSettingsEnvironment environment = detailsEnvironment_();
        details_->addWidget(new AiSettingsView(*environment.data, std::move(environment)), 1);
    }
    pages_->setCurrentIndex(1);
}

void OnboardingView::askVoice()
{
    // When the sheet's view reports that it is done, the callback first takes the sheet down and
    // then has the model read the permissions.
    voice_->present(QStringLiteral("voice"), NativeLayout::sheet([this]() -> QWidget* {
                        return new VoicePermissionSheet([this] {
                            voice_->present(QString(), {});
                            model_->refreshVoice();
                        });
                    }));
}

void OnboardingView::paintEvent(QPaintEvent*)
{
    // Painted here because the scroll area and its content leave their background unfilled.
    QPainter painter(this);
    painter.fillRect(rect(), Theme::background().current());
}
