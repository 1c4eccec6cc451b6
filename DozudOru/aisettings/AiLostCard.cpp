/*
 * Builds the slot's widgets once and afterwards only updates them: refresh() reads what to draw
 * from the AiLostModel that the slot owns. Clicks go to the model, and its changed signal leads
 * back to refresh(), so no button handler touches a widget itself. The slot also works out its own
 * visibility from setWanted(), the card and the fallback. Once hidden it gets no show event of its
 * own, so an event filter on the parent wakes it. The first show event starts the load one event
 * loop turn later, which leaves the caller time for setSession().
 */
#include "DozudOru/aisettings/AiLostCard.h"

#include "DozudOru/aisettings/AiLostModel.h"
#include "ZazorKit/session/Session.h"
#include "DozudOru/aisettings/AiSettingsRules.h"
#include "DozudOru/aisettings/AiSettingsView.h"
#include "DozudOru/discovery/DiscoveryCard.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "design-system/Appearance.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ZazorButton.h"
#include "design-system/ZazorCard.h"
#include "design-system/ui/SheetHost.h"
#include "design-system/ui/VovuvadoView.h"
#include "l10n/generated/Ai.h"

#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace ai_lost_card {

// A flat button that reads as text in a token's colour of the moment.
QPushButton* textButton(const QString& name, const QFont& font, QWidget* parent)
{
    // No colour is set here; refresh() tints the button, so it follows the colour scheme.
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(font);
    return button;
}

// Copies the colour as it is now into the palette, so it has to be called again after each scheme
// change.
void tint(QPushButton* button, const DynamicColor& colour)
{
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, colour.current());
    button->setPalette(palette);
}

}  // namespace ai_lost_card

AiLostCard::AiLostCard(AiSettingsEnvironment environment, QWidget* fallback, QWidget* parent)
    : QWidget(parent), model_(new AiLostModel(std::move(environment), this)), fallback_(fallback)
{
    setObjectName(QStringLiteral("today.aiLostSlot"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildCard());
    // The layout makes the slot the fallback's parent. fallback_ is a QPointer, so it reads as
    // null if the widget is deleted earlier.
    if (fallback)
        layout->addWidget(fallback);
    // Queued: the discovery card changes while this slot is being shown.
    if (auto* discovery = qobject_cast<DiscoveryCard*>(fallback))
        connect(discovery, &DiscoveryCard::changed, this, &AiLostCard::refresh, Qt::QueuedConnection);
    bindSheet();
    if (parent)
        parent->installEventFilter(this);
    // A direct connection: refresh() runs inside each model assignment that changes a value, not
    // later.
    connect(model_, &AiLostModel::changed, this, &AiLostCard::refresh);
    connect(&Appearance::instance(), &Appearance::schemeChanged, this, &AiLostCard::refresh);
    // retranslate() and refresh() write to the labels and buttons without null checks, so both
    // must come after buildCard().
    retranslate();
    refresh();
}

// Creates the card with empty texts: retranslate() fills the fixed ones, refresh() the price and
// the caption.
QWidget* AiLostCard::buildCard()
{
    using namespace ai_lost_card;
    card_ = new ZazorCard(new QWidget, this);
    card_->setObjectName(QStringLiteral("today.aiLost"));
    auto* row = new QHBoxLayout(card_->content());
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(int(Theme::Space::m));
    auto* mascot = new VovuvadoView(false, card_->content());
    mascot->setFixedSize(36, 40);
    row->addWidget(mascot, 0, Qt::AlignTop);

    auto* column = new QVBoxLayout;
    column->setSpacing(int(Theme::Space::s));
    title_ = new QLabel(card_);
    title_->setObjectName(QStringLiteral("today.aiLost.title"));
    title_->setWordWrap(true);
    ThemedText::apply(title_, TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold), Theme::text());
    column->addWidget(title_);
    text_ = new QLabel(card_);
    text_->setObjectName(QStringLiteral("today.aiLost.text"));
    text_->setWordWrap(true);
    ThemedText::apply(text_, TypeScale::Style::subheadline, Theme::textMuted());
    column->addWidget(text_);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(int(Theme::Space::s));
    buy_ = new ZazorButton(ZazorButtonStyle::Kind::primary, QString(), card_);
    buy_->setObjectName(QStringLiteral("today.aiLost.buy"));
    buy_->setFont(TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold));
    connect(buy_, &QPushButton::clicked, this, &AiLostCard::startPurchase);
    buttons->addWidget(buy_);
    later_ = textButton(QStringLiteral("today.aiLost.later"), TypeScale::font(TypeScale::Style::subheadline), card_);
    // Goes straight to the model, which stores the time and emits changed; refresh() then swaps
    // the card for the fallback.
    connect(later_, &QPushButton::clicked, model_, &AiLostModel::later);
    buttons->addWidget(later_);
    buttons->addStretch(1);
    column->addLayout(buttons);

    caption_ = new QLabel(card_);
    caption_->setObjectName(QStringLiteral("today.aiLost.caption"));
    caption_->setWordWrap(true);
    ThemedText::apply(caption_, TypeScale::Style::caption, Theme::textMuted());
    column->addWidget(caption_);
    other_ = textButton(QStringLiteral("today.aiLost.other"), TypeScale::font(TypeScale::Style::caption, QFont::DemiBold),
                        card_);
    connect(other_, &QPushButton::clicked, model_, [model = model_] { model->setShowsOther(true); });
    column->addWidget(other_, 0, Qt::AlignLeft);
    row->addLayout(column, 1);
    return card_;
}

// The AI settings in a sheet while the model says so; however it closes,
// the cloud state is asked again once.
void AiLostCard::bindSheet()
{
    settings_ = new SheetHost(this);
    settings_->setObjectName(QStringLiteral("today.sheet.aiSettings"));
    AiLostModel* model = model_;
    settings_->bind(
        model, &AiLostModel::changed, [model] { return model->showsOther() ? QStringLiteral("aiSettings") : QString(); },
        [this, model]() -> QWidget* {
            // The sheet needs the app data; without it there is no content to build.
            AppData* data = model->environment().data;
            if (!data)
                return nullptr;
            // session_ is read when the sheet is built, so a session set after bindSheet() is
            // used. The close callback holds the model weakly because it may be called after the
            // model has gone.
            return AiSettingsView::sheet(*data, session_, [held = QPointer<AiLostModel>(model)] {
                if (held)
                    held->setShowsOther(false);
            });
        },
        [model] { model->setShowsOther(false); });
    settings_->setOnDismiss([this](const QString&) { startLoad(); });
}

// Rebuilds the model's environment around the session, but starts no load and emits nothing.
// Without app data only session_ changes, which the sheet uses.
void AiLostCard::setSession(Session* session)
{
    session_ = session;
    if (AppData* data = model_->environment().data)
        model_->setEnvironment(AiSettingsEnvironment::of(*data, session));
}

void AiLostCard::setEnergy(EnergyModel* energy)
{
    model_->setEnergy(energy);
}

bool AiLostCard::showsCard() const
{
    return model_->shows();
}

// On the first showing the model has no state yet, so refresh() may hide the slot again at once.
// The load below is still started, and its result brings the slot back through changed.
void AiLostCard::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Each showing is a new look at the three days of "Not now".
    refresh();
    if (shownOnce_)
        return;
    // Set before the load is queued, so hiding and showing again within the same turn queues no
    // second one.
    shownOnce_ = true;
    // On the next turn: whoever shows the card hands it the session first.
    QTimer::singleShot(0, this, &AiLostCard::startLoad);
}

void AiLostCard::setWanted(bool wanted)
{
    wanted_ = wanted;
    // Shown, it looks again and hides once it finds nothing to draw.
    setVisible(wanted);
}

// indexOf() looks only at the layout's own items, so a slot inside a nested layout counts as
// outside. refresh() leaves the slot's visibility alone in that case; showing it without a parent
// would open it as a window.
bool AiLostCard::inLayout() const
{
    const QLayout* holder = parentWidget() ? parentWidget()->layout() : nullptr;
    return holder && holder->indexOf(this) >= 0;
}

// ParentAboutToChange arrives while parentWidget() is still the old parent, ParentChange once it
// is the new one, so the filter moves along. A parent passed to the constructor is handled there,
// since this override is not yet in effect while the base class is constructed.
bool AiLostCard::event(QEvent* event)
{
    // The place it lies in shows it again to look again.
    if (event->type() == QEvent::ParentAboutToChange && parentWidget())
        parentWidget()->removeEventFilter(this);
    else if (event->type() == QEvent::ParentChange && parentWidget())
        parentWidget()->installEventFilter(this);
    return QWidget::event(event);
}

// Showing a parent does not show a child that was hidden explicitly, and refresh() hides the slot
// in just that way. show() leads to showEvent(), whose refresh() hides it again if there is still
// nothing to draw. The event is only watched, not consumed.
bool AiLostCard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Show && wanted_ && isHidden() && inLayout())
        show();
    return QWidget::eventFilter(watched, event);
}

// A fallback that is not a DiscoveryCard cannot be asked, so it counts as having something to
// draw.
bool AiLostCard::fallbackNeedsRoom() const
{
    if (!fallback_)
        return false;
    const auto* discovery = qobject_cast<const DiscoveryCard*>(fallback_.data());
    return !discovery || discovery->showsCard() || discovery->looking();
}

void AiLostCard::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        // refresh() has to follow, because the buy button's text and the caption are translated
        // there.
        retranslate();
        refresh();
    }
}

void AiLostCard::retranslate()
{
    title_->setText(L10n::Ai::Lost::title());
    card_->setAccessibleName(L10n::Ai::Lost::title());
    text_->setText(L10n::Ai::Lost::text());
    later_->setText(L10n::Ai::Lost::later());
    other_->setText(L10n::Ai::Lost::other());
}

void AiLostCard::refresh()
{
    // The card and the fallback take turns: one is shown exactly when the other is hidden.
    const bool shows = model_->shows();
    card_->setVisible(shows);
    if (fallback_)
        fallback_->setVisible(!shows);
    // With nothing to draw the slot leaves its layout no gap; it is shown
    // again, and looks again, when its place comes on screen.
    if (inLayout())
        setVisible(wanted_ && (shows || fallbackNeedsRoom()));
    // Both the state and its pack are optional. Without a pack only the buy button goes; the
    // settings and "Not now" buttons stay.
    const auto& cloud = model_->cloud();
    const bool hasPack = cloud && cloud->pack;
    buy_->setVisible(hasPack);
    if (hasPack)
        buy_->setText(L10n::Ai::Lost::buy(AiSettingsRules::count(cloud->pack->price)));
    buy_->setEnabled(model_->canBuy());
    caption_->setText(model_->caption());
    // Tinted on each refresh because the palette holds a fixed colour; schemeChanged also ends up
    // here.
    ai_lost_card::tint(later_, Theme::textMuted());
    ai_lost_card::tint(other_, Theme::primary());
}

// The task object is dropped, but the coroutine runs on. It starts at once, so for a guest changed
// can be emitted before this returns.
void AiLostCard::startLoad()
{
    QCoro::Task<> loading = model_->load();
    Q_UNUSED(loading);
}

// Dropped in the same way; the purchase reports through the model's changed signal and not through
// a result.
void AiLostCard::startPurchase()
{
    QCoro::Task<> buying = model_->buy();
    Q_UNUSED(buying);
}
