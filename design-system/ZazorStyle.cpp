#include "design-system/ZazorStyle.h"

#include "ZazorKit/figures/ContinuousRoundedRect.h"
#include "design-system/Appearance.h"
#include "design-system/BandedFill.h"
#include "design-system/FocusRing.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ZazorButtonRole.h"
#include "design-system/ZazorButtonStyle.h"
#include "design-system/ZazorTokens.h"
#include "design-system/ui/ButtonAccessible.h"
#include "design-system/ui/EditorFocusKeys.h"
#include "design-system/ui/FocusRingOverlay.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QTextCharFormat>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolButton>

#include <algorithm>
#include <optional>
#include <tuple>

namespace zazor_style {

constexpr const char* menuArrowProperty = "zazorMenuArrow";
constexpr const char* switchProperty = "zazorSwitch";
constexpr const char* leadingProperty = "zazorLeadingAligned";
constexpr const char* smallProperty = "zazorSmall";
constexpr const char* labelColorProperty = "zazorLabelColor";
// A text area or list whose ring stands over it.
constexpr const char* ringProperty = "zazorRingOver";

constexpr qreal fieldRadius = 8;
constexpr int fieldTextInset = 4;
constexpr qreal segmentRadius = 7;
constexpr int scrollBarExtent = 10;
constexpr int scrollBarMinimumSlider = 32;
constexpr int menuArrowSpace = 14;
constexpr int checkSize = 18;
constexpr qreal boxRadius = 5;
// How far a check box's or switch's focus ring reaches beyond it.
constexpr int checkRingOutset = 3;
// A push button's least height, and a small one's.
constexpr int buttonHeight = 30;
constexpr int smallButtonHeight = 24;
constexpr QSize switchSize{34, 20};
constexpr qreal disabledOpacity = 0.45;
constexpr qreal pressedOpacity = 0.85;

bool isSwitch(const QWidget* widget)
{
    return widget && widget->property(switchProperty).toBool();
}

bool isFilled(ZazorButtonRole role)
{
    return role == ZazorButtonRole::primary || role == ZazorButtonRole::secondary
        || role == ZazorButtonRole::destructive || role == ZazorButtonRole::segment
        || role == ZazorButtonRole::success || role == ZazorButtonRole::chip;
}

bool hidesMenuArrow(const QWidget* widget)
{
    return widget && widget->property(menuArrowProperty).toInt() == int(ZazorStyle::MenuArrow::none);
}

QPainterPath rounded(const QRectF& rect, qreal radius)
{
    return ContinuousRoundedRect::path(rect, std::min(radius, std::min(rect.width(), rect.height()) / 2));
}

// A soft chevron pointing down (or up), centred on `centre`.
void chevron(QPainter* painter, const QPointF& centre, qreal width, bool up, const QColor& color)
{
    const qreal half = width / 2;
    const qreal rise = (up ? -1 : 1) * width / 4;
    QPainterPath path;
    path.moveTo(centre.x() - half, centre.y() - rise);
    path.lineTo(centre.x(), centre.y() + rise);
    path.lineTo(centre.x() + half, centre.y() - rise);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(color, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->drawPath(path);
    painter->restore();
}

QColor fieldBorder(const QStyleOption* option)
{
    if (option->state & QStyle::State_HasFocus)
        return ZazorTokens::focusRing().current();
    QColor color = ZazorTokens::borderStrong().current();
    color.setAlphaF(option->state & QStyle::State_MouseOver ? 0.8f : 0.5f);
    return color;
}

// The rounded field behind an edit, spin box or picker.
void field(QPainter* painter, const QStyleOption* option, const QBrush& fill)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF rect = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
    painter->setBrush(fill);
    const bool focus = option->state & QStyle::State_HasFocus;
    painter->setPen(QPen(fieldBorder(option), focus ? 1.5 : 1.0));
    painter->drawPath(rounded(focus ? rect.adjusted(0.25, 0.25, -0.25, -0.25) : rect, fieldRadius));
    painter->restore();
}

// Whether the control was reached with the keyboard and shows its ring.
bool showsFocusRing(const QStyleOption* option)
{
    return (option->state & QStyle::State_HasFocus) && (option->state & QStyle::State_KeyboardFocusChange);
}

ZazorButtonRole roleOf(const QStyleOptionButton* option, const QWidget* widget)
{
    if (widget)
        return ZazorButtonRoles::of(widget);
    if (option->features & QStyleOptionButton::Flat)
        return ZazorButtonRole::plain;
    return option->features & QStyleOptionButton::DefaultButton ? ZazorButtonRole::primary
                                                                 : ZazorButtonRole::secondary;
}

// Segments sit in their track; a chip, and a checkable secondary button, is
// a capsule, unless the latter's label starts at its leading edge: then it
// is a row of a list to pick from, whose lines would touch a capsule's
// curve. Every other button has the design system's button corners.
qreal buttonRadius(ZazorButtonRole role, const QRect& rect, const QWidget* widget)
{
    if (role == ZazorButtonRole::segment)
        return segmentRadius;
    if (role == ZazorButtonRole::chip)
        return rect.height() / 2.0;
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    if (role == ZazorButtonRole::secondary && button && button->isCheckable()
        && !button->property(leadingProperty).toBool())
        return rect.height() / 2.0;
    return ZazorButtonStyle::cornerRadius;
}

void setAllGroups(QPalette& palette, QPalette::ColorRole role, const QColor& color)
{
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, role, color);
}

} // namespace zazor_style

ZazorStyle::ZazorStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
    setObjectName(QStringLiteral("zazor"));
}

void ZazorStyle::install()
{
    // Appearance keeps the palette of every window; made before the style so
    // that it watches the first window shown.
    Appearance::instance();
    QApplication::setStyle(new ZazorStyle);
    // The switches, segments and choices this style draws are pressed by a
    // screen reader's action as by a click, wherever a program or a test
    // makes its application.
    ButtonAccessible::install();
    // Every text editor that takes Tab is left by Ctrl+Tab, wherever a
    // program or a test makes one.
    EditorFocusKeys::install();
}

void ZazorStyle::setMenuArrow(QToolButton* button, MenuArrow arrow)
{
    button->setProperty(zazor_style::menuArrowProperty, int(arrow));
    button->updateGeometry();
    button->update();
}

void ZazorStyle::setSwitch(QWidget* checkBox, bool isSwitch)
{
    checkBox->setProperty(zazor_style::switchProperty, isSwitch);
    checkBox->updateGeometry();
    checkBox->update();
}

void ZazorStyle::setSmall(QAbstractButton* button)
{
    button->setProperty(zazor_style::smallProperty, true);
    button->setFont(TypeScale::font(TypeScale::Style::footnote));
    button->updateGeometry();
    button->update();
}

void ZazorStyle::setLeadingAligned(QAbstractButton* button)
{
    button->setProperty(zazor_style::leadingProperty, true);
    button->update();
}

void ZazorStyle::setLabelColor(QAbstractButton* button, const DynamicColor& color)
{
    button->setProperty(zazor_style::labelColorProperty, QVariant::fromValue(quintptr(&color)));
    button->update();
}

QColor ZazorStyle::labelColor(const QStyleOptionButton& option, const QWidget* widget)
{
    if (const QVariant own = widget ? widget->property(zazor_style::labelColorProperty) : QVariant(); own.isValid())
        return reinterpret_cast<const DynamicColor*>(own.value<quintptr>())->current();
    const ZazorButtonRole role = zazor_style::roleOf(&option, widget);
    if (role == ZazorButtonRole::plain)
        return option.palette.color(QPalette::Active, QPalette::ButtonText);
    return ZazorButtonRoles::label(role, option.state & State_On).current();
}

void ZazorStyle::polish(QWidget* widget)
{
    QProxyStyle::polish(widget);
    if (qobject_cast<QAbstractButton*>(widget) || qobject_cast<QScrollBar*>(widget)
        || qobject_cast<QComboBox*>(widget) || qobject_cast<QAbstractSpinBox*>(widget)
        || qobject_cast<QLineEdit*>(widget))
        widget->setAttribute(Qt::WA_Hover);
    // The page of a text area or a list covers whatever its frame draws,
    // and a list's rows are its delegate's: the ring stands over them.
    if ((qobject_cast<QPlainTextEdit*>(widget) || qobject_cast<QTextEdit*>(widget)
         || qobject_cast<QAbstractItemView*>(widget))
        && !widget->property(zazor_style::ringProperty).toBool()) {
        widget->setProperty(zazor_style::ringProperty, true);
        FocusRingOverlay::attach(widget, zazor_style::fieldRadius);
    }
    // A plain scroll area only frames what it holds: Tab goes through the
    // controls inside, each scrolled into view as it is reached, and never
    // stops on the frame, which would show nothing of its own.
    if (widget->metaObject() == &QScrollArea::staticMetaObject)
        widget->setFocusPolicy(Qt::NoFocus);
}

void ZazorStyle::unpolish(QWidget* widget)
{
    QProxyStyle::unpolish(widget);
}

int ZazorStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    using namespace zazor_style;
    switch (metric) {
    case PM_ScrollBarExtent: return scrollBarExtent;
    case PM_ScrollBarSliderMin: return scrollBarMinimumSlider;
    case PM_IndicatorWidth: return isSwitch(widget) ? switchSize.width() : checkSize;
    case PM_IndicatorHeight: return isSwitch(widget) ? switchSize.height() : checkSize;
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight: return checkSize;
    case PM_CheckBoxLabelSpacing:
    case PM_RadioButtonLabelSpacing: return int(Theme::Space::s);
    case PM_ToolTipLabelFrameWidth: return int(Theme::Space::s) - 2;
    case PM_MenuButtonIndicator: return menuArrowSpace;
    default: return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

int ZazorStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                          QStyleHintReturn* returnData) const
{
    switch (hint) {
    // Without arrows, a click beside the slider moves it there.
    case SH_ScrollBar_LeftClickAbsolutePosition: return 1;
    case SH_DialogButtonBox_ButtonsHaveIcons: return 0;
    // A menu's headed sections keep their headings, also an empty one's
    // and the first: only plain separator lines collapse.
    case SH_Menu_SupportsSections: return 1;
    // A link of a text reached with Tab is outlined in the ring's colour.
    case SH_TextControl_FocusIndicatorTextCharFormat:
        if (auto* format = qstyleoption_cast<QStyleHintReturnVariant*>(returnData)) {
            QTextCharFormat outlined;
            outlined.setProperty(QTextFormat::OutlinePen, QPen(ZazorTokens::focusRing().current(), FocusRing::width));
            format->variant = outlined;
        }
        return 1;
    default: return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

QSize ZazorStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                   const QWidget* widget) const
{
    QSize made = QProxyStyle::sizeFromContents(type, option, size, widget);
    switch (type) {
    case CT_PushButton:
        made.setHeight(std::max(made.height(), widget && widget->property(zazor_style::smallProperty).toBool()
                                                   ? zazor_style::smallButtonHeight
                                                   : zazor_style::buttonHeight));
        // A filled button is a rounded shape: its title keeps clear of the
        // round ends, which the base margins alone leave no room for.
        if (widget && zazor_style::isFilled(ZazorButtonRoles::of(widget)))
            made.setWidth(std::max(made.width(), size.width() + 2 * int(Theme::Space::m)));
        break;
    // Room for the focus ring around the box (see subElementRect).
    case CT_CheckBox:
    case CT_RadioButton: {
        const int ring = zazor_style::checkRingOutset;
        const bool box = type == CT_CheckBox;
        const int side = pixelMetric(box ? PM_IndicatorHeight : PM_ExclusiveIndicatorHeight, option, widget);
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        const bool bare = button && button->text.isEmpty() && button->icon.isNull();
        made.rwidth() += ring * (bare ? 2 : 1);
        made.setHeight(std::max(made.height(), side + 2 * ring));
        break;
    }
    case CT_ToolButton:
        if (const auto* button = qstyleoption_cast<const QStyleOptionToolButton*>(option)) {
            const bool menu = (button->features & QStyleOptionToolButton::HasMenu)
                && !(button->features & QStyleOptionToolButton::MenuButtonPopup);
            if (menu && !zazor_style::hidesMenuArrow(widget))
                made.rwidth() += zazor_style::menuArrowSpace;
        }
        break;
    // A section's heading is as tall as its text alone in the base style,
    // so a menu's first heading runs into the menu's top edge: it gets room
    // above and below, like an entry.
    case CT_MenuItem:
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
            if (item->menuItemType == QStyleOptionMenuItem::Separator && !item->text.isEmpty())
                made.setHeight(std::max(made.height(), item->fontMetrics.height() + 2 * int(Theme::Space::xs)));
        }
        break;
    default:
        break;
    }
    return made;
}

QRect ZazorStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                                 const QWidget* widget) const
{
    if (control == CC_ScrollBar)
        return scrollBarRect(option, sub);
    return QProxyStyle::subControlRect(control, option, sub, widget);
}

QRect ZazorStyle::subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const
{
    const QRect made = QProxyStyle::subElementRect(element, option, widget);
    // A check box's or switch's ring stands around it: the box keeps that
    // much room inside the widget, which would otherwise cut the ring off.
    const int ring = zazor_style::checkRingOutset;
    switch (element) {
    case SE_CheckBoxIndicator:
    case SE_RadioButtonIndicator:
        return visualRect(option->direction, option->rect,
                          QStyle::visualRect(option->direction, option->rect, made).translated(ring, 0));
    case SE_CheckBoxContents:
    case SE_RadioButtonContents:
        return visualRect(option->direction, option->rect,
                          QStyle::visualRect(option->direction, option->rect, made).adjusted(ring, 0, 0, 0));
    default:
        break;
    }
    // Text inside a rounded field keeps clear of its corners.
    if (element == SE_LineEditContents) {
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        if (frame && frame->lineWidth > 0)
            return made.adjusted(zazor_style::fieldTextInset, 0, -zazor_style::fieldTextInset, 0);
    }
    return made;
}

// The slider's length follows the visible share of the range; there are no
// line buttons, so the groove is the whole bar.
// The menu bar's and tool bars' overflow buttons are made with every
// window: drawn from the symbol font, they need none of Fusion's bitmaps,
// whose first read loads the image plugins while the first window is made.
QIcon ZazorStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    switch (icon) {
    case SP_ToolBarHorizontalExtensionButton:
        return SymbolTable::icon(u"chevron.right", Theme::textMuted());
    case SP_ToolBarVerticalExtensionButton:
        return SymbolTable::icon(u"chevron.down", Theme::textMuted());
    default:
        return QProxyStyle::standardIcon(icon, option, widget);
    }
}

QRect ZazorStyle::scrollBarRect(const QStyleOptionComplex* option, SubControl sub) const
{
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (!bar)
        return {};
    const QRect whole = bar->rect;
    const bool horizontal = bar->orientation == Qt::Horizontal;
    const int length = horizontal ? whole.width() : whole.height();
    const qint64 range = qint64(bar->maximum) - bar->minimum;
    int slider = length;
    if (range > 0)
        slider = int(qint64(length) * bar->pageStep / (range + bar->pageStep));
    slider = std::clamp(slider, std::min(length, zazor_style::scrollBarMinimumSlider), length);
    const int start = sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition, length - slider,
                                              bar->upsideDown);
    auto along = [&](int from, int size) {
        return horizontal ? QRect(whole.left() + from, whole.top(), size, whole.height())
                          : QRect(whole.left(), whole.top() + from, whole.width(), size);
    };
    QRect made;
    switch (sub) {
    case SC_ScrollBarSlider: made = along(start, slider); break;
    case SC_ScrollBarSubPage: made = along(0, start); break;
    case SC_ScrollBarAddPage: made = along(start + slider, length - start - slider); break;
    case SC_ScrollBarGroove: made = whole; break;
    default: return {};
    }
    return visualRect(bar->direction, whole, made);
}

void ZazorStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const
{
    switch (element) {
    case PE_PanelLineEdit:
        if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option); frame && frame->lineWidth > 0) {
            zazor_style::field(painter, option, option->palette.base());
            return;
        }
        // A field without a frame of its own (in a card or a bar that draws
        // one) still shows that Tab reached it.
        if (zazor_style::showsFocusRing(option)) {
            FocusRing::paint(*painter, option->rect, zazor_style::fieldRadius);
            return;
        }
        break;
    case PE_FrameLineEdit:
        zazor_style::field(painter, option, Qt::NoBrush);
        return;
    case PE_FrameFocusRect:
        // Buttons and fields show focus with their own ring.
        if (qobject_cast<const QAbstractButton*>(widget))
            return;
        break;
    case PE_IndicatorCheckBox:
        drawCheck(option, painter, widget, false);
        return;
    case PE_IndicatorRadioButton:
        drawCheck(option, painter, widget, true);
        return;
    case PE_PanelTipLabel: {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setBrush(option->palette.toolTipBase());
        painter->setPen(Theme::border().current());
        painter->drawRect(QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5));
        painter->restore();
        return;
    }
    default:
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

namespace zazor_style {

// A menu entry marked destructive ("Delete") reads in the danger colour, one
// marked as a warning ("Block") in the warning colour; ActionMenu marks
// them on their actions. None for any other entry.
std::optional<QStyleOptionMenuItem> tinted(const QStyleOption* option, const QWidget* widget)
{
    const auto* menu = qobject_cast<const QMenu*>(widget);
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    const QAction* action = menu && item ? menu->actionAt(item->rect.center()) : nullptr;
    if (!action || !action->isEnabled())
        return std::nullopt;
    const bool destructive = action->property("destructive").toBool();
    if (!destructive && !action->property("warning").toBool())
        return std::nullopt;
    QStyleOptionMenuItem made = *item;
    const QColor ink = (destructive ? Theme::danger() : Theme::warning()).current();
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        made.palette.setColor(role, ink);
    return made;
}

} // namespace zazor_style

void ZazorStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const
{
    switch (element) {
    case CE_PushButtonBevel:
        drawPushButtonBevel(option, painter, widget);
        return;
    case CE_PushButtonLabel:
        drawPushButtonLabel(option, painter, widget);
        return;
    case CE_CheckBox:
    case CE_RadioButton:
        // The box and the label where this style places them, with room for
        // the ring around the box: the base style asks its own places.
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
            const bool radio = element == CE_RadioButton;
            QStyleOptionButton part(*button);
            part.rect = subElementRect(radio ? SE_RadioButtonIndicator : SE_CheckBoxIndicator, button, widget);
            proxy()->drawPrimitive(radio ? PE_IndicatorRadioButton : PE_IndicatorCheckBox, &part, painter, widget);
            part.rect = subElementRect(radio ? SE_RadioButtonContents : SE_CheckBoxContents, button, widget);
            proxy()->drawControl(radio ? CE_RadioButtonLabel : CE_CheckBoxLabel, &part, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    case CE_MenuItem:
        if (const std::optional<QStyleOptionMenuItem> tinted = zazor_style::tinted(option, widget)) {
            QProxyStyle::drawControl(element, &*tinted, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    default:
        QProxyStyle::drawControl(element, option, painter, widget);
    }
}


void ZazorStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                    const QWidget* widget) const
{
    switch (control) {
    case CC_ToolButton: drawToolButton(option, painter, widget); return;
    case CC_ScrollBar: drawScrollBar(option, painter, widget); return;
    case CC_SpinBox: drawSpinBox(option, painter, widget); return;
    case CC_ComboBox: drawComboBox(option, painter, widget); return;
    case CC_GroupBox: drawGroupBox(option, painter, widget); return;
    default: QProxyStyle::drawComplexControl(control, option, painter, widget);
    }
}

void ZazorStyle::drawPushButtonBevel(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (!button)
        return;
    const ZazorButtonRole role = zazor_style::roleOf(button, widget);
    const bool checked = button->state & State_On;
    const bool hovered = (button->state & State_MouseOver) && (button->state & State_Enabled);
    const qreal radius = zazor_style::buttonRadius(role, button->rect, widget);
    QColor fill = ZazorButtonRoles::fill(role, checked).current();
    // Buttons without a fill of their own show one under the pointer.
    if (fill.alpha() == 0 && hovered)
        fill = Theme::borderStrongSoft().current();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (!(button->state & State_Enabled))
        painter->setOpacity(zazor_style::disabledOpacity);
    else if (button->state & State_Sunken)
        painter->setOpacity(zazor_style::pressedOpacity);
    painter->setPen(Qt::NoPen);
    painter->setBrush(fill);
    // The ring runs along the button's edge, where the fill ends: while it
    // shows, the fill stands back from it.
    const bool ring = zazor_style::showsFocusRing(button);
    const QRectF outer(button->rect);
    const QRectF rect = ring ? FocusRing::fillRect(outer) : outer.adjusted(1, 1, -1, -1);
    painter->drawPath(zazor_style::rounded(rect, ring ? FocusRing::fillRadius(radius + 1) : radius));
    painter->restore();
    if (ring)
        FocusRing::paint(*painter, outer, radius + 1);
    if (button->features & QStyleOptionButton::HasMenu) {
        const QRect r = button->rect;
        zazor_style::chevron(painter, QPointF(r.right() - zazor_style::menuArrowSpace / 2.0 - 4, r.center().y() + 0.5),
                             8, false, labelColor(*button, widget));
    }
}

void ZazorStyle::drawPushButtonLabel(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (!button)
        return;
    QStyleOptionButton label(*button);
    zazor_style::setAllGroups(label.palette, QPalette::ButtonText, labelColor(*button, widget));
    // The label is drawn as enabled and faded, like the design system's
    // own buttons, rather than in a grey of its own.
    label.state |= State_Enabled;
    painter->save();
    if (!(button->state & State_Enabled))
        painter->setOpacity(zazor_style::disabledOpacity);
    if (widget && widget->property(zazor_style::leadingProperty).toBool())
        drawLeadingLabel(label, painter);
    else
        QProxyStyle::drawControl(CE_PushButtonLabel, &label, painter, widget);
    painter->restore();
}

void ZazorStyle::drawLeadingLabel(const QStyleOptionButton& option, QPainter* painter) const
{
    QRect room = option.rect.adjusted(int(Theme::Space::s), 0, -int(Theme::Space::s), 0);
    if (option.features & QStyleOptionButton::HasMenu)
        room.setRight(room.right() - zazor_style::menuArrowSpace);
    room = visualRect(option.direction, option.rect, room);
    if (!option.icon.isNull()) {
        const QPixmap icon = option.icon.pixmap(option.iconSize, painter->device()->devicePixelRatio());
        const QRect at = alignedRect(option.direction, Qt::AlignLeft | Qt::AlignVCenter, option.iconSize, room);
        painter->drawPixmap(at, icon);
        const int used = option.iconSize.width() + int(Theme::Space::s);
        room = option.direction == Qt::RightToLeft ? room.adjusted(0, 0, -used, 0) : room.adjusted(used, 0, 0, 0);
    }
    const QString text = option.fontMetrics.elidedText(option.text, Qt::ElideRight, room.width(), Qt::TextShowMnemonic);
    proxy()->drawItemText(painter, room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, option.palette,
                          true, option.text.contains(QLatin1Char('\n')) ? option.text : text, QPalette::ButtonText);
}

void ZazorStyle::drawToolButton(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const
{
    drawToolButtonFace(option, painter, widget);
    // The frame style's dotted focus rectangle is left out for buttons (see
    // PE_FrameFocusRect): a tool button reached with Tab shows the ring.
    if (zazor_style::showsFocusRing(option))
        FocusRing::paint(*painter, option->rect, 7);
}

void ZazorStyle::drawToolButtonFace(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const
{
    const auto* button = qstyleoption_cast<const QStyleOptionToolButton*>(option);
    const bool ownMenu = button && (button->features & QStyleOptionToolButton::HasMenu)
        && !(button->features & QStyleOptionToolButton::MenuButtonPopup);
    if (!ownMenu) {
        QProxyStyle::drawComplexControl(CC_ToolButton, option, painter, widget);
        return;
    }
    // A menu button without a split part: its arrow sits beside the label,
    // inside the button, or is left out.
    QStyleOptionToolButton plain(*button);
    plain.features.setFlag(QStyleOptionToolButton::HasMenu, false);
    if (zazor_style::hidesMenuArrow(widget)) {
        QProxyStyle::drawComplexControl(CC_ToolButton, &plain, painter, widget);
        return;
    }
    const bool raised = !(plain.state & State_AutoRaise)
        || (plain.state & (State_MouseOver | State_Sunken | State_On));
    if (raised && (plain.state & State_Enabled))
        proxy()->drawPrimitive(PE_PanelButtonTool, &plain, painter, widget);
    const int frame = proxy()->pixelMetric(PM_DefaultFrameWidth, &plain, widget);
    plain.rect = button->rect.adjusted(frame, frame, -frame - zazor_style::menuArrowSpace, -frame);
    proxy()->drawControl(CE_ToolButtonLabel, &plain, painter, widget);
    const QColor ink = button->palette.color(button->state & State_Enabled ? QPalette::Active : QPalette::Disabled,
                                             QPalette::ButtonText);
    const QRect r = button->rect;
    zazor_style::chevron(painter, QPointF(r.right() - frame - zazor_style::menuArrowSpace / 2.0, r.center().y() + 0.5),
                         7, false, ink);
}

void ZazorStyle::drawScrollBar(const QStyleOptionComplex* option, QPainter* painter, const QWidget*) const
{
    const QRect slider = scrollBarRect(option, SC_ScrollBarSlider);
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (!bar || slider.isEmpty() || bar->maximum == bar->minimum)
        return;
    const bool active = (bar->state & State_MouseOver) || (bar->activeSubControls & SC_ScrollBarSlider);
    QColor ink = ZazorTokens::borderStrong().current();
    ink.setAlphaF(active ? 0.85f : 0.55f);
    const QRectF thumb = QRectF(slider).adjusted(2.5, 2.5, -2.5, -2.5);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(ink);
    // A thumb is as tall as its bar may be.
    BandedFill::fill(*painter, zazor_style::rounded(thumb, std::min(thumb.width(), thumb.height()) / 2));
    painter->restore();
}

void ZazorStyle::drawSpinBox(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const
{
    const auto* spin = qstyleoption_cast<const QStyleOptionSpinBox*>(option);
    if (!spin)
        return;
    if (spin->frame)
        zazor_style::field(painter, option, option->palette.base());
    if (spin->buttonSymbols == QAbstractSpinBox::NoButtons)
        return;
    const QColor ink = Theme::textMuted().current();
    for (const auto& [sub, up, enabled] : {std::tuple{SC_SpinBoxUp, true, bool(spin->stepEnabled & QAbstractSpinBox::StepUpEnabled)},
                                            std::tuple{SC_SpinBoxDown, false, bool(spin->stepEnabled & QAbstractSpinBox::StepDownEnabled)}}) {
        const QRect r = proxy()->subControlRect(CC_SpinBox, spin, sub, widget);
        painter->save();
        painter->setOpacity(enabled && (spin->state & State_Enabled) ? 1.0 : zazor_style::disabledOpacity);
        zazor_style::chevron(painter, QRectF(r).center(), 7, up, ink);
        painter->restore();
    }
}

void ZazorStyle::drawComboBox(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const
{
    const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
    if (!combo)
        return;
    if (combo->frame)
        zazor_style::field(painter, option, combo->editable ? option->palette.base() : option->palette.button());
    const QRect arrow = proxy()->subControlRect(CC_ComboBox, combo, SC_ComboBoxArrow, widget);
    zazor_style::chevron(painter, QRectF(arrow).center(), 8, false,
                         option->palette.color(QPalette::Active, QPalette::ButtonText));
}

void ZazorStyle::drawGroupBox(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const
{
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (!box) {
        QProxyStyle::drawComplexControl(CC_GroupBox, option, painter, widget);
        return;
    }
    // Drawn as a card: the surface with the card's corners and border.
    const QRect frame = proxy()->subControlRect(CC_GroupBox, box, SC_GroupBoxFrame, widget);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setBrush(Theme::surface().current());
    painter->setPen(Theme::border().current());
    painter->drawPath(zazor_style::rounded(QRectF(frame).adjusted(0.5, 0.5, -0.5, -0.5), Theme::Radius::card));
    painter->restore();
    QStyleOptionGroupBox rest(*box);
    rest.subControls &= ~SC_GroupBoxFrame;
    QProxyStyle::drawComplexControl(CC_GroupBox, &rest, painter, widget);
}

void ZazorStyle::drawCheck(const QStyleOption* option, QPainter* painter, const QWidget* widget, bool round) const
{
    const bool on = option->state & State_On;
    const bool partial = option->state & State_NoChange;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (!(option->state & State_Enabled))
        painter->setOpacity(zazor_style::disabledOpacity);
    // The ring stands around the box, which draws itself further in while
    // the ring shows, so that a box or switch in the ring's own colour
    // keeps a gap between the two.
    const bool ring = zazor_style::showsFocusRing(option);
    const QRectF outer = QRectF(option->rect).adjusted(-zazor_style::checkRingOutset, -zazor_style::checkRingOutset,
                                                       zazor_style::checkRingOutset, zazor_style::checkRingOutset);
    const QRectF rect = ring ? FocusRing::fillRect(outer) : QRectF(option->rect).adjusted(0.75, 0.75, -0.75, -0.75);
    const QColor accent = Theme::primary().current();
    if (zazor_style::isSwitch(widget)) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(on ? accent : ZazorTokens::borderStrong().current());
        painter->drawPath(zazor_style::rounded(rect, rect.height() / 2));
        const qreal knob = rect.height() - 4;
        const qreal left = on ? rect.right() - 2 - knob : rect.left() + 2;
        painter->setBrush(Theme::surface().current());
        painter->drawEllipse(QRectF(left, rect.top() + 2, knob, knob));
    } else {
        painter->setPen(on || partial ? QPen(Qt::NoPen) : QPen(ZazorTokens::borderStrong().current(), 1.5));
        painter->setBrush(on || partial ? accent : option->palette.base().color());
        painter->drawPath(zazor_style::rounded(rect, round ? rect.width() / 2 : zazor_style::boxRadius));
        const QColor ink = Theme::primaryForeground().current();
        if (round && on) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(ink);
            painter->drawEllipse(rect.center(), rect.width() / 5, rect.width() / 5);
        } else if (on || partial) {
            painter->setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter->setBrush(Qt::NoBrush);
            const QPointF c = rect.center();
            const qreal u = rect.width() / 4;
            if (partial && !on) {
                painter->drawLine(QPointF(c.x() - u, c.y()), QPointF(c.x() + u, c.y()));
            } else {
                QPainterPath mark;
                mark.moveTo(c.x() - u * 1.1, c.y());
                mark.lineTo(c.x() - u * 0.3, c.y() + u * 0.8);
                mark.lineTo(c.x() + u * 1.2, c.y() - u * 0.8);
                painter->drawPath(mark);
            }
        }
    }
    if (ring)
        FocusRing::paint(*painter, outer,
                         zazor_style::isSwitch(widget) || round ? outer.height() / 2
                                                                : zazor_style::boxRadius + zazor_style::checkRingOutset);
    painter->restore();
}
