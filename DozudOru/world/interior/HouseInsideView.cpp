/*
 * Shows the inside of a house as a scaled picture with room tags, next to or above a panel of
 * tasks. Clicks on the scene, tags and chips all go to the model, and its changed signal brings
 * back a full refresh, so the widgets hold almost no state of their own. The constructor builds
 * the scene, then the panel, then runs a first relayout and refresh. Relayout computes the size
 * and scale that tag placement and tapping both depend on, and moves the one panel between two
 * columns. Opening the furnishing sheet is also a flag in the model.
 */
#include "DozudOru/world/interior/HouseInsideView.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/itemcard/CardStyle.h"
#include "DozudOru/islands/IslandChip.h"
#include "DozudOru/islands/IslandTaskRow.h"
#include "DozudOru/islands/ScrollBleed.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "DozudOru/world/interior/FurnishSheet.h"
#include "DozudOru/world/interior/InteriorFrameView.h"
#include "DozudOru/world/interior/ScenePill.h"
#include "DozudOru/world/room/HorizontalStrip.h"
#include "ZazorKit/figures/HexColor.h"
#include "ZazorWorld/atlas/WorldAtlas.h"
#include "design-system/PaintedFill.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ZazorButton.h"
#include "design-system/ui/RoundedFill.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Islands.h"
#include "platform/clock/Clock.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>

namespace house_inside_view {

// Upper limits for the panel's width, in pixels: this one when the panel sits under the picture,
// the next when it has its own column. relayout picks between them.
constexpr int narrowMaxWidth = 760;
constexpr int panelMaxWidth = 660;

QColor light()
{
    return HexColor::color(u"#FBF7F1");
}

QColor ink()
{
    return HexColor::color(u"#2B211B");
}

// Black at the given opacity, from 0 (clear) to 1 (solid), used behind light text that lies on the
// picture.
QColor shade(double opacity)
{
    return QColor::fromRgbF(0, 0, 0, float(opacity));
}

}  // namespace house_inside_view

// The model is a child of this view and dies with it. The application data is kept by reference,
// so it must outlive the view. A null atlas falls back to the bundled one.
HouseInsideView::HouseInsideView(AppData& data, Space space, QList<Item> items, bool canFurnish,
                                 std::function<void(const Item&)> onOpen,
                                 std::function<void(const Space&)> onSpaceUpdated, const WorldAtlas* atlas,
                                 QWidget* parent)
    : QWidget(parent),
      model_(new HouseInsideModel(data, std::move(space), std::move(items), canFurnish,
                                  atlas ? atlas : WorldAtlas::bundled(), this)),
      onOpen_(std::move(onOpen))
{
    model_->setOnSpaceUpdated(std::move(onSpaceUpdated));
    setObjectName(QStringLiteral("houseInside"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Theme::background().current());
    setPalette(palette);

    // Narrow: the picture and the panel scroll together in the first
    // column. Wide: each has a column of its own, split by a divider, so a
    // long list scrolls under a picture that stays.
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // Builds one scroll area and hands back its content layout through the reference argument, so
    // root_ and panelLayout_ are set by these calls and can't be used before them. The scroll area
    // owns the content widget.
    const auto column = [](const QString& name, QBoxLayout*& layout) {
        auto* scroll = new QScrollArea;
        scroll->setObjectName(name);
        scroll->setFrameShape(QFrame::NoFrame);
        // The content follows the width of the viewport, which is why a horizontal scroll bar can
        // be switched off.
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* content = new QWidget;
        layout = new QVBoxLayout(content);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        scroll->setWidget(content);
        return scroll;
    };
    sceneColumn_ = column(QStringLiteral("houseInside.sceneColumn"), root_);
    panelColumn_ = column(QStringLiteral("houseInside.panelColumn"), panelLayout_);
    divider_ = new QFrame;
    divider_->setObjectName(QStringLiteral("houseInside.divider"));
    divider_->setFrameShape(QFrame::VLine);
    divider_->setFrameShadow(QFrame::Plain);
    divider_->setFixedWidth(1);
    // A plain line is drawn in the text role: the border colour.
    CardStyle::tint(divider_, QPalette::WindowText, Theme::border());
    // Both builders read the model and create the widgets that relayout and refresh use without
    // null checks, so they must run before either. The panel starts in the first column, and the
    // relayout below moves it if the view is wide.
    buildScene();
    root_->addWidget(scene_, 0, Qt::AlignTop | Qt::AlignHCenter);
    panel_ = buildPanel();
    root_->addWidget(panel_, 1);
    outer->addWidget(sceneColumn_);
    outer->addWidget(divider_);
    outer->addWidget(panelColumn_, 1);

    // Whether the sheet is open follows the model's furnishing flag: the Furnish button sets it,
    // and the last callback here clears it.
    furnishHost_ = new SheetHost(this);
    furnishHost_->setObjectName(QStringLiteral("houseInside.furnishSheet"));
    furnishHost_->bind(
        model_, &HouseInsideModel::changed,
        [this] { return model_->furnishing() ? QStringLiteral("furnish") : QString(); },
        [this]() -> QWidget* {
            // The save callback may be called after this view and its model are gone, so it holds
            // a guarded pointer and then does nothing.
            const QPointer<HouseInsideModel> model(model_);
            auto* sheet = new FurnishSheet(model_->data(), model_->space(), model_->house(), model_->storedPieces(),
                                           [model](const Space& saved) {
                                               if (model)
                                                   model->furnitureSaved(saved);
                                           },
                                           model_->focusRoom(), model_->atlas());
            // Remembered so that saved pieces can be passed on to the open sheet. The guarded
            // pointer turns null by itself when the sheet is deleted.
            furnish_ = sheet;
            return NativeLayout::sheetFrame(sheet, 620, 640);
        },
        [this] { model_->setFurnishing(false); });
    // Sends the newly saved pieces into the furnishing sheet while one exists; without a sheet the
    // signal has no effect here.
    connect(model_, &HouseInsideModel::piecesSaved, this, [this](const QList<SpaceRoom::Piece>& pieces) {
        if (furnish_)
            furnish_->setPieces(pieces);
    });
    connect(model_, &HouseInsideModel::changed, this, &HouseInsideView::refresh);
    // relayout goes first because refresh places the tags with the scale that relayout computes.
    relayout();
    refresh();
}

HouseInsideView::~HouseInsideView() = default;

// Creates a host for this one showing and returns it. The builder keeps copies of the space and
// the callbacks but only a reference to the application data, which must live as long as the host
// can build or show the view.
SheetHost* HouseInsideView::present(QWidget* anchor, AppData& data, const Space& space,
                                    std::function<QList<Item>()> items, bool canFurnish,
                                    std::function<void(const Item&)> onOpen,
                                    std::function<void(const Space&)> onSpaceUpdated)
{
    auto* host = new SheetHost(anchor);
    host->setObjectName(QStringLiteral("houseInside.sheet"));
    // The host removes itself once dismissed. Deletion waits for the event loop because this
    // callback runs from the host's own code.
    host->setOnDismiss([host](const QString&) { host->deleteLater(); });
    host->present(QStringLiteral("houseInside"), [&data, space, items, canFurnish, onOpen, onSpaceUpdated]() {
        auto* view = new HouseInsideView(data, space, items ? items() : QList<Item>(), canFurnish, onOpen,
                                         onSpaceUpdated);
        // Without an item source the view starts with an empty list and isn't connected to
        // application changes. With one, the view is the context of the connection, so the
        // connection ends when the view is deleted.
        if (items) {
            const QPointer<HouseInsideView> shown(view);
            QObject::connect(&data, &AppData::changed, view, [shown, items] {
                if (shown)
                    shown->model().setItems(items());
            });
        }
        return NativeLayout::sheetFrame(view, 900, 760);
    });
    return host;
}

// Creates the picture, one tag for each room and the header as children of the scene widget. None
// of the three is in a layout, so relayout and placeTags must set their geometry by hand.
void HouseInsideView::buildScene()
{
    scene_ = new QWidget;
    scene_->setObjectName(QStringLiteral("houseInside.scene"));
    frame_ = new InteriorFrameView(scene_, model_->atlas());
    frame_->setObjectName(QStringLiteral("houseInside.picture"));
    frame_->setAccessibleName(L10n::Islands::Inside::scene());
    frame_->setPreferences(model_->data().preferences());
    // The picture lets mouse events through to the scene widget, where the event filter below
    // turns a release into a tap.
    frame_->setAttribute(Qt::WA_TransparentForMouseEvents);
    scene_->installEventFilter(this);

    // Tags are made once, in the order of the model's rooms, and later matched to rooms by index.
    // They start without text; refresh fills in label and colours.
    for (const Interiors::Room& room : model_->layoutRooms()) {
        auto* tag = new ScenePill(QString(), TypeScale::font(TypeScale::Style::caption2, QFont::DemiBold), QSize(6, 2),
                                  7, scene_);
        tag->setObjectName(QStringLiteral("houseInside.tag.") + room.id);
        // The click handler needs its own copy of the id, as the room reference is only good
        // inside the loop.
        const QString id = room.id;
        connect(tag, &QAbstractButton::clicked, this, [this, id] { model_->tapRoomTag(id); });
        tags_.append(tag);
    }

    header_ = new QWidget(scene_);
    auto* row = new QHBoxLayout(header_);
    row->setContentsMargins(int(Theme::Space::l), int(Theme::Space::m), int(Theme::Space::l), 0);
    auto* back = new ScenePill(L10n::Islands::Inside::back(),
                               TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold), QSize(12, 8), 14);
    back->setObjectName(QStringLiteral("houseInside.back"));
    back->setSymbol(QStringLiteral("chevron.left"));
    back->setColors(house_inside_view::shade(0.5), house_inside_view::light());
    // Back and the island half of the switch do the same thing: both leave the screen by
    // dismissing the sheet, or hiding the view.
    connect(back, &QAbstractButton::clicked, this, [this] { SheetHost::dismissOrHide(this); });
    row->addWidget(back);
    row->addStretch(1);
    auto* pill = new RoundedFill(DynamicColor(QStringLiteral("#000000"), QStringLiteral("#000000"), 0.5), 14);
    auto* pillRow = new QHBoxLayout(pill);
    pillRow->setContentsMargins(4, 4, 4, 4);
    pillRow->setSpacing(0);
    const QFont pillFont = TypeScale::font(TypeScale::Style::footnote, QFont::DemiBold);
    auto* island = new ScenePill(L10n::Islands::Inside::island(), pillFont, QSize(10, 5), 10);
    island->setObjectName(QStringLiteral("houseInside.island"));
    QColor faded = house_inside_view::light();
    faded.setAlphaF(0.7f);
    // Unfilled: it reads on the pill's own shade.
    island->setColors(Qt::transparent, faded);
    connect(island, &QAbstractButton::clicked, this, [this] { SheetHost::dismissOrHide(this); });
    // The half for the current screen is filled and disabled, so it reads as chosen and can't be
    // clicked.
    auto* inside = new ScenePill(L10n::Islands::Inside::title(), pillFont, QSize(10, 5), 10);
    inside->setColors(house_inside_view::light(), house_inside_view::ink());
    inside->setEnabled(false);
    pillRow->addWidget(island);
    pillRow->addWidget(inside);
    row->addWidget(pill);
}

// Builds the lasting parts of the panel: an empty area for places, which refreshPanel fills anew
// each time, and the row for adding a task. Since the row stays outside that area, the field keeps
// its focus and cursor when the area is rebuilt.
QWidget* HouseInsideView::buildPanel()
{
    // The panel's own sheet of background, its top corners rounded.
    auto* panel = new RoundedFill(Theme::background(), 28);
    panel->setSquareBottom(true);
    panel->setObjectName(QStringLiteral("houseInside.panel"));
    auto* column = new QVBoxLayout(panel);
    const int pad = int(Theme::Space::l);
    column->setContentsMargins(pad, pad, pad, pad + 40);
    column->setSpacing(10);
    auto* places = new QWidget;
    placeArea_ = new QVBoxLayout(places);
    placeArea_->setContentsMargins(0, 0, 0, 0);
    placeArea_->setSpacing(10);
    column->addWidget(places);
    // The room chips scroll out to the panel's edges; the rest keeps the inset.
    bleedGroup(places, pad);

    auto* addRow = new QHBoxLayout;
    auto* field = new RoundedFill(Theme::surface(), 14);
    auto* fieldLayout = new QHBoxLayout(field);
    fieldLayout->setContentsMargins(int(Theme::Space::m), 0, int(Theme::Space::m), 0);
    add_ = new QLineEdit;
    add_->setObjectName(QStringLiteral("houseInside.add"));
    add_->setFrame(false);
    add_->setPlaceholderText(L10n::Islands::addPlaceholder());
    add_->setAccessibleName(L10n::Islands::addPlaceholder());
    add_->setMinimumHeight(NativeLayout::rowMinHeight);
    // textEdited fires for typing but not for setText, so writing the draft back into the field in
    // refreshPanel can't loop into the model again.
    connect(add_, &QLineEdit::textEdited, model_, &HouseInsideModel::setDraft);
    // Return and the button share one path, and the model decides what to add from the draft it
    // already holds.
    connect(add_, &QLineEdit::returnPressed, model_, &HouseInsideModel::addHere);
    fieldLayout->addWidget(add_);
    addRow->addWidget(field, 1);
    addButton_ = new ZazorButton(ZazorButtonStyle::Kind::secondary);
    addButton_->setObjectName(QStringLiteral("houseInside.addButton"));
    connect(addButton_, &QPushButton::clicked, model_, &HouseInsideModel::addHere);
    addRow->addWidget(addButton_);
    column->addLayout(addRow);
    // Takes up the spare height, so the places and the add row stay at the top of a tall panel.
    column->addStretch(1);
    return panel;
}

// Fits everything to the current size of the view. The model's scene size says how large the
// picture is, its scale, and whether the layout is wide; all geometry below follows from that one
// result.
void HouseInsideView::relayout()
{
    size_ = HouseInsideModel::sceneSize(width(), height(), model_->atlas());
    // Scene, picture and header use the same truncated width, so they end at the same pixel.
    scene_->setFixedSize(int(size_.width), int(size_.height));
    frame_->setGeometry(0, 0, int(size_.width), int(size_.height));
    header_->setGeometry(0, 0, int(size_.width), header_->sizeHint().height());
    root_->setAlignment(scene_, size_.wide ? Qt::AlignTop | Qt::AlignLeft : Qt::AlignTop | Qt::AlignHCenter);
    QBoxLayout* home = size_.wide ? panelLayout_ : root_;
    // A negative index means the panel is still in the other column, which happens only when the
    // view has crossed between narrow and wide. Other resizes leave it in place. Adding it to the
    // new layout also gives it that column's content widget as parent.
    if (home->indexOf(panel_) < 0) {
        (size_.wide ? root_ : panelLayout_)->removeWidget(panel_);
        home->addWidget(panel_, 1, Qt::AlignHCenter);
    }
    panel_->setMaximumWidth(size_.wide ? house_inside_view::panelMaxWidth : house_inside_view::narrowMaxWidth);
    // The picture's column is exactly as wide as the picture.
    if (size_.wide) {
        sceneColumn_->setFixedWidth(int(size_.width));
    } else {
        // Undoes both limits that setFixedWidth sets in the wide layout. With either one left
        // behind, the column would keep the old picture width after turning narrow.
        sceneColumn_->setMinimumWidth(0);
        sceneColumn_->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    // Hidden widgets take no space in the outer layout, so in the narrow layout the first column
    // gets the full width.
    divider_->setVisible(size_.wide);
    panelColumn_->setVisible(size_.wide);
    placeTags();
}

// Puts each tag one canvas pixel inside the top left corner of its room. With a scale of 3, a room
// at x 10 gets its tag at (10 + 1) * 3 = 33 widget pixels.
void HouseInsideView::placeTags()
{
    const QList<Interiors::Room> rooms = model_->layoutRooms();
    // Stops at the shorter list, since the tags are fixed from construction while the rooms are
    // asked for again.
    for (int index = 0; index < tags_.size() && index < rooms.size(); ++index) {
        ScenePill* tag = tags_[index];
        // The tag isn't in a layout, so it has to be resized here to fit a label that refresh may
        // just have changed.
        tag->adjustSize();
        tag->move(int((rooms[index].x + 1) * size_.scale), int((rooms[index].y + 1) * size_.scale));
        tag->raise();
    }
    // Raised after the tags, so a tag in a top room can't cover the back button or the switch.
    header_->raise();
}

void HouseInsideView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

// Asks the model for the people on every show, so a view that was hidden asks again when it
// returns.
void HouseInsideView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    model_->loadPeople();
}

// Watches the scene widget for a left button release and reads it as a tap. The event isn't
// consumed, and its position is already relative to the scene, as tapScene expects.
bool HouseInsideView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == scene_ && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton)
            tapScene(mouse->position());
    }
    return QWidget::eventFilter(watched, event);
}

// Turns widget pixels back into canvas pixels, the reverse of placeTags. With a scale of 3, x 100
// becomes 33, as the cast drops the fraction.
void HouseInsideView::tapScene(const QPointF& point)
{
    // Keeps the divisions below away from a zero scale; such a tap is ignored.
    if (size_.scale <= 0)
        return;
    model_->tap(qint64(point.x() / size_.scale), qint64(point.y() / size_.scale));
}

// Finds the tag by the object name buildScene gave it, and returns null for a room without one.
ScenePill* HouseInsideView::roomTag(const QString& room) const
{
    return scene_->findChild<ScenePill*>(QStringLiteral("houseInside.tag.") + room);
}

// Runs on every change of the model and brings picture, tags and panel in line with it.
void HouseInsideView::refresh()
{
    // The time is read once, so the state and its key describe the same moment. The picture
    // restarts only if the key differs, so changes that leave the key alone don't interrupt its
    // motion.
    const QDateTime now = model_->data().clock().now();
    frame_->setScene(model_->state(now), model_->key(now));
    const QList<Interiors::Room> rooms = model_->layoutRooms();
    for (int index = 0; index < tags_.size() && index < rooms.size(); ++index) {
        // The chosen room is optional; with none chosen the comparison is false for every tag.
        const bool chosen = model_->room() == rooms[index].id;
        tags_[index]->setLabel(model_->roomTagLabel(rooms[index]));
        tags_[index]->setColors(chosen ? HexColor::color(u"#F2B84B") : house_inside_view::shade(0.62),
                                chosen ? house_inside_view::ink() : house_inside_view::light());
    }
    // Labels may have changed width, so the tags are sized and placed again after the loop.
    placeTags();
    refreshPanel();
}

// Throws away the chips, caption and task rows and builds them again from the model. Pointers to
// these widgets, caption_ included, hold only until the next call.
void HouseInsideView::refreshPanel()
{
    while (QLayoutItem* item = placeArea_->takeAt(0)) {
        if (QWidget* old = item->widget()) {
            // Deleted later, as its own click may be what rebuilds the panel.
            old->hide();
            old->setParent(nullptr);
            old->deleteLater();
        }
        // takeAt hands the layout item to the caller, and deleting it doesn't delete the widget it
        // held.
        delete item;
    }
    const InteriorItems sorted = model_->interiorItems();
    const std::optional<PlacedPiece> piece = model_->selectedPiece();

    // One line of place chips without scroll bars, as high as the chips.
    auto* chips = new HorizontalStrip(6, QMargins());
    // Counts all tasks of the house and looks chosen only when neither a room nor a piece is
    // selected.
    auto* whole = new IslandChip(L10n::Islands::Inside::all() + QStringLiteral(" · ") +
                                     QString::number(model_->houseItems().size()),
                                 !model_->room() && !piece, [this] { model_->select(std::nullopt, std::nullopt); });
    whole->setObjectName(QStringLiteral("houseInside.chip.all"));
    chips->addWidget(whole);
    for (const Interiors::Room& room : model_->layoutRooms()) {
        const QString id = room.id;
        // A room without tasks has no entry in the map, so value gives an empty list and the chip
        // shows 0. While a piece is selected no room chip looks chosen, even if the model also has
        // a room.
        auto* chip = new IslandChip(L10n::string(QStringLiteral("islands.rooms.") + id) + QStringLiteral(" · ") +
                                        QString::number(sorted.byRoom.value(id).size()),
                                    model_->room() == id && !piece, [this, id] { model_->select(id, std::nullopt); });
        chip->setObjectName(QStringLiteral("houseInside.chip.") + id);
        chips->addWidget(chip);
    }
    placeArea_->addWidget(chips);
    scrollBleed(chips, int(Theme::Space::l));

    auto* headerRow = new QWidget;
    auto* header = new QHBoxLayout(headerRow);
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(int(Theme::Space::m));
    caption_ = ThemedText::label(model_->caption(), TypeScale::Style::caption, Theme::textMuted());
    caption_->setObjectName(QStringLiteral("houseInside.caption"));
    header->addWidget(caption_, 1, Qt::AlignTop);
    // The button exists only for those who may furnish, and a click just sets the flag that the
    // sheet host is bound to.
    if (model_->canFurnish()) {
        auto* furnish = new ZazorButton(ZazorButtonStyle::Kind::secondary, L10n::Islands::Furnish::open());
        furnish->setObjectName(QStringLiteral("houseInside.furnish"));
        connect(furnish, &QPushButton::clicked, this, [this] { model_->setFurnishing(true); });
        header->addWidget(furnish, 0, Qt::AlignTop);
    }
    placeArea_->addWidget(headerRow);

    const QList<Item> shown = model_->shownItems();
    if (shown.isEmpty()) {
        QLabel* empty = ThemedText::label(model_->emptyText(), TypeScale::Style::subheadline, Theme::textMuted());
        empty->setObjectName(QStringLiteral("houseInside.empty"));
        empty->setContentsMargins(14, 14, 14, 14);
        placeArea_->addWidget(empty);
    }
    for (int index = 0; index < shown.size(); ++index) {
        // A copy, because the callbacks below outlive both the list and this call.
        const Item item = shown[index];
        const QPointer<HouseInsideView> self(this);
        // The flag index + 1 < size is true for all rows but the last: with three rows it is true,
        // true, false.
        auto* row = new IslandTaskRow(
            model_->data(), item, model_->whereLine(item), index + 1 < shown.size(),
            [self, item] {
                if (self)
                    self->model_->data().toggleDone(item);
            },
            [self, item] {
                // The open callback may be empty, and calling an empty std::function would throw.
                if (self && self->onOpen_)
                    self->onOpen_(item);
            });
        placeArea_->addWidget(row);
    }

    // setText moves the cursor to the end, so it is skipped while the field already holds the
    // draft; otherwise a refresh during typing in the middle of the text would make the cursor
    // jump.
    if (add_->text() != model_->draft())
        add_->setText(model_->draft());
    addButton_->setText(model_->addTitle());
    // A draft of only spaces trims to nothing and leaves the button disabled.
    addButton_->setEnabled(!model_->draft().trimmed().isEmpty());
}
