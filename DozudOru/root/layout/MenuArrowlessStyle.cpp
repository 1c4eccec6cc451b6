/*
 * Wraps a copy of the application style and strips the menu flag from tool buttons before they are
 * drawn; other controls pass through unchanged.
 */
#include "DozudOru/root/layout/MenuArrowlessStyle.h"

#include <QtCore/QPointer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QStyleOptionToolButton>

// The proxy takes ownership of its base style, so it gets a new instance made by name. Wrapping
// the live application style would take that one from the application.
MenuArrowlessStyle::MenuArrowlessStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name()))
{
    setParent(qApp);
}

MenuArrowlessStyle* MenuArrowlessStyle::shared()
{
    // Made again when the application style was replaced, so that these
    // buttons keep looking like their neighbours.
    static QPointer<MenuArrowlessStyle> style;
    // The style replaced here stays a child of the application, so buttons still set to it keep a
    // valid pointer.
    if (!style || style->baseStyle()->name() != QApplication::style()->name())
        style = new MenuArrowlessStyle;
    return style;
}

void MenuArrowlessStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                            QPainter* painter, const QWidget* widget) const
{
    if (control == CC_ToolButton) {
        if (const auto* button = qstyleoption_cast<const QStyleOptionToolButton*>(option)) {
            QStyleOptionToolButton plain(*button);
            // The option is const and belongs to the caller, hence the copy.
            plain.features.setFlag(QStyleOptionToolButton::HasMenu, false);
            QProxyStyle::drawComplexControl(control, &plain, painter, widget);
            return;
        }
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}
