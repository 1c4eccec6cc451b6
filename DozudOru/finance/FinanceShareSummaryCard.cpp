/*
 * Lays the whole card out in the constructor and later only repaints its backdrop. A filter that
 * matches a member leads to that member's figures and transfers, any other to addWhole; both use
 * addMember and addTransfer, which build labels through line(). Sums pass through amount() and
 * names through the model, so wording and currency agree across the card. Names, the offline flag
 * and the busy flag are read once while building, so a later change of them shows only on a new
 * card.
 */
#include "DozudOru/finance/FinanceShareSummaryCard.h"

#include "DozudOru/finance/FinanceRows.h"
#include "DozudOru/finance/FinanceText.h"
#include "DozudOru/finance/FinanceTogetherModel.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "design-system/FocusRing.h"
#include "design-system/MonospacedDigits.h"
#include "design-system/PaintedFill.h"
#include "design-system/Theme.h"
#include "l10n/generated/Finance.h"

#include <QtGui/QPainter>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using Components::Schemas::FinanceShare;
using Components::Schemas::FinanceShareMemberStatus;
using Components::Schemas::FinanceShareRule;
using Components::Schemas::FinanceShareSummary;

namespace finance_share_summary_card {

// Joins two parts of one line, such as the total's title and the rule, or a member's name and the
// mark for having left.
const QString dot = QStringLiteral(" \u00B7 ");

// The card's ink, at an opacity.
DynamicColor ink(double opacity = 1.0) { return FinanceText::financeColors().ink.withOpacity(opacity); }

// A text of the card in the ink, at the line's opacity.
QLabel* line(const QString& text, const QFont& font, double opacity = 1.0)
{
    // Made without a parent: the layout it is added to hands it to the card, which then owns it.
    auto* label = new QLabel(text);
    ThemedText::apply(label, font, ink(opacity));
    // Wrapping is the default for long translations; a caller that wants one line turns it off
    // again, as addMember does for the name.
    label->setWordWrap(true);
    return label;
}

// A line in the finance ink at a fifth of its strength.
class Divider : public QWidget {
public:
    Divider() { setFixedHeight(1); }

protected:
    // The colour is asked for at each paint instead of being stored, so a repaint picks up the ink
    // then in force.
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), ink(0.2).current()); }
};

// The settle button, filled with the ink and lettered in white.
class InkButton : public QPushButton {
public:
    explicit InkButton(const QString& text) : QPushButton(text)
    {
        // The font is set here because sizeHint and paintEvent both measure or draw with it.
        setFont(TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold));
        setCursor(Qt::PointingHandCursor);
        // With a fixed policy the layout gives the button exactly its sizeHint and never stretches
        // it.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override
    {
        // The text gets 16 pixels on either side and 6 above and below: a text 60 wide in a font
        // 16 high gives 92 by 28. paintEvent centres the text in this room without clipping or
        // eliding it, so the padding is the only slack.
        const QFontMetrics metrics(font());
        return QSize(metrics.horizontalAdvance(text()) + 2 * (6 + 10), metrics.height() + 12);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Set before anything is drawn, so that a disabled button fades as a whole: fill and
        // letters alike.
        painter.setOpacity(isEnabled() ? 1.0 : 0.45);
        painter.setPen(Qt::NoPen);
        painter.setBrush(FinanceText::financeColors().ink.current());
        // One pixel is kept free on each side. The focus ring uses the full rectangle with radius
        // 9, one more than the fill's 8, so the two curves stay parallel.
        const QRectF frame = QRectF(rect()).adjusted(1, 1, -1, -1);
        painter.drawRoundedRect(frame, 8, 8);
        if (hasFocus())
            FocusRing::paint(painter, QRectF(rect()), 9);
        // The fill needed no pen; the text is drawn with the pen, so it has to be set again here.
        painter.setPen(QColor(Qt::white));
        painter.drawText(frame, Qt::AlignCenter, text());
    }
};

}  // namespace finance_share_summary_card

// Picks one of two layouts. A filter naming someone who is not in the summary counts as no filter
// and gives the whole card. `busy` and `settle` matter only to the whole card; the member's view
// ignores them.
FinanceShareSummaryCard::FinanceShareSummaryCard(const FinanceTogetherModel& model, const FinanceShare& share,
                                                 const FinanceShareSummary& summary,
                                                 const std::optional<QString>& filter, bool busy,
                                                 std::function<void(Transfers)> settle, QWidget* parent)
    : QWidget(parent), model_(model), share_(share), summary_(summary)
{
    namespace c = finance_share_summary_card;
    setObjectName(QStringLiteral("finance.share.summary"));
    // The tint named here is the one paintEvent fills with, so change both together.
    PaintedFill::declare(this, FinanceText::financeColors().tint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(8);
    // Points into the card's own summary_, not into the argument, and is used only while the
    // constructor runs.
    const Member* shown = nullptr;
    for (const Member& member : summary_.members) {
        if (filter && member.userId == *filter) {
            shown = &member;
            break;
        }
    }
    if (shown) {
        // A member's own view: their line and the transfers they take part in.
        addMember(layout, *shown);
        for (const Transfer& transfer : summary_.transfers) {
            // Either end counts: a transfer from A to B shows in A's view and in B's, but not in
            // C's.
            if (transfer.fromUserId == shown->userId || transfer.toUserId == shown->userId)
                addTransfer(layout, transfer, false);
        }
    } else {
        addWhole(layout, busy, std::move(settle));
    }
    // Comes after both layouts, so a member's view also tells which assets are left out.
    if (!summary_.missing.isEmpty()) {
        QLabel* missing = c::line(L10n::Finance::Share::missing({summary_.missing.join(QStringLiteral(", "))}),
                                  TypeScale::font(TypeScale::Style::caption), 0.75);
        missing->setObjectName(QStringLiteral("finance.share.missing"));
        layout->addWidget(missing);
    }
}

// Order matters here, as each addWidget appends below the last: heading, total, members, divider,
// then either the settled line or the transfers with their button and note.
void FinanceShareSummaryCard::addWhole(QVBoxLayout* layout, bool busy, std::function<void(Transfers)> settle)
{
    namespace c = finance_share_summary_card;
    namespace S = L10n::Finance::Share;
    // Any rule other than weights is worded as equal.
    const QString rule = summary_.rule == FinanceShareRule::weights ? S::Rules::weights() : S::Rules::equal();
    QLabel* heading = c::line(S::total() + c::dot + rule, TypeScale::font(TypeScale::Style::subheadline), 0.85);
    heading->setObjectName(QStringLiteral("finance.share.summaryRule"));
    layout->addWidget(heading);
    QFont big = TypeScale::font(TypeScale::Style::body, QFont::Bold);
    // A pixel size replaces the size that came with the type scale, so it is set before the digit
    // variant is derived from the font.
    big.setPixelSize(28);
    big = MonospacedDigits::of(big);
    QLabel* total = FinanceRows::fittedLabel(amount(summary_.total), big, 0.6);
    total->setObjectName(QStringLiteral("finance.share.total"));
    ThemedText::apply(total, big, c::ink());
    layout->addWidget(total);
    for (const Member& member : summary_.members)
        addMember(layout, member);
    layout->addWidget(new c::Divider);
    // With nothing to transfer the card ends here, without a button, so settle is never called
    // with an empty list.
    if (summary_.transfers.isEmpty()) {
        QLabel* square = c::line(S::allSettled(), TypeScale::font(TypeScale::Style::body, QFont::DemiBold));
        square->setObjectName(QStringLiteral("finance.share.allSettled"));
        layout->addWidget(square);
        return;
    }
    for (const Transfer& transfer : summary_.transfers)
        addTransfer(layout, transfer, true);
    auto* button = new c::InkButton(S::settle());
    button->setObjectName(QStringLiteral("finance.share.settle"));
    button->setEnabled(!busy && !model_.offline());
    // The lambda keeps its own copy of the transfers, so a click sends exactly the list that was
    // drawn. `settle` is called unchecked and must therefore hold a function. With the card as
    // context the connection ends when the card is destroyed.
    connect(button, &QPushButton::clicked, this,
            [settle = std::move(settle), transfers = summary_.transfers] { settle(transfers); });
    layout->addWidget(button, 0, Qt::AlignLeft);
    QLabel* note = c::line(S::settleNote(), TypeScale::font(TypeScale::Style::caption), 0.75);
    note->setObjectName(QStringLiteral("finance.share.settleNote"));
    layout->addWidget(note);
}

// Every figure of the summary is read as minor units of the share's base asset.
QString FinanceShareSummaryCard::amount(const QString& minorText) const
{
    return FinanceText::formatFinanceAmount(minorText, share_.baseAsset);
}

void FinanceShareSummaryCard::addMember(QVBoxLayout* layout, const Member& member)
{
    namespace c = finance_share_summary_card;
    namespace S = L10n::Finance::Share;
    auto* block = new QVBoxLayout;
    block->setSpacing(1);
    QString name = model_.memberName(member.userId, share_);
    // Someone who left stays listed, because their payments still belong to the split; only the
    // mark sets them apart.
    if (member.status == FinanceShareMemberStatus::left)
        name += c::dot + S::left();
    QLabel* title = c::line(name, TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold));
    title->setWordWrap(false);
    block->addWidget(title);
    QLabel* figures = c::line(S::paid() + u' ' + amount(member.paid) + c::dot + S::share() + u' ' + amount(member.share),
                              MonospacedDigits::of(TypeScale::font(TypeScale::Style::subheadline)), 0.85);
    // The user id in the object name tells one member's figures from another's.
    figures->setObjectName(QStringLiteral("finance.share.figures.") + member.userId);
    block->addWidget(figures);
    // Until this call the block belongs to no widget; adding it gives its labels to the card.
    layout->addLayout(block);
}

// Chooses among three wordings. With two members, a transfer from the user reads as "you owe" and
// one from the other names only the payer. With three or more, both ends are named, even if one is
// the user. Members who left count too: two active and one gone make three.
QString FinanceShareSummaryCard::transferText(const Transfer& transfer) const
{
    namespace S = L10n::Finance::Share;
    const QString sum = amount(transfer.amount);
    // Between two people "who chips in" is enough; with more, both ends.
    if (summary_.members.size() < 3) {
        if (transfer.fromUserId == model_.me())
            return S::youOwe({sum});
        return S::owes({model_.memberName(transfer.fromUserId, share_), sum});
    }
    return S::owesTo(
        {model_.memberName(transfer.fromUserId, share_), model_.memberName(transfer.toUserId, share_), sum});
}

// `named` affects only the object name, not the text. In the whole card all transfer labels share
// that name, so a lookup by it can find several.
void FinanceShareSummaryCard::addTransfer(QVBoxLayout* layout, const Transfer& transfer, bool named)
{
    QLabel* label = finance_share_summary_card::line(transferText(transfer),
                                                     MonospacedDigits::of(TypeScale::font(TypeScale::Style::title3, QFont::DemiBold)));
    if (named)
        label->setObjectName(QStringLiteral("finance.share.owes"));
    layout->addWidget(label);
}

void FinanceShareSummaryCard::paintEvent(QPaintEvent*)
{
    // A widget paints before its children, so the fill lies beneath the labels.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(FinanceText::financeColors().tint.current());
    painter.drawRoundedRect(QRectF(rect()), 18, 18);
}
