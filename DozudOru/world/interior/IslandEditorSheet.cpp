/*
 * Lays out the editing sheet of an island once and from then on mirrors its model. Taps and typing
 * go to the model, and its changed signal comes back to refresh, where the widgets take over the
 * new state. The body with the cards is rebuilt only when a text describing its shape differs from
 * the last one; otherwise each card runs the updater stored with it. A purchase waiting in the
 * model opens a message box, whose answer goes back to the model. Saving ends with a signal that
 * dismisses the sheet.
 */
#include "DozudOru/world/interior/IslandEditorSheet.h"

#include "DozudOru/islands/IslandChip.h"
#include "DozudOru/islands/ScrollBleed.h"
#include "DozudOru/mainwindow/SheetHeader.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/world/interior/IslandAppearancePreview.h"
#include "DozudOru/world/interior/ShopCard.h"
#include "DozudOru/world/interior/WorldSheetFrame.h"
#include "DozudOru/world/room/HorizontalStrip.h"
#include "ZazorWorld/atlas/WorldAtlas.h"
#include "ZazorWorld/island/IslandComposer.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ZazorSegmentedControl.h"
#include "design-system/ui/RoundedFill.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Islands.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

using Components::Schemas::WorldCatalogKind;

namespace island_editor_sheet {

constexpr int readableWidth = 720;
// Shared by the name field and the circle's badge, so the two stand equally high in their row.
constexpr int fieldHeight = 48;
constexpr double fieldRadius = 14;

// The field names the part of the look, the kind the group it is filtered by: left and right are
// separate fields but share the kind "zone". The crop frames the picture and also gives the card
// its picture size.
struct Picker {
    QString field;
    QString kind;
    QString header;
    QStringList ids;
    IslandComposer::Crop crop;
    int tileWidth;
    // Joined with an id it gives the key of the title, as in "islands.themes.meadow".
    QString titlePrefix;
};

// Built anew on each call because the headers are translated text, so a rebuild after a language
// change picks up the new wording.
QList<Picker> pickers()
{
    return {{QStringLiteral("theme"), QStringLiteral("theme"), L10n::Islands::Editor::theme(), IslandResolve::themes(),
             IslandComposer::theme, 96, QStringLiteral("islands.themes.")},
            {QStringLiteral("house"), QStringLiteral("house"), L10n::Islands::Editor::house(), IslandResolve::houses(),
             IslandComposer::house, 76, QStringLiteral("islands.houses.")},
            {QStringLiteral("left"), QStringLiteral("zone"), L10n::Islands::Editor::left(), IslandResolve::zones(),
             IslandComposer::zone, 76, QStringLiteral("islands.zones.")},
            {QStringLiteral("right"), QStringLiteral("zone"), L10n::Islands::Editor::right(), IslandResolve::zones(),
             IslandComposer::zone, 76, QStringLiteral("islands.zones.")}};
}

// Any other field name reads as the right place, so callers must pass one of the four picker
// fields.
std::optional<QString> current(const IslandLook& look, const QString& field)
{
    if (field == QLatin1String("theme"))
        return look.theme;
    if (field == QLatin1String("house"))
        return look.house;
    if (field == QLatin1String("left"))
        return look.left;
    return look.right;
}

// The picture of one option: the land alone, or the house or place on the
// current land; a right place is drawn in the left spot, which the crop frames.
QImage thumbnail(const QString& field, const QString& id, const IslandLook& look, const IslandComposer::Crop& crop)
{
    const WorldAtlas* atlas = WorldAtlas::bundled();
    if (!atlas)
        return {};
    // An unset seed or theme is drawn as seed 0 on "meadow", so house and place tiles have land to
    // stand on even then.
    const qint64 seed = look.seed.value_or(0);
    const QString theme = look.theme.value_or(QStringLiteral("meadow"));
    if (field == QLatin1String("theme"))
        return IslandComposer::thumbnail(*atlas, id, std::nullopt, std::nullopt, std::nullopt, seed, crop);
    if (field == QLatin1String("house"))
        return IslandComposer::thumbnail(*atlas, theme, id, std::nullopt, std::nullopt, seed, crop);
    return IslandComposer::thumbnail(*atlas, theme, std::nullopt, id, std::nullopt, seed, crop);
}

QLabel* header(const QString& text)
{
    return ThemedText::label(text, TypeScale::Style::headline, Theme::text());
}

}  // namespace island_editor_sheet

// The model is a child of the sheet and is destroyed with it, which also ends the claims of
// requests still running. It keeps data by reference, so data must outlive the sheet.
IslandEditorSheet::IslandEditorSheet(AppData& data, Space space, std::optional<FamilyCircle> circle,
                                     bool startInBuild, std::function<void(const Space&)> onSaved, QWidget* parent)
    : QWidget(parent),
      model_(new IslandEditorModel(data, std::move(space), std::move(circle), startInBuild, std::move(onSaved), this))
{
    setObjectName(QStringLiteral("islandEditor"));
    const WorldSheetFrame frame = WorldSheetFrame::build(this, L10n::Islands::Editor::title(), Theme::Space::l,
                                                         island_editor_sheet::readableWidth);
    frame.scroll->setObjectName(QStringLiteral("islandEditor.scroll"));
    cancel_ = frame.header->addCancelButton(QStringLiteral("islandEditor.cancel"),
                                            [this] { SheetHost::dismissOrHide(this); });
    done_ = frame.header->addDoneButton(QStringLiteral("islandEditor.done"), [this] { model_->saveIsland(); });
    done_->setText(L10n::Islands::Editor::doneAction());
    // Return in a field only ends the edit; the island is saved by its button.
    done_->setDefault(false);
    // Both flags matter: in a dialog, a button with autoDefault on can become the default again,
    // and Return would then press it.
    done_->setAutoDefault(false);
    QVBoxLayout* column = frame.column;

    preview_ = new IslandAppearancePreview(model_->previewSpace(), &data);
    column->addWidget(preview_);

    auto* nameRow = new QHBoxLayout;
    nameRow->setSpacing(int(Theme::Space::s));
    auto* nameFill = new RoundedFill(Theme::surface(), island_editor_sheet::fieldRadius);
    nameFill->setOutline(Theme::border());
    auto* nameLayout = new QHBoxLayout(nameFill);
    nameLayout->setContentsMargins(int(Theme::Space::m), 0, int(Theme::Space::m), 0);
    name_ = new QLineEdit(model_->name());
    name_->setObjectName(QStringLiteral("islandEditor.name"));
    name_->setFrame(false);
    name_->setFont(TypeScale::font(TypeScale::Style::headline));
    name_->setPlaceholderText(L10n::Islands::Editor::nameLabel());
    name_->setAccessibleName(L10n::Islands::Editor::nameLabel());
    name_->setMinimumHeight(island_editor_sheet::fieldHeight);
    // textEdited fires for the user's typing, not for setText. refresh never writes to this field,
    // so the cursor stays put while the model follows each keystroke.
    connect(name_, &QLineEdit::textEdited, model_, &IslandEditorModel::setName);
    nameLayout->addWidget(name_);
    nameRow->addWidget(nameFill, 1);
    // The badge depends on the circle handed in, the shared note further down on the owner of the
    // space, so either can appear without the other.
    if (model_->circle()) {
        auto* badgeFill = new RoundedFill(Theme::success().withOpacity(0.12), island_editor_sheet::fieldRadius);
        auto* badgeLayout = new QHBoxLayout(badgeFill);
        badgeLayout->setContentsMargins(int(Theme::Space::m), 0, int(Theme::Space::m), 0);
        badge_ = ThemedText::label(model_->circle()->name + QStringLiteral(" · ") +
                                       QString::number(model_->activeMembers()),
                                   TypeScale::Style::subheadline, Theme::success());
        badge_->setObjectName(QStringLiteral("islandEditor.circle"));
        badge_->setFont(TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold));
        badge_->setWordWrap(false);
        badge_->setMinimumHeight(island_editor_sheet::fieldHeight);
        badgeLayout->addWidget(badge_);
        nameRow->addWidget(badgeFill);
    }
    column->addLayout(nameRow);

    if (model_->space().owner.kind == QLatin1String("circle")) {
        shared_ = ThemedText::label(L10n::Islands::Editor::shared(), TypeScale::Style::footnote, Theme::textMuted());
        shared_->setObjectName(QStringLiteral("islandEditor.shared"));
        column->addWidget(shared_);
    }

    mode_ = new ZazorSegmentedControl;
    mode_->setObjectName(QStringLiteral("islandEditor.mode"));
    mode_->addSegment(QStringLiteral("islandEditor.mode.ready"), L10n::Islands::Editor::ready());
    mode_->addSegment(QStringLiteral("islandEditor.mode.build"), L10n::Islands::Editor::build());
    // Index 1 means build because the segments were added in the order ready, build. refresh uses
    // the same mapping when it sets the control.
    connect(mode_, &ZazorSegmentedControl::chosen, this, [this](int index) {
        model_->setMode(index == 1 ? IslandEditorModel::Mode::build : IslandEditorModel::Mode::ready);
    });
    column->addWidget(mode_);

    auto* chipsRow = new QWidget;
    auto* chips = new QHBoxLayout(chipsRow);
    chips->setContentsMargins(0, 0, 0, 0);
    chips->setSpacing(6);
    for (const QString& category : IslandEditorModel::categories()) {
        auto* chip = new IslandChip(L10n::string(QStringLiteral("islands.editor.cats.") + category), false,
                                    [this, category] { model_->setCategory(category); });
        chip->setObjectName(QStringLiteral("islandEditor.cat.") + category);
        // chips_ has to keep the order of categories(), since refresh finds the category of each
        // chip by its index.
        chips_.append(chip);
        chips->addWidget(chip);
    }
    chips->addStretch(1);
    column->addWidget(horizontalRow({chipsRow}));

    body_ = new QWidget;
    bodyLayout_ = new QVBoxLayout(body_);
    bodyLayout_->setContentsMargins(0, 0, 0, 0);
    bodyLayout_->setSpacing(int(Theme::Space::l));
    column->addWidget(body_);
    // Its rows of tiles scroll out to the sheet's edges.
    bleedGroup(body_, int(Theme::Space::l));

    // A new seed leaves structure() unchanged, so a shuffle renews the pictures on the existing
    // cards without rebuilding the body.
    shuffle_ = new IslandChip(QStringLiteral("↻ ") + L10n::Islands::Editor::shuffle(), false,
                              [this] { model_->shuffle(); });
    shuffle_->setObjectName(QStringLiteral("islandEditor.shuffle"));
    column->addWidget(shuffle_, 0, Qt::AlignLeft);

    auto* livesBox = new RoundedFill(Theme::surface(), 16);
    livesBox->setOutline(Theme::border());
    livesBox->setObjectName(QStringLiteral("islandEditor.lives"));
    auto* livesLayout = new QVBoxLayout(livesBox);
    const int m = int(Theme::Space::m);
    livesLayout->setContentsMargins(m, m, m, m);
    livesLayout->setSpacing(6);
    livesTitle_ = ThemedText::label(L10n::Islands::Editor::livesTitle().toUpper(), TypeScale::Style::caption,
                                    Theme::textMuted());
    livesTitle_->setFont(TypeScale::font(TypeScale::Style::caption, QFont::Bold));
    livesLayout->addWidget(livesTitle_);
    lives_ = ThemedText::label(QString(), TypeScale::Style::subheadline, Theme::text());
    lives_->setObjectName(QStringLiteral("islandEditor.livesText"));
    lives_->setTextFormat(Qt::RichText);
    livesLayout->addWidget(lives_);
    column->addWidget(livesBox);

    error_ = ThemedText::label(QString(), TypeScale::Style::footnote, Theme::danger());
    error_->setObjectName(QStringLiteral("islandEditor.error"));
    column->addWidget(error_);
    column->addStretch(1);

    connect(model_, &IslandEditorModel::changed, this, &IslandEditorSheet::refresh);
    connect(model_, &IslandEditorModel::saved, this, [this] { SheetHost::dismissOrHide(this); });
    // Comes last because it writes to the preview, the control, the chips, the labels and the
    // buttons made above. It also fills the still empty body_, before any shop data has been
    // loaded.
    refresh();
}

IslandEditorSheet::~IslandEditorSheet() = default;

// Looks a card up by the name given to addCard, for example "islandEditor.theme.meadow". The
// result is null when the current mode or category has no such card.
ShopCard* IslandEditorSheet::card(const QString& name) const
{
    return findChild<ShopCard*>(name);
}

// Loading starts on show rather than in the constructor, and again on every later show, so a sheet
// shown again reads the shop and the balance anew. The task is not awaited; the cards follow
// through the changed signal.
void IslandEditorSheet::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    model_->loadWorld();
}

void IslandEditorSheet::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        // The titles were copied into the updaters when the cards were built, so updating in place
        // would keep the old language. structure() is never empty, so a cleared value forces the
        // rebuild.
        builtStructure_.clear();
        refresh();
    }
}

// Whatever adds or removes cards must show up in this text, or refresh keeps the old set. A sheet
// opened on the ready-made looks, with no shop data yet, gives "ready|all".
QString IslandEditorSheet::structure() const
{
    // What decides which cards exist: the mode, the category, the switched
    // off options and, for the part rows, the current choices kept in view.
    QString text = model_->mode() == IslandEditorModel::Mode::build ? QStringLiteral("build") : QStringLiteral("ready");
    text += QLatin1Char('|') + model_->category();
    if (model_->config()) {
        for (const auto& entry : model_->config()->disabled)
            text += QLatin1Char('|') + Components::Schemas::toRaw(entry.kind) + entry.id;
    }
    // Under "all" the choices are left out, so picking a part updates the cards in place and the
    // rows keep their scroll position. In another category a new choice can change which tile is
    // shown only because it is the current one.
    if (model_->mode() == IslandEditorModel::Mode::build && model_->category() != QLatin1String("all")) {
        const IslandLook& look = model_->look();
        text += QLatin1Char('|') + look.theme.value_or(QString()) + look.house.value_or(QString()) +
                look.left.value_or(QString()) + look.right.value_or(QString());
    }
    return text;
}

// Runs the updater once, so the card is complete before it is laid out, and then stores it for
// later refreshes. An updater must therefore read the model afresh on each run and capture only
// what is fixed for its card.
ShopCard* IslandEditorSheet::addCard(ShopCard* card, const QString& name, std::function<void(ShopCard*)> refresh)
{
    card->setObjectName(name);
    refresh(card);
    cards_.append({card, std::move(refresh)});
    return card;
}

QWidget* IslandEditorSheet::horizontalRow(const QList<QWidget*>& cards)
{
    // One line without scroll bars, as high as its cards; the wheel scrolls it.
    auto* strip = new HorizontalStrip(6, QMargins());
    for (QWidget* card : cards) {
        strip->addWidget(card);
        strip->row()->setAlignment(card, Qt::AlignTop);
    }
    // The row starts in line with the sheet's column and scrolls out to its edges.
    scrollBleed(strip, int(Theme::Space::l));
    return strip;
}

QWidget* IslandEditorSheet::partSection(const QString& field)
{
    island_editor_sheet::Picker picker = island_editor_sheet::pickers().first();
    for (const island_editor_sheet::Picker& each : island_editor_sheet::pickers()) {
        if (each.field == field)
            picker = each;
    }
    auto* section = new QWidget;
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::s));
    column->addWidget(island_editor_sheet::header(picker.header));
    QList<QWidget*> tiles;
    const WorldCatalogKind kind = IslandEditorModel::kindOfField(field);
    const QStringList ids =
        model_->filteredIds(picker.kind, picker.ids, island_editor_sheet::current(model_->look(), field));
    for (const QString& id : ids) {
        // An option that is off gets no tile, even if it is the current choice. structure() lists
        // the disabled entries, so a config that changes them brings a rebuild.
        if (model_->shopOption(kind, id).kind == WorldShop::Option::Kind::off)
            continue;
        auto* tile = new ShopCard(picker.crop.w, picker.crop.h, picker.tileWidth, 0);
        tile->setAction([this, field, id] { model_->pickOption(field, id); });
        const IslandComposer::Crop crop = picker.crop;
        const QString title = L10n::string(picker.titlePrefix + id);
        tiles.append(addCard(tile, QStringLiteral("islandEditor.") + field + QLatin1Char('.') + id,
                             [this, field, id, kind, crop, title](ShopCard* card) {
                                 const IslandLook look = model_->look();
                                 // The stamp holds what the picture depends on besides the id.
                                 // With seed 7 on "meadow" a house tile gets "7meadow", but a
                                 // theme tile only "7", because it draws its own land. If
                                 // thumbnail() comes to use more of the look, the stamp has to
                                 // include that too.
                                 const QString stamp = QString::number(look.seed.value_or(0)) +
                                                       (field == QLatin1String("theme") ? QString()
                                                                                        : look.theme.value_or(QString()));
                                 card->setThumbnail(stamp, [field, id, look, crop] {
                                     return island_editor_sheet::thumbnail(field, id, look, crop);
                                 });
                                 card->setState(island_editor_sheet::current(look, field) == id,
                                                model_->shopOption(kind, id), title);
                             }));
    }
    column->addWidget(horizontalRow(tiles));
    bleedGroup(section, int(Theme::Space::l));
    return section;
}

QWidget* IslandEditorSheet::looksGrid()
{
    auto* grid = new QWidget;
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(6);
    layout->setVerticalSpacing(int(Theme::Space::s));
    int index = 0;
    for (const IslandLooks::Look& look : model_->filteredLooks()) {
        // Looks with a switched-off part are skipped without using up an index, so the grid has no
        // holes.
        if (!model_->lookOffer(look))
            continue;
        auto* card = new ShopCard(IslandComposer::island.w, IslandComposer::island.h, 0, 0);
        card->setAction([this, look] { model_->pickLook(look); });
        const QString title = L10n::string(QStringLiteral("islands.looks.") + look.id);
        addCard(card, QStringLiteral("islandEditor.look.") + look.id, [this, look, title](ShopCard* shown) {
            const qint64 seed = model_->look().seed.value_or(0);
            shown->setThumbnail(QString::number(seed), [look, seed] {
                const WorldAtlas* atlas = WorldAtlas::bundled();
                return atlas ? IslandComposer::thumbnail(*atlas, look.theme, look.house, look.left, look.right, seed,
                                                         IslandComposer::island)
                             : QImage();
            });
            // Asked again on each refresh, because a loaded config or a finished purchase can
            // change the state of the offer.
            const std::optional<IslandEditorModel::LookOffer> offer = model_->lookOffer(look);
            shown->setState(model_->isSelected(look), offer ? offer->option : WorldShop::Option::off(), title);
        });
        // Three cards to a row: the fifth has index 4 and goes to row 1, column 1, both counted
        // from 0.
        layout->addWidget(card, index / 3, index % 3, Qt::AlignTop);
        ++index;
    }
    // All three columns get an equal share even when fewer looks pass the category, so a lone card
    // does not spread over the full width.
    for (int column = 0; column < 3; ++column)
        layout->setColumnStretch(column, 1);
    return grid;
}

QWidget* IslandEditorSheet::decorRow(const QString& spot)
{
    auto* section = new QWidget;
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::xs));
    column->addWidget(ThemedText::label(L10n::string(QStringLiteral("islands.shop.spots.") + spot),
                                        TypeScale::Style::caption, Theme::textMuted()));
    QList<QWidget*> cards;
    auto* none = new ShopCard(64, 64, 64, 8);
    // Clearing a spot goes straight to setDecor, without asking the shop or opening a
    // confirmation.
    none->setAction([this, spot] { model_->setDecor(spot, std::nullopt); });
    cards.append(addCard(none, QStringLiteral("islandEditor.decor.") + spot + QStringLiteral(".none"),
                         [this, spot](ShopCard* card) {
                             card->setState(!model_->decorAt(spot), WorldShop::Option::free(),
                                            L10n::Islands::Shop::none());
                         }));
    for (const QString& id : IslandEditorModel::decorFor(spot)) {
        if (model_->shopOption(WorldCatalogKind::decor, id).kind == WorldShop::Option::Kind::off)
            continue;
        auto* card = new ShopCard(64, 64, 64, 8);
        card->setAction([this, spot, id] { model_->pickDecor(spot, id); });
        const QString title = L10n::string(QStringLiteral("islands.decor.") + id);
        // Set once, outside the updater, because the sprite depends on neither the seed nor the
        // theme. The stamp is a constant for the same reason.
        card->setThumbnail(QStringLiteral("sprite"), [id] {
            const WorldAtlas* atlas = WorldAtlas::bundled();
            return atlas ? IslandComposer::sprite(*atlas, QStringLiteral("decor/") + id) : QImage();
        });
        // The name includes the spot because the same decor is offered at several spots, and
        // card() needs to tell them apart.
        cards.append(addCard(card, QStringLiteral("islandEditor.decor.") + spot + QLatin1Char('.') + id,
                             [this, spot, id, title](ShopCard* shown) {
                                 shown->setState(model_->decorAt(spot) == id,
                                                 model_->shopOption(WorldCatalogKind::decor, id), title);
                             }));
    }
    column->addWidget(horizontalRow(cards));
    bleedGroup(section, int(Theme::Space::l));
    return section;
}

// Gives one row to each spot, in the order of decorSpots(). The chosen category does not filter
// decor.
QWidget* IslandEditorSheet::decorSection()
{
    auto* section = new QWidget;
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::s));
    column->addWidget(island_editor_sheet::header(L10n::Islands::Shop::decor()));
    for (const QString& spot : IslandResolve::decorSpots())
        column->addWidget(decorRow(spot));
    column->addWidget(ThemedText::label(L10n::Islands::Shop::hint(), TypeScale::Style::footnote, Theme::textMuted()));
    bleedGroup(section, int(Theme::Space::l));
    return section;
}

void IslandEditorSheet::buildBody()
{
    // Emptied first, since its entries point to cards that are about to go. The building below
    // fills it again through addCard.
    cards_.clear();
    while (QLayoutItem* item = bodyLayout_->takeAt(0)) {
        if (QWidget* old = item->widget()) {
            // Out of the sheet now, deleted later: the click that rebuilds
            // the cards may be one of theirs.
            old->hide();
            // Without a parent the old cards are also out of reach for card(); otherwise it could
            // return an outgoing card whose name a new one has taken over.
            old->setParent(nullptr);
            old->deleteLater();
        }
        delete item;
    }
    if (model_->mode() == IslandEditorModel::Mode::ready) {
        bodyLayout_->addWidget(looksGrid());
        bodyLayout_->addWidget(ThemedText::label(L10n::Islands::Editor::readyHint(), TypeScale::Style::footnote,
                                                 Theme::textMuted()));
    } else {
        for (const QString& field : {QStringLiteral("theme"), QStringLiteral("house"), QStringLiteral("left"),
                                     QStringLiteral("right")})
            bodyLayout_->addWidget(partSection(field));
        bodyLayout_->addWidget(decorSection());
    }
}

void IslandEditorSheet::refresh()
{
    const QString shape = structure();
    // A rebuild already runs every updater through addCard, so the pass over cards_ is needed only
    // when the shape is unchanged.
    if (shape != builtStructure_) {
        builtStructure_ = shape;
        buildBody();
    } else {
        for (const auto& [card, update] : cards_)
            update(card);
    }
    preview_->setSpace(model_->previewSpace());
    // This cannot loop back: the value comes from the model, and setMode ignores a mode it already
    // has.
    mode_->setCurrent(model_->mode() == IslandEditorModel::Mode::build ? 1 : 0);
    for (int index = 0; index < chips_.size(); ++index)
        chips_[index]->setPicked(IslandEditorModel::categories().value(index) == model_->category());

    QStringList lines;
    for (const QString& id : model_->livesIds()) {
        // The label shows rich text, so the translated parts are escaped and only the bold and
        // line-break tags added here act as markup.
        lines.append(QStringLiteral("<b>") + L10n::string(QStringLiteral("islands.zones.") + id).toHtmlEscaped() +
                     QStringLiteral("</b>") + QStringLiteral(" — ").toHtmlEscaped() +
                     L10n::string(QStringLiteral("islands.editor.lives.") + id).toHtmlEscaped());
    }
    lives_->setText(lines.join(QStringLiteral("<br>")));
    lives_->setVisible(!lines.isEmpty());

    error_->setText(model_->error().value_or(QString()));
    error_->setVisible(model_->error().has_value());
    // Both buttons are off during a save, so it is neither started twice nor abandoned through
    // Cancel. A failed save turns them on again.
    done_->setEnabled(!model_->isSaving());
    cancel_->setEnabled(!model_->isSaving());
    refreshConfirmation();
}

// Brings the message box in line with the model: opens one when a purchase waits and closes it
// when the purchase is gone. It runs on every refresh, so it has to leave things alone when the
// two already agree.
void IslandEditorSheet::refreshConfirmation()
{
    const std::optional<IslandEditorModel::Buying>& buying = model_->buying();
    if (!buying) {
        if (confirm_) {
            // Disconnected first, because close() makes the box report finished, and the handler
            // below would then answer for a purchase that is already gone.
            confirm_->disconnect(this);
            confirm_->close();
            confirm_->deleteLater();
        }
        return;
    }
    if (confirm_)
        return;
    confirm_ = new QMessageBox(this);
    confirm_->setObjectName(QStringLiteral("islandEditor.confirm"));
    confirm_->setWindowModality(Qt::WindowModal);
    confirm_->setText(L10n::Islands::Shop::confirm({buying->name, buying->price}));
    if (model_->balance())
        confirm_->setInformativeText(L10n::Islands::Shop::balance(*model_->balance()));
    QPushButton* cancel = confirm_->addButton(L10n::Common::cancel(), QMessageBox::RejectRole);
    cancel->setObjectName(QStringLiteral("islandEditor.confirm.cancel"));
    QPushButton* unlock = confirm_->addButton(L10n::Islands::Shop::buy(), QMessageBox::AcceptRole);
    unlock->setObjectName(QStringLiteral("islandEditor.confirm.buy"));
    confirm_->setDefaultButton(unlock);
    const QPointer<QMessageBox> box = confirm_;
    connect(confirm_, &QMessageBox::finished, this, [this, box, unlock] {
        if (!box)
            return;
        // Only the unlock button leads to a purchase; Escape or closing the box counts as
        // cancelling.
        const bool bought = box->clickedButton() == unlock;
        box->deleteLater();
        // Cleared before the model is told, because its changed signal leads straight back into
        // this method, which must not close a box that has already finished.
        confirm_.clear();
        if (bought)
            model_->confirmBuying();
        else
            model_->cancelBuying();
    });
    // open() returns at once, so the event loop and running requests carry on, and the answer
    // arrives through finished.
    confirm_->open();
}

QMessageBox* IslandEditorSheet::confirmation() const
{
    return confirm_;
}
