/*
 * Shows or hides one hint according to a HintsModel and passes the two button presses on to it.
 * The banner starts hidden; a model arrives through setModel(), either from a caller or from
 * findModel() when the parent is shown, and from then on each changed() signal leads to refresh(),
 * the one place that decides visibility. The buttons don't hide the banner themselves: they only
 * tell the model, and its signal brings the change back.
 */
#include "DozudOru/guest/HintBanner.h"

#include "DozudOru/guest/HintsModel.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/FlowLayout.h"
#include "ZazorKit/figures/ContinuousRoundedRect.h"
#include "design-system/PaintedFill.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ZazorButtonRole.h"
#include "l10n/generated/Hints.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace hint_banner {
constexpr int bulbSize = 16;
} // namespace hint_banner

HintBanner::HintBanner(QString hint, QString text, QWidget* parent)
    : QWidget(parent), hint_(std::move(hint)), bulb_(new QLabel(this)), text_(new QLabel(this)),
      gotIt_(new QPushButton(this)), never_(new QPushButton(this))
{
    // Reads `hint_`, since the parameter `hint` has already been moved from. The buttons' names
    // below are built on this one, so it has to be set first.
    setObjectName(QStringLiteral("hint.") + hint_);
    // The same colour that paintEvent() fills with; the two have to change together.
    PaintedFill::declare(this, Theme::surface2());
    auto* row = new QHBoxLayout(this);
    const int pad = int(Theme::Space::m);
    row->setContentsMargins(pad, pad, pad, pad);
    row->setSpacing(int(Theme::Space::m));
    row->addWidget(bulb_, 0, Qt::AlignTop);

    auto* column = new QVBoxLayout;
    column->setSpacing(int(Theme::Space::s));
    text_->setWordWrap(true);
    // Plain text keeps QLabel from guessing the format, so a tip containing markup characters is
    // shown literally.
    text_->setTextFormat(Qt::PlainText);
    ThemedText::apply(text_, TypeScale::Style::subheadline, Theme::text());
    column->addWidget(text_);
    auto* actions = new FlowLayout(Theme::Space::m);
    gotIt_->setObjectName(objectName() + QStringLiteral(".gotIt"));
    gotIt_->setFlat(true);
    gotIt_->setFont(TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold));
    // Borderless in the tint of borderless buttons; "Don't show hints" reads muted.
    ZazorButtonRoles::set(gotIt_, ZazorButtonRole::link);
    never_->setObjectName(objectName() + QStringLiteral(".never"));
    never_->setFlat(true);
    never_->setFont(TypeScale::font(TypeScale::Style::subheadline));
    ZazorButtonRoles::set(never_, ZazorButtonRole::plain);
    actions->addWidget(gotIt_);
    actions->addWidget(never_);
    column->addLayout(actions);
    row->addLayout(column, 1);

    connect(gotIt_, &QPushButton::clicked, this, &HintBanner::gotIt);
    connect(never_, &QPushButton::clicked, this, &HintBanner::never);
    setText(text);
    retranslate();
    // An explicit hide keeps Qt from showing the banner along with its parent before a model has
    // allowed it.
    hide();
    // The parent is watched rather than the banner itself, because a hidden child gets no show
    // event. Without a parent there is no lookup, and a model must be given through setModel().
    if (parent)
        parent->installEventFilter(this);
}

void HintBanner::setText(const QString& text)
{
    text_->setText(text);
}

void HintBanner::setModel(HintsModel* model)
{
    if (model == model_)
        return;
    // Drops only the connections from the old model to this banner, so its changed() no longer
    // triggers refresh() here. Other listeners of that model are unaffected.
    if (model_)
        disconnect(model_, nullptr, this, nullptr);
    model_ = model;
    if (model_)
        connect(model_, &HintsModel::changed, this, &HintBanner::refresh);
    refresh();
}

HintsModel* HintBanner::model() const
{
    return model_;
}

void HintBanner::gotIt()
{
    if (model_)
        model_->markSeen(hint_);
}

void HintBanner::never()
{
    if (model_)
        model_->disableAll();
}

// A model that was already given is kept. If the lookup yields null, setModel() returns early and
// the parent's next showing tries again.
void HintBanner::findModel()
{
    if (!model_)
        setModel(HintsModel::of(this));
}

void HintBanner::refresh()
{
    setVisible(model_ && model_->shouldShow(hint_));
}

void HintBanner::retranslate()
{
    gotIt_->setText(L10n::Hints::gotIt());
    never_->setText(L10n::Hints::never());
    // The pixmap and the muted palette below hold colours resolved at this moment, so a palette
    // change has to run this method as well as a language change.
    bulb_->setPixmap(SymbolTable::pixmap(u"lightbulb", hint_banner::bulbSize, Theme::accent().current()));
    QPalette palette = never_->palette();
    palette.setColor(QPalette::ButtonText, Theme::textMuted().current());
    // Set on the button, not on the banner, so it doesn't return to the banner's changeEvent() as
    // its own palette change and loop.
    never_->setPalette(palette);
}

// The parent's first showing is when the window around it is known.
bool HintBanner::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Show)
        findModel();
    return QWidget::eventFilter(watched, event);
}

void HintBanner::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange)
        retranslate();
    QWidget::changeEvent(event);
}

void HintBanner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::surface2().current());
    painter.drawPath(ContinuousRoundedRect::path(QRectF(rect()), Theme::Radius::card));
}
