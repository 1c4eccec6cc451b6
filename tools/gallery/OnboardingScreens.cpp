/*
 * Adds two sets of pictures to the gallery: the built-in first-run steps, and the flow that the
 * service sends. Each builder cans the service's answers before it creates its view, and setup()
 * also puts the pixel setting and one stored space in place first. A state is usually the name of
 * the step to show. The suffix "Pixel" and the names "aiRefused" and "failed" are instead turned
 * into a step plus a setting or a further call on the view's model.
 */
#include "DozudOru/app/AppData.h"
#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/onboarding/OnboardingFlowView.h"
#include "DozudOru/onboarding/OnboardingView.h"
#include "DozudOru/world/PixelWorldSetting.h"
#include "api/records/Space.h"
#include "store/LocalStore.h"
#include "tools/gallery/Gallery.h"
#include "tools/gallery/GalleryService.h"
#include "tools/gallery/GalleryWorkspace.h"

namespace onboarding_screens {

// The first-run setup, one picture per step; "Pixel" states with the pixel
// world on.
QWidget* setup(GalleryWorkspace& workspace, const QString& state)
{
    const bool pixel = state.endsWith(QLatin1String("Pixel"));
    // Written for both outcomes, because the setting is not tied to this view: a picture without
    // the suffix has to switch it off again after one that had it on.
    PixelWorldSetting::setEnabled(pixel);
    // "Pixel" is five characters long, so "countryPixel" becomes "country".
    const QString step = pixel ? state.chopped(5) : state;
    workspace.service().answer(QStringLiteral("GET /api/v1/product/media"), 200, R"({"items":[]})");
    workspace.service().answer(QStringLiteral("PATCH /api/v1/me/profile"), 503,
                               R"({"error":{"code":"unavailable","message":"down"}})");
    Space personal;
    personal.id = QStringLiteral("p1");
    personal.kind = QStringLiteral("personal");
    personal.name = QStringLiteral("Mine");
    workspace.data().store().saveSpaces({personal});
    OnboardingModel::Inputs inputs;
    // The wanted step stands second, so a single advance() from "name" reaches it. For the states
    // "name" and "item" the list simply holds that step twice.
    inputs.steps = {QStringLiteral("name"), step, QStringLiteral("item")};
    inputs.region = [] { return QStringLiteral("KZ"); };
    inputs.voiceReady = [] { return false; };
    // The step is captured by value, since the view keeps this function after setup() has
    // returned. It gives false for "aiRefused" and no value at all for the other steps.
    inputs.voiceState = [step] { return step == QLatin1String("aiRefused") ? std::optional(false) : std::nullopt; };
    // "aiRefused" is a state of the "ai" step and not a step itself, so the real name goes into
    // the list before the inputs are moved into the view.
    if (step == QLatin1String("aiRefused"))
        inputs.steps[1] = QStringLiteral("ai");
    auto* view = new OnboardingView(std::move(inputs), workspace.data(), nullptr, UserDefaults::standard());
    view->model().setName(QStringLiteral("Aigerim"));
    if (step != QLatin1String("name"))
        view->model().advance();
    // Comes after advance(), when the "ai" step is already the current one.
    if (step == QLatin1String("aiRefused"))
        view->model().refreshVoice();
    return view;
}

// Makes a flow with one pending step of the given kind, in the same "start" phase that
// serviceFlow() asks the view for.
OnboardingFlowState flow(const QString& kind)
{
    OnboardingFlowState made;
    made.revision = QStringLiteral("r1");
    made.compatible = true;
    OnboardingFlowStep step;
    step.id = QStringLiteral("s1");
    step.kind = kind;
    step.phase = QStringLiteral("start");
    step.state = QStringLiteral("pending");
    made.screens = {step};
    return made;
}

// The service's flow: an information card, the assistant's offer, a card
// whose "Next" could not be recorded, and the first request to the assistant.
QWidget* serviceFlow(GalleryWorkspace& workspace, const QString& state)
{
    workspace.service().answer(QStringLiteral("POST /api/v1/me/onboarding/flow"), 503,
                               R"({"error":{"code":"unavailable","message":"down"}})");
    const QString kind = state == QLatin1String("failed") ? QStringLiteral("info") : state;
    auto* view = new OnboardingFlowView(QStringLiteral("start"), flow(kind), [] {}, workspace.data(), nullptr,
                                        UserDefaults::standard());
    // The step is sent on when the view reports that it has appeared, and the POST canned above
    // then meets a 503. The view is also the context object, so the connection ends with it.
    if (state == QLatin1String("failed"))
        QObject::connect(view, &OnboardingFlowView::appeared, view, [view] { view->model().next(); });
    return view;
}

// Initialising this constant is what runs the registration; its value carries no information.
const bool registered = [] {
    Gallery::add({QStringLiteral("onboarding"),
                  {QStringLiteral("name"), QStringLiteral("avatar"), QStringLiteral("country"),
                   QStringLiteral("circle"), QStringLiteral("ai"),
                   QStringLiteral("aiRefused"), QStringLiteral("item"), QStringLiteral("countryPixel"),
                   QStringLiteral("circlePixel")},
                  QSize(620, 640), setup});
    Gallery::add({QStringLiteral("onboarding-flow"),
                  {QStringLiteral("info"), QStringLiteral("ai_offer"), QStringLiteral("failed"),
                   QStringLiteral("first_request")},
                  QSize(620, 560),
                  serviceFlow});
    return true;
}();

}  // namespace onboarding_screens
