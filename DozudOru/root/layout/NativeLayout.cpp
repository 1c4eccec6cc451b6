/*
 * Gives widgets the shared look, either by wrapping them in a new frame or by setting properties
 * on them in place. It keeps no state of its own.
 */
#include "DozudOru/root/layout/NativeLayout.h"

#include "DozudOru/root/layout/NativeSheetFrame.h"
#include "DozudOru/root/layout/PickerAccessible.h"
#include "DozudOru/root/layout/ReadableWidthFrame.h"
#include "design-system/ZazorStyle.h"

#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QToolButton>

// The frame is made without a parent, so the caller has to place or own it.
QWidget* NativeLayout::sheetFrame(QWidget* content, int idealWidth, int idealHeight)
{
    return new NativeSheetFrame(content, idealWidth, idealHeight);
}

SheetHost::Builder NativeLayout::sheet(SheetHost::Builder content)
{
    // Nothing is built until the returned builder is called. An empty builder or a null result
    // passes on as null, because the frame's constructor dereferences its content.
    return [content = std::move(content)]() -> QWidget* {
        QWidget* built = content ? content() : nullptr;
        return built ? sheetFrame(built) : nullptr;
    };
}

QWidget* NativeLayout::readableWidth(QWidget* content, int maxWidth)
{
    return new ReadableWidthFrame(content, maxWidth);
}

void NativeLayout::textFieldStyle(QLineEdit* field)
{
    field->setFrame(true);
    // Leading follows the layout direction: the right edge in right-to-left languages.
    field->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
}

void NativeLayout::menuStyle(QToolButton* button)
{
    button->setAutoRaise(true);
    button->setPopupMode(QToolButton::InstantPopup);
    hideMenuArrow(button);
}

void NativeLayout::hideMenuArrow(QToolButton* button)
{
    ZazorStyle::setMenuArrow(button, ZazorStyle::MenuArrow::none);
}

void NativeLayout::pickerStyle(QComboBox* picker)
{
    // Must come before adopt(): the accessibility factory turns down editable combo boxes.
    picker->setEditable(false);
    PickerAccessible::adopt(picker);
    picker->setSizeAdjustPolicy(QComboBox::AdjustToContents);
}

void NativeLayout::listStyle(QAbstractItemView* list)
{
    list->setFrameShape(QFrame::NoFrame);
    // The rows stand on the page's own colour, not on a white field.
    list->viewport()->setAutoFillBackground(false);
    list->setAutoFillBackground(false);
    list->setContentsMargins(8, 4, 8, 4);
    // Spacing belongs to QListView; other item views go without it.
    if (auto* view = qobject_cast<QListView*>(list))
        view->setSpacing(1);
}
