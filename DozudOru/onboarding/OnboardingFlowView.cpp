/*
 * Shows the current step of an OnboardingFlowModel as one content widget that fills the screen.
 * The model's changed signal leads to rebuild(), which keeps the content while the step's id stays
 * the same and otherwise replaces it with the embedded setup, the first request or a card. Buttons
 * call the model, whose next changed signal closes the circle. Pictures are loaded over a network
 * transport that is created at first need and then shared by later cards.
 */
#include "DozudOru/onboarding/OnboardingFlowView.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/DozudOruApp.h"
#include "DozudOru/assistant/AssistantView.h"
#include "DozudOru/calls/videonote/VideoPreview.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/onboarding/OnboardingRules.h"
#include "DozudOru/onboarding/OnboardingView.h"
#include "DozudOru/root/RouteDestination.h"
#include "DozudOru/root/layout/ProgressSpinner.h"
#include "DozudOru/world/room/HorizontalStrip.h"
#include "ZazorKit/session/Session.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButton.h"
#include "design-system/ui/NavigationStack.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Onboarding.h"
#include "l10n/generated/OnboardingFlow.h"
#include "l10n/generated/Voice.h"
#include "platform/network/HttpTransport.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace onboarding_flow_view {

// An upper limit: in a narrower window the card shrinks with it.
constexpr int cardWidth = 640;
// A limit for the fit, not a fixed height: a small picture is scaled up towards it, and a wide one
// may stay lower.
constexpr int pictureHeight = 240;
// Unlike the picture, the video gets exactly this height.
constexpr int videoHeight = 220;

// A media address of the step, read against the service's base address; none
// for text that forms no address.
std::optional<QUrl> address(const std::optional<QString>& text, const QUrl& base)
{
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    // Strict parsing refuses malformed text instead of repairing it.
    const QUrl relative(text->trimmed(), QUrl::StrictMode);
    if (!relative.isValid())
        return std::nullopt;
    // A bare path such as media/a.png takes scheme and host from the base, while text with a
    // scheme of its own keeps it. That is why the scheme is tested on the result: a file or data
    // address is turned away here. QUrl holds schemes in lower case, so the plain comparison is
    // enough.
    const QUrl resolved = base.resolved(relative);
    if (resolved.scheme() != QLatin1String("https") && resolved.scheme() != QLatin1String("http"))
        return std::nullopt;
    if (resolved.host().isEmpty())
        return std::nullopt;
    return resolved;
}

// A card's picture: scaled, up or down, to fit the card's width and the
// picture height, its proportions kept, drawn from the leading edge.
class FittedPicture : public QLabel {
public:
    // With no real limit on the width, the height decides: a 1200 by 800 picture asks for 360 by
    // 240.
    QSize sizeHint() const override { return fitted(QWIDGETSIZE_MAX); }
    // An invalid size sets no minimum, so a wide picture doesn't stop the card from getting
    // narrower.
    QSize minimumSizeHint() const override { return {}; }
    bool hasHeightForWidth() const override { return !pixmap().isNull(); }
    int heightForWidth(int width) const override { return fitted(width).height(); }

protected:
    // The base class isn't called, as it would draw the pixmap in its own size. The fitted picture
    // starts at the left edge and is centred in height: 200 high in a label of 220 begins at 10.
    void paintEvent(QPaintEvent*) override
    {
        if (pixmap().isNull())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QSize size = fitted(width()).boundedTo(this->size());
        painter.drawPixmap(QRect(QPoint(0, (height() - size.height()) / 2), size), pixmap());
    }

private:
    QSize fitted(int width) const
    {
        const QSize source = pixmap().size();
        if (source.isEmpty())
            return {};
        // The tighter side wins. For 1200 by 800, a width of 560 gives 360 by 240, limited by the
        // height, and a width of 300 gives 300 by 200.
        return source.scaled(width, pictureHeight, Qt::KeepAspectRatio);
    }
};

}  // namespace onboarding_flow_view

// The model is a child of this view and ends with it. host_ must exist before the first rebuild(),
// which adds the content to it.
OnboardingFlowView::OnboardingFlowView(QString phase, OnboardingFlowState flow, std::function<void()> onFinish,
                                       AppData& data, Session* session, QSettings& defaults, QWidget* parent)
    : Screen(parent), model_(new OnboardingFlowModel(data, std::move(phase), std::move(flow), std::move(onFinish), this)),
      session_(session), defaults_(defaults)
{
    setObjectName(QStringLiteral("screen.OnboardingFlowView"));
    host_ = new QVBoxLayout(this);
    host_->setContentsMargins(0, 0, 0, 0);
    connect(model_, &OnboardingFlowModel::changed, this, &OnboardingFlowView::rebuild);
    rebuild();
}

// Kept apart from the constructor, so a view is reported, or an empty flow ended, when the screen
// appears and not when it is built.
void OnboardingFlowView::appear()
{
    model_->appeared();
}

void OnboardingFlowView::rebuild()
{
    const std::optional<OnboardingFlowStep> step = model_->currentStep();
    const std::optional<QString> id = step ? std::optional(step->id) : std::nullopt;
    // With no step left content_ is null, so two missing ids never count as the same card.
    if (content_ && id == shownId_) {
        // The same card: only its busy and failed marks change.
        content_->setEnabled(!model_->isBusy());
        // Only a card has this label; for the other two kinds of content the search finds nothing.
        if (auto* failure = content_->findChild<QLabel*>(QStringLiteral("onboardingFlow.failed")))
            failure->setVisible(model_->failed());
        return;
    }
    shownId_ = id;
    // The path goes before its pages do.
    assistantPath_.reset();
    if (content_) {
        content_->hide();
        // Deletion waits for the event loop because this may run inside a call from the old
        // content, as when the embedded setup reports its end. Until then it is hidden, so that it
        // takes no room beside its successor.
        content_->deleteLater();
    }
    content_ = nullptr;
    if (!step)
        return;
    // The embedded steps are asked for first, then the first request; a kind that matches neither
    // is shown as a card.
    const QStringList steps = OnboardingRules::embeddedSteps(step->kind);
    if (!steps.isEmpty())
        content_ = embedded(*step, steps);
    else if (step->kind == QLatin1String("first_request"))
        content_ = firstRequest(*step);
    else
        content_ = card(*step);
    host_->addWidget(content_);
}

QWidget* OnboardingFlowView::embedded(const OnboardingFlowStep& step, const QStringList& steps)
{
    OnboardingModel::Inputs inputs;
    inputs.steps = steps;
    inputs.presentation = step;
    const QPointer<OnboardingFlowModel> model(model_);
    // Calls the model through a guarded pointer, so an end reported after the model is gone does
    // nothing. stepHandled() may replace this very content before it returns.
    inputs.onFinish = [model] {
        if (model)
            model->stepHandled();
    };
    return new OnboardingView(std::move(inputs), *model_->data(), session_, defaults_);
}

QWidget* OnboardingFlowView::firstRequest(const OnboardingFlowStep& step)
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("onboardingFlow.firstRequestPage"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(int(Theme::Space::l), int(Theme::Space::l), int(Theme::Space::l), int(Theme::Space::l));
    QLabel* title = ThemedText::label(step.title.value_or(L10n::OnboardingFlow::firstTitle()), TypeScale::Style::headline,
                                      Theme::text());
    title->setObjectName(QStringLiteral("onboarding.firstRequest"));
    header->addWidget(title, 1);
    auto* done = new ZazorButton(ZazorButtonStyle::Kind::secondary, L10n::Common::done());
    done->setObjectName(QStringLiteral("onboarding.close"));
    // The task that comes back is dropped here and at the other buttons: a QCoro task starts at
    // once and runs on without being awaited.
    connect(done, &QPushButton::clicked, model_, [this] { model_->putAside(); });
    header->addWidget(done);
    column->addLayout(header);
    QLabel* hint = ThemedText::label(step.body.value_or(L10n::OnboardingFlow::firstHint()), TypeScale::Style::footnote,
                                     Theme::textMuted());
    hint->setWordWrap(true);
    hint->setContentsMargins(int(Theme::Space::l), 0, int(Theme::Space::l), 0);
    column->addWidget(hint);

    // The built-in examples stand in only when the step has no list. A list that is present but
    // empty gives a strip without buttons.
    const QStringList examples = step.examples.value_or(QStringList{L10n::OnboardingFlow::example1(),
                                                                    L10n::OnboardingFlow::example2(),
                                                                    L10n::OnboardingFlow::example3()});
    // The style's own spacing between the buttons.
    auto* row = new HorizontalStrip(-1, QMargins(int(Theme::Space::l), 0, int(Theme::Space::l), int(Theme::Space::s)));
    row->setObjectName(QStringLiteral("onboardingFlow.examples"));
    row->showBar();
    for (int i = 0; i < examples.size(); ++i) {
        auto* example = new ZazorButton(ZazorButtonStyle::Kind::secondary, examples.at(i));
        example->setObjectName(QStringLiteral("onboardingFlow.example.%1").arg(i + 1));
        // The text is copied into the lambda, since examples is gone when this function returns.
        // Object names count from 1, so index 0 is onboardingFlow.example.1.
        connect(example, &QPushButton::clicked, model_, [this, text = examples.at(i)] { model_->useExample(text); });
        row->addWidget(example);
    }
    column->addWidget(row);
    // The chat keeps a path of its own: what a reply opens shows here, over
    // the chat, not on the AI tab behind this sheet.
    AppData* data = model_->data();
    const QPointer<Session> session(session_);
    // Decided anew at each call: the session's client while the session lives, the application's
    // client after that.
    auto* assistant = new AssistantView(*data, [data, session] { return session ? session->client() : data->client(); });
    assistant->setSession(session_);
    auto* pages = new QStackedWidget;
    pages->setObjectName(QStringLiteral("onboardingFlow.assistantPath"));
    assistantPath_ = std::make_shared<NavigationStack<Route>>(pages, assistant, [this, data](const Route& route) {
        auto* shown = new RouteDestination(route, *data, session_);
        // rebuild() resets the path while its pages wait for deletion, so a late tap on back may
        // find it null. The push below is guarded for the same reason.
        shown->setBack([this] {
            if (assistantPath_)
                assistantPath_->back();
        });
        return shown;
    });
    assistant->setOpenRoute([this](const Route& route) {
        if (assistantPath_)
            assistantPath_->push(route);
    });
    column->addWidget(pages, 1);
    return page;
}

QWidget* OnboardingFlowView::card(const OnboardingFlowStep& step)
{
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("onboardingFlow.card"));
    content->setMaximumWidth(onboarding_flow_view::cardWidth);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(int(Theme::Space::xl), int(Theme::Space::xl), int(Theme::Space::xl), int(Theme::Space::xl));
    column->setSpacing(20);
    QLabel* title =
        ThemedText::label(step.title.value_or(L10n::OnboardingFlow::offerTitle()), TypeScale::Style::title2, Theme::text());
    title->setFont(TypeScale::font(TypeScale::Style::title2, QFont::Bold));
    title->setObjectName(QStringLiteral("onboardingFlow.title"));
    title->setWordWrap(true);
    column->addWidget(title);
    QLabel* body =
        ThemedText::label(step.body.value_or(L10n::OnboardingFlow::offerBody()), TypeScale::Style::body, Theme::textMuted());
    body->setWordWrap(true);
    column->addWidget(body);
    // Both media addresses are read against this base. One that is missing or refused adds no
    // widget, so the card closes up without a gap.
    const QUrl base = model_->data()->client().config().baseURL;
    if (const std::optional<QUrl> image = onboarding_flow_view::address(step.imageUrl, base))
        column->addWidget(picture(*image));
    if (const std::optional<QUrl> video = onboarding_flow_view::address(step.videoUrl, base)) {
        auto* preview = new VideoPreview(*video, false);
        preview->setObjectName(QStringLiteral("onboardingFlow.video"));
        preview->setFixedHeight(onboarding_flow_view::videoHeight);
        column->addWidget(preview);
    }
    // An offer gets "configure models" as a secondary button, which leads to the AI tab and puts
    // the flow aside. Other cards get a primary "next", which records the step as done.
    const bool offer = step.kind == QLatin1String("ai_offer");
    auto* main = new ZazorButton(offer ? ZazorButtonStyle::Kind::secondary : ZazorButtonStyle::Kind::primary,
                                 offer ? L10n::Voice::configureModels() : L10n::Onboarding::next());
    main->setObjectName(offer ? QStringLiteral("onboardingFlow.configure") : QStringLiteral("onboardingFlow.next"));
    connect(main, &QPushButton::clicked, model_, [this, offer] {
        if (offer)
            model_->configureModels();
        else
            model_->next();
    });
    column->addWidget(main, 0, Qt::AlignLeft);
    auto* notNow = new ZazorButton(ZazorButtonStyle::Kind::secondary, L10n::OnboardingFlow::notNow());
    notNow->setObjectName(QStringLiteral("onboardingFlow.notNow"));
    connect(notNow, &QPushButton::clicked, model_, [this] { model_->putAside(); });
    column->addWidget(notNow, 0, Qt::AlignLeft);
    QLabel* failed = ThemedText::label(L10n::OnboardingFlow::loadError(), TypeScale::Style::footnote, Theme::danger());
    // rebuild() finds the label by this name to show or hide it while the card stays; the two
    // names must match.
    failed->setObjectName(QStringLiteral("onboardingFlow.failed"));
    failed->setWordWrap(true);
    failed->setVisible(model_->failed());
    column->addWidget(failed);
    column->addStretch(1);

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("onboardingFlow.cardScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* holder = new QWidget;
    auto* holderLayout = new QHBoxLayout(holder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    // The card takes the width up to its maximum and the stretch gets the rest: in 1000 px the
    // card has 640 and 360 stay empty on the trailing side.
    holderLayout->addWidget(content, 1);
    holderLayout->addStretch(0);
    scroll->setWidget(holder);
    scroll->viewport()->setAutoFillBackground(false);
    // Must follow setWidget(), which turns the filling on. With it off for holder and viewport,
    // the background painted by paintEvent shows through.
    holder->setAutoFillBackground(false);
    // Disabling the scroll area disables the buttons in it. A card built during next() starts this
    // way, and rebuild() enables it once the model is no longer busy.
    scroll->setEnabled(!model_->isBusy());
    return scroll;
}

QWidget* OnboardingFlowView::picture(const QUrl& url)
{
    // A spinner until the picture has come (and when it never does).
    auto* frame = new QWidget;
    frame->setObjectName(QStringLiteral("onboardingFlow.picture"));
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* spinner = new ProgressSpinner(20);
    layout->addWidget(spinner, 0, Qt::AlignLeft);
    auto* image = new onboarding_flow_view::FittedPicture;
    image->setObjectName(QStringLiteral("onboardingFlow.image"));
    image->hide();
    layout->addWidget(image);
    // Parented to this view, so it outlasts a single card and serves the next picture too.
    if (!network_)
        network_ = DozudOruApp::makeNetworkTransport(this);
    HttpRequest request;
    request.url = url;
    HttpExchange* exchange = network_->start(std::move(request));
    // The picture goes with its frame, the spinner with it.
    exchange->events.finished = [exchange, image = QPointer<QLabel>(image), spinner] {
        // First, so that the exchange is released on every way out. The image is tested before
        // anything else because the spinner is a plain pointer, valid only as long as their common
        // frame.
        exchange->deleteLater();
        QPixmap pixmap;
        if (!image || exchange->failure() != NetworkFailure::none || !pixmap.loadFromData(exchange->readAll()))
            return;
        image->setPixmap(pixmap);
        image->show();
        spinner->hide();
    };
    // Leaving the card stops a download still under way. With the exchange as context, the
    // connection is gone once the exchange is deleted, so a finished one isn't aborted afterwards.
    connect(image, &QObject::destroyed, exchange, [exchange] { exchange->abort(); });
    return frame;
}

// The theme colour is read at each paint, so a repaint after a theme change uses the new one.
void OnboardingFlowView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Theme::background().current());
}
