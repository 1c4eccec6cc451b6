/*
 * Shows the guide's model as a scrolling column and passes clicks back to it. When the model
 * changes, the sheet queues one rebuild, which deletes the column's content and makes it again
 * from the model's present state. The fold of the done stories is the exception: its spring
 * belongs to the sheet and outlives the rebuilds, and showDoneMotion applies its position to the
 * chevron and cards that the last rebuild made. The first show starts the load.
 */
#include "DozudOru/guest/GuideSheet.h"

#include "DozudOru/guest/GuideSheetModel.h"
#include "design-system/ui/RoundedFill.h"
#include "design-system/ContinuousRoundedRect.h"
#include "DozudOru/mainwindow/SheetHeader.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/ProgressSpinner.h"
#include "DozudOru/root/motion/Motion.h"
#include "design-system/MonospacedDigits.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ZazorButtonRole.h"
#include "design-system/ZazorCard.h"
#include "design-system/ui/SpringValue.h"
#include "design-system/ui/VovuvadoView.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Dailies.h"
#include "l10n/generated/Guide.h"

#include <QtCore/QTime>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace guide_sheet {

// The done stories' fold: a spring of 0.5 s, damped to 0.85.
constexpr SpringMotion doneSpring{0.5, 0.85};
constexpr int mascotWidth = 72;
constexpr int mascotHeight = 75;
constexpr double bubbleRadius = 16;
// The corner towards the mascot, so that the bubble points at who speaks.
constexpr double bubbleTail = 4;
constexpr double faded = 0.6;
constexpr int symbolSize = 14;
// The status badge hugs its caption: 3 points above and below, a snugger
// capsule than the 4-point grid gives.
constexpr int badgePaddingX = 8;
constexpr int badgePaddingY = 3;

// Plain text, so that a title or greeting holding angle brackets is shown as written and not
// interpreted as rich text by QLabel.
QLabel* text(const QString& value, TypeScale::Style style, const DynamicColor& color)
{
    QLabel* label = ThemedText::label(value, style, color);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QPushButton* action(const QString& name, const QString& label)
{
    auto* button = new QPushButton(label);
    button->setObjectName(name);
    // In a dialog a push button is otherwise eligible to be pressed by Return, which could then
    // claim or take a story.
    button->setAutoDefault(false);
    button->setFont(TypeScale::font(TypeScale::Style::footnote));
    ZazorButtonRoles::set(button, ZazorButtonRole::primary);
    return button;
}

// The done stories' toggle: a plain row across the sheet, "Done · n" at
// its leading edge and the chevron at its trailing edge, the whole row
// taking the click. The chevron is a label for showDoneMotion to turn.
QPushButton* doneToggle(qsizetype count, QWidget* parent)
{
    const QString title = L10n::Guide::Status::done() + QStringLiteral(" · ") + QString::number(count);
    auto* toggle = new QPushButton(parent);
    toggle->setObjectName(QStringLiteral("guide.doneToggle"));
    toggle->setFlat(true);
    toggle->setAutoDefault(false);
    // The button has no text of its own, as its labels draw it, so assistive technology gets the
    // title here.
    toggle->setAccessibleName(title);
    toggle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    ZazorButtonRoles::set(toggle, ZazorButtonRole::plain);
    auto* row = new QHBoxLayout(toggle);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(int(Theme::Space::s));
    QLabel* label = text(title, TypeScale::Style::headline, Theme::text());
    label->setObjectName(QStringLiteral("guide.doneToggle.title"));
    row->addWidget(label);
    row->addStretch(1);
    auto* chevron = new QLabel(toggle);
    chevron->setObjectName(QStringLiteral("guide.doneToggle.chevron"));
    const int side = TypeScale::size(TypeScale::Style::headline);
    chevron->setFixedSize(side, side);
    row->addWidget(chevron);
    // The labels are the button's face: clicks go through them to it.
    for (QLabel* part : {label, chevron})
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
    return toggle;
}

QString statusText(GuideStory::Status status)
{
    switch (status) {
    case GuideStory::Status::available:
        return L10n::Guide::Status::available();
    case GuideStory::Status::active:
        return L10n::Guide::Status::active();
    case GuideStory::Status::ready:
        return L10n::Guide::Status::ready();
    case GuideStory::Status::done:
        return L10n::Guide::Status::done();
    }
    // The switch has no default case, so a compiler can warn when a status is added without a
    // text; this line serves values outside the enumeration.
    return {};
}

// The status capsule: a new story's amber, a claimable one's primary tint,
// the others plain.
QWidget* badge(GuideStory::Status status)
{
    const DynamicColor fill = status == GuideStory::Status::available ? DynamicColor(QStringLiteral("#F2B84B"), QStringLiteral("#F2B84B"), 0.25)
                              : status == GuideStory::Status::ready   ? Theme::primary().withOpacity(0.15)
                                                                      : Theme::surface2();
    auto* capsule = new RoundedFill(fill, 0);
    capsule->setObjectName(QStringLiteral("guide.story.status"));
    auto* layout = new QHBoxLayout(capsule);
    layout->setContentsMargins(badgePaddingX, badgePaddingY, badgePaddingX, badgePaddingY);
    QLabel* label = text(statusText(status), TypeScale::Style::caption,
                         status == GuideStory::Status::ready ? Theme::primary() : Theme::text());
    label->setFont(TypeScale::font(TypeScale::Style::caption, QFont::DemiBold));
    label->setWordWrap(false);
    layout->addWidget(label);
    return capsule;
}

// A count such as "1/3", its digits of one width.
QLabel* figures(const QString& value)
{
    QLabel* label = text(value, TypeScale::Style::caption, Theme::textMuted());
    ThemedText::apply(label, MonospacedDigits::of(TypeScale::font(TypeScale::Style::caption)), Theme::textMuted());
    return label;
}

// The greeting's speech bubble: round corners, the bottom left one small.
class SpeechBubble : public RoundedFill {
public:
    explicit SpeechBubble(QWidget* parent) : RoundedFill(Theme::surface2(), bubbleRadius, parent) {}

protected:
    // Draws the evenly rounded shape joined with a corner piece, because the rounded path is made
    // with one radius for all four corners. Filling the union in one go leaves no seam between the
    // two.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::surface2().current());
        const QRectF area(rect());
        // The square that the small corner fills in, as far as the round
        // corners reach (a continuous corner runs on past its radius).
        const double side = std::min({1.6 * bubbleRadius, area.width() / 2, area.height() / 2});
        QPainterPath corner;
        corner.moveTo(area.left(), area.bottom() - side);
        corner.lineTo(area.left() + side, area.bottom() - side);
        corner.lineTo(area.left() + side, area.bottom());
        corner.lineTo(area.left() + bubbleTail, area.bottom());
        // Qt measures angles anticlockwise from three o'clock: the arc starts at 270, the bottom
        // of an 8 by 8 circle, and sweeps 90 degrees clockwise to its left side, ending 4 above
        // the corner.
        corner.arcTo(QRectF(area.left(), area.bottom() - 2 * bubbleTail, 2 * bubbleTail, 2 * bubbleTail), 270, -90);
        corner.closeSubpath();
        painter.drawPath(ContinuousRoundedRect::path(area, bubbleRadius).united(corner));
    }
};

// The effect covers the widget and its children, so one call dims a whole card or row; the widget
// takes ownership of it.
void fade(QWidget* widget)
{
    auto* effect = new QGraphicsOpacityEffect(widget);
    effect->setOpacity(faded);
    widget->setGraphicsEffect(effect);
}

// The mascot's lantern is lit in the evening and at night.
bool lit()
{
    const int hour = QTime::currentTime().hour();
    // From 19:00 to 5:59, joined with "or" because the span crosses midnight. The hour is read
    // when the greeting row is built, so the lantern changes at a rebuild and not on the hour.
    return hour < 6 || hour >= 19;
}

}  // namespace guide_sheet

GuideSheet::GuideSheet(GuideSheetModel* model, std::function<void()> done, NextUnlockLine nextUnlockLine,
                       QWidget* parent)
    : QWidget(parent), model_(model), nextUnlockLine_(std::move(nextUnlockLine))
{
    setObjectName(QStringLiteral("guide"));
    // A model without an owner is taken over and goes with the sheet; one that has a parent is
    // left there and may outlive it.
    if (!model_->parent())
        model_->setParent(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* header = new SheetHeader(L10n::Guide::name(), this);
    header->addDoneButton(QStringLiteral("guide.done"), std::move(done));
    outer->addWidget(header);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    body_ = new QWidget(scroll);
    column_ = new QVBoxLayout(body_);
    const int pad = int(Theme::Space::l);
    column_->setContentsMargins(pad, pad, pad, pad);
    column_->setSpacing(int(Theme::Space::l));
    scroll->setWidget(body_);
    outer->addWidget(scroll, 1);
    // Built again on the next turn of the loop: a change comes from the
    // click of a button that the rebuild replaces.
    doneMotion_ = new SpringValue(guide_sheet::doneSpring, model_->showsDone() ? 1 : 0, this);
    connect(doneMotion_, &SpringValue::moved, this, &GuideSheet::showDoneMotion);
    connect(model_, &GuideSheetModel::changed, this, [this] {
        // Several changes in one turn lead to a single rebuild.
        if (rebuildQueued_)
            return;
        rebuildQueued_ = true;
        QMetaObject::invokeMethod(this, [this] {
            // Cleared first, so that a change signalled during the rebuild queues another one and
            // is not lost.
            rebuildQueued_ = false;
            rebuild();
        }, Qt::QueuedConnection);
    });
    rebuild();
}

void GuideSheet::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Loading waits for the first show, so a sheet built but not shown asks for nothing; coming
    // back on screen does not load again.
    if (loaded_)
        return;
    loaded_ = true;
    model_->load();
}

void GuideSheet::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The toggle's turned chevron is a picture in the muted colour of the
    // appearance it was drawn in.
    if (event->type() == QEvent::PaletteChange && doneMotion_)
        showDoneMotion();
}

// Empties the column and fills it again. The order of the calls is the order on screen: spinner,
// failure, greeting, open stories, quests, done stories, notice, next unlock.
void GuideSheet::rebuild()
{
    using guide_sheet::text;
    // takeAt hands over the item but leaves the widget with its parent, so both are deleted. A
    // stretch has no widget, and deleting the null it returns does nothing.
    while (QLayoutItem* item = column_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    GuideSheetModel& model = *model_;
    // A guest sees only this panel: the return at its end skips stories, quests and the retry.
    if (model.isGuest()) {
        auto* panel = new QWidget(body_);
        panel->setObjectName(QStringLiteral("guide.guest"));
        auto* layout = new QVBoxLayout(panel);
        layout->setSpacing(int(Theme::Space::s));
        auto* symbol = new QLabel(panel);
        symbol->setPixmap(SymbolTable::pixmap(u"person.crop.circle", 44, Theme::textMuted().current()));
        layout->addWidget(symbol, 0, Qt::AlignHCenter);
        QLabel* title = text(L10n::Guide::daily(), TypeScale::Style::title3, Theme::text());
        title->setAlignment(Qt::AlignHCenter);
        layout->addWidget(title);
        QLabel* hint = text(L10n::Guide::accountRequired(), TypeScale::Style::subheadline, Theme::textMuted());
        hint->setAlignment(Qt::AlignHCenter);
        layout->addWidget(hint);
        column_->addStretch(1);
        column_->addWidget(panel);
        column_->addStretch(1);
        return;
    }
    // Loading and failure are separate tests. When both hold, the spinner stands above a retry
    // button that is disabled, so that it cannot start a second load.
    if (model.loading())
        column_->addWidget(ProgressSpinner::centred(body_));
    if (model.loadFailed()) {
        column_->addWidget(text(L10n::Guide::loadFailed(), TypeScale::Style::subheadline, Theme::textMuted()));
        auto* retry = new QPushButton(L10n::Common::retry(), body_);
        retry->setObjectName(QStringLiteral("guide.retry"));
        retry->setEnabled(!model.loading());
        ZazorButtonRoles::set(retry, ZazorButtonRole::secondary);
        connect(retry, &QPushButton::clicked, this, [this] { model_->load(); });
        column_->addWidget(retry, 0, Qt::AlignLeft);
    }
    // Not conditional on the load, so the mascot speaks while it runs and after it failed.
    column_->addWidget(greetingRow());
    for (const GuideStory& story : model.openStories())
        column_->addWidget(storyCard(story));
    const QList<Daily> personal = model.personalDailies();
    if (!personal.isEmpty())
        column_->addWidget(quests(personal));
    const QList<GuideStory> done = model.doneStories();
    if (!done.isEmpty())
        column_->addWidget(doneSection(done));
    if (model.notice()) {
        QLabel* notice = text(*model.notice(), TypeScale::Style::footnote, Theme::textMuted());
        notice->setObjectName(QStringLiteral("guide.notice"));
        column_->addWidget(notice);
    }
    // Calling an empty function would throw, hence the test; the function may also return null,
    // and then no line is added.
    if (model.claimedNow() && nextUnlockLine_) {
        if (QWidget* line = nextUnlockLine_())
            column_->addWidget(line);
    }
    // Takes up the spare height, so that short content stays at the top.
    column_->addStretch(1);
}

// The "Done · n" toggle, and under it the done stories while they show or
// fold away. The toggle's chevron turns half a turn as they unfold.
QWidget* GuideSheet::doneSection(const QList<GuideStory>& done)
{
    const bool shows = model_->showsDone();
    // Set before the cards are considered, as running() below depends on it. Animation is asked
    // for only on a visible sheet with motion not reduced.
    doneMotion_->moveTo(shows ? 1 : 0, isVisible() && !Motion::reduceMotion());
    auto* section = new QWidget(body_);
    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::l));
    QPushButton* toggle = guide_sheet::doneToggle(done.size(), section);
    // The click only tells the model; the spring is moved when a rebuild reads the new state.
    connect(toggle, &QPushButton::clicked, this, [this] { model_->setShowsDone(!model_->showsDone()); });
    layout->addWidget(toggle);
    doneChevron_ = toggle->findChild<QLabel*>(QStringLiteral("guide.doneToggle.chevron"));
    // While the stories fold away, shows is already false but the spring still runs, and the cards
    // must be there for it to shrink. They are left out only when folded and at rest.
    if (shows || doneMotion_->running()) {
        auto* cards = new QWidget(section);
        cards->setObjectName(QStringLiteral("guide.doneStories"));
        auto* column = new QVBoxLayout(cards);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(int(Theme::Space::l));
        for (const GuideStory& story : done)
            column->addWidget(storyCard(story));
        layout->addWidget(cards);
        doneCards_ = cards;
    }
    // Draws the new chevron and fits the new cards to the spring's present position; without it
    // they would stay blank and at full height until the spring's next step.
    showDoneMotion();
    return section;
}

// Applies the spring's position, 0 folded and 1 unfolded, to the present chevron and cards. While
// it moves, at 0.5, the chevron has turned 90 degrees and cards that want a height of 300 are
// limited to 150.
void GuideSheet::showDoneMotion()
{
    const double at = doneMotion_->at();
    if (doneChevron_) {
        const int side = doneChevron_->height();
        const qreal ratio = doneChevron_->devicePixelRatioF();
        // The pixmap is sized in device pixels and painted in logical ones: a side of 17 at ratio
        // 2 gives 34 by 34 pixels, while the coordinates below still run to 17.
        QPixmap turned(QSize(side, side) * ratio);
        turned.setDevicePixelRatio(ratio);
        // A new pixmap's content is undefined until it is filled.
        turned.fill(Qt::transparent);
        QPainter painter(&turned);
        painter.setRenderHint(QPainter::Antialiasing);
        // The origin moves to the centre first, since rotate turns about the origin; the symbol is
        // then drawn from minus half a side.
        painter.translate(side / 2.0, side / 2.0);
        painter.rotate(180 * at);
        SymbolTable::paint(painter, QRectF(-side / 2.0, -side / 2.0, side, side), u"chevron.down",
                           Theme::textMuted().current());
        // The painter must let go of the pixmap before the label takes its copy.
        painter.end();
        doneChevron_->setPixmap(turned);
    }
    if (doneCards_) {
        const bool moving = doneMotion_->running();
        // max keeps the limit from going negative should the spring swing below 0. At rest the
        // limit is lifted, so that the cards can grow, for example when text wraps in a narrower
        // sheet.
        doneCards_->setMaximumHeight(moving ? std::max(0, int(std::lround(doneCards_->sizeHint().height() * at)))
                                            : QWIDGETSIZE_MAX);
        // Folded away, the cards go.
        if (!moving && at <= 0)
            delete doneCards_;
    }
}

QWidget* GuideSheet::greetingRow()
{
    auto* row = new QWidget(body_);
    row->setObjectName(QStringLiteral("guide.greeting"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::m));
    auto* mascot = new VovuvadoView(guide_sheet::lit(), row);
    mascot->setFixedSize(guide_sheet::mascotWidth, guide_sheet::mascotHeight);
    // Mascot and bubble share a bottom edge, which puts the bubble's small corner next to the
    // mascot however many lines the greeting takes.
    layout->addWidget(mascot, 0, Qt::AlignBottom);
    auto* bubble = new guide_sheet::SpeechBubble(row);
    auto* bubbleLayout = new QVBoxLayout(bubble);
    bubbleLayout->setContentsMargins(int(Theme::Space::m), int(Theme::Space::s), int(Theme::Space::m), int(Theme::Space::s));
    QLabel* greeting = guide_sheet::text(model_->greeting(), TypeScale::Style::subheadline, Theme::text());
    greeting->setObjectName(QStringLiteral("guide.greeting.text"));
    bubbleLayout->addWidget(greeting);
    layout->addWidget(bubble, 1, Qt::AlignBottom);
    return row;
}

// The story's status decides what its card holds: an available one offers to be taken and hides
// its steps, an active one shows its steps without a button, a ready one adds the claim, and a
// done one is faded.
QWidget* GuideSheet::storyCard(const GuideStory& story)
{
    using guide_sheet::text;
    auto* content = new QWidget;
    // The card gives the padding.
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::s));
    auto* top = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(text(story.title, TypeScale::Style::headline, Theme::text()));
    titles->addWidget(text(story.description, TypeScale::Style::caption, Theme::textMuted()));
    top->addLayout(titles, 1);
    top->addWidget(guide_sheet::badge(story.status), 0, Qt::AlignTop);
    column->addLayout(top);
    if (story.status != GuideStory::Status::available) {
        for (const GuideStory::Step& step : story.steps) {
            auto* row = new QHBoxLayout;
            row->setSpacing(int(Theme::Space::s));
            auto* mark = new QLabel;
            mark->setPixmap(SymbolTable::pixmap(step.done ? u"checkmark.circle.fill" : u"circle", guide_sheet::symbolSize,
                                                step.done ? Theme::primary().current() : Theme::textMuted().current()));
            row->addWidget(mark);
            QLabel* label = text(step.text, TypeScale::Style::subheadline, step.done ? Theme::textMuted() : Theme::text());
            if (step.done) {
                QFont font = label->font();
                font.setStrikeOut(true);
                label->setFont(font);
            }
            row->addWidget(label, 1);
            // A goal of 1 needs no figures, as the mark already tells done from not done; 1 of 3
            // reads "1/3".
            if (step.goal >= 2)
                row->addWidget(
                    guide_sheet::figures(QString::number(step.progress) + QLatin1Char('/') + QString::number(step.goal)));
            column->addLayout(row);
        }
    }
    auto* bottom = new QHBoxLayout;
    auto* bolt = new QLabel;
    bolt->setPixmap(SymbolTable::pixmap(u"bolt.fill", guide_sheet::symbolSize, Theme::textMuted().current()));
    bottom->addWidget(bolt);
    bottom->addWidget(text(L10n::Guide::reward(QString::number(story.reward)), TypeScale::Style::caption, Theme::textMuted()));
    bottom->addStretch(1);
    const QString name = QStringLiteral("guide.story.") + story.id;
    // Tested first, so that a spinner takes the button's place while the model is busy with this
    // story and it cannot be pressed twice. Cards with another id keep their buttons.
    if (model_->busy() == story.id) {
        bottom->addWidget(new ProgressSpinner);
    } else if (story.status == GuideStory::Status::ready) {
        QPushButton* claim = guide_sheet::action(name + QStringLiteral(".claim"), L10n::Guide::claim(QString::number(story.reward)));
        // The story is captured by value, since the list behind the reference need not live until
        // the click.
        connect(claim, &QPushButton::clicked, this, [this, story] { model_->claimStory(story); });
        bottom->addWidget(claim);
    } else if (story.status == GuideStory::Status::available) {
        QPushButton* take = guide_sheet::action(name + QStringLiteral(".take"), L10n::Guide::take());
        connect(take, &QPushButton::clicked, this, [this, story] { model_->take(story); });
        bottom->addWidget(take);
    }
    column->addLayout(bottom);
    ZazorCard* card = zazorCard(content);
    card->setObjectName(name);
    if (story.status == GuideStory::Status::done)
        guide_sheet::fade(card);
    return card;
}

QWidget* GuideSheet::quests(const QList<Daily>& dailies)
{
    using guide_sheet::text;
    auto* block = new QWidget(body_);
    block->setObjectName(QStringLiteral("guide.dailies"));
    auto* layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::s));
    auto* header = new QHBoxLayout;
    header->addWidget(text(L10n::Guide::daily(), TypeScale::Style::headline, Theme::text()), 1);
    // Counts claimed quests, not finished ones: with three quests done and one of them claimed,
    // the header reads "1/3".
    const qsizetype claimed = std::count_if(dailies.cbegin(), dailies.cend(), [](const Daily& daily) { return daily.claimed; });
    QLabel* count = guide_sheet::figures(QString::number(claimed) + QLatin1Char('/') + QString::number(dailies.size()));
    count->setObjectName(QStringLiteral("guide.dailies.count"));
    header->addWidget(count);
    layout->addLayout(header);
    auto* rows = new QWidget;
    auto* rowsLayout = new QVBoxLayout(rows);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    rowsLayout->setSpacing(0);
    for (qsizetype i = 0; i < dailies.size(); ++i) {
        // Dividers stand between rows only, so three quests get two.
        if (i > 0) {
            auto* divider = new RoundedFill(Theme::border(), 0.5);
            divider->setFixedHeight(1);
            rowsLayout->addWidget(divider);
        }
        rowsLayout->addWidget(questRow(dailies.at(i)));
    }
    layout->addWidget(zazorCard(rows));
    return block;
}

QWidget* GuideSheet::questRow(const Daily& daily)
{
    using guide_sheet::text;
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("guide.daily.") + daily.id);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, int(Theme::Space::s), 0, int(Theme::Space::s));
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(text(GuideSheetModel::shownTitle(daily), TypeScale::Style::subheadline, Theme::text()));
    // Progress is capped at the goal, so 5 of 3 reads "3/3".
    titles->addWidget(
        guide_sheet::figures(QString::number(std::min(daily.progress, daily.goal)) + QLatin1Char('/') + QString::number(daily.goal)));
    layout->addLayout(titles, 1);
    // Claimed comes before busy, so a claimed quest that the model still names as busy shows its
    // label and not the spinner.
    if (daily.claimed) {
        layout->addWidget(text(L10n::Dailies::claimed(), TypeScale::Style::caption, Theme::textMuted()));
        guide_sheet::fade(row);
    } else if (model_->busy() == daily.id) {
        layout->addWidget(new ProgressSpinner);
    } else {
        QPushButton* claim = guide_sheet::action(row->objectName() + QStringLiteral(".claim"),
                                                 L10n::Dailies::claim(QString::number(daily.reward)));
        // An unfinished quest keeps its button, disabled, so the reward can be seen before it is
        // earned.
        claim->setEnabled(daily.done);
        connect(claim, &QPushButton::clicked, this, [this, daily] { model_->claimDaily(daily); });
        layout->addWidget(claim);
    }
    return row;
}
