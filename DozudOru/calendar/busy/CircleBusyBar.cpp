/*
 * Shows one circle's busy times as a row of chips and labels, with a card above it when the
 * sharing hint is due. State comes in through set, and a change rebuilds the row and the hint from
 * the stored fields instead of patching widgets. The switch and the find button only emit signals,
 * so the owner answers a switch by calling set again. The hint's buttons act here: one saves
 * sharing through the session's client and then awaits the owner's callback, the other records the
 * circle in the settings.
 */
#include "DozudOru/calendar/busy/CircleBusyBar.h"

#include "DozudOru/calendar/busy/BusyBarRow.h"
#include "DozudOru/calendar/busy/BusyCircle.h"
#include "DozudOru/calendar/busy/BusyHue.h"
#include "DozudOru/calendar/busy/CapsuleChip.h"
#include "DozudOru/main/Haptics.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "ZazorKit/session/Session.h"
#include "api/schema/Schemas/BusySharing.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButtonRole.h"
#include "design-system/ui/VovuvadoView.h"
#include "l10n/generated/Calendar.h"

#include <QtCore/QSettings>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace circle_busy_bar {

// One setting serves all circles: it holds their ids joined by commas.
const QString dismissedKey = QStringLiteral("calendar.busyHintDismissed");

// The hint's ground: the accent colour, faint, in a rounded card.
class AccentPanel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = Theme::accent().current();
        fill.setAlphaF(0.18f);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(rect(), Theme::Radius::card, Theme::Radius::card);
    }
};

}  // namespace circle_busy_bar

using namespace circle_busy_bar;

CircleBusyBar::CircleBusyBar(Session& session, QSettings& defaults, SharingChanged sharingChanged, QWidget* parent)
    : QWidget(parent), session_(&session), defaults_(defaults), sharingChanged_(std::move(sharingChanged)),
      row_(new BusyBarRow)
{
    setObjectName(QStringLiteral("calendar.circleBusyBar"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(int(Theme::Space::l), 0, int(Theme::Space::l), int(Theme::Space::s));
    layout->setSpacing(int(Theme::Space::s));
    layout->addWidget(row_);
}

void CircleBusyBar::set(const FamilyCircle& circle, const QList<BusyPerson>& people, bool unknown, bool shown)
{
    // Equal input keeps the present widgets, and with them focus and hover. built_ lets the first
    // call through even when its values equal the fields' defaults.
    if (circle_ == circle && people_ == people && unknown_ == unknown && shown_ == shown && built_)
        return;
    built_ = true;
    circle_ = circle;
    people_ = people;
    unknown_ = unknown;
    shown_ = shown;
    rebuild();
}

std::optional<QString> CircleBusyBar::me() const
{
    // session_ is a QPointer, so it turns null if the session is destroyed before the bar. That
    // case and a session without a user both give no id.
    if (!session_ || !session_->user())
        return std::nullopt;
    return session_->user()->id;
}

QStringList CircleBusyBar::dismissedIds(const QString& stored)
{
    // "a,,b" gives a and b. A setting never written reads as an empty string and gives no ids,
    // where a plain split would give one empty id.
    return stored.split(QLatin1Char(','), Qt::SkipEmptyParts);
}

bool CircleBusyBar::hintDue() const
{
    const auto mine = BusyCircle::member(circle_, me());
    // The user must be a member of the circle, and a sharesBusy without a value counts as not
    // sharing.
    if (!mine || mine->sharesBusy.value_or(false))
        return false;
    if (BusyCircle::membersSharingBusy(circle_, me()).isEmpty())
        return false;
    return !dismissedIds(defaults_.value(dismissedKey).toString()).contains(circle_.id);
}

void CircleBusyBar::rebuild()
{
    if (hint_) {
        // deleteLater leaves the card alive until control returns to the event loop, so it is
        // hidden at once. Deleting it directly would destroy a button whose click is still being
        // handled, since both hint buttons lead to a rebuild.
        hint_->hide();
        hint_->deleteLater();
        hint_ = nullptr;
    }
    if (hintDue()) {
        hint_ = hint(BusyCircle::names(BusyCircle::membersSharingBusy(circle_, me())));
        // Index 0 puts the card above the row, which the constructor added first.
        static_cast<QVBoxLayout*>(layout())->insertWidget(0, hint_);
    }
    CapsuleChip* layer = row_->restart(L10n::Calendar::Busy::layer(), shown_);
    // shown_ stays as it is here. The switch changes its look only once set brings the new value.
    connect(layer, &CapsuleChip::clicked, this, [this] { Q_EMIT shownChanged(!shown_); });
    if (shown_) {
        // With the answer unknown, a note stands in for the people, so that missing data is not
        // read as nobody being busy. The names of those who do not share come from the circle
        // itself and are listed in both cases.
        if (unknown_) {
            auto* note = new QLabel(L10n::Calendar::Busy::unknown());
            ThemedText::apply(note, TypeScale::Style::caption, Theme::textMuted());
            row_->addWidget(note);
        } else {
            for (const BusyPerson& person : people_) {
                auto* chip = new CapsuleChip(person.name);
                CapsuleChip::Look look;
                look.weight = QFont::Normal;
                look.padX = 0;
                look.padY = 0;
                chip->setLook(look);
                chip->setSwatch(BusyHue::color(person.hue));
                // These chips serve as a colour legend, so they take neither clicks nor keyboard
                // focus.
                chip->setEnabled(false);
                chip->setFocusPolicy(Qt::NoFocus);
                row_->addWidget(chip);
            }
        }
        for (const QString& name : BusyCircle::names(BusyCircle::membersNotSharingBusy(circle_, me()))) {
            auto* label = new QLabel(name + QStringLiteral(" · ") + L10n::Calendar::Busy::notSharing());
            ThemedText::apply(label, TypeScale::Style::caption, Theme::textMuted());
            row_->addWidget(label);
        }
    }
    auto* find = new QPushButton(SymbolTable::icon(u"calendar.badge.clock", Theme::primary()),
                                 L10n::Calendar::Busy::findButton());
    find->setObjectName(QStringLiteral("calendar.findTime"));
    find->setFont(TypeScale::font(TypeScale::Style::caption, QFont::DemiBold));
    connect(find, &QPushButton::clicked, this, &CircleBusyBar::findTime);
    row_->addWidget(find);
}

QWidget* CircleBusyBar::hint(const QStringList& sharers)
{
    auto* card = new AccentPanel;
    card->setObjectName(QStringLiteral("calendar.busyHint"));
    auto* layout = new QHBoxLayout(card);
    const int pad = int(Theme::Space::m);
    layout->setContentsMargins(pad, pad, pad, pad);
    layout->setSpacing(int(Theme::Space::s));
    auto* mascot = new VovuvadoView(false);
    mascot->setFixedSize(36, 30);
    layout->addWidget(mascot, 0, Qt::AlignTop);
    auto* text = new QVBoxLayout;
    text->setSpacing(int(Theme::Space::xs));
    auto* title = new QLabel(L10n::Calendar::Busy::hintTitle({circle_.name, sharers.join(QStringLiteral(", "))}));
    title->setWordWrap(true);
    ThemedText::apply(title, TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold), Theme::text());
    auto* body = new QLabel(L10n::Calendar::Busy::hintText());
    body->setWordWrap(true);
    ThemedText::apply(body, TypeScale::Style::caption, Theme::textMuted());
    auto* buttons = new QHBoxLayout;
    auto* enableButton = new QPushButton(L10n::Calendar::Busy::hintEnable());
    enableButton->setObjectName(QStringLiteral("calendar.busyHint.enable"));
    ZazorButtonRoles::set(enableButton, ZazorButtonRole::primary);
    // enable rebuilds the card while its request runs, so the new button must start out disabled.
    enableButton->setEnabled(!enabling_);
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
    // handle.
    connect(enableButton, &QPushButton::clicked, this, [this] { enable(); });
    auto* later = new QPushButton(L10n::Calendar::Busy::hintLater());
    later->setObjectName(QStringLiteral("calendar.busyHint.later"));
    later->setFlat(true);
    connect(later, &QPushButton::clicked, this, &CircleBusyBar::dismiss);
    buttons->addWidget(enableButton);
    buttons->addWidget(later);
    buttons->addStretch(1);
    text->addWidget(title);
    text->addWidget(body);
    text->addLayout(buttons);
    layout->addLayout(text, 1);
    return card;
}

QCoro::Task<> CircleBusyBar::enable()
{
    // Stops a second request while one is running, also when the call does not come from the
    // button.
    if (!session_ || enabling_)
        co_return;
    enabling_ = true;
    rebuild();
    // The bar can be destroyed during either co_await below. After each one this pointer is
    // checked before any member is touched.
    QPointer<CircleBusyBar> self(this);
    // Held as a local, the client lives in the coroutine's frame and does not depend on session_
    // while the request is pending.
    const ZazorClient client = session_->client();
    bool saved = true;
    try {
        co_await client.setBusySharing(circle_.id, true);
    } catch (...) {
        // A failed save skips the haptic tap and the callback. The rebuild at the end then shows
        // the button enabled again for another try.
        saved = false;
    }
    if (!self)
        co_return;
    if (saved) {
        Haptics::tap();
        if (sharingChanged_) {
            // The copy keeps the function and its captures alive while its task is suspended, even
            // if the bar and its member go away.
            const SharingChanged changed = sharingChanged_;
            co_await changed();
            if (!self)
                co_return;
        }
    }
    enabling_ = false;
    // Whether the hint is still due depends on circle_, which is not changed here. An updated
    // circle has to arrive through set.
    rebuild();
}

void CircleBusyBar::dismiss()
{
    // The list is read afresh and extended, so earlier dismissals stay: "a" becomes "a,b" when
    // circle b is dismissed.
    QStringList ids = dismissedIds(defaults_.value(dismissedKey).toString());
    ids.append(circle_.id);
    defaults_.setValue(dismissedKey, ids.join(QLatin1Char(',')));
    rebuild();
}
