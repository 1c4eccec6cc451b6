/*
 * Builds the pages of two onboarding steps, the circle and the personal island. Clicks go to the
 * OnboardingModel, which holds the state; its changed signal then runs the page's refresh, which
 * sets the widgets from the model. Choices thus show on the page by way of the model. Each page is
 * returned without a parent, so the caller has to take it over.
 */
#include "DozudOru/onboarding/OnboardingSteps.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/islands/IslandChip.h"
#include "DozudOru/world/WorldScenePreview.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/onboarding/OnboardingModel.h"
#include "DozudOru/onboarding/OnboardingPrimaryStyle.h"
#include "DozudOru/onboarding/StarterCard.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButton.h"
#include "design-system/ui/AccessibleSilence.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Onboarding.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace onboarding_circle_steps {

constexpr int previewHeight = 190;
constexpr qreal previewRadius = 20;

// These words serve as the model's owner values and as the endings of text keys and object names.
// Their order is that of the chips, which the island page's refresh matches to them by index.
const QStringList owners{QStringLiteral("family"), QStringLiteral("me"), QStringLiteral("later")};

// Builds the text key at run time: field "name" of a starter reads
// "onboarding.island.starters.<id>.name". A new starter therefore needs its texts under its id.
QString starterText(const QString& id, const char* field)
{
    return L10n::string(QStringLiteral("onboarding.island.starters.") + id + QLatin1Char('.') + QLatin1String(field));
}

}  // namespace onboarding_circle_steps

// Creating a circle only raises a flag in the model here; skipping moves on through the model.
// Both buttons are locked while the model is busy, so that a second click cannot start another
// action.
QWidget* OnboardingSteps::circle(OnboardingModel& model)
{
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("onboarding.step.circle"));
    auto* layout = OnboardingSteps::column(body);
    layout->addWidget(header(model, L10n::Onboarding::circleTitle(), L10n::Onboarding::circleHint()));
    ZazorButton* create = OnboardingPrimaryStyle::button(L10n::Onboarding::circleCreate(), model.pixelWorld(),
                                                         QStringLiteral("onboarding.circleCreate"));
    QObject::connect(create, &QPushButton::clicked, &model, [&model] { model.setShowsNewCircle(true); });
    layout->addWidget(create, 0, Qt::AlignLeft);
    auto* skip = new ZazorButton(ZazorButtonStyle::Kind::secondary, L10n::Onboarding::circleSkip());
    skip->setObjectName(QStringLiteral("onboarding.circleSkip"));
    QObject::connect(skip, &QPushButton::clicked, &model, [&model] { model.skipStep(); });
    layout->addWidget(skip, 0, Qt::AlignLeft);
    const auto refresh = [&model, create, skip] {
        create->setEnabled(!model.isBusy());
        skip->setEnabled(!model.isBusy());
    };
    // The page is the context object, so the connection ends with it. With the model as context,
    // refresh could run later on pointers to deleted buttons.
    QObject::connect(&model, &OnboardingModel::changed, body, refresh);
    // Run once by hand, because the model need not signal before the page is first shown.
    refresh();
    return body;
}

QWidget* OnboardingSteps::island(OnboardingModel& model)
{
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("onboarding.step.island"));
    auto* layout = OnboardingSteps::column(body);
    layout->addWidget(header(model, L10n::Onboarding::Island::title(), L10n::Onboarding::Island::hint()));

    // The personal island in the chosen look, in the pixel world.
    auto* previewBox = new QWidget;
    previewBox->setObjectName(QStringLiteral("onboarding.island.preview"));
    auto* previewLayout = new QVBoxLayout(previewBox);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    auto* preview = new WorldScenePreview(onboarding_circle_steps::previewHeight, onboarding_circle_steps::previewRadius,
                                          WorldScenePreview::Corners::all, &model.data(), previewBox);
    preview->setObjectName(QStringLiteral("onboarding.island.scene"));
    // The cards below name every island; the picture only repeats the pick.
    AccessibleSilence::apply(preview);
    // Stays hidden until refresh finds a personal island to draw.
    preview->hide();
    previewLayout->addWidget(preview);
    layout->addWidget(previewBox);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(int(Theme::Space::s));
    grid->setVerticalSpacing(int(Theme::Space::s));
    QList<StarterCard*> cards;
    for (int i = 0; i < IslandStarters::all().size(); ++i) {
        const IslandStarters::Starter& starter = IslandStarters::all().at(i);
        auto* card = new StarterCard(onboarding_circle_steps::starterText(starter.id, "name"),
                                     onboarding_circle_steps::starterText(starter.id, "sub"));
        card->setObjectName(QStringLiteral("onboarding.island.starter.") + starter.id);
        // The id is captured by value, as `starter` is a reference that ends with this pass of the
        // loop.
        QObject::connect(card, &QAbstractButton::clicked, &model, [&model, id = starter.id] { model.pickStarter(id); });
        // Two cards to a row: the card with index 3 goes to row 1, column 1.
        grid->addWidget(card, i / 2, i % 2);
        cards.append(card);
    }
    layout->addLayout(grid);

    QLabel* ownerCaption =
        ThemedText::label(L10n::Onboarding::Island::owner().toUpper(), TypeScale::Style::caption, Theme::textMuted());
    ownerCaption->setFont(TypeScale::font(TypeScale::Style::caption, QFont::Bold));
    layout->addWidget(ownerCaption);
    auto* chips = new QHBoxLayout;
    QList<IslandChip*> ownerChips;
    for (const QString& owner : onboarding_circle_steps::owners) {
        // Starts unpicked; the refresh at the end marks the model's owner.
        auto* chip = new IslandChip(L10n::string(QStringLiteral("onboarding.island.owners.") + owner), false,
                                    [&model, owner] { model.setOwner(owner); });
        chip->setObjectName(QStringLiteral("onboarding.island.owner.") + owner);
        chips->addWidget(chip);
        ownerChips.append(chip);
    }
    chips->addStretch(1);
    layout->addLayout(chips);
    // Empty for now, as the hint depends on the owner and is filled in by refresh.
    QLabel* ownerHint = ThemedText::label(QString(), TypeScale::Style::footnote, Theme::textMuted());
    ownerHint->setWordWrap(true);
    layout->addWidget(ownerHint);
    QLabel* failed = ThemedText::label(L10n::Onboarding::Island::failed(), TypeScale::Style::footnote, Theme::danger());
    failed->setObjectName(QStringLiteral("onboarding.island.failed"));
    layout->addWidget(failed);
    ZazorButton* build = OnboardingPrimaryStyle::button(L10n::Onboarding::Island::build(), model.pixelWorld(),
                                                        QStringLiteral("onboarding.island.build"));
    // A failed build comes back through the model's islandFailed(), which shows the label above.
    QObject::connect(build, &QPushButton::clicked, &model, [&model] { model.buildIsland(); });
    layout->addWidget(build, 0, Qt::AlignLeft);
    auto* skip = new QPushButton(L10n::Onboarding::skip());
    skip->setObjectName(QStringLiteral("onboarding.island.skip"));
    QObject::connect(skip, &QPushButton::clicked, &model, [&model] { model.skipStep(); });
    layout->addWidget(skip, 0, Qt::AlignLeft);

    // Sets what can change on the page from the model, and so may run any number of times. It
    // captures the lists of cards and chips by value, since the local ones end with this function.
    const auto refresh = [&model, preview, cards, ownerChips, ownerHint, failed, build, skip] {
        const QString current = model.starter().id;
        // Finds the picked card by the end of its object name, so the names given above must keep
        // ending in the starter's id. The dot makes the whole id count: a pick of, say, "cove"
        // does not also check a card ending in ".alcove".
        for (StarterCard* card : cards)
            card->setChecked(card->objectName().endsWith(QLatin1Char('.') + current));
        // Relies on the chips having been added in the order of `owners`.
        for (int i = 0; i < ownerChips.size(); ++i)
            ownerChips.at(i)->setPicked(onboarding_circle_steps::owners.at(i) == model.owner());
        ownerHint->setText(L10n::string(QStringLiteral("onboarding.island.ownerHints.") + model.owner()));
        failed->setVisible(model.islandFailed());
        build->setEnabled(!model.isBusy());
        skip->setEnabled(!model.isBusy());
        // A copy of the model's space: giving it the starter's look changes the picture alone, and
        // the user's island keeps its own until it is built.
        std::optional<Space> space = model.personalSpace();
        if (space)
            space->island = model.starter().look();
        // The preview waits for the personal island; it then wears the
        // starter's look.
        preview->setVisible(space.has_value());
        // The model also signals for things that do not touch the picture, such as being busy;
        // comparing first spares the scene a needless reset. Without a space the hidden preview
        // keeps its last one.
        if (space && preview->space() != space)
            preview->setSpace(space);
    };
    QObject::connect(&model, &OnboardingModel::changed, body, refresh);
    refresh();
    return body;
}
