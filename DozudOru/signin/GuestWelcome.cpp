/*
 * Builds the page as one column: the scene across the full width, then the title and subtitle,
 * then the buttons, with a stretch between them that takes up spare height. All of it is made in
 * the constructor and nothing is kept in members, so the page has no state to update later. A
 * click goes straight to one of the two callbacks, and whatever follows is up to the owner that
 * passed them in.
 */
#include "DozudOru/signin/GuestWelcome.h"

#include "DozudOru/islands/IslandsKit.h"
#include "DozudOru/mainwindow/LogoMark.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/signin/GuestEntryButton.h"
#include "DozudOru/world/WorldScenePreview.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButton.h"
#include "l10n/generated/Guest.h"
#include "l10n/generated/Islands.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace guest_welcome {

constexpr int sceneHeight = 340;
constexpr int sceneRadius = 28;

// The placeholder island of the page, made once: a personal space of the
// sample owner with no name.
const std::optional<Space>& sampleIsland()
{
    // A function-local static is built on the first call, so the returned reference stays valid
    // after the function ends.
    static const std::optional<Space> island =
        IslandsKit::sampleSpace(QStringLiteral("guest-welcome"), QStringLiteral("personal"));
    return island;
}

}  // namespace guest_welcome

// Both callbacks must hold a function: calling an empty std::function throws
// std::bad_function_call, and that would happen only at the click.
GuestWelcome::GuestWelcome(std::function<void()> onBuild, std::function<void()> onSignIn, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("signin.welcome"));
    auto* column = new QVBoxLayout(this);
    // No margins here, so that the scene reaches the edges; the header and the actions set their
    // own side margins instead.
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::l));

    // Signed out, there is no application state to show on the island.
    auto* scene = new WorldScenePreview(guest_welcome::sceneHeight, guest_welcome::sceneRadius,
                                        WorldScenePreview::Corners::bottom, nullptr);
    scene->setObjectName(QStringLiteral("start.scene"));
    scene->setSpace(guest_welcome::sampleIsland());
    column->addWidget(scene);

    auto* header = new QVBoxLayout;
    header->setContentsMargins(int(Theme::Space::xl), 0, int(Theme::Space::xl), 0);
    header->setSpacing(int(Theme::Space::m));
    auto* logo = new LogoMark;
    logo->setFixedSize(52, 52);
    header->addWidget(logo);
    auto* title = ThemedText::label(L10n::Islands::Guest::title(), TypeScale::Style::largeTitle, Theme::text());
    // Replaces the label's font with the bold one of the same style, so it has to come after the
    // label is made.
    title->setFont(TypeScale::font(TypeScale::Style::largeTitle, QFont::Bold));
    title->setWordWrap(true);
    header->addWidget(title);
    auto* subtitle = ThemedText::label(L10n::Islands::Guest::subtitle(), TypeScale::Style::body, Theme::textMuted());
    subtitle->setWordWrap(true);
    header->addWidget(subtitle);
    column->addLayout(header);
    column->addStretch(1);

    auto* actions = new QVBoxLayout;
    actions->setContentsMargins(int(Theme::Space::xl), 0, int(Theme::Space::xl), int(Theme::Space::l));
    actions->setSpacing(int(Theme::Space::s));
    auto* signIn = new ZazorButton(ZazorButtonStyle::Kind::dark, L10n::Guest::signIn());
    signIn->setObjectName(QStringLiteral("start.signIn"));
    // The lambda keeps its own copy of the callback, since the constructor's argument is gone by
    // the time of a click.
    connect(signIn, &QPushButton::clicked, this, [onSignIn] { onSignIn(); });
    actions->addWidget(signIn);
    auto* build = new GuestEntryButton;
    build->setObjectName(QStringLiteral("start.build"));
    connect(build, &QPushButton::clicked, this, [onBuild] { onBuild(); });
    // With an alignment the button keeps its own width in the centre, while the sign-in button
    // fills the row.
    actions->addWidget(build, 0, Qt::AlignHCenter);
    auto* perks = ThemedText::label(L10n::Islands::Guest::perks(), TypeScale::Style::footnote, Theme::textMuted());
    perks->setAlignment(Qt::AlignHCenter);
    actions->addWidget(perks);
    column->addLayout(actions);
}
