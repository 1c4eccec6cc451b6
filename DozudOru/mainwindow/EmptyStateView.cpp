/*
 * Stacks a badge, a title, a message and a row of buttons in one narrow column and centres that
 * column in the view. The constructor builds everything, with the button row hidden; addAction()
 * fills the row and reveals it. The badge and the background read their theme colours when
 * painting, so they need no update of their own when the appearance changes.
 */
#include "DozudOru/mainwindow/EmptyStateView.h"

#include "DozudOru/mainwindow/ThemedText.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButton.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace empty_state_view {
constexpr int badgeSide = 72;
constexpr int glyphSide = 34;
constexpr int textWidth = 360;
}  // namespace empty_state_view

// The symbol on its disc, drawn at paint time so that it follows the
// appearance.
class EmptyStateView::Badge : public QWidget {
public:
    Badge(QString symbol, QWidget* parent) : QWidget(parent), symbol_(std::move(symbol))
    {
        setFixedSize(empty_state_view::badgeSide, empty_state_view::badgeSide);
        setAttribute(Qt::WA_TranslucentBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::primary().withOpacity(0.12).current());
        painter.drawEllipse(rect());
        // Centres the glyph in the disc: (72 - 34) / 2 leaves 19 on each side.
        const qreal inset = (empty_state_view::badgeSide - empty_state_view::glyphSide) / 2.0;
        SymbolTable::paint(painter, QRectF(rect()).adjusted(inset, inset, -inset, -inset), symbol_,
                           Theme::primary().current());
    }

private:
    QString symbol_;
};

// The labels and the button row are made without a parent; adding them to the column's layout
// gives them to `body`, which deletes them with the view.
EmptyStateView::EmptyStateView(const QString& symbol, const QString& title, const QString& message, QWidget* parent)
    : QWidget(parent), symbol_(symbol), title_(new QLabel(title)), message_(new QLabel(message)), actions_(new QWidget)
{
    // The texts wrap within a readable width, centred in the view. They lie
    // in a column of that width rather than being aligned one by one: an
    // aligned label that wraps is given the height of fewer lines than it
    // is laid out in, and its last lines are cut off.
    auto* body = new QWidget(this);
    // A limit, not a fixed width: in a narrow view the column shrinks and the texts wrap sooner.
    body->setMaximumWidth(empty_state_view::textWidth);
    body->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::m));
    column->addWidget(new Badge(symbol, this), 0, Qt::AlignHCenter);
    column->addSpacing(int(Theme::Space::xs));

    title_->setObjectName(QStringLiteral("emptyState.title"));
    title_->setAlignment(Qt::AlignHCenter);
    title_->setWordWrap(true);
    ThemedText::apply(title_, TypeScale::font(TypeScale::Style::title3, QFont::DemiBold), Theme::text());
    column->addWidget(title_);

    message_->setObjectName(QStringLiteral("emptyState.message"));
    message_->setAlignment(Qt::AlignHCenter);
    message_->setWordWrap(true);
    message_->setVisible(!message.isEmpty());
    ThemedText::apply(message_, TypeScale::Style::callout, Theme::textMuted());
    column->addWidget(message_);

    auto* actions = new QHBoxLayout(actions_);
    // The gap above the buttons is a margin inside the row, so it disappears together with the
    // hidden row.
    actions->setContentsMargins(0, int(Theme::Space::s), 0, 0);
    actions->setSpacing(int(Theme::Space::s));
    // Stays hidden until the first addAction(), so that a view without buttons keeps no room for
    // them.
    actions_->hide();
    column->addWidget(actions_, 0, Qt::AlignHCenter);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(int(Theme::Space::xl), int(Theme::Space::xl), int(Theme::Space::xl),
                              int(Theme::Space::xl));
    // The spare height is shared two to three, which sets the column a little above the middle: of
    // 200 spare, 80 go above it and 120 below.
    outer->addStretch(2);
    auto* centred = new QHBoxLayout;
    // Equal stretches on both sides keep the column in the middle once it has reached its greatest
    // width.
    centred->addStretch();
    centred->addWidget(body);
    centred->addStretch();
    outer->addLayout(centred);
    outer->addStretch(3);
    setAccessibleName(title);
}

// May be called more than once; each button goes after the earlier ones. The row owns the button,
// so the caller may adjust the returned one but must not delete it.
ZazorButton* EmptyStateView::addAction(const QString& objectName, const QString& text, std::function<void()> perform)
{
    auto* button = new ZazorButton(ZazorButtonStyle::Kind::secondary, text, actions_);
    button->setObjectName(objectName);
    // An empty `perform` is allowed and gives a button whose click does nothing.
    connect(button, &QPushButton::clicked, this, [perform = std::move(perform)] {
        if (perform)
            perform();
    });
    actions_->layout()->addWidget(button);
    actions_->show();
    return button;
}

void EmptyStateView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Theme::background().current());
}
