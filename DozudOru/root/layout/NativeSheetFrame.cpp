/*
 * Fills a bounded frame with its content, without margins, and reports a clamped ideal size as its
 * size hint.
 */
#include "DozudOru/root/layout/NativeSheetFrame.h"

#include "DozudOru/root/layout/NativeLayout.h"

#include <QtWidgets/QVBoxLayout>

#include <algorithm>

NativeSheetFrame::NativeSheetFrame(QWidget* content, int idealWidth, int idealHeight, QWidget* parent)
    : QWidget(parent), content_(content), ideal_(fitted(idealWidth, idealHeight))
{
    setObjectName(QStringLiteral("nativeSheetFrame"));
    setMinimumSize(NativeLayout::sheetMinWidth, NativeLayout::sheetMinHeight);
    setMaximumSize(NativeLayout::sheetMaxWidth, NativeLayout::sheetMaxHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The layout makes the content a child of this frame, which then deletes it along with itself.
    // The content must not be null.
    layout->addWidget(content);
    // The sheet's title is its content's, as it changes.
    setWindowTitle(content->windowTitle());
    // Later changes arrive through this signal; the title already set is copied above, since no
    // signal will come for it.
    connect(content, &QWidget::windowTitleChanged, this, &QWidget::setWindowTitle);
}

QSize NativeSheetFrame::sizeHint() const
{
    return ideal_;
}

QSize NativeSheetFrame::fitted(int idealWidth, int idealHeight)
{
    // Each side is clamped on its own: 1200 by 200 becomes 900 by 360.
    return QSize(std::clamp(idealWidth, NativeLayout::sheetMinWidth, NativeLayout::sheetMaxWidth),
                 std::clamp(idealHeight, NativeLayout::sheetMinHeight, NativeLayout::sheetMaxHeight));
}
