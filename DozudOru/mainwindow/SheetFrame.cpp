/*
 * Wraps sheet content in a plain widget that carries the size limits, so the content needs none of
 * its own. wrap() passes the ideal size to the frame, whose sizeHint() offers it to the layout or
 * window.
 */
#include "DozudOru/mainwindow/SheetFrame.h"

#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace sheet_frame {

// A frame whose preferred size is the ideal one, bounded on both sides.
class Frame : public QWidget {
public:
    Frame(QWidget* content, QSize ideal) : ideal_(ideal)
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(content);
        setMinimumSize(SheetFrame::minimumWidth, SheetFrame::minimumHeight);
        setMaximumSize(SheetFrame::maximumSide, SheetFrame::maximumSide);
        // Title and name are copied once, here: the content must have both before it is wrapped,
        // and later changes do not reach the frame.
        setWindowTitle(content->windowTitle());
        setObjectName(content->objectName() + QStringLiteral(".frame"));
    }

    QSize sizeHint() const override
    {
        // Each side is bounded separately: an ideal of 1000 × 300 gives 900 × 360, while the
        // default 620 × 600 stays as it is.
        return {std::clamp(ideal_.width(), SheetFrame::minimumWidth, SheetFrame::maximumSide),
                std::clamp(ideal_.height(), SheetFrame::minimumHeight, SheetFrame::maximumSide)};
    }

private:
    QSize ideal_;
};

}  // namespace sheet_frame

namespace SheetFrame {

QWidget* wrap(QWidget* content, int idealWidth, int idealHeight)
{
    return new sheet_frame::Frame(content, QSize(idealWidth, idealHeight));
}

}  // namespace SheetFrame
