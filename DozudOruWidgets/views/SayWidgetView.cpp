/*
 * Builds the quick-capture tile in three sizes, each on its own path through the constructor.
 * Small is one big link to voice capture; medium and large share sayField, whose two buttons open
 * a new task and voice capture, and medium adds the row of shortcuts from chips. Every button goes
 * through opener, which hands a link to WidgetLinkTarget, so nothing here changes a task. The
 * snapshot is read by the large size alone, and all sizes work without one.
 */
#include "DozudOruWidgets/views/SayWidgetView.h"

#include "DozudOruWidgets/art/VovuvadoArt.h"
#include "DozudOruWidgets/art/WidgetLinks.h"
#include "DozudOruWidgets/views/WidgetButton.h"
#include "DozudOruWidgets/views/WidgetLinkTarget.h"
#include "DozudOruWidgets/views/WidgetText.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ui/RoundedFill.h"
#include "l10n/engine/L10n.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

using Style = TypeScale::Style;

namespace {

QString sayText(const char* key)
{
    // The keys are plain ASCII literals, so the Latin-1 conversion keeps them unchanged.
    return L10n::string(QString::fromLatin1(key));
}

WidgetButton* opener(const QString& label, const QUrl& url, const WidgetButton::Look& look)
{
    // The link is captured by value because the button outlives this call and the caller passes a
    // temporary.
    return new WidgetButton(label, look, [url] { WidgetLinkTarget::open(url); });
}

// The capture field (a new task) and the microphone (voice capture).
QHBoxLayout* sayField(int height)
{
    // The layout is returned without a parent; its buttons get their parent widget when the caller
    // adds it to the tile's layout.
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    // The vertical padding is 0 because the minimum height set below gives the field its size,
    // matching the microphone beside it. The muted text colour makes the button read as an empty
    // input.
    WidgetButton::Look field{Theme::surface2().current(), Theme::textMuted().current(), 16, 14, 0,
                             TypeScale::font(Style::subheadline), Qt::AlignLeft};
    WidgetButton* input = opener(sayText("widgets.say.placeholder"), WidgetLinks::newItem(), field);
    input->setObjectName(QStringLiteral("field"));
    input->setMinimumHeight(height);
    // The field takes all the width that the fixed square microphone leaves.
    row->addWidget(input, 1);
    WidgetButton::Look mic{Theme::primary().current(), Theme::primaryForeground().current(), 16, 0, 0, QFont()};
    WidgetButton* voice = opener(QString(), WidgetLinks::voice(), mic);
    voice->setObjectName(QStringLiteral("mic"));
    voice->setIcon(SymbolTable::pixmap(u"mic.fill", 17, Theme::primaryForeground().current(), 2.0));
    voice->setFixedSize(height, height);
    // The button has no text, only an icon, so a screen reader needs this name to announce it.
    voice->setAccessibleName(sayText("widgets.say.name"));
    row->addWidget(voice);
    return row;
}

// The three shortcuts, always all of them: a row short of room shortens
// their labels (each on one line, ending in an ellipsis).
QWidget* chips()
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("sayChips"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    WidgetButton::Look look{Theme::surface2().current(), Theme::text().current(), 12, 10, 7,
                            TypeScale::font(Style::caption, QFont::DemiBold)};
    // All three shortcuts open the same voice capture and differ only in their label. The text key
    // doubles as the object name, so changing a key also changes the name by which the chip can be
    // found.
    for (const char* key : {"widgets.say.buy", "widgets.say.remind", "widgets.say.call"}) {
        WidgetButton* chip = opener(sayText(key), WidgetLinks::voice(), look);
        chip->setObjectName(QString::fromLatin1(key));
        layout->addWidget(chip, 0, Qt::AlignVCenter);
    }
    // Takes up the spare width so that the chips sit together at the left.
    layout->addStretch(1);
    return row;
}

}  // namespace

// The background must be chosen in the initialiser list because the base class takes it: the small
// tile is filled with the primary colour, the others with the surface colour. Texts and icons
// below are picked to contrast with that, so the two have to change together.
SayWidgetView::SayWidgetView(const ZazorEntry& entry, WidgetFamily family, QWidget* parent)
    : WidgetFace(family, family == WidgetFamily::small ? Theme::primary().current() : Theme::surface().current(), parent)
{
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    if (family == WidgetFamily::small) {
        setObjectName(QStringLiteral("saySmall"));
        // The small tile has no buttons, so the whole face carries the link.
        WidgetLinkTarget::set(this, WidgetLinks::voice());
        stack->setSpacing(10);
        stack->addWidget(new VovuvadoArt(24, false));
        stack->addStretch(1);
        auto* disc = new RoundedFill(Theme::primaryForeground(), 0);
        disc->setFixedSize(52, 52);
        auto* mic = new QLabel(disc);
        // The label is placed by hand, not by a layout, so the disc must have its fixed size
        // before its rect is read here.
        mic->setGeometry(disc->rect());
        mic->setAlignment(Qt::AlignCenter);
        mic->setPixmap(SymbolTable::pixmap(u"mic.fill", 22, Theme::primary().current(), 2.0));
        stack->addWidget(disc);
        stack->addWidget(WidgetText::label(sayText("widgets.say.name"), Style::headline, TypeScale::weight(Style::headline),
                                           Theme::primaryForeground().current()));
        return;
    }
    stack->setSpacing(12);
    if (family == WidgetFamily::medium) {
        setObjectName(QStringLiteral("sayMedium"));
        // The field is 44 high here and 48 in the large size; the microphone follows, as both take
        // their height from this argument.
        stack->addLayout(sayField(44));
        stack->addWidget(WidgetText::label(sayText("widgets.say.often"), Style::caption, QFont::Normal,
                                           Theme::textMuted().current()));
        stack->addWidget(chips());
        stack->addStretch(1);
        return;
    }
    setObjectName(QStringLiteral("sayLarge"));
    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    header->addWidget(new VovuvadoArt(32, false));
    auto* titles = new QVBoxLayout;
    titles->setSpacing(1);
    titles->addWidget(WidgetText::label(sayText("widgets.say.ask"), Style::headline, TypeScale::weight(Style::headline),
                                        Theme::text().current()));
    titles->addWidget(WidgetText::label(sayText("widgets.say.sorts"), Style::caption, QFont::Normal,
                                        Theme::textMuted().current()));
    header->addLayout(titles, 1);
    stack->addLayout(header);
    stack->addLayout(sayField(48));
    // Heading and rows appear together or not at all: without a snapshot, or with no open tasks,
    // the large tile ends after the capture field.
    if (entry.snapshot && !entry.snapshot->open.isEmpty()) {
        stack->addWidget(WidgetText::label(sayText("widgets.say.upcoming"), Style::caption, QFont::Normal,
                                           Theme::textMuted().current()));
        // At most three rows; a shorter list is taken whole. The order is that of the snapshot.
        for (const WidgetSnapshot::Entry& e : entry.snapshot->open.mid(0, 3)) {
            auto* row = new QHBoxLayout;
            row->setSpacing(6);
            QLabel* title = WidgetText::label(e.title, Style::footnote, QFont::DemiBold, Theme::text().current());
            title->setObjectName(QStringLiteral("upcoming-") + e.id);
            row->addWidget(title, 1);
            // The place is optional, and without it the title has the row to itself.
            if (e.place)
                row->addWidget(WidgetText::label(*e.place, Style::caption, QFont::Normal, Theme::textMuted().current()));
            stack->addLayout(row);
        }
    }
    // Spare height collects at the bottom, so a short list stays directly under the field.
    stack->addStretch(1);
}
