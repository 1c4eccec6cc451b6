/*
 * Lays a title and two rows of controls over each other in a bar of fixed height, and paints the
 * bar's background and hairline itself. Adding a control, a resize and a layout request all lead
 * to fitTitle(), which measures both rows and sets the title's margins and greatest width. The
 * controls report clicks through the callbacks given when they were added.
 */
#include "DozudOru/mainwindow/SheetHeader.h"

#include "DozudOru/mainwindow/ThemedText.h"
#include "design-system/DynamicColor.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButton.h"
#include "design-system/ui/ElidedLabel.h"
#include "l10n/generated/Common.h"

#include <QtGui/QPainter>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

#include <QtCore/QEvent>

#include <algorithm>
#include <cstdlib>

namespace sheet_header {
constexpr int height = 52;
// The same in either appearance: the bar stays black.
const DynamicColor& lightTitle()
{
    // One shared instance with the same colour for both appearances, so a scheme change repaints
    // the title without altering it.
    static const DynamicColor white(QStringLiteral("#FFFFFF"), QStringLiteral("#FFFFFF"));
    return white;
}
}  // namespace sheet_header

SheetHeader::SheetHeader(const QString& title, QWidget* parent)
    : QWidget(parent), title_(new ElidedLabel(title)), leading_(new QHBoxLayout), trailing_(new QHBoxLayout)
{
    setObjectName(QStringLiteral("sheet.header"));
    title_->setObjectName(QStringLiteral("sheet.title"));
    title_->setAlignment(Qt::AlignCenter);
    ThemedText::apply(title_, TypeScale::Style::headline, Theme::text());

    // The title stays centred on the whole bar whatever the buttons take.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(int(Theme::Space::l), 0, int(Theme::Space::m), 0);
    // The title and both rows share the grid's single cell. The grid therefore does not keep them
    // apart; fitTitle() does.
    grid->addWidget(title_, 0, 0, Qt::AlignCenter);
    leading_->setSpacing(int(Theme::Space::s));
    grid->addLayout(leading_, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    trailing_->setSpacing(int(Theme::Space::s));
    grid->addLayout(trailing_, 0, 0, Qt::AlignRight | Qt::AlignVCenter);
    setFixedHeight(sheet_header::height);
}

QPushButton* SheetHeader::addDoneButton(const QString& objectName, std::function<void()> done)
{
    auto* button = new ZazorButton(ZazorButtonStyle::Kind::primary, L10n::Common::done(), this);
    button->setObjectName(objectName);
    // As the default button of a dialog, Done also answers Enter.
    button->setDefault(true);
    connect(button, &QPushButton::clicked, this, [done = std::move(done)] {
        // An empty callback is allowed; the click then does nothing.
        if (done)
            done();
    });
    trailing_->addWidget(button);
    fitTitle();
    return button;
}

QPushButton* SheetHeader::addCancelButton(const QString& objectName, std::function<void()> cancel)
{
    auto* button = new QPushButton(L10n::Common::cancel(), this);
    button->setObjectName(objectName);
    button->setFlat(true);
    // Without this, Cancel could become the dialog's default button when it takes the focus, and
    // Enter would cancel.
    button->setAutoDefault(false);
    button->setShortcut(QKeySequence::Cancel);
    connect(button, &QPushButton::clicked, this, [cancel = std::move(cancel)] {
        if (cancel)
            cancel();
    });
    leading_->addWidget(button);
    fitTitle();
    return button;
}

void SheetHeader::addLeading(QWidget* widget)
{
    // The header becomes the widget's parent and so its owner, whatever parent it had before.
    widget->setParent(this);
    leading_->addWidget(widget);
    fitTitle();
}

void SheetHeader::addTrailing(QWidget* widget)
{
    widget->setParent(this);
    trailing_->addWidget(widget);
    fitTitle();
}

void SheetHeader::setOnBlack()
{
    onBlack_ = true;
    // The colour applied in the constructor stays connected to appearance changes, but handlers
    // run in the order they were connected, so the light colour, applied later, is the one that
    // remains.
    ThemedText::apply(title_, TypeScale::Style::headline, sheet_header::lightTitle());
    update();
}

void SheetHeader::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitTitle();
}

bool SheetHeader::event(QEvent* event)
{
    // A title or a button changed its text: the room is shared out anew.
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::LayoutRequest)
        fitTitle();
    return handled;
}

void SheetHeader::fitTitle()
{
    // Centred on the bar, the title keeps clear of the wider side; when it
    // does not fit so, it takes the whole room between the two sides, off
    // the middle, before it is cut.
    const int leading = leading_->sizeHint().width();
    const int trailing = trailing_->sizeHint().width();
    const int gap = int(Theme::Space::s);
    const QMargins margins = layout()->contentsMargins();
    const int inner = width() - margins.left() - margins.right();
    // The wider side is counted twice to keep the title symmetric: with 400 inside, sides of 60
    // and 100 and a gap of 8, 400 - 2 × 108 leaves 184.
    const int centred = inner - 2 * (std::max(leading, trailing) + gap);
    const QMargins titleMargins = title_->contentsMargins();
    // Margins left from an earlier pass are taken off, so the choice below depends on the text
    // alone and repeated passes settle on the same result.
    const int wanted = title_->sizeHint().width() - titleMargins.left() - titleMargins.right();
    if (wanted <= centred) {
        title_->setContentsMargins(0, 0, 0, 0);
        title_->setMaximumWidth(centred);
        return;
    }
    // The label stays centred on the bar; its margin on the narrower side's
    // end moves its text towards that side.
    const int shift = leading - trailing;
    // In the example the shift is 60 - 100 = -40, which becomes a right margin of 40 and leads the
    // text away from the wider trailing side.
    title_->setContentsMargins(std::max(0, shift), 0, std::max(0, -shift), 0);
    const int between = inner - leading - trailing - 2 * gap;
    // The label is widened by the margin it lost: 224 between the sides plus 40 gives 264. Centred
    // on 400 it spans 68 to 332, and its text 68 to 292, exactly a gap from each side. The label's
    // minimum width holds even when the sides leave less room.
    title_->setMaximumWidth(std::max(title_->minimumSizeHint().width(), between + std::abs(shift)));
}

QSize SheetHeader::sizeHint() const
{
    // Only the width comes from the layout; the height matches the fixed one.
    return {QWidget::sizeHint().width(), sheet_header::height};
}

void SheetHeader::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (onBlack_) {
        painter.fillRect(rect(), Qt::black);
        painter.fillRect(QRect(0, height() - 1, width(), 1), QColor(255, 255, 255, 38));
        return;
    }
    // The colours are read at each paint, so a repaint after an appearance change shows the new
    // ones.
    painter.fillRect(rect(), Theme::surface().current());
    painter.fillRect(QRect(0, height() - 1, width(), 1), Theme::border().current());
}
