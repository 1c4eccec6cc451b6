/*
 * Builds the furnishing sheet once in its constructor, then redraws it from the FurnishModel it
 * creates. Chips, grid cards and the two buttons call into the model, and the model's changed
 * signal runs refresh, which reads the model again and sets titles, picked states, cards and bar.
 * Object names tie the parts together: chips and cards are found again by the id at the end of
 * their name. The grid is the one part rebuilt later, and only when the offered kinds differ from
 * those already built.
 */
#include "DozudOru/world/interior/FurnishSheet.h"

#include "DozudOru/islands/IslandChip.h"
#include "DozudOru/mainwindow/SheetHeader.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/world/interior/FurnishCell.h"
#include "DozudOru/world/interior/WorldSheetFrame.h"
#include "DozudOru/world/room/HorizontalStrip.h"
#include "ZazorWorld/atlas/WorldAtlas.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ZazorButton.h"
#include "design-system/PaintedFill.h"
#include "design-system/ui/RoundedFill.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Islands.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace furnish_sheet {

// The key is put together at run time, so a room id needs its own entry under "islands.rooms." in
// the string tables.
QString roomName(const QString& room)
{
    return L10n::string(QStringLiteral("islands.rooms.") + room);
}

QString pieceName(const QString& kind)
{
    return L10n::string(QStringLiteral("room.piece.") + kind);
}

QString what(const QString& kind)
{
    return L10n::string(QStringLiteral("islands.furnish.what.") + kind);
}

}  // namespace furnish_sheet

// A null atlas is replaced by the bundled one. The model is made in the body because model_ is
// declared ahead of atlas_: in the initialiser list it would read atlas_ before it is set.
FurnishSheet::FurnishSheet(AppData& data, Space space, QString house, QList<SpaceRoom::Piece> pieces,
                           std::function<void(const Space&)> onSaved, std::optional<QString> room,
                           const WorldAtlas* atlas, QWidget* parent)
    : QWidget(parent), atlas_(atlas ? atlas : WorldAtlas::bundled())
{
    // The sheet is the model's QObject parent and deletes it. The model gets atlas_, not the raw
    // argument, so both work from the same atlas.
    model_ = new FurnishModel(data, std::move(space), std::move(house), std::move(pieces), std::move(onSaved),
                              std::move(room), atlas_, this);
    setObjectName(QStringLiteral("furnish"));
    const WorldSheetFrame frame = WorldSheetFrame::build(this, L10n::Islands::Furnish::title(), Theme::Space::m);
    header_ = frame.header;
    header_->addDoneButton(QStringLiteral("furnish.done"), [this] { SheetHost::dismissOrHide(this); });
    QVBoxLayout* column = frame.column;

    // One line of room chips without scroll bars, as high as the chips.
    auto* chipsScroll = new HorizontalStrip(6, QMargins());
    chips_ = chipsScroll->row();
    // The empty id in front stands for the whole house and becomes an empty optional below.
    QStringList rooms{QString()};
    rooms += model_->roomIds();
    for (const QString& id : rooms) {
        const std::optional<QString> target = id.isEmpty() ? std::nullopt : std::optional<QString>(id);
        auto* chip = new IslandChip(id.isEmpty() ? L10n::Islands::Furnish::all() : furnish_sheet::roomName(id), false,
                                    [this, target] { model_->setRoom(target); });
        // refresh cuts the room id back out of this name and chip() searches by it, so the prefix
        // must stay the same in all three places.
        chip->setObjectName(QStringLiteral("furnish.room.") + (id.isEmpty() ? QStringLiteral("all") : id));
        chipsScroll->addWidget(chip);
    }
    column->addWidget(chipsScroll);

    grid_ = new QWidget;
    gridLayout_ = new QGridLayout(grid_);
    gridLayout_->setContentsMargins(0, 0, 0, 0);
    gridLayout_->setSpacing(int(Theme::Space::s));
    column->addWidget(grid_);
    column->addStretch(1);

    bar_ = new RoundedFill(Theme::surface2(), 0.5);
    bar_->setObjectName(QStringLiteral("furnish.bar"));
    auto* barLayout = new QVBoxLayout(bar_);
    const int pad = int(Theme::Space::l);
    barLayout->setContentsMargins(pad, int(Theme::Space::s), pad, int(Theme::Space::s));
    barLayout->setSpacing(6);
    auto* card = new RoundedFill(Theme::surface(), 16);
    auto* cardLayout = new QVBoxLayout(card);
    const int m = int(Theme::Space::m);
    cardLayout->setContentsMargins(m, m, m, m);
    cardLayout->setSpacing(10);
    takes_ = ThemedText::label(QString(), TypeScale::Style::subheadline, Theme::text());
    takes_->setObjectName(QStringLiteral("furnish.takes"));
    cardLayout->addWidget(takes_);
    auto* buttons = new QHBoxLayout;
    place_ = new ZazorButton(ZazorButtonStyle::Kind::primary);
    place_->setObjectName(QStringLiteral("furnish.place"));
    connect(place_, &QPushButton::clicked, model_, &FurnishModel::place);
    buttons->addWidget(place_, 1);
    remove_ = new ZazorButton(ZazorButtonStyle::Kind::secondary);
    remove_->setObjectName(QStringLiteral("furnish.remove"));
    connect(remove_, &QPushButton::clicked, model_, &FurnishModel::remove);
    buttons->addWidget(remove_);
    cardLayout->addLayout(buttons);
    barLayout->addWidget(card);
    message_ = ThemedText::label(QString(), TypeScale::Style::footnote, Theme::textMuted());
    message_->setObjectName(QStringLiteral("furnish.message"));
    PaintedFill::declare(message_, Theme::surface2());
    barLayout->addWidget(message_);
    frame.outer->addWidget(bar_);

    // The first refresh is called by hand, since the model's starting state reaches the sheet
    // through no signal. It comes last because it touches nearly every widget made above.
    connect(model_, &FurnishModel::changed, this, &FurnishSheet::refresh);
    refresh();
}

// Null when the grid holds no card of that kind at the moment.
FurnishCell* FurnishSheet::cell(const QString& kind) const
{
    return findChild<FurnishCell*>(QStringLiteral("furnish.kind.") + kind);
}

// "all" finds the chip of the whole house; an unknown room gives null.
IslandChip* FurnishSheet::chip(const QString& room) const
{
    return findChild<IslandChip*>(QStringLiteral("furnish.room.") + room);
}

QLabel* FurnishSheet::title() const
{
    return header_->titleLabel();
}

// Asks for the configuration each time the sheet is shown. The returned task can be dropped: a
// QCoro task starts at once and runs on without its handle.
void FurnishSheet::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    model_->loadConfig();
}

// Runs on every refresh, so an unchanged list, order included, must leave the cards alone; a mere
// change of selection then replaces no widget.
void FurnishSheet::rebuildGrid()
{
    const QStringList kinds = model_->offeredKinds();
    if (kinds == builtKinds_)
        return;
    builtKinds_ = kinds;
    while (QLayoutItem* item = gridLayout_->takeAt(0)) {
        if (QWidget* old = item->widget()) {
            // Out of the sheet now, deleted later: the click that rebuilds
            // the cards may be one of theirs.
            old->hide();
            // Taking the parent away also hides the old card from cell(), which could otherwise
            // find it in place of a new card with the same name until the event loop deletes it.
            old->setParent(nullptr);
            old->deleteLater();
        }
        // takeAt hands over the layout item, which is separate from the card and has to be deleted
        // here.
        delete item;
    }
    int index = 0;
    for (const QString& kind : kinds) {
        auto* cell = new FurnishCell(atlas_ ? atlas_->image(QStringLiteral("piece/") + kind) : QImage());
        cell->setObjectName(QStringLiteral("furnish.kind.") + kind);
        // The kind is captured by value, as the loop's reference into the local list is gone by
        // the time of a click.
        cell->setAction([this, kind] { model_->setKind(kind); });
        // Three cards to a row: the fifth kind has index 4 and lands in row 1, column 1.
        gridLayout_->addWidget(cell, index / 3, index % 3);
        ++index;
    }
    // All three columns get the same stretch even when there are only one or two cards, so a lone
    // card does not spread over the whole row.
    for (int column = 0; column < 3; ++column)
        gridLayout_->setColumnStretch(column, 1);
}

void FurnishSheet::refresh()
{
    const std::optional<QString>& room = model_->room();
    header_->titleLabel()->setText(room ? L10n::Islands::Furnish::titleRoom(furnish_sheet::roomName(*room))
                                        : L10n::Islands::Furnish::title());
    for (int index = 0; index < chips_->count(); ++index) {
        if (auto* chip = qobject_cast<IslandChip*>(chips_->itemAt(index)->widget())) {
            // "furnish.room.kitchen" gives "kitchen".
            const QString id = chip->objectName().mid(QStringLiteral("furnish.room.").size());
            chip->setPicked(room ? id == *room : id == QLatin1String("all"));
        }
    }
    // Must come before the loop: it brings builtKinds_ and the cards into step, and the loop uses
    // each card found by name without a null check.
    rebuildGrid();
    for (const QString& kind : builtKinds_) {
        FurnishCell* shown = cell(kind);
        const FurnishModel::Offer offer = model_->offer(kind);
        QString name = furnish_sheet::pieceName(kind);
        if (offer.kind == FurnishModel::Offer::Kind::priced)
            name += QStringLiteral(" · ") + L10n::Islands::Editor::price(offer.price);
        const QString use = model_->isPlaced(kind) ? L10n::Islands::Furnish::placed() + QStringLiteral(" · ") +
                                                         furnish_sheet::what(kind)
                                                   : furnish_sheet::what(kind);
        shown->setTexts(name, use);
        // With no kind selected the optional is empty and equals no kind, so no card is marked.
        shown->setSelected(model_->kind() == kind);
    }

    const std::optional<QString>& kind = model_->kind();
    // Without a selected kind the whole bar is hidden, message included, and its texts keep their
    // old values until a kind is chosen.
    bar_->setVisible(kind.has_value());
    if (!kind)
        return;
    takes_->setText(L10n::Islands::Furnish::takes({furnish_sheet::pieceName(*kind), furnish_sheet::what(*kind)}));
    const bool priced = model_->offer(*kind).kind == FurnishModel::Offer::Kind::priced;
    // Empty when the model has no room for this kind; the button then gets an empty room name and
    // is disabled below.
    const std::optional<QString> target = model_->placeRoom();
    place_->setText(priced ? L10n::Islands::Editor::soon()
                           : L10n::Islands::Furnish::placeIn(target ? furnish_sheet::roomName(*target) : QString()));
    // Disabled during a save, so a second click cannot start another placement from the sheet. A
    // priced kind stays disabled under its "soon" label.
    place_->setEnabled(!model_->isSaving() && !priced && target.has_value());
    remove_->setText(L10n::Islands::Furnish::remove());
    // Hidden when there is nothing to take away, but only greyed out while a save runs.
    remove_->setVisible(model_->removable().has_value());
    remove_->setEnabled(!model_->isSaving());
    message_->setText(model_->message().value_or(QString()));
    message_->setVisible(model_->message().has_value());
}
