/*
 * Previews an island in a fixed box that switches between the world outside and the house inside,
 * with a button that opens the inside in a larger sheet. The space, the chosen page and the
 * expanded flag are the state; the setters change them, and refresh pushes space, page and texts
 * into the widgets. The inside page and the sheet are separate frame views fed by the same helper,
 * so they show the same furniture.
 */
#include "DozudOru/world/interior/IslandAppearancePreview.h"

#include "DozudOru/mainwindow/SheetHeader.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "DozudOru/world/PixelWorldView.h"
#include "DozudOru/world/interior/RatioFrame.h"
#include "DozudOru/world/interior/InteriorFrameView.h"
#include "DozudOru/world/interior/InteriorScenes.h"
#include "ZazorKit/figures/ContinuousRoundedRect.h"
#include "design-system/FocusRing.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ZazorSegmentedControl.h"
#include "design-system/ui/RoundedFill.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Islands.h"

#include <QtCore/QDateTime>
#include <QtCore/QEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QRegion>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace island_appearance_preview {

// Sizes in pixels: the button's side and its distance from the box's corner, the corner radii of
// box and sheet picture, and the widest the sheet picture gets.
constexpr int expandSize = 44;
constexpr int expandInset = 4;
constexpr double boxRadius = 20;
constexpr double sheetRadius = 18;
constexpr int sheetMaxWidth = 600;

// The round expand button: a symbol on a surface-coloured disc.
class ExpandButton : public QToolButton {
public:
    using QToolButton::QToolButton;

protected:
    // Paints the whole button itself without the style's own drawing, so the focus ring has to be
    // drawn here as well.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::surface().current());
        painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
        // Twelve pixels off each side leave a 20 pixel symbol in the 44 pixel button.
        SymbolTable::paint(painter, QRectF(rect()).adjusted(12, 12, -12, -12),
                           u"arrow.up.left.and.arrow.down.right", Theme::text().current());
        if (FocusRing::shown(*this))
            FocusRing::paint(painter, QRectF(rect()), height() / 2.0);
    }
};

// Keeps a widget's pictures inside a rounded rectangle over its whole
// area, whatever size its layout gives it.
class RoundedClip : public QObject {
public:
    // The target is the parent and so owns this object; callers create it and keep no pointer.
    RoundedClip(QWidget* target, double radius) : QObject(target), target_(target), radius_(radius)
    {
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The mask is a fixed shape, so it has to be computed again for each new size. It is set
        // on resize only, which is why the clip is installed before the layout first sizes the
        // target.
        if (watched == target_ && event->type() == QEvent::Resize) {
            const QPainterPath shape = ContinuousRoundedRect::path(QRectF(target_->rect()), radius_);
            target_->setMask(QRegion(shape.toFillPolygon().toPolygon()));
        }
        // The event is only observed, and the target still handles its own resize.
        return false;
    }

private:
    QWidget* target_;
    double radius_;
};

// The sheet's frame for the house: centred across the sheet, it takes the
// sheet's width less the margins up to 600, and its whole height (a
// centred widget is given no more width than it asks for).
class SheetFrame : public RatioFrame {
public:
    using RatioFrame::RatioFrame;

    QSize sizeHint() const override { return {sheetMaxWidth, 0}; }
};

// Builds the state for the current local hour and hands it over with its key. If the key stays the
// same, a view that already has an engine keeps its current run. Without a bundled atlas the view
// is left as it was.
void showState(InteriorFrameView* view, const Space& space)
{
    const WorldAtlas* atlas = WorldAtlas::bundled();
    if (!atlas)
        return;
    const InteriorEngine::State state = InteriorScenes::preview(*atlas, space, QDateTime::currentDateTime().time().hour());
    view->setScene(state, InteriorScenes::previewKey(state));
}

InteriorFrameView* insideView()
{
    auto* view = new InteriorFrameView;
    view->setAccessibleName(L10n::Islands::Inside::scene());
    return view;
}

}  // namespace island_appearance_preview

// Builds the widgets without texts or scenes; the refresh at the end fills both in, so it must
// come after everything it touches has been created.
IslandAppearancePreview::IslandAppearancePreview(Space space, AppData* data, QWidget* parent)
    : QWidget(parent), space_(std::move(space))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::s));

    mode_ = new ZazorSegmentedControl;
    mode_->setObjectName(QStringLiteral("islandEditor.previewMode"));
    mode_->addSegment(QStringLiteral("islandEditor.previewMode.island"));
    mode_->addSegment(QStringLiteral("islandEditor.previewMode.inside"));
    mode_->setCurrent(0);
    // Segment 0 is the island and segment 1 the inside, the same order as the pages in the stack.
    connect(mode_, &ZazorSegmentedControl::chosen, this, [this](int index) { setShowsInside(index == 1); });
    column->addWidget(mode_, 0, Qt::AlignHCenter);

    box_ = new RoundedFill(Theme::surface2(), island_appearance_preview::boxRadius);
    box_->setObjectName(QStringLiteral("islandEditor.preview"));
    box_->setFixedHeight(boxHeight);
    auto* boxLayout = new QVBoxLayout(box_);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    pages_ = new QStackedWidget;
    // Clips the pages and not just the box, because child widgets would paint square corners over
    // the rounded fill.
    new island_appearance_preview::RoundedClip(pages_, island_appearance_preview::boxRadius);
    boxLayout->addWidget(pages_);

    outside_ = new PixelWorldView;
    outside_->setObjectName(QStringLiteral("islandEditor.outside"));
    outside_->setCloseUp(true);
    outside_->setBottomInset(0);
    outside_->setDistance(1);
    outside_->setPinchToZoom(false);
    // Together with the focus policy this makes the outside view a picture only: it takes neither
    // clicks nor keyboard focus.
    outside_->setAttribute(Qt::WA_TransparentForMouseEvents);
    outside_->setFocusPolicy(Qt::NoFocus);
    outside_->setAppData(data);
    pages_->addWidget(outside_);

    inside_ = island_appearance_preview::insideView();
    inside_->setObjectName(QStringLiteral("islandEditor.inside"));
    insideFrame_ = new RatioFrame(inside_, InteriorScenes::aspect(WorldAtlas::bundled()));
    pages_->addWidget(insideFrame_);
    column->addWidget(box_);

    // A child of the whole preview and not of the layout, so that it can float over the box;
    // placeExpand positions it.
    expand_ = new island_appearance_preview::ExpandButton(this);
    expand_->setObjectName(QStringLiteral("islandEditor.expandInside"));
    expand_->setFixedSize(island_appearance_preview::expandSize, island_appearance_preview::expandSize);
    expand_->setCursor(Qt::PointingHandCursor);
    connect(expand_, &QToolButton::clicked, this, [this] { setExpanded(true); });

    sheet_ = new SheetHost(this);
    sheet_->setObjectName(QStringLiteral("islandEditor.insideSheet"));
    // Only resets the flag when the sheet reports back. Going through setExpanded would call
    // present on the host again.
    sheet_->setWriteBack([this] { expanded_ = false; });
    refresh();
}

IslandAppearancePreview::~IslandAppearancePreview() = default;

// Takes a copy of the edited space and redraws both pages, and the sheet's picture if there is
// one.
void IslandAppearancePreview::setSpace(const Space& space)
{
    space_ = space;
    refresh();
}

void IslandAppearancePreview::setShowsInside(bool inside)
{
    // Choosing the page already shown does nothing, so the scene isn't built again for it.
    if (inside == showsInside_)
        return;
    showsInside_ = inside;
    refresh();
}

void IslandAppearancePreview::setExpanded(bool expanded)
{
    expanded_ = expanded;
    if (!expanded_) {
        sheet_->present(QString(), {});
        return;
    }
    // The content is made by the builder when the host asks for it, so it uses the space held at
    // that moment.
    sheet_->present(QStringLiteral("inside"), [this] { return buildExpanded(); });
}

// Builds the sheet's content anew for each opening: a header with a Done button above the framed
// picture.
QWidget* IslandAppearancePreview::buildExpanded()
{
    auto* content = new RoundedFill(Theme::background(), 0.5);
    content->setObjectName(QStringLiteral("islandEditor.expanded"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new SheetHeader(L10n::Islands::Inside::title());
    header->addDoneButton(QStringLiteral("islandEditor.expanded.done"), [this] { setExpanded(false); });
    column->addWidget(header);
    auto* view = island_appearance_preview::insideView();
    view->setObjectName(QStringLiteral("islandEditor.expandedInside"));
    // Kept so that refresh can update the sheet's picture while the space is being edited.
    expandedInside_ = view;
    island_appearance_preview::showState(view, space_);
    auto* framed = new island_appearance_preview::SheetFrame(view, InteriorScenes::aspect(WorldAtlas::bundled()));
    framed->setObjectName(QStringLiteral("islandEditor.expandedFrame"));
    new island_appearance_preview::RoundedClip(framed, island_appearance_preview::sheetRadius);
    auto* padded = new QVBoxLayout;
    padded->setContentsMargins(int(Theme::Space::l), int(Theme::Space::l), int(Theme::Space::l), int(Theme::Space::l));
    // Centring limits the frame to the width of its size hint, 600, while the stretch gives it the
    // height left under the header.
    padded->addWidget(framed, 1, Qt::AlignHCenter);
    column->addLayout(padded, 1);
    return NativeLayout::sheetFrame(content, 680, 520);
}

// Sets every text, scene and visibility again from the current state, so setters, the constructor
// and a language change can all call it at any time.
void IslandAppearancePreview::refresh()
{
    mode_->segment(0)->setText(L10n::Islands::Inside::island());
    mode_->segment(1)->setText(L10n::Islands::Inside::title());
    mode_->setAccessibleName(L10n::Islands::Editor::title());
    mode_->setCurrent(showsInside_ ? 1 : 0);
    expand_->setAccessibleName(L10n::Islands::Inside::enter());
    expand_->setToolTip(L10n::Islands::Inside::enter());
    // The outside view gets a list of this one space, so its current index is 0.
    outside_->setSpaces({space_});
    outside_->setCurrent(0);
    // Both pages are updated whichever one is shown. The stack hides the other page, and a hidden
    // frame view only stores its scene until it is shown.
    island_appearance_preview::showState(inside_, space_);
    if (expandedInside_)
        island_appearance_preview::showState(expandedInside_, space_);
    pages_->setCurrentIndex(showsInside_ ? 1 : 0);
    expand_->setVisible(showsInside_);
    placeExpand();
}

// Puts the button in the box's top right corner. In a preview 400 wide that is x = 400 - 44 - 4 =
// 352.
void IslandAppearancePreview::placeExpand()
{
    expand_->move(width() - expand_->width() - island_appearance_preview::expandInset,
                  box_->y() + island_appearance_preview::expandInset);
    // Keeps the button above the box, which covers the same area.
    expand_->raise();
}

void IslandAppearancePreview::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The right edge moves with the width, and no layout would move the button along with it.
    placeExpand();
}

void IslandAppearancePreview::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The texts are read again on a language change, as the widgets hold plain strings that don't
    // translate themselves.
    if (event->type() == QEvent::LanguageChange)
        refresh();
}

InteriorFrameView* IslandAppearancePreview::expandedInside() const
{
    return expandedInside_;
}
