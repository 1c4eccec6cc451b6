/*
 * Keeps a header button and a content widget in step with one flag, expanded_. Header clicks and
 * setExpanded both end in change, which sets the flag, sends the spring towards 1 (open) or 0
 * (closed), and then redraws and reports. While the spring runs, followMotion draws the content at
 * each step; at rest, refresh sets its visibility from the flag.
 */
#include "DozudOru/root/layout/FullRowDisclosure.h"

#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "DozudOru/root/motion/Motion.h"
#include "DozudOru/root/motion/Reveal.h"
#include "design-system/Appearance.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ui/SpringValue.h"
#include "l10n/generated/Common.h"

#include <QtGui/QFontInfo>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace full_row_disclosure {

// The header's toggle: a spring of 0.5 s, damped to 0.85.
constexpr SpringMotion toggleSpring{0.5, 0.85};

}  // namespace full_row_disclosure

FullRowDisclosure::FullRowDisclosure(const QString& label, QWidget* content, std::optional<QString> headerID,
                                     QWidget* parent)
    : QWidget(parent), content_(content)
{
    auto* header = new QPushButton(this);
    header->setFlat(true);
    header->setCheckable(false);
    header->setMinimumHeight(NativeLayout::rowMinHeight);
    header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    header->setAccessibleName(label);
    if (headerID)
        header->setObjectName(*headerID);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    chevron_ = new QLabel(header);
    chevron_->setFixedWidth(14);
    // The labels lie on top of the button, so without this they would be the ones under the mouse
    // and the button would miss the click.
    chevron_->setAttribute(Qt::WA_TransparentForMouseEvents);
    text_ = new QLabel(label, header);
    text_->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(chevron_);
    row->addWidget(text_, 1);
    header_ = header;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(header_);
    column->addWidget(content_);
    motion_ = new SpringValue(full_row_disclosure::toggleSpring, 0, this);
    connect(motion_, &SpringValue::moved, this, &FullRowDisclosure::followMotion);
    // The spring is used only when the section is on screen and motion is not reduced; otherwise
    // the click switches at once.
    connect(header_, &QAbstractButton::clicked, this, [this] { change(!expanded_, isVisible() && !Motion::reduceMotion()); });
    // The chevron and the symbol take the colours of a new appearance.
    connect(&Appearance::instance(), &Appearance::schemeChanged, this, &FullRowDisclosure::refresh);
    // expanded_ starts false, so this first call also hides the content.
    refresh();
}

void FullRowDisclosure::setHint(const QString& hint)
{
    // The label is made on first use; later calls only change its text, and an empty hint hides it
    // without removing it.
    if (!hint_) {
        hint_ = ThemedText::label(QString(), TypeScale::Style::footnote, Theme::textMuted());
        hint_->setParent(header_);
        hint_->setWordWrap(false);
        hint_->setAttribute(Qt::WA_TransparentForMouseEvents);
        header_->layout()->addWidget(hint_);
    }
    hint_->setText(hint);
    hint_->setVisible(!hint.isEmpty());
}

void FullRowDisclosure::setLabelFont(const QFont& font)
{
    text_->setFont(font);
    // The symbol is sized from the label's font, so it has to be drawn again.
    refresh();
}

void FullRowDisclosure::setSymbol(const QString& symbol)
{
    if (!symbol_) {
        symbol_ = new QLabel(header_);
        symbol_->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* row = static_cast<QHBoxLayout*>(header_->layout());
        // Inserted at the text's own index, which puts the symbol between the chevron and the
        // label.
        row->insertWidget(row->indexOf(text_), symbol_);
    }
    symbolName_ = symbol;
    refresh();
}

QString FullRowDisclosure::chevron(bool expanded)
{
    return expanded ? "chevron.down"_sym : "chevron.forward"_sym;
}

void FullRowDisclosure::setExpanded(bool expanded)
{
    change(expanded, false);
}

// Asking for the state it already has does nothing and sends no signal. A toggle in mid-motion
// keeps the full height measured earlier, since the content's height at that moment is only part
// of it.
void FullRowDisclosure::change(bool expanded, bool animate)
{
    if (expanded == expanded_)
        return;
    expanded_ = expanded;
    if (animate) {
        // The content opens from no height and fades in, or closes the
        // other way; it leaves the layout once the spring lands.
        if (!motion_->running())
            fullHeight_ = expanded_ ? content_->sizeHint().height() : content_->height();
        // Content that is opening is still hidden here and must be shown for the motion to be
        // seen; refresh leaves visibility alone while the spring runs.
        content_->setVisible(true);
        motion_->moveTo(expanded_ ? 1 : 0, true);
    } else {
        motion_->moveTo(expanded_ ? 1 : 0, false);
    }
    // Drawn where it starts now, before the spring's first step.
    followMotion();
    // Has to come after moveTo, because it asks whether the spring is running to decide if the
    // content's visibility may be set.
    refresh();
    // Sent as the toggle starts, not when the spring lands; isExpanded already gives the new
    // state.
    Q_EMIT expandedChanged(expanded_);
}

void FullRowDisclosure::followMotion()
{
    Reveal::draw(content_, motion_->running() ? std::optional(motion_->at()) : std::nullopt, fullHeight_, expanded_);
}

void FullRowDisclosure::refresh()
{
    const int size = TypeScale::size(TypeScale::Style::caption);
    chevron_->setPixmap(SymbolTable::pixmap(chevron(expanded_), size, Theme::textMuted().current(),
                                            devicePixelRatioF()));
    if (symbol_) {
        // QFontInfo gives a size in pixels even for a font set in points, where QFont::pixelSize
        // would return -1.
        const int labelSize = QFontInfo(text_->font()).pixelSize();
        symbol_->setPixmap(SymbolTable::pixmap(symbolName_, labelSize, Theme::text().current(), devicePixelRatioF()));
    }
    // While the spring runs the content stays for its motion.
    if (!motion_->running())
        content_->setVisible(expanded_);
    header_->setAccessibleDescription(expanded_ ? L10n::Common::expanded() : L10n::Common::collapsed());
}
