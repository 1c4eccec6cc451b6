/*
 * Builds the furnishing card and turns each tap into a callback, without changing the room itself.
 * A tap on a swatch goes to the host through an action, and the marks move only when the host
 * answers with setRoom, which stores the new room and runs refresh; a new pick takes the same way
 * through setPicked. The constructor builds all widgets before the first retranslate, setTab and
 * refresh, because these use them unchecked. With a parent, a sibling widget below the panel casts
 * the shadow, and event keeps it in step with the panel's place and visibility.
 */
#include "DozudOru/world/room/RoomEditorPanel.h"

#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/world/room/HorizontalStrip.h"
#include "DozudOru/world/room/RoomPieceTile.h"
#include "DozudOru/world/room/RoomSymbolButton.h"
#include "DozudOru/world/room/RoomToneSwatch.h"
#include "design-system/ContinuousRoundedRect.h"
#include "design-system/PaintedFill.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ZazorSegmentedControl.h"
#include "design-system/ui/AccessibleSilence.h"
#include "design-system/ui/BlurredShadow.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Room.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QShowEvent>
#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace room_editor_panel {

// Around the card: 8 at the sides and the bottom; inside it 12.
constexpr int outer = 8;
constexpr int inner = 12;
constexpr double radius = 16;
constexpr double shadowRadius = 12;
constexpr double shadowDrop = 4;
constexpr int swatchLabelWidth = 56;

// One source for the fill that the constructor declares and the one that paintEvent draws, so the
// two agree.
DynamicColor cardFill()
{
    return Theme::surface2().withOpacity(0.97);
}

// The key is the prefix followed by the tone's raw word, so a new tone needs a text under that
// key.
template <typename Tone> QString toneName(const char* prefix, Tone tone)
{
    return L10n::string(QLatin1String(prefix) + toRaw(tone));
}

QLabel* rowLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    ThemedText::apply(label, TypeScale::Style::subheadline, Theme::textMuted());
    label->setFixedWidth(swatchLabelWidth);
    return label;
}

// How far the blur reaches past the card: the drop shadow spreads over
// twice its radius.
constexpr int shadowReach = int(2 * shadowRadius);

// The card's shadow as the host sees it, laid just under the panel and
// reaching past it on every side. It takes no pointer: what lies under the
// shadow (the room above the card) stays in reach. It fades with the panel
// and leaves the card's own face clear, so that a fading card shows no
// shadow through it.
class ShadowCaster : public QWidget {
public:
    // The caster is a child of the panel's parent, not of the panel: a child would be clipped to
    // the panel's rectangle, and stackUnder works only between siblings. The panel must therefore
    // have a parent, and must delete the caster itself.
    ShadowCaster(QWidget* panel, std::function<QPainterPath()> card)
        : QWidget(panel->parentWidget()), panel_(panel), card_(std::move(card))
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setObjectName(QStringLiteral("roomEditor.shadow"));
        AccessibleSilence::apply(this);
    }

    // Around the panel, under it, shown while it is.
    void follow()
    {
        // A panel of 400 × 200 at (0, 500) gives a caster of 448 × 248 at (-24, 476).
        setGeometry(panel_->geometry().adjusted(-shadowReach, -shadowReach, shadowReach, shadowReach));
        setVisible(panel_->isVisible());
        stackUnder(panel_);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // A graphics effect on the panel does not reach its siblings, so the shadow reads the same
        // opacity at each paint to fade along.
        if (auto* fade = qobject_cast<QGraphicsOpacityEffect*>(panel_->graphicsEffect()))
            painter.setOpacity(fade->opacity());
        painter.drawImage(QPointF(0, 0), picture());
    }

private:
    // Drawn again only when the panel's size or the screen's density changes.
    const QImage& picture()
    {
        // Both size and ratio are compared, since 100 × 50 at ratio 2 and 200 × 100 at ratio 1
        // have equally many pixels but need different pictures. The first call finds a null image
        // and draws it. The shadow's colour is fixed, so a change of theme needs no new picture.
        const qreal ratio = devicePixelRatioF();
        if (picture_.size() == size() * ratio && picture_.devicePixelRatio() == ratio)
            return picture_;
        picture_ = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        picture_.setDevicePixelRatio(ratio);
        // A new QImage holds uninitialised pixels, so it must be cleared before anything is
        // blended into it.
        picture_.fill(Qt::transparent);
        QPainter p(&picture_);
        p.setRenderHint(QPainter::Antialiasing);
        // The path is in the panel's coordinates, and the caster begins shadowReach further up and
        // left; without this shift the shadow would sit 24 too high and too far left.
        const QPainterPath face = card_().translated(shadowReach, shadowReach);
        BlurredShadow::paint(p, QRectF(rect()), QColor::fromRgbF(0, 0, 0, 0.12f), shadowRadius,
                             QPointF(0, shadowDrop), [&](QPainter& shape) { shape.fillPath(face, Qt::black); });
        // Clear empties the covered pixels whatever the brush. The card's fill is slightly
        // translucent even when it is not fading, so a shadow left under it would darken it.
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        p.fillPath(face, Qt::transparent);
        return picture_;
    }

    // Not owned. The pointer stays valid because the panel's destructor deletes the caster.
    QWidget* panel_;
    std::function<QPainterPath()> card_;
    QImage picture_;
};

}  // namespace room_editor_panel

RoomEditorPanel::RoomEditorPanel(RoomKit::Room room, WorldPainter::Palette paint, std::optional<QString> picked,
                                 Actions actions, QWidget* parent)
    : QWidget(parent), room_(std::move(room)), paint_(std::move(paint)), picked_(std::move(picked)),
      actions_(std::move(actions))
{
    using namespace room_editor_panel;
    setObjectName(QStringLiteral("roomEditor"));
    // The panel may be squeezed in height but does not grow past its size hint, so spare room in
    // the host's layout is not spent on the card.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    PaintedFill::declare(this, cardFill());
    auto* stack = new QVBoxLayout(this);
    // The top has only the inner margin because the card starts at the panel's upper edge; the
    // other sides add the outer 8 to the inner 12, giving 20.
    stack->setContentsMargins(outer + inner, inner, outer + inner, outer + inner);
    stack->setSpacing(int(Theme::Space::s));
    stack->addWidget(buildHeader());
    piecesPage_ = buildPieces();
    finishPage_ = buildFinish();
    stack->addWidget(piecesPage_);
    stack->addWidget(finishPage_);
    caption_ = new QLabel(this);
    caption_->setObjectName(QStringLiteral("roomEditor.caption"));
    caption_->setWordWrap(true);
    ThemedText::apply(caption_, TypeScale::Style::caption, Theme::textMuted());
    stack->addWidget(caption_);
    // This has to wait until the caption exists: the texts reach into the header, both pages and,
    // through refresh, the caption.
    retranslate();
    setTab(Tab::pieces);
    refresh();
    // Without a parent there is nothing to lay a caster on; shadow_ stays null and paintEvent
    // draws the shadow itself.
    if (parent) {
        auto* caster = new ShadowCaster(this, [this] { return cardPath(); });
        shadow_ = caster;
        caster->follow();
    }
}

// The caster belongs to the host and would outlive the panel, keeping a dangling pointer to it. If
// the host has already destroyed the caster, the QPointer is null and the delete does nothing.
RoomEditorPanel::~RoomEditorPanel()
{
    delete shadow_.data();
}

// The base class handles the event first, and the caster then copies the panel's geometry and
// visibility. Events that arrive during construction, before there is a caster, are passed over.
bool RoomEditorPanel::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ZOrderChange:
        if (shadow_)
            static_cast<room_editor_panel::ShadowCaster*>(shadow_.data())->follow();
        break;
    default:
        break;
    }
    return handled;
}

// The page switch, a gap, turn left, turn right, remove, and done.
QWidget* RoomEditorPanel::buildHeader()
{
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(int(Theme::Space::xs));
    pages_ = new ZazorSegmentedControl(header);
    pages_->setObjectName(QStringLiteral("roomEditor.pages"));
    pages_->addSegment(QStringLiteral("roomEditor.pages.pieces"));
    pages_->addSegment(QStringLiteral("roomEditor.pages.finish"));
    pages_->setMaximumWidth(200);
    // The index is cast straight to Tab, so the segments must be added in the order of the enum:
    // pieces is 0, finish is 1.
    connect(pages_, &ZazorSegmentedControl::chosen, this, [this](int index) { setTab(Tab(index)); });
    row->addWidget(pages_);
    row->addStretch(1);
    struct PieceButton {
        const char* name;
        QString symbol;
        std::function<void()> act;
    };
    // Each action is tested before the call because an empty std::function throws when called. The
    // order here is also the order of the labels in retranslate; a button added in one place must
    // be added in the other.
    const QList<PieceButton> buttons{
        {"roomEditor.turnLeft", "rotate.left"_sym, [this] { if (picked_ && actions_.onTurn) actions_.onTurn(-1); }},
        {"roomEditor.turnRight", "rotate.right"_sym, [this] { if (picked_ && actions_.onTurn) actions_.onTurn(1); }},
        {"roomEditor.remove", "trash"_sym, [this] { if (picked_ && actions_.onRemove) actions_.onRemove(); }},
    };
    for (const PieceButton& each : buttons) {
        auto* button = new RoomSymbolButton(QLatin1String(each.name), each.symbol, RoomSymbolButton::Look::bare, 36, header);
        connect(button, &QAbstractButton::clicked, this, each.act);
        row->addWidget(button);
        pieceButtons_.append(button);
    }
    done_ = new RoomSymbolButton(QStringLiteral("roomEditor.done"), "checkmark"_sym, RoomSymbolButton::Look::disc, 40,
                                 header);
    connect(done_, &QAbstractButton::clicked, this, [this] {
        if (actions_.onDone)
            actions_.onDone();
    });
    row->addWidget(done_);
    return header;
}

// Every kind in catalogue order, drawn in the room's colours.
QWidget* RoomEditorPanel::buildPieces()
{
    auto* strip = new HorizontalStrip(int(Theme::Space::s), QMargins(0, 2, 0, 2), this);
    strip->setObjectName(QStringLiteral("roomEditor.catalogue"));
    for (const auto& [kind, word] : RoomKit::wireWords(RoomKit::PieceKind{})) {
        auto* tile = new RoomPieceTile(kind, paint_, strip);
        // A copy for the lambda, which runs long after the loop's variables are gone.
        const RoomKit::PieceKind chosen = kind;
        connect(tile, &QAbstractButton::clicked, this, [this, chosen] {
            if (actions_.onAdd)
                actions_.onAdd(chosen);
        });
        strip->addWidget(tile);
        tiles_.append(tile);
    }
    return strip;
}

// The floor row over the wall row: a label, then the swatches.
QWidget* RoomEditorPanel::buildFinish()
{
    using namespace room_editor_panel;
    auto* page = new QWidget(this);
    auto* rows = new QVBoxLayout(page);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(int(Theme::Space::s));
    // Lays out one line of the page and returns its strip still empty, for the caller to fill with
    // swatches.
    const auto row = [page, rows](QLabel* label, const QString& name) {
        auto* line = new QHBoxLayout;
        line->setSpacing(int(Theme::Space::s));
        line->addWidget(label);
        auto* strip = new HorizontalStrip(int(Theme::Space::s), QMargins(2, 2, 2, 2), page);
        strip->setObjectName(name);
        line->addWidget(strip, 1);
        rows->addLayout(line);
        return strip;
    };
    floorLabel_ = rowLabel(page);
    HorizontalStrip* floors = row(floorLabel_, QStringLiteral("roomEditor.floors"));
    for (const auto& [tone, word] : RoomKit::wireWords(RoomKit::FloorTone{})) {
        const RoomKit::FloorTone chosen = tone;
        // The colour is passed as a function rather than a value, so it is worked out whenever the
        // swatch asks for it.
        auto* swatch = new RoomToneSwatch(QStringLiteral("roomEditor.floor.") + QLatin1String(word),
                                          toneName("room.floor.", tone),
                                          [chosen] { return WorldPainter::floorColors(chosen).first; }, floors);
        connect(swatch, &QAbstractButton::clicked, this, [this, chosen] {
            if (actions_.onFloor)
                actions_.onFloor(chosen);
        });
        floors->addWidget(swatch);
        // The swatches are kept in the order of wireWords, which refresh relies on to match them
        // to tones by index.
        floorSwatches_.append(swatch);
    }
    wallLabel_ = rowLabel(page);
    HorizontalStrip* walls = row(wallLabel_, QStringLiteral("roomEditor.walls"));
    for (const auto& [tone, word] : RoomKit::wireWords(RoomKit::WallTone{})) {
        const RoomKit::WallTone chosen = tone;
        auto* swatch = new RoomToneSwatch(QStringLiteral("roomEditor.wall.") + QLatin1String(word),
                                          toneName("room.wall.", tone),
                                          [chosen] { return WorldPainter::wallColor(chosen); }, walls);
        connect(swatch, &QAbstractButton::clicked, this, [this, chosen] {
            if (actions_.onWalls)
                actions_.onWalls(chosen);
        });
        walls->addWidget(swatch);
        wallSwatches_.append(swatch);
    }
    return page;
}

// Only takes over what the host decided and calls no action, so a host may call it from within one
// without starting a loop.
void RoomEditorPanel::setRoom(const RoomKit::Room& room)
{
    room_ = room;
    refresh();
}

// The tiles are the only children handed the palette, so no refresh is needed.
void RoomEditorPanel::setPaint(const WorldPainter::Palette& paint)
{
    paint_ = paint;
    for (RoomPieceTile* tile : tiles_)
        tile->setPaint(paint_);
}

void RoomEditorPanel::setPicked(const std::optional<QString>& picked)
{
    picked_ = picked;
    refresh();
}

void RoomEditorPanel::setTab(Tab tab)
{
    tab_ = tab;
    pages_->setCurrent(int(tab));
    piecesPage_->setVisible(tab == Tab::pieces);
    finishPage_->setVisible(tab == Tab::finish);
}

// The marks follow the room's style; the piece buttons and the caption
// follow whether a piece is picked.
void RoomEditorPanel::refresh()
{
    // Swatch i stands for entry i of the same list that built it. Changing the order or filtering
    // in buildFinish without doing so here would mark the wrong tone.
    const auto floors = RoomKit::wireWords(RoomKit::FloorTone{});
    for (qsizetype i = 0; i < floorSwatches_.size(); ++i)
        floorSwatches_.at(i)->setCurrent(floors.at(size_t(i)).first == room_.style.floor);
    const auto walls = RoomKit::wireWords(RoomKit::WallTone{});
    for (qsizetype i = 0; i < wallSwatches_.size(); ++i)
        wallSwatches_.at(i)->setCurrent(walls.at(size_t(i)).first == room_.style.walls);
    for (RoomSymbolButton* button : pieceButtons_) {
        button->setEnabled(picked_.has_value());
        button->update();
    }
    caption_->setText(picked_ ? L10n::Room::Editor::pickedHint() : L10n::Room::Editor::hint());
}

void RoomEditorPanel::retranslate()
{
    pages_->segment(0)->setText(L10n::Room::Editor::pieces());
    pages_->segment(1)->setText(L10n::Room::Editor::finish());
    floorLabel_->setText(L10n::Room::Editor::floor());
    wallLabel_->setText(L10n::Room::Editor::walls());
    // Must hold at least as many labels as there are piece buttons, in the same order, since both
    // are read with one index.
    const QStringList labels{L10n::Room::Editor::turnLeft(), L10n::Room::Editor::turnRight(), L10n::Common::delete_()};
    for (qsizetype i = 0; i < pieceButtons_.size(); ++i) {
        pieceButtons_.at(i)->setAccessibleName(labels.at(i));
        pieceButtons_.at(i)->setToolTip(labels.at(i));
    }
    done_->setAccessibleName(L10n::Common::done());
    done_->setToolTip(L10n::Common::done());
    // The caption has two possible texts, and refresh picks between them, so a new language has to
    // go through it.
    if (caption_)
        refresh();
}

void RoomEditorPanel::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void RoomEditorPanel::showEvent(QShowEvent* event)
{
    // A spontaneous show comes from the window system, for example when a minimised window is
    // restored; the page the user was on is then kept.
    QWidget::showEvent(event);
    // Shown anew by its host, the panel opens on the catalogue again.
    if (!event->spontaneous())
        setTab(Tab::pieces);
}

QRectF RoomEditorPanel::card() const
{
    const double outer = room_editor_panel::outer;
    // A panel of 400 × 200 gives a card of 384 × 192 at (8, 0): the top edge is not inset.
    return QRectF(rect()).adjusted(outer, 0, -outer, -outer);
}

// Used both for the visible face and for the hole cut in the caster's shadow, so that their edges
// coincide.
QPainterPath RoomEditorPanel::cardPath() const
{
    return ContinuousRoundedRect::path(card(), room_editor_panel::radius);
}

// The card; on its own, over its blurred shadow, 4 below it, which fades in
// the panel's margins.
void RoomEditorPanel::paintEvent(QPaintEvent*)
{
    using namespace room_editor_panel;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath face = cardPath();
    const QColor fill = cardFill().current();
    // With a caster the panel draws the face alone; a second shadow here would darken the margins
    // twice.
    if (shadow_) {
        painter.fillPath(face, fill);
        return;
    }
    // Here the shadow is limited to the panel's own rectangle, so only the part within the margins
    // shows.
    BlurredShadow::paint(painter, QRectF(rect()), QColor::fromRgbF(0, 0, 0, 0.12f), shadowRadius, QPointF(0, shadowDrop),
                         [&](QPainter& p) { p.fillPath(face, fill); });
}
