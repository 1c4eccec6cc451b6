/*
 * Builds the avatar editor as a throwaway panel of rows and replaces that panel whole after each
 * edit. A click calls an edit action, which writes through the wrapped binding; the wrapper passes
 * the value to the host and queues refresh, which reads the avatar back and builds the pixel or
 * the classic panel. The row builders share pixel_, rows_ and offsets_, so refresh has to set
 * these before it calls a builder. Widgets are made without a parent and get one when a layout or
 * the preview takes them in.
 */
#include "DozudOru/avatar/AvatarEditorView.h"

#include "DozudOru/avatar/AvatarOptionButton.h"
#include "DozudOru/avatar/AvatarPresetTile.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/settings/ChoiceChip.h"
#include "DozudOru/world/AvatarFigureSwitch.h"
#include "DozudOru/world/PixelAvatarView.h"
#include "DozudOru/world/PixelWorldSetting.h"
#include "DozudOru/world/room/HorizontalStrip.h"
#include "ZazorKit/figures/Avatar.h"
#include "api/records/WireWords.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButton.h"
#include "design-system/ui/RoundedFill.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Avatar.h"

#include <QtGui/QPainter>
#include <QtGui/QRadialGradient>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

namespace avatar_editor_view {

constexpr int pixelRowSpacing = 12;
constexpr int classicRowSpacing = 16;
constexpr int pixelTitleWidth = 74;
constexpr QSize previewFigure(180, 198);
// 22 pixels taller than the figure, which leaves 11 above and 11 below it once centred.
constexpr int previewHeight = 220;
constexpr QSize cardFigure(110, 146);
// The warm light behind the pixel preview, in both appearances.
const QColor glow(0xFF, 0xE9, 0xBE);

// The pixel preview: the moving figure on its ground strip in a warm glow,
// with the dice over the top trailing corner. One element for screen
// readers.
class PreviewBox : public QWidget {
public:
    // The dice arrives without a parent and belongs to this box from here on; it must not be null.
    PreviewBox(const AvatarTraits& traits, QWidget* dice, QWidget* parent) : QWidget(parent), dice_(dice)
    {
        setObjectName(QStringLiteral("avatar.preview"));
        setAccessibleName(L10n::Avatar::preview());
        setFixedHeight(previewHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        figure_ = new PixelAvatarView(traits, true, false, true, this);
        figure_->setObjectName(QStringLiteral("avatar.preview.figure"));
        figure_->setFixedSize(previewFigure);
        dice_->setParent(this);
    }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        // No layout manages the two children, so both are placed by hand at each resize. In a box
        // 400 wide the figure goes to x = (400 - 180) / 2 = 110 and y = (220 - 198) / 2 = 11.
        figure_->move((width() - previewFigure.width()) / 2, (height() - previewFigure.height()) / 2);
        const QSize diceSize = dice_->sizeHint();
        dice_->setGeometry(width() - diceSize.width(), 0, diceSize.width(), diceSize.height());
        // In a narrow box the two overlap; raised, the dice stays visible and takes the clicks
        // there.
        dice_->raise();
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // The light is centred a little below the middle and reaches 170 pixels: in a box of 400
        // by 220 its centre is (200, 132). Beyond the radius the last stop applies, which is fully
        // transparent, so the parent shows through.
        QRadialGradient light(QPointF(width() * 0.5, height() * 0.6), 170);
        QColor clear = glow;
        clear.setAlpha(0);
        light.setColorAt(0, glow);
        light.setColorAt(1, clear);
        painter.fillRect(rect(), light);
    }

private:
    QWidget* dice_;
    PixelAvatarView* figure_ = nullptr;
};

// The fixed width makes the strips of all titled pixel rows begin at the same x; a long title
// wraps instead of pushing its strip aside.
QLabel* pixelTitle(const QString& text)
{
    auto* label = new QLabel(text);
    ThemedText::apply(label, TypeScale::font(TypeScale::Style::caption, QFont::Bold), Theme::textMuted());
    label->setFixedWidth(pixelTitleWidth);
    label->setWordWrap(true);
    return label;
}

// The strip's object name is also its key in offsets_, so a row name may occur only once in a
// panel. The row "hair" gives "avatar.strip.hair".
QString stripName(const QString& row)
{
    return QStringLiteral("avatar.strip.") + row;
}

QLabel* classicTitle(const QString& text)
{
    auto* label = new QLabel(text);
    ThemedText::apply(label, TypeScale::Style::caption, Theme::textMuted());
    return label;
}

}  // namespace avatar_editor_view

// The actions get a wrapped binding, so that an edit also brings a rebuild. The wrapper copies
// binding_.get and not the moved-from parameter, which relies on binding_ being declared before
// actions_.
AvatarEditorView::AvatarEditorView(AvatarBinding traits, QWidget* parent)
    : QWidget(parent), binding_(std::move(traits)), actions_(AvatarBinding{binding_.get, [this](const AvatarTraits& next) {
                                                                           // The host's value is written first; the queued
                                                                           // build then reads back whatever the host kept.
                                                                           binding_.set(next);
                                                                           scheduleRefresh();
                                                                       }})
{
    setObjectName(QStringLiteral("avatarEditor"));
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    // A change of the pixel setting builds without the queue, since it does not come from a
    // control of this panel. It must not be triggered from inside one, as the build deletes them
    // all.
    connect(&PixelWorldSetting::shared(), &PixelWorldSetting::changed, this, &AvatarEditorView::refresh);
    // The first build runs here, so rows() and pixelLayout() are valid as soon as the editor
    // exists.
    refresh();
}

// Several edits made before the event loop runs again share one build, which shows the last value
// written.
void AvatarEditorView::scheduleRefresh()
{
    // The clicked control is deleted by the build, so it waits for the
    // click to end.
    if (refreshQueued_)
        return;
    refreshQueued_ = true;
    // Qt drops the queued call if the editor is destroyed before it runs.
    QMetaObject::invokeMethod(this, &AvatarEditorView::refresh, Qt::QueuedConnection);
}

// The order matters: the mode is set and the scroll offsets are saved while the old panel still
// exists, then that panel goes and the new one is built from a single reading of the avatar.
void AvatarEditorView::refresh()
{
    // Cleared before the build so that a later edit can queue again. A direct call while a build
    // is queued clears it too; the queued one still runs and builds once more.
    refreshQueued_ = false;
    const AvatarTraits traits = binding_.get();
    // Set before any builder runs: the rows, chips, swatches, preset tiles and the dice all choose
    // their form by it.
    pixel_ = PixelWorldSetting::enabled();
    // The builders append their names as they run, so the list has to start empty at each build.
    rows_.clear();
    // Painting is held back until the new panel is in place, so the gap between the two panels is
    // not shown.
    setUpdatesEnabled(false);
    // Each row stays scrolled where it was.
    offsets_.clear();
    // There is no panel before the first build. Only the strips of the last panel are remembered:
    // the hair row loses its offset once a panel without it has been built and replaced.
    if (panel_)
        for (const HorizontalStrip* strip : panel_->findChildren<HorizontalStrip*>())
            offsets_.insert(strip->objectName(), strip->horizontalScrollBar()->value());
    // Never inside a click of the panel: those build through the queue.
    delete panel_;
    // Deleting the old panel has also taken it out of layout_. Until this assignment panel_ points
    // to a deleted widget, so the builders must not read it.
    panel_ = pixel_ ? pixelPanel(traits) : classicPanel(traits);
    layout_->addWidget(panel_);
    setUpdatesEnabled(true);
}

// The rows depend on the style. An adult human gets preview, style, presets, hair, hairColor,
// skin, outfit, top, accessory and age; an animal has the animal row in place of hair and
// hairColor; a bean keeps only preview, style, presets, top and age.
QWidget* AvatarEditorView::pixelPanel(const AvatarTraits& traits)
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("avatar.pixel"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(avatar_editor_view::pixelRowSpacing);
    const auto add = [&](QWidget* w) {
        if (w)
            column->addWidget(w);
    };
    // Each builder records its name in rows_ when called, so the order of these calls sets both
    // the layout and what rows() returns.
    add(pixelPreview(traits));
    add(styleSwitch(traits));
    add(presetRow(traits));
    if (traits.style == AvatarStyle::human)
        add(hairRow(traits));
    if (traits.style == AvatarStyle::animal)
        add(animalRow(traits));
    // An elder has no hair colour row. Choosing another age brings it back, because the age edit
    // rebuilds the panel.
    if (traits.style == AvatarStyle::human && traits.age != AvatarAge::elder)
        add(swatchRow(QStringLiteral("hairColor"), L10n::Avatar::Fields::hairColor(), Avatar::hairColors(),
                      traits.hairColor, [this](const QString& c) { actions_.setHairColor(c); }));
    if (traits.style != AvatarStyle::bean) {
        // Only humans and animals come here. Both edit the same skin field; the title and the
        // palette differ.
        const bool animal = traits.style == AvatarStyle::animal;
        add(swatchRow(QStringLiteral("skin"), animal ? L10n::Avatar::Fields::fur() : L10n::Avatar::Fields::skin(),
                      Avatar::skinPalette(traits.style), traits.skin, [this](const QString& c) { actions_.setSkin(c); }));
        add(outfitRow(traits));
    }
    // A bean's single colour is stored in the top field, so this row serves every style and only
    // its title changes.
    add(swatchRow(QStringLiteral("top"),
                  traits.style == AvatarStyle::bean ? L10n::Avatar::Fields::color() : L10n::Avatar::Fields::topColor(),
                  Avatar::topColors(), traits.top, [this](const QString& c) { actions_.setTopColor(c); }));
    if (traits.style != AvatarStyle::bean)
        add(accessoryRow(traits));
    add(ageRow(traits));
    // The stretch takes the spare height and keeps the rows together at the top.
    column->addStretch(1);
    return panel;
}

// Here only the animal style is told apart: a bean gets the same rows as a human, and an elder
// keeps the hair colour row. A human gives preview, style, age, presets, hair, accessory, skin,
// hairColor and top, with the first three coming from the header.
QWidget* AvatarEditorView::classicPanel(const AvatarTraits& traits)
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("avatar.classic"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(avatar_editor_view::classicRowSpacing);
    column->addWidget(classicHeader(traits));
    column->addWidget(presetRow(traits));
    column->addWidget(traits.style == AvatarStyle::animal ? animalRow(traits) : hairRow(traits));
    column->addWidget(accessoryRow(traits));
    const bool animal = traits.style == AvatarStyle::animal;
    column->addWidget(swatchRow(QStringLiteral("skin"),
                                animal ? L10n::Avatar::Fields::fur() : L10n::Avatar::Fields::skin(),
                                Avatar::skinPalette(traits.style), traits.skin,
                                [this](const QString& c) { actions_.setSkin(c); }));
    if (!animal)
        column->addWidget(swatchRow(QStringLiteral("hairColor"), L10n::Avatar::Fields::hairColor(),
                                    Avatar::hairColors(), traits.hairColor,
                                    [this](const QString& c) { actions_.setHairColor(c); }));
    column->addWidget(swatchRow(QStringLiteral("top"), L10n::Avatar::Fields::top(), Avatar::topColors(), traits.top,
                                [this](const QString& c) { actions_.setTopColor(c); }));
    column->addStretch(1);
    return panel;
}

QWidget* AvatarEditorView::pixelPreview(const AvatarTraits& traits)
{
    // The preview is not made by row(), so it records its own name.
    rows_.append(QStringLiteral("preview"));
    return new avatar_editor_view::PreviewBox(traits, dice(), nullptr);
}

// Puts the figure card on the left and the style row, the age row and the dice on the right. One
// call therefore adds three names to rows_: preview, style and age.
QWidget* AvatarEditorView::classicHeader(const AvatarTraits& traits)
{
    rows_.append(QStringLiteral("preview"));
    auto* header = new QWidget;
    auto* across = new QHBoxLayout(header);
    across->setContentsMargins(0, 0, 0, 0);
    across->setSpacing(int(Theme::Space::l));
    auto* card = new RoundedFill(Theme::surface(), Theme::Radius::card);
    card->setOutline(Theme::border());
    card->setObjectName(QStringLiteral("avatar.preview"));
    card->setFixedSize(avatar_editor_view::cardFigure);
    auto* inCard = new QVBoxLayout(card);
    inCard->setContentsMargins(0, 0, 0, 0);
    inCard->addWidget(new AvatarFigureSwitch(traits));
    // Aligned to the top, the card stays level with the first row when the side column is the
    // taller one.
    across->addWidget(card, 0, Qt::AlignTop);
    auto* side = new QVBoxLayout;
    side->setSpacing(int(Theme::Space::m));
    side->addWidget(optionRow<AvatarStyle>(QStringLiteral("style"), L10n::Avatar::Fields::style(),
                                           {AvatarStyle::human, AvatarStyle::animal, AvatarStyle::bean}, traits.style,
                                           QStringLiteral("avatar.styles."), [this](AvatarStyle s) { actions_.setStyle(s); }));
    side->addWidget(ageRow(traits));
    side->addWidget(dice(), 0, Qt::AlignLeft);
    side->addStretch(1);
    // The side column takes all the width the card leaves; its strips scroll when that is too
    // little.
    across->addLayout(side, 1);
    return header;
}

// The segments share the full width of the track instead of scrolling, so this row bypasses row():
// it records its name itself and has no strip whose offset would need keeping.
QWidget* AvatarEditorView::styleSwitch(const AvatarTraits& traits)
{
    rows_.append(QStringLiteral("style"));
    auto* track = new RoundedFill(Theme::surface2(), 12);
    track->setObjectName(QStringLiteral("avatar.row.style"));
    auto* across = new QHBoxLayout(track);
    across->setContentsMargins(3, 3, 3, 3);
    across->setSpacing(2);
    for (AvatarStyle style : {AvatarStyle::human, AvatarStyle::animal, AvatarStyle::bean}) {
        auto* segment = new AvatarOptionButton(AvatarOptionButton::Look::segment,
                                               L10n::string(QStringLiteral("avatar.styles.") + toRaw(style)));
        segment->setObjectName(QStringLiteral("avatar.style.") + toRaw(style));
        segment->setChecked(style == traits.style);
        // A click toggles a checkable button before this runs, so clicking the chosen segment
        // unchecks it. The action writes the same style again all the same, and the build that
        // follows checks the segment anew; skipping equal writes would leave it unmarked. The
        // option chips depend on this too.
        connect(segment, &QAbstractButton::clicked, this, [this, style] { actions_.setStyle(style); });
        across->addWidget(segment);
    }
    return track;
}

// Offers the presets of the current style only, so a style edit also replaces these tiles.
QWidget* AvatarEditorView::presetRow(const AvatarTraits& traits)
{
    QList<QWidget*> tiles;
    const QList<AvatarTraits> presets = Avatar::presets(traits.style);
    for (qsizetype i = 0; i < presets.size(); ++i) {
        auto* tile = new AvatarPresetTile(presets.at(i), pixel_);
        // Object names count from 0: the first tile is "avatar.preset.0", though in the pixel
        // layout it is announced as number 1.
        tile->setObjectName(QStringLiteral("avatar.preset.%1").arg(i));
        // The pixel tiles are announced with their number from 1; the
        // classic ones show only their figure.
        if (pixel_)
            tile->setAccessibleName(L10n::Avatar::presets() + u' ' + QString::number(i + 1));
        // The slot outlives the local list, so it captures its own copy of the preset.
        const AvatarTraits preset = presets.at(i);
        connect(tile, &QAbstractButton::clicked, this, [this, preset] { actions_.applyPreset(preset); });
        tiles.append(tile);
    }
    return row(QStringLiteral("presets"), L10n::Avatar::presets(), tiles);
}

QWidget* AvatarEditorView::hairRow(const AvatarTraits& traits)
{
    // The type is given explicitly because a lambda does not let the compiler deduce E from
    // std::function<void(E)>.
    return optionRow<AvatarHair>(QStringLiteral("hair"), L10n::Avatar::Fields::hair(), Avatar::hairParts(), traits.hair,
                                 QStringLiteral("avatar.hairs."), [this](AvatarHair h) { actions_.setHair(h); });
}

QWidget* AvatarEditorView::animalRow(const AvatarTraits& traits)
{
    return optionRow<AvatarAnimal>(QStringLiteral("animal"), L10n::Avatar::Fields::animal(), Avatar::animalParts(),
                                   traits.animal, QStringLiteral("avatar.animals."),
                                   [this](AvatarAnimal a) { actions_.setAnimal(a); });
}

// The fallback only marks a chip. The bound avatar stays without an outfit until an edit writes
// one.
QWidget* AvatarEditorView::outfitRow(const AvatarTraits& traits)
{
    // No outfit shows the T-shirt as chosen.
    return optionRow<AvatarOutfit>(QStringLiteral("outfit"), L10n::Avatar::Fields::outfit(), Avatar::outfits(),
                                   traits.outfit.value_or(AvatarOutfit::tee), QStringLiteral("avatar.outfits."),
                                   [this](AvatarOutfit o) { actions_.setOutfit(o); });
}

QWidget* AvatarEditorView::accessoryRow(const AvatarTraits& traits)
{
    return optionRow<AvatarAccessory>(QStringLiteral("accessory"), L10n::Avatar::Fields::accessory(),
                                      Avatar::accessories(), traits.accessory, QStringLiteral("avatar.accessories."),
                                      [this](AvatarAccessory a) { actions_.setAccessory(a); });
}

QWidget* AvatarEditorView::ageRow(const AvatarTraits& traits)
{
    return optionRow<AvatarAge>(QStringLiteral("age"), L10n::Avatar::Fields::age(),
                                {AvatarAge::adult, AvatarAge::kid, AvatarAge::elder}, traits.age,
                                QStringLiteral("avatar.ages."), [this](AvatarAge a) { actions_.setAge(a); });
}

// The body is in this source file, so only code here can use the template. E needs a toRaw
// overload, whose text serves twice: with the name "age" and the prefix "avatar.ages.", an option
// X gets the object name "avatar.age.X" and the label looked up under "avatar.ages.X". An empty
// `marked` leaves every entry unmarked.
template <class E>
QWidget* AvatarEditorView::optionRow(const QString& name, const QString& title, const QList<E>& options,
                                     const std::optional<E>& marked, const QString& keyPrefix,
                                     std::function<void(E)> pick)
{
    if (!pixel_) {
        // The classic rows hold the settings' capsule chips, read by their
        // text alone: the mark is drawn, not announced.
        QList<QWidget*> chips;
        for (E option : options) {
            auto* chip = new ChoiceChip(L10n::string(keyPrefix + toRaw(option)));
            chip->setObjectName(QStringLiteral("avatar.") + name + u'.' + toRaw(option));
            chip->setMarked(marked && *marked == option);
            // Both captures are copies, since the click comes long after this call and its
            // parameters are gone.
            connect(chip, &QAbstractButton::clicked, this, [pick, option] { pick(option); });
            chips.append(chip);
        }
        return row(name, title, chips);
    }
    QList<QWidget*> chips;
    for (E option : options) {
        auto* chip = new AvatarOptionButton(AvatarOptionButton::Look::chip, L10n::string(keyPrefix + toRaw(option)));
        chip->setObjectName(QStringLiteral("avatar.") + name + u'.' + toRaw(option));
        // A chip is checkable and reads its mark from the checked state, so checking it is enough
        // to mark it.
        chip->setChecked(marked && *marked == option);
        connect(chip, &QAbstractButton::clicked, this, [pick, option] { pick(option); });
        chips.append(chip);
    }
    return row(name, title, chips);
}

// Each colour text is at once the entry's label, the end of its object name, the value compared
// with the bound one and the value a click writes. A bound colour that is not in the list marks
// nothing.
QWidget* AvatarEditorView::swatchRow(const QString& name, const QString& title, const QStringList& colors,
                                     const std::optional<QString>& marked, std::function<void(const QString&)> pick)
{
    QList<QWidget*> swatches;
    // The two looks differ in more than shape: the round one is not checkable, so the swatches are
    // marked through setMarked, which works for both.
    const auto look = pixel_ ? AvatarOptionButton::Look::swatch : AvatarOptionButton::Look::roundSwatch;
    for (const QString& color : colors) {
        auto* swatch = new AvatarOptionButton(look, color);
        swatch->setObjectName(QStringLiteral("avatar.") + name + u'.' + color);
        // Colour texts compare exactly, letter case included.
        swatch->setMarked(marked && *marked == color);
        connect(swatch, &QAbstractButton::clicked, this, [pick, color] { pick(color); });
        swatches.append(swatch);
    }
    return row(name, title, swatches);
}

// The common end of the titled rows: it records the name, moves the entries into a scrolling strip
// and places the title beside the strip in the pixel layout or above it in the classic one. The
// caller has to add the returned box to a layout.
QWidget* AvatarEditorView::row(const QString& name, const QString& title, const QList<QWidget*>& entries)
{
    using avatar_editor_view::stripName;
    rows_.append(name);
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("avatar.row.") + name);
    // The entries scroll sideways, without bars, past the panel's edge.
    auto* strip = pixel_ ? new HorizontalStrip(6, QMargins(2, 2, 2, 2)) : new HorizontalStrip(8, QMargins(0, 2, 0, 2));
    // Named before the offset is looked up below, because the name is the key.
    strip->setObjectName(stripName(name));
    for (QWidget* entry : entries)
        strip->addWidget(entry);
    // A row that the last panel did not have finds no entry and starts at 0. The entries are
    // already in the strip, so there is content to scroll.
    strip->keepOffset(offsets_.value(strip->objectName()));
    if (pixel_) {
        auto* across = new QHBoxLayout(box);
        across->setContentsMargins(0, 0, 0, 0);
        across->setSpacing(10);
        across->addWidget(avatar_editor_view::pixelTitle(title), 0, Qt::AlignVCenter);
        // The title keeps its fixed width and the strip takes the rest.
        across->addWidget(strip, 1, Qt::AlignVCenter);
    } else {
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(int(Theme::Space::xs));
        column->addWidget(avatar_editor_view::classicTitle(title));
        column->addWidget(strip);
    }
    return box;
}

// Returned without a parent: the pixel preview places it by hand, the classic header through its
// layout. A click leads to a build that deletes this very button, which is why that build is
// queued.
QWidget* AvatarEditorView::dice()
{
    auto* button = new ZazorButton(ZazorButtonStyle::Kind::secondary, L10n::Avatar::random());
    button->setObjectName(QStringLiteral("avatar.random"));
    if (pixel_)
        button->setFont(TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold));
    else {
        button->setSymbol(QStringLiteral("dice"));
        button->setFont(TypeScale::font(TypeScale::Style::subheadline));
    }
    connect(button, &QAbstractButton::clicked, this, [this] { actions_.randomize(); });
    return button;
}
