/*
 * Builds the mascot widget's face in one of three sizes from the snapshot carried by a timeline
 * entry. The constructor shows the signed-out view when there is no snapshot, otherwise it calls
 * the one build method that matches the family. In each size the tips list decides the mood: empty
 * gives the calm line, non-empty gives tips with a button that moves the task. The helpers at the
 * top hold the texts, the button and the small header row. The face is laid out once from the
 * snapshot and keeps no reference to it, so what a button needs later is copied into its action.
 */
#include "DozudOruWidgets/views/VovuvadoWidgetView.h"

#include "DozudOruWidgets/art/IslandArt.h"
#include "DozudOruWidgets/art/VovuvadoArt.h"
#include "DozudOruWidgets/art/WidgetLinks.h"
#include "DozudOruWidgets/art/WidgetPalette.h"
#include "DozudOruWidgets/intents/ItemIntent.h"
#include "DozudOruWidgets/views/SignedOutView.h"
#include "DozudOruWidgets/views/WidgetButton.h"
#include "DozudOruWidgets/views/WidgetFill.h"
#include "DozudOruWidgets/views/WidgetLinkTarget.h"
#include "DozudOruWidgets/views/WidgetText.h"
#include "ZazorKit/exchange/WidgetShared.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ui/RoundedFill.h"
#include "l10n/engine/L10n.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

using Style = TypeScale::Style;

namespace {

QString vovText(const char* key)
{
    return L10n::string(QString::fromLatin1(key));
}

// The title goes in as a named argument, so each translation can place it where its own word order
// wants it.
QString tipText(const WidgetSnapshot::Entry& tip)
{
    return L10n::string(QStringLiteral("widgets.vovuvado.tip"), {{QStringLiteral("title"), L10n::Argument::text(tip.title)}});
}

// The action captures the tip by value, because a click comes long after the snapshot behind the
// reference may be gone. A std::exception thrown by the intent is caught in
// WidgetButton::trigger(), which reports it in the tooltip.
WidgetButton* laterButton(const WidgetSnapshot::Entry& tip)
{
    WidgetButton::Look look{WidgetPalette::accent, QColor(0, 0, 0, 217), 12, 12, 7,
                            TypeScale::font(Style::caption, QFont::Bold)};
    auto* button = new WidgetButton(vovText("widgets.actions.later"), look, [tip] {
        MoveToMorningIntent(tip.id, tip.ownerId, tip.version).perform(WidgetShared::folder());
    });
    // The task's id in the name tells the buttons apart when the large size shows several.
    button->setObjectName(QStringLiteral("later-") + tip.id);
    // A tip without an owner still shows the button, but faded, and trigger() refuses to run a
    // disabled one.
    button->setEnabled(tip.ownerId.has_value());
    return button;
}

// Returns a layout without a parent: the caller must add it to its own layout, which then takes
// ownership and parents the widgets in it.
QHBoxLayout* header(const WidgetSnapshot& snapshot)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(7);
    row->addWidget(new VovuvadoArt(24, snapshot.tips.isEmpty()));
    row->addWidget(WidgetText::label(vovText("widgets.vovuvado.name"), Style::caption, QFont::Bold, WidgetPalette::paper), 1);
    return row;
}

// The large size's card: the island under a night sky with the day's pill.
class HeaderCard : public QWidget {
    // With the fixed height of 130 this leaves the island 130 - 26 = 104 pixels of height.
    static constexpr int islandTop = 26;

public:
    HeaderCard()
    {
        setFixedHeight(130);
        WidgetFill::declare(this, WidgetPalette::nightSky);
    }
    // The island lies over the whole card below a 26-point top inset,
    // stretched with the card.
    QWidget* island = nullptr;

protected:
    void resizeEvent(QResizeEvent*) override
    {
        // The island is in no layout, so it is placed by hand on every resize. The pointer stays
        // null until buildLarge() sets it, hence the check.
        if (island)
            island->setGeometry(0, islandTop, width(), height() - islandTop);
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath card;
        card.addRoundedRect(QRectF(rect()), 16, 16);
        painter.fillPath(card, WidgetPalette::nightSky);
        // The day's pill: black at 45 % in a capsule behind its label.
        if (const QWidget* pill = findChild<QWidget*>(QStringLiteral("pill"))) {
            // The pill is a direct child of the card, so its geometry is already in the card's
            // coordinates. A corner radius of half the height turns the box into a capsule, and
            // since a parent paints before its children, the label's text lands on top.
            QPainterPath capsule;
            const QRectF box(pill->geometry());
            capsule.addRoundedRect(box, box.height() / 2, box.height() / 2);
            painter.fillPath(capsule, QColor(0, 0, 0, 115));
        }
    }
};

}  // namespace

VovuvadoWidgetView::VovuvadoWidgetView(const ZazorEntry& entry, WidgetFamily family, QWidget* parent)
    : WidgetFace(family, WidgetPalette::ink, parent)
{
    // Returning here keeps the dereferences below valid, and also leaves the widget with a single
    // layout: each build method installs its own on this widget, so just one of them may run.
    if (!entry.snapshot) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new SignedOutView(WidgetPalette::paper));
        return;
    }
    switch (family) {
    case WidgetFamily::small: buildSmall(*entry.snapshot); break;
    case WidgetFamily::medium: buildMedium(*entry.snapshot); break;
    case WidgetFamily::large: buildLarge(*entry.snapshot); break;
    }
}

QString VovuvadoWidgetView::tipSubtitle(const WidgetSnapshot::Entry& tip)
{
    QString subtitle = vovText("widgets.today.overdue");
    // An empty place counts as none, so the line never ends in a bare separator. A place "Office"
    // gives "Overdue · Office" in English.
    if (tip.place && !tip.place->isEmpty())
        subtitle += QStringLiteral(" · ") + *tip.place;
    return subtitle;
}

void VovuvadoWidgetView::buildSmall(const WidgetSnapshot& snapshot)
{
    // This size names its two states apart, while the medium and large sizes keep one name for
    // both.
    setObjectName(snapshot.tips.isEmpty() ? QStringLiteral("vovuvadoCalm") : QStringLiteral("vovuvadoTip"));
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(7);
    stack->addLayout(header(snapshot));
    if (snapshot.tips.isEmpty()) {
        stack->addWidget(WidgetText::label(vovText("widgets.vovuvado.calm"), Style::footnote, QFont::Normal,
                                           WidgetPalette::paper, 4));
        stack->addStretch(1);
        return;
    }
    // Only the first tip fits this size. The early return above guarantees that first() has
    // something to return.
    stack->addWidget(WidgetText::label(tipText(snapshot.tips.first()), Style::footnote, QFont::Normal,
                                       WidgetPalette::paper, 4));
    stack->addStretch(1);
    stack->addWidget(laterButton(snapshot.tips.first()), 0, Qt::AlignLeft);
}

void VovuvadoWidgetView::buildMedium(const WidgetSnapshot& snapshot)
{
    setObjectName(QStringLiteral("vovuvadoMedium"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    auto* art = new QVBoxLayout;
    art->setContentsMargins(0, 6, 0, 0);
    art->addWidget(new VovuvadoArt(56, snapshot.tips.isEmpty()));
    // The stretch holds the art at the top when the text column beside it is taller.
    art->addStretch(1);
    row->addLayout(art);
    auto* stack = new QVBoxLayout;
    stack->setSpacing(7);
    stack->addWidget(WidgetText::label(vovText("widgets.vovuvado.advises"), Style::caption, QFont::Bold, WidgetPalette::muted));
    const QFont font = TypeScale::font(Style::subheadline, QFont::DemiBold);
    if (snapshot.tips.isEmpty()) {
        stack->addWidget(WidgetText::label(vovText("widgets.vovuvado.calm"), font, WidgetPalette::paper, 3));
        stack->addStretch(1);
    } else {
        const WidgetSnapshot::Entry& tip = snapshot.tips.first();
        stack->addWidget(WidgetText::label(tipText(tip), font, WidgetPalette::paper, 3));
        stack->addStretch(1);
        auto* buttons = new QHBoxLayout;
        buttons->setSpacing(8);
        buttons->addWidget(laterButton(tip));
        // The link is optional: without one the row holds just the later button.
        if (const std::optional<QUrl> link = WidgetLinks::item(tip.id)) {
            QColor tint = WidgetPalette::paper;
            tint.setAlphaF(0.12);
            WidgetButton::Look look{tint, WidgetPalette::paper, 12, 12, 7, TypeScale::font(Style::caption, QFont::Bold)};
            // The URL is copied into the action, since the optional it comes from ends with this
            // block.
            auto* open = new WidgetButton(vovText("widgets.vovuvado.open"), look, [url = *link] { WidgetLinkTarget::open(url); });
            open->setObjectName(QStringLiteral("open"));
            buttons->addWidget(open);
        }
        // Takes up the spare width, so the buttons keep their own size at the left.
        buttons->addStretch(1);
        stack->addLayout(buttons);
    }
    row->addLayout(stack, 1);
}

void VovuvadoWidgetView::buildLarge(const WidgetSnapshot& snapshot)
{
    setObjectName(QStringLiteral("vovuvadoLarge"));
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(12);
    auto* card = new HeaderCard;
    // The card is the island's parent and so owns it. It is created before the labels because
    // later siblings stack above earlier ones; made after them, it would cover the pill and the
    // energy count.
    card->island = new IslandArt(snapshot.island, QRect(0, 30, 130, 90), card);
    auto* top = new QHBoxLayout(card);
    top->setContentsMargins(10, 10, 10, 10);
    QLabel* pill = WidgetText::label(vovText("widgets.vovuvado.today"), Style::subheadline, QFont::Bold, WidgetPalette::paper);
    // The margins belong to the label's geometry, which the card fills with the capsule, so they
    // become the room between the text and the capsule's edge.
    pill->setContentsMargins(8, 4, 8, 4);
    // HeaderCard::paintEvent() finds the label by this name; under another name the capsule would
    // not be drawn.
    pill->setObjectName(QStringLiteral("pill"));
    // Black at 45 % over the night sky.
    WidgetFill::declare(pill, QColor(int(38 * 0.55), int(48 * 0.55), int(74 * 0.55)));
    top->addWidget(pill, 0, Qt::AlignTop);
    top->addStretch(1);
    // Tests whether a value is present, not its size, so an energy of 0 is still shown.
    if (snapshot.energy)
        top->addWidget(WidgetText::label(QStringLiteral("⚡ ") + QString::number(*snapshot.energy), Style::caption,
                                         QFont::Bold, WidgetPalette::paper),
                       0, Qt::AlignTop);
    stack->addWidget(card);
    if (snapshot.tips.isEmpty())
        stack->addWidget(WidgetText::label(vovText("widgets.vovuvado.calm"), Style::subheadline, QFont::DemiBold,
                                           WidgetPalette::paper));
    // Unlike the smaller sizes, which stop at the first tip, this one gives each tip a row in list
    // order. With no tips the loop adds nothing and the calm line above stands alone.
    for (const WidgetSnapshot::Entry& tip : snapshot.tips) {
        auto* row = new QHBoxLayout;
        row->setSpacing(10);
        auto* dot = new RoundedFill(Theme::danger(), 0);
        dot->setFixedSize(8, 8);
        row->addWidget(dot);
        auto* lines = new QVBoxLayout;
        lines->setSpacing(1);
        lines->addWidget(WidgetText::label(tip.title, Style::subheadline, QFont::DemiBold, WidgetPalette::paper));
        lines->addWidget(WidgetText::label(tipSubtitle(tip), Style::caption2, QFont::Normal, WidgetPalette::muted));
        // The text column takes the spare width, which lines the later buttons up at the right
        // edge.
        row->addLayout(lines, 1);
        row->addWidget(laterButton(tip));
        stack->addLayout(row);
    }
    // Pushes the bottom row down to the lower edge however few tips there are.
    stack->addStretch(1);
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(10);
    bottom->addWidget(new VovuvadoArt(24, snapshot.tips.isEmpty()));
    bottom->addStretch(1);
    WidgetButton::Look look{WidgetPalette::paper, WidgetPalette::ink, 12, 12, 8, TypeScale::font(Style::caption, QFont::Bold)};
    auto* voice = new WidgetButton(vovText("widgets.say.name"), look, [] { WidgetLinkTarget::open(WidgetLinks::voice()); });
    voice->setObjectName(QStringLiteral("voice"));
    // WidgetButton::sizeHint() counts the icon's width plus a gap of 4 before the label, so the
    // button grows to fit both.
    voice->setIcon(SymbolTable::pixmap(u"mic.fill", 14, WidgetPalette::ink, 2.0));
    bottom->addWidget(voice);
    stack->addLayout(bottom);
}
