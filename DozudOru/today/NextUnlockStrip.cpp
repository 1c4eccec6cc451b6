/*
 * A clickable row that shows the source's proposal as text beside a progress bar, and hides while
 * nothing is proposed. It borrows the source and does not start it, so whoever owns the source
 * must do that and keep it alive as long as the strip. Each change signal leads to refresh(),
 * which rewrites text, accessible name, colour and bar together. A click runs the callback given
 * at construction.
 */
#include "DozudOru/today/NextUnlockStrip.h"

#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/today/NextUnlockSource.h"
#include "design-system/Theme.h"
#include "design-system/ui/FocusRingOverlay.h"
#include "l10n/generated/Islands.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>

#include <algorithm>

namespace next_unlock_strip {

constexpr int barWidth = 72;

}  // namespace next_unlock_strip

NextUnlockStrip::NextUnlockStrip(NextUnlockSource& source, std::function<void()> open, QWidget* parent)
    : QAbstractButton(parent), source_(source), text_(new QLabel(this)), bar_(new QProgressBar(this))
{
    setObjectName(QStringLiteral("today.nextUnlock"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // The bar reaches the strip's end: the ring stands over it.
    FocusRingOverlay::attach(this, Theme::Space::s);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, int(Theme::Space::xs) / 2, 0, int(Theme::Space::xs) / 2);
    row->setSpacing(int(Theme::Space::s));
    ThemedText::apply(text_, TypeScale::font(TypeScale::Style::footnote, QFont::DemiBold), Theme::text());
    // The label and the bar let the mouse through, so a press on either one reaches the button
    // beneath and counts as a click on the strip.
    text_->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(text_, 1);
    row->addSpacing(int(Theme::Space::s));
    bar_->setFixedWidth(next_unlock_strip::barWidth);
    bar_->setTextVisible(false);
    bar_->setMaximumHeight(int(Theme::Space::s));
    bar_->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(bar_, 0, Qt::AlignVCenter);
    // Calling an empty std::function throws, so a strip made without a callback simply ignores
    // clicks.
    connect(this, &QAbstractButton::clicked, this, [open = std::move(open)] {
        if (open)
            open();
    });
    connect(&source_, &NextUnlockSource::changed, this, &NextUnlockStrip::refresh);
    // Takes over a proposal the source may already hold, for which no further signal would come.
    refresh();
}

// Picks the space to open: the filtered one if it is in the list, else the first personal one,
// else the first of all, and nothing for an empty list. With a "home" space a and a "personal"
// space b, filter a gives a, while an unknown filter c falls through to b.
std::optional<QString> NextUnlockStrip::island(const QList<Space>& spaces, const std::optional<QString>& filter)
{
    const auto find = [&](const std::function<bool(const Space&)>& test) -> std::optional<QString> {
        const auto found = std::find_if(spaces.cbegin(), spaces.cend(), test);
        return found == spaces.cend() ? std::nullopt : std::optional<QString>(found->id);
    };
    if (filter) {
        if (std::optional<QString> filtered = find([&](const Space& space) { return space.id == *filter; }))
            return filtered;
    }
    if (std::optional<QString> personal = find([](const Space& space) { return space.kind == QLatin1String("personal"); }))
        return personal;
    return spaces.isEmpty() ? std::nullopt : std::optional<QString>(spaces.first().id);
}

void NextUnlockStrip::refresh()
{
    const std::optional<WorldShop::Next>& next = source_.next();
    setVisible(next.has_value());
    if (!next)
        return;
    const QString name = NextUnlockSource::name(*next);
    const QString text = next->left < 1 ? L10n::Islands::NextUnlock::ready(name)
                                        : L10n::Islands::NextUnlock::left({name, QString::number(next->left)});
    text_->setText(text);
    setAccessibleName(text);
    // The colour is copied into the palette, so it is fetched again on each refresh to follow the
    // theme's current value.
    QPalette palette = bar_->palette();
    palette.setColor(QPalette::Highlight, Theme::primary().current());
    bar_->setPalette(palette);
    // The bar shows what is already saved: price 50 with 20 left gives a range of 0 to 50 and a
    // value of 30. The range comes first because QProgressBar ignores a value outside its present
    // range.
    bar_->setRange(0, int(next->price));
    bar_->setValue(int(next->price - next->left));
    // The new text may need another width, so the parent layout is told to ask for the size hint
    // again.
    updateGeometry();
}

QSize NextUnlockStrip::sizeHint() const
{
    return layout()->sizeHint();
}

// The label and bar paint themselves on top; the strip adds just a faint rounded wash, at 8
// percent opacity, while hovered or focused, and otherwise leaves its background bare.
void NextUnlockStrip::paintEvent(QPaintEvent*)
{
    if (!underMouse() && !hasFocus())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor hover = Theme::primary().current();
    hover.setAlphaF(0.08);
    painter.setPen(Qt::NoPen);
    painter.setBrush(hover);
    painter.drawRoundedRect(rect(), Theme::Space::s, Theme::Space::s);
}
