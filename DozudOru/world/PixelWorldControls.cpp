/*
 * Shows one State value as a column of name, habit button, island dots and place buttons.
 * setState() stores a state that differs from the last one and calls rebuild(), which updates the
 * name and the habit button in place but deletes and recreates the dots and place buttons. Clicks
 * leave as signals and change nothing here: another island comes into focus once the owner passes
 * a new State. A language change goes through rebuild() too, since the texts are looked up there.
 */
#include "DozudOru/world/PixelWorldControls.h"

#include "DozudOru/habits/SproutView.h"
#include "DozudOru/islands/IslandsKit.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "ZazorKit/world/IslandResolve.h"
#include "design-system/FocusRing.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "l10n/generated/Habits.h"
#include "l10n/generated/Islands.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace pixel_world_controls {

constexpr int sproutSide = 22;
constexpr int dotSide = 8;
// Between two dots' discs.
constexpr int dotGap = int(Theme::Space::xs) + 2;
// A dot takes clicks over its disc and half the gap on either side, so
// that the row's targets meet and the discs stand a gap apart.
constexpr int dotTarget = dotSide + dotGap;

// One island's dot: a small disc, primary for the island in focus.
class IslandDot : public QAbstractButton {
public:
    // Whether a dot is the current one is fixed for its lifetime; a change of focus replaces the
    // dots.
    IslandDot(bool current, QWidget* parent) : QAbstractButton(parent), current_(current)
    {
        setFixedSize(dotTarget, dotTarget);
        setCursor(Qt::PointingHandCursor);
        // Tab reaches a dot, while a click on it does not move the keyboard focus here.
        setFocusPolicy(Qt::TabFocus);
    }
    bool isCurrent() const { return current_; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(current_ ? Theme::primary().current() : Theme::textMuted().withOpacity(0.3).current());
        // The current page's dot is of the ring's colour: it keeps clear of the ring.
        const QRectF disc(QPointF(width() - dotSide, height() - dotSide) / 2, QSizeF(dotSide, dotSide));
        painter.drawEllipse(hasFocus() ? disc.intersected(FocusRing::fillRect(QRectF(rect()))) : disc);
        if (hasFocus())
            FocusRing::paint(painter, QRectF(rect()), height() / 2.0);
    }

private:
    bool current_;
};

// One place: its name over its task count, in a bordered rounded box.
//   | 12 | name (subheadline, semibold) | 12 |   8 above
//   | 12 | count (caption, muted/danger) | 12 |   8 below
class PlaceButton : public QAbstractButton {
public:
    PlaceButton(QString name, QString count, bool hot, QWidget* parent)
        : QAbstractButton(parent), name_(std::move(name)), count_(std::move(count)), hot_(hot)
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        // Both texts are painted by hand and never set as the button's text, so assistive tools
        // get them from these two properties.
        setAccessibleName(name_);
        setAccessibleDescription(count_);
    }
    const QString& count() const { return count_; }
    bool isHot() const { return hot_; }

    QSize sizeHint() const override
    {
        // Whole pixels above the exact advances, so that nothing is elided.
        const QFontMetricsF name(nameFont());
        const QFontMetricsF count(countFont());
        // The wider line decides: advances of 40.2 and 55.6 give 56 + 1 = 57 pixels, before the
        // side margins.
        const int width = int(std::ceil(std::max(name.horizontalAdvance(name_), count.horizontalAdvance(count_)))) + 1;
        // The 2 between the lines and the margins are repeated in paintEvent(); change them
        // together, or the texts no longer fit the hint.
        return {width + 2 * int(Theme::Space::m),
                int(std::ceil(name.height() + 2 + count.height())) + 2 * int(Theme::Space::s)};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath box;
        // A pen one pixel wide is centred on its path, so half a pixel inwards puts the border on
        // whole pixels and inside the widget.
        box.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), Theme::Radius::control / 2,
                           Theme::Radius::control / 2);
        if (isDown() || underMouse())
            painter.fillPath(box, Theme::textMuted().withOpacity(isDown() ? 0.18 : 0.08).current());
        painter.setPen(QPen(Theme::border().current(), 1));
        painter.drawPath(box);
        if (hasFocus())
            FocusRing::paint(painter, QRectF(rect()), Theme::Radius::control / 2);
        const QRect inner = rect().adjusted(int(Theme::Space::m), int(Theme::Space::s), -int(Theme::Space::m),
                                            -int(Theme::Space::s));
        const QFontMetrics name(nameFont());
        painter.setFont(nameFont());
        painter.setPen(Theme::text().current());
        // A layout may give less than the hint; the name is then shortened, while the count below
        // is drawn as it is.
        painter.drawText(QRect(inner.left(), inner.top(), inner.width(), name.height()), Qt::AlignCenter,
                         name.elidedText(name_, Qt::ElideRight, inner.width()));
        painter.setFont(countFont());
        painter.setPen(hot_ ? Theme::danger().current() : Theme::textMuted().current());
        painter.drawText(QRect(inner.left(), inner.top() + name.height() + 2, inner.width(),
                               QFontMetrics(countFont()).height()),
                         Qt::AlignCenter, count_);
    }
    // The hover fill depends on underMouse(), so entering and leaving each ask for a repaint.
    void enterEvent(QEnterEvent* event) override
    {
        QAbstractButton::enterEvent(event);
        update();
    }
    void leaveEvent(QEvent* event) override
    {
        QAbstractButton::leaveEvent(event);
        update();
    }

private:
    // One source for the fonts, so that sizeHint() measures with what paintEvent() draws.
    static QFont nameFont() { return TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold); }
    static QFont countFont() { return TypeScale::font(TypeScale::Style::caption); }

    QString name_;
    QString count_;
    bool hot_;
};

QString stageText(HabitMath::Stage stage)
{
    switch (stage) {
    case HabitMath::Stage::seed:
        return L10n::Habits::Stage::seed();
    case HabitMath::Stage::sprout:
        return L10n::Habits::Stage::sprout();
    case HabitMath::Stage::bush:
        return L10n::Habits::Stage::bush();
    case HabitMath::Stage::bloom:
        return L10n::Habits::Stage::bloom();
    case HabitMath::Stage::wilt:
        return L10n::Habits::Stage::wilt();
    case HabitMath::Stage::dry:
        return L10n::Habits::Stage::dry();
    }
    // Reached only by a value outside the stages above; the text is then empty.
    return {};
}

QIcon sproutIcon(HabitMath::Stage stage, qreal ratio)
{
    // Sized in device pixels but painted in logical ones: at a ratio of 2 the pixmap is 44 by 44,
    // and the painter still works in 22 by 22. The ratio has to be set before the painter starts.
    QPixmap pixmap(QSize(sproutSide, sproutSide) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    // A new pixmap's contents are undefined until filled.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    SproutView::paint(painter, QRectF(0, 0, sproutSide, sproutSide), stage);
    return QIcon(pixmap);
}

}  // namespace pixel_world_controls

PixelWorldControls::PixelWorldControls(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("world.controls"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, int(Theme::Space::m));
    column->setSpacing(int(Theme::Space::s));
    name_ = ThemedText::label(QString(), TypeScale::Style::headline, Theme::text());
    name_->setObjectName(QStringLiteral("world.controls.name"));
    name_->setAlignment(Qt::AlignCenter);
    // The label is made without a parent; the column, already installed on this widget, gives it
    // one here.
    column->addWidget(name_);

    habits_ = new QPushButton(this);
    habits_->setObjectName(QStringLiteral("world.habits"));
    habits_->setFont(TypeScale::font(TypeScale::Style::caption, QFont::DemiBold));
    habits_->setIconSize(QSize(pixel_world_controls::sproutSide, pixel_world_controls::sproutSide));
    connect(habits_, &QPushButton::clicked, this, &PixelWorldControls::habitsClicked);
    column->addWidget(habits_, 0, Qt::AlignHCenter);

    dots_ = new QWidget(this);
    dots_->setObjectName(QStringLiteral("world.dots"));
    dotsRow_ = new QHBoxLayout(dots_);
    dotsRow_->setContentsMargins(0, 0, 0, 0);
    // No spacing, because each dot's target already includes its share of the gap.
    dotsRow_->setSpacing(0);
    column->addWidget(dots_, 0, Qt::AlignHCenter);

    places_ = new QWidget(this);
    places_->setObjectName(QStringLiteral("world.places"));
    placesRow_ = new QHBoxLayout(places_);
    placesRow_->setContentsMargins(0, 0, 0, 0);
    placesRow_->setSpacing(int(Theme::Space::s));
    column->addWidget(places_, 0, Qt::AlignHCenter);
    // Needed even with nothing to show: setState() ignores a state equal to the stored one, so a
    // default State passed first would never reach the widgets. This build leaves the name empty
    // and hides the habit button and the dots.
    rebuild();
}

QString PixelWorldControls::habitText(HabitMath::Stage stage)
{
    return L10n::Habits::title() + QStringLiteral(u" \u00B7 ") + pixel_world_controls::stageText(stage);
}

void PixelWorldControls::setState(const State& state)
{
    // An equal state keeps the present buttons, and with them the keyboard focus and a press in
    // progress.
    if (state == state_)
        return;
    state_ = state;
    rebuild();
}

void PixelWorldControls::clear(QHBoxLayout* row)
{
    // takeAt() hands over the item, which does not own its widget, so both are deleted; it returns
    // null once the row is empty, which ends the loop.
    while (QLayoutItem* item = row->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

void PixelWorldControls::rebuild()
{
    using pixel_world_controls::IslandDot;
    using pixel_world_controls::PlaceButton;
    const int n = int(state_.spaces.size());
    // An index outside the list counts as no island in focus: with three islands and current at 3,
    // the name is empty and there is no habit or place button, yet three dots appear, none of them
    // marked.
    const bool shown = n > 0 && state_.current >= 0 && state_.current < n;
    name_->setText(shown ? state_.spaces.at(state_.current).name : QString());

    habits_->setVisible(shown && !state_.overview && state_.sprout.has_value());
    // isVisibleTo() is also true while the controls themselves are not on screen yet, where
    // isVisible() would skip the text and icon. It implies that the sprout has a value, so reading
    // it below is valid.
    if (habits_->isVisibleTo(this)) {
        habits_->setText(habitText(*state_.sprout));
        habits_->setIcon(pixel_world_controls::sproutIcon(*state_.sprout, devicePixelRatioF()));
    }

    clear(dotsRow_);
    // The count is part of the loop's condition, so a single island gets no dot at all.
    for (int i = 0; n >= 2 && i < n; ++i) {
        auto* dot = new IslandDot(i == state_.current, dots_);
        dot->setObjectName(QStringLiteral("world.dot.%1").arg(i));
        dot->setAccessibleName(state_.spaces.at(i).name);
        connect(dot, &IslandDot::clicked, this, [this, i] { Q_EMIT islandChosen(i); });
        dotsRow_->addWidget(dot);
    }
    dots_->setVisible(n >= 2);
    // Indexes start at 0 and the spoken position at 1: current 1 of three islands passes 2 and 3.
    dots_->setAccessibleName(L10n::Islands::position({QString::number(state_.current + 1), QString::number(n)}));

    clear(placesRow_);
    if (shown) {
        const ResolvedIsland island = IslandResolve::resolve(state_.spaces.at(state_.current));
        // The buttons follow the order of areas(), not the order of the marks map.
        for (const QString& area : PixelScene::areas()) {
            // An area without an entry gets a default Mark, so its button is still made.
            const PixelScene::Mark mark = state_.marks.value(area);
            auto* button = new PlaceButton(IslandsKit::areaLabel(area, island), L10n::Islands::placeCount(mark.count),
                                           mark.hot, places_);
            button->setObjectName(QStringLiteral("world.place.") + area);
            connect(button, &PlaceButton::clicked, this, [this, area] { Q_EMIT areaChosen(area); });
            placesRow_->addWidget(button);
        }
    }
    places_->setAccessibleName(L10n::Islands::places());
    updateGeometry();
}

void PixelWorldControls::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The state is the same as before, so setState() would return early; the texts are renewed by
    // rebuilding directly.
    if (event->type() == QEvent::LanguageChange)
        rebuild();
}
