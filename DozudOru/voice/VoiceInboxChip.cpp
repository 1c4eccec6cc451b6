/*
 * Draws a capsule-shaped chip whose content, focus, cursor, menu and visibility all follow one
 * state chosen in setCounts(). Mouse and keyboard input meet in activate(), which runs the
 * callback of that state. Painting copies a cached picture of the capsule and its shadow, with the
 * child widgets showing on top. The layout margins and capsule() share the same shadow constants
 * and must change together, or the content would sit off-centre in the capsule.
 */
#include "DozudOru/voice/VoiceInboxChip.h"

#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/ProgressSpinner.h"
#include "design-system/FocusRing.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ui/BlurredShadow.h"
#include "l10n/generated/Voice.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

// The labels and the spinner are made without a parent; adding them to the row layout below hands
// them to the chip. The action gets the chip as its parent directly.
VoiceInboxChip::VoiceInboxChip(Actions actions, QWidget* parent)
    : QWidget(parent),
      actions_(std::move(actions)),
      symbol_(new QLabel),
      spinner_(new ProgressSpinner(TypeScale::size(TypeScale::Style::footnote))),
      count_(new QLabel),
      separator_(new QLabel(QStringLiteral("·"))),
      action_(new QLabel),
      discard_(new QAction(SymbolTable::icon(u"trash", Theme::danger()), L10n::Voice::inboxDiscard(), this))
{
    setObjectName(QStringLiteral("voice.inboxChip"));
    discard_->setObjectName(QStringLiteral("voice.inboxDiscard"));
    connect(discard_, &QAction::triggered, this, [this] {
        if (actions_.discard)
            actions_.discard();
    });
    auto* row = new QHBoxLayout(this);
    // 12 across and 8 down inside the capsule, and around it the room of
    // its shadow (6 points of blur, fallen 2 points).
    row->setContentsMargins(int(Theme::Space::m) + shadowRadius, int(Theme::Space::s) + shadowRadius - shadowDrop,
                            int(Theme::Space::m) + shadowRadius, int(Theme::Space::s) + shadowRadius + shadowDrop);
    row->setSpacing(int(Theme::Space::s));
    for (QWidget* part : std::initializer_list<QWidget*>{symbol_, spinner_, count_, separator_, action_}) {
        // Lets clicks on the texts and the symbol reach the chip itself, whose release handler
        // does the work.
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(part, 0, Qt::AlignVCenter);
    }
    ThemedText::apply(count_, TypeScale::Style::footnote, Theme::text());
    ThemedText::apply(separator_, TypeScale::Style::footnote, Theme::textMuted());
    ThemedText::apply(action_, TypeScale::font(TypeScale::Style::footnote, QFont::DemiBold), Theme::primary());
    // Starts in the empty state, so a new chip stays hidden until real counts arrive.
    setCounts(0, false, 0);
}

void VoiceInboxChip::setCounts(qint64 ready, bool parsing, qint64 failed)
{
    // The order is the priority: 2 ready while parsing with 1 failed shows review, 0 ready while
    // parsing with 1 failed shows parsing, and failures show only when nothing else does. The
    // counts of the states that lose are not displayed.
    shows_ = ready > 0   ? Shows::review
             : parsing   ? Shows::parsing
             : failed > 0 ? Shows::retry
                          : Shows::nothing;
    const bool button = shows_ == Shows::review || shows_ == Shows::retry;
    // Derived from the footnote size so the symbol scales with the text beside it.
    const int side = TypeScale::size(TypeScale::Style::footnote) + int(Theme::Space::xs);
    symbol_->setVisible(button);
    separator_->setVisible(button);
    action_->setVisible(button);
    spinner_->setVisible(shows_ == Shows::parsing);
    if (shows_ == Shows::review) {
        symbol_->setPixmap(SymbolTable::icon(u"tray.full", Theme::text()).pixmap(side, side));
        count_->setText(L10n::Voice::inboxChip(ready));
        action_->setText(L10n::Voice::inboxReview());
    } else if (shows_ == Shows::retry) {
        symbol_->setPixmap(SymbolTable::icon(u"exclamationmark.arrow.circlepath", Theme::text()).pixmap(side, side));
        count_->setText(L10n::Voice::inboxFailed(failed));
        action_->setText(L10n::Voice::parseAgain());
    } else {
        // Also reached in the empty state, where the text is not seen because the chip is hidden
        // below.
        count_->setText(L10n::Voice::inboxParsing());
    }
    // Only the retry button offers deleting.
    if (shows_ == Shows::retry)
        addAction(discard_);
    else
        removeAction(discard_);
    // This policy builds the menu from the widget's own actions, so it depends on the discard
    // action having been added just above. Adding it again on repeated retry states makes no
    // duplicate entry.
    setContextMenuPolicy(shows_ == Shows::retry ? Qt::ActionsContextMenu : Qt::NoContextMenu);
    // Without an action to run, the chip is no tab stop either.
    setFocusPolicy(button ? Qt::StrongFocus : Qt::NoFocus);
    setCursor(button ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Read from the labels, so it must come after their texts are set. The separator dot is left
    // out of the spoken name.
    setAccessibleName(button ? count_->text() + QLatin1Char(' ') + action_->text() : count_->text());
    setVisible(shows_ != Shows::nothing);
    // Sized only when it shows: measuring the texts of a hidden chip would
    // load their fonts for nothing (a start has none to show).
    if (shows_ != Shows::nothing)
        adjustSize();
}

void VoiceInboxChip::activate()
{
    // A callback may be empty; then activating does nothing, as in the parsing and empty states.
    if (shows_ == Shows::review && actions_.review)
        actions_.review();
    else if (shows_ == Shows::retry && actions_.retry)
        actions_.retry();
}

void VoiceInboxChip::mouseReleaseEvent(QMouseEvent* event)
{
    // A press dragged off the chip before release is dropped. The test covers the whole widget,
    // including the margin where the shadow lies.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        activate();
}

void VoiceInboxChip::keyPressEvent(QKeyEvent* event)
{
    // Other keys go to the base class, so they can still travel on to the parent.
    if (event->key() == Qt::Key_Space)
        activate();
    else
        QWidget::keyPressEvent(event);
}

// For a widget of 120 by 40 the insets are 6 left and right, 4 above and 8 below, giving a capsule
// of 108 by 28 with corner radius 14.
QPainterPath VoiceInboxChip::capsule() const
{
    // The capsule inside the room its shadow spreads into.
    const QRectF area = QRectF(rect()).adjusted(shadowRadius, shadowRadius - shadowDrop, -shadowRadius,
                                                -(shadowRadius + shadowDrop));
    QPainterPath shape;
    shape.addRoundedRect(area, area.height() / 2, area.height() / 2);
    return shape;
}

// The capsule over its blurred shadow, drawn again only when its size, the
// screen's scale or the surface colour changes: the spinner inside repaints
// the chip many times a second.
const QPixmap& VoiceInboxChip::surface(qreal scale)
{
    const QColor fill = Theme::surface().current();
    // The cached picture is in device pixels: a chip of 120 by 40 at scale 1.5 needs 180 by 60.
    // The first call finds a null pixmap and so renders.
    if (surface_.size() != size() * scale || surface_.devicePixelRatio() != scale || surfaceFill_ != fill) {
        QPixmap picture(size() * scale);
        // Set before the painter starts, so that the drawing below can use logical coordinates.
        picture.setDevicePixelRatio(scale);
        // A new pixmap has undefined content; the area around the capsule must start out
        // transparent.
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPainterPath shape = capsule();
        BlurredShadow::paint(painter, QRectF(rect()), QColor(0, 0, 0, 26), shadowRadius, QPointF(0, shadowDrop),
                             [&shape, fill](QPainter& p) { p.fillPath(shape, fill); });
        surface_ = picture;
        surfaceFill_ = fill;
    }
    return surface_;
}

void VoiceInboxChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawPixmap(0, 0, surface(devicePixelRatioF()));
    // The ring is painted outside the cached picture, so gaining or losing focus does not cost a
    // new blur. Its radius is half the capsule's height, matching the rounded ends.
    if (hasFocus()) {
        const QRectF area = capsule().boundingRect();
        FocusRing::paint(painter, area, area.height() / 2);
    }
}
