/*
 * Shows a clickable capsule when a disconnection has lasted for the show delay, and fades it out
 * on reconnection. The setters store a state and ignore a value that is already set. Network,
 * syncing and connection changes redraw the content through refresh, while a disconnection starts
 * a wait on the clock. A generation number ties each wait to the change that began it, so an
 * outdated wait ends without effect. Visibility goes through setShown alone, which draws the
 * symbols before it starts the fade.
 */
#include "DozudOru/root/sync/SyncStatusPill.h"

#include "DozudOru/root/layout/ProgressSpinner.h"
#include "DozudOru/root/motion/SpringFade.h"
#include "ZazorKit/figures/ContinuousRoundedRect.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "l10n/generated/Sync.h"
#include "platform/clock/Clock.h"

#include <QtGui/QPainter>
#include <QtWidgets/QGraphicsDropShadowEffect>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace sync_status_pill {

// The capsule's entrance and exit: a spring of 0.4 s, damped to 0.85.
constexpr SpringMotion fadeSpring{0.4, 0.85};

// The capsule: a translucent surface with a faint ring, the whole of it one
// button.
class Capsule : public QPushButton {
public:
    explicit Capsule(QWidget* parent) : QPushButton(parent)
    {
        setObjectName(QStringLiteral("sync.capsule"));
        setFlat(true);
        setCursor(Qt::PointingHandCursor);
    }

    // The size of its row, not of a button's text.
    QSize sizeHint() const override { return layout() ? layout()->sizeHint() : QPushButton::sizeHint(); }
    // The minimum equals the preferred size, so a layout does not squeeze the capsule below the
    // size of its icon and texts.
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The ring is one pixel wide and centred on its path, so the half pixel inset keeps it
        // inside the widget. A capsule 40 high gives a shape 39 high with a corner radius of 19.5.
        const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const QPainterPath capsule = ContinuousRoundedRect::path(shape, shape.height() / 2);
        QColor fill = Theme::surface().current();
        // Pressing makes the fill slightly more see-through, which is the only pressed state drawn
        // here.
        fill.setAlphaF(isDown() ? 0.85 : 0.92);
        painter.fillPath(capsule, fill);
        QColor ring = Theme::text().current();
        ring.setAlphaF(0.06);
        painter.setPen(QPen(ring, 1));
        painter.drawPath(capsule);
    }
};

QLabel* label(QWidget* parent, const QFont& font, const char* name)
{
    auto* text = new QLabel(parent);
    text->setObjectName(QString::fromLatin1(name));
    text->setFont(font);
    text->setTextFormat(Qt::PlainText);
    // The label lies on top of the button, and without this it would take the mouse events meant
    // for the capsule.
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    return text;
}

// Stores the colour as it is at the time of the call, so the label keeps it until colour runs
// again from refresh.
void colour(QLabel* label, const DynamicColor& color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color.current());
    label->setPalette(palette);
}

}  // namespace sync_status_pill

SyncStatusPill::SyncStatusPill(Clock& clock, std::function<void()> retry, QWidget* parent)
    : QWidget(parent), clock_(clock), retry_(std::move(retry))
{
    using namespace sync_status_pill;
    setObjectName(QStringLiteral("sync.status"));
    auto* outer = new QHBoxLayout(this);
    // Room for the shadow below the capsule.
    outer->setContentsMargins(12, 6, 12, 14);
    capsule_ = new Capsule(this);
    outer->addWidget(capsule_, 0, Qt::AlignHCenter);

    auto* row = new QHBoxLayout(capsule_);
    row->setContentsMargins(12, 8, 8, 8);
    row->setSpacing(8);
    icon_ = new QLabel(capsule_);
    icon_->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(icon_, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    title_ = label(capsule_, TypeScale::font(TypeScale::Style::footnote, QFont::DemiBold), "sync.title");
    subtitle_ = label(capsule_, TypeScale::font(TypeScale::Style::caption2), "sync.subtitle");
    texts->addWidget(title_);
    texts->addWidget(subtitle_);
    row->addLayout(texts);
    trailing_ = new QStackedWidget(capsule_);
    trailing_->setFixedWidth(18);
    trailing_->setAttribute(Qt::WA_TransparentForMouseEvents);
    arrow_ = new QLabel(trailing_);
    arrow_->setObjectName(QStringLiteral("sync.retryMark"));
    arrow_->setAlignment(Qt::AlignCenter);
    trailing_->addWidget(arrow_);
    auto* spinner = new ProgressSpinner(12, trailing_);
    spinner->setObjectName(QStringLiteral("sync.spinner"));
    trailing_->addWidget(spinner);
    row->addWidget(trailing_, 0, Qt::AlignVCenter);

    auto* shadow = new QGraphicsDropShadowEffect(capsule_);
    // The alpha is cut to a whole number: 0.12 * 255 is 30.6, which gives 30.
    shadow->setColor(QColor(0, 0, 0, int(0.12 * 255)));
    shadow->setBlurRadius(12);
    shadow->setOffset(0, 4);
    capsule_->setGraphicsEffect(shadow);

    // A click calls retry_ during a sync too, since isSyncing_ only chooses the trailing mark. An
    // empty retry_ makes the click do nothing.
    connect(capsule_, &QPushButton::clicked, this, [this] {
        if (retry_)
            retry_();
    });
    // An explicit hide keeps the pill out of sight when its parent is shown, until setShown brings
    // it up.
    QWidget::setVisible(false);
    // The capsule carries its shadow, so the fade's opacity goes on this
    // outer widget.
    fade_ = new SpringFade(this, sync_status_pill::fadeSpring);
    refresh();
}

QString SyncStatusPill::symbol(bool hasNetwork)
{
    return hasNetwork ? "exclamationmark.icloud"_sym : "wifi.slash"_sym;
}

QString SyncStatusPill::title(bool hasNetwork)
{
    return hasNetwork ? L10n::Sync::serverDown() : L10n::Sync::offline();
}

QString SyncStatusPill::subtitle(bool requiresConnection)
{
    return requiresConnection ? L10n::Sync::requiresConnection() : L10n::Sync::savedLocally();
}

// Each real change raises the generation, reconnections included. Say the connection drops at 0 s
// (generation 1), returns at 1.0 s (2) and drops again at 1.2 s (3). The first wait ends at 1.5 s,
// finds 3 instead of 1 and shows nothing, and the second ends at 2.7 s and shows the capsule.
void SyncStatusPill::setDisconnected(bool disconnected)
{
    if (disconnected == isDisconnected_)
        return;
    isDisconnected_ = disconnected;
    const quint64 generation = ++generation_;
    if (!disconnected) {
        setShown(false);
        return;
    }
    showLater(QPointer<SyncStatusPill>(this), generation);
}

// Static with a guarded pointer, because the pill may be destroyed while the coroutine sleeps.
QCoro::Task<> SyncStatusPill::showLater(QPointer<SyncStatusPill> self, quint64 generation)
{
    // The coroutine runs at once up to this wait, so self is still the live caller here. After the
    // wait it has to be checked again.
    co_await self->clock_.sleep(showDelay);
    if (self && self->generation_ == generation)
        self->setShown(true);
}

void SyncStatusPill::setHasNetwork(bool hasNetwork)
{
    if (hasNetwork == hasNetwork_)
        return;
    hasNetwork_ = hasNetwork;
    refresh();
}

void SyncStatusPill::setSyncing(bool syncing)
{
    if (syncing == isSyncing_)
        return;
    isSyncing_ = syncing;
    refresh();
}

void SyncStatusPill::setRequiresConnection(bool required)
{
    if (required == requiresConnection_)
        return;
    requiresConnection_ = required;
    refresh();
}

// The guard makes a reconnection during the wait harmless: the capsule was not shown yet, so no
// fade starts and no signal goes out.
void SyncStatusPill::setShown(bool shown)
{
    if (shown == isShown_)
        return;
    isShown_ = shown;
    // While hidden, refresh leaves the symbols alone, so they may be missing or belong to an older
    // network state until they are drawn here.
    if (shown)
        drawSymbols();
    // A hide starts at once and takes the widget away once the fade has run
    // out.
    fade_->setShown(shown);
    // Sent when the fade has been started, not when it has ended, so on a hide the widget may
    // still be visible.
    Q_EMIT shownChanged(shown);
}

void SyncStatusPill::refresh()
{
    using namespace sync_status_pill;
    // Texts and colours are brought up to date even while hidden, and only the symbols wait for
    // setShown.
    if (isShown_)
        drawSymbols();
    title_->setText(title(hasNetwork_));
    colour(title_, Theme::text());
    subtitle_->setText(subtitle(requiresConnection_));
    colour(subtitle_, Theme::textMuted());
    // Page 0 is the arrow and page 1 the spinner, in the order the constructor added them.
    trailing_->setCurrentIndex(isSyncing_ ? 1 : 0);
    // The button has no text of its own, so screen readers need the title given as its name.
    capsule_->setAccessibleName(title(hasNetwork_));
    capsule_->setAccessibleDescription(L10n::Sync::retry());
}

// Drawn only while the capsule shows: most starts never show it, and its
// symbols at their own sizes would each load a face of the symbol font.
void SyncStatusPill::drawSymbols()
{
    using namespace sync_status_pill;
    const int iconSize = TypeScale::size(TypeScale::Style::subheadline);
    // The pixmap is made for the current pixel ratio of the widget, so it looks sharp on dense
    // displays.
    icon_->setPixmap(SymbolTable::pixmap(symbol(hasNetwork_), iconSize, Theme::primary().current(), devicePixelRatioF()));
    const int markSize = TypeScale::size(TypeScale::Style::footnote);
    arrow_->setPixmap(SymbolTable::pixmap("arrow.clockwise"_sym, markSize, Theme::textMuted().current(), devicePixelRatioF()));
}
