/*
 * Shows a row of self-painted widgets: a label, one chip per loaded assistant chat and a round
 * button. The constructor fills the row at once from the still empty chats_; an appearance task
 * then loads the chats, stores them in chats_ and has showChats rebuild the row. Clicks pass
 * through openChat and newChat to the router, so no selection is kept here. The widgets fix their
 * sizes in their constructors, using the same fonts that their paint code picks later.
 */
#include "DozudOru/talk/bubbles/TalkSavedChips.h"

#include "DozudOru/app/AppRouter.h"
#include "DozudOru/world/room/HorizontalStrip.h"
#include "api/schema/Schemas/AiChatPage.h"
#include "design-system/FocusRing.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "l10n/engine/L10n.h"
#include "l10n/engine/SystemDates.h"
#include "l10n/generated/Talk.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>

using Components::Schemas::AiChat;

namespace talk_saved_chips {

// Shared by the label, the chips and the round button; the strip's fixed height is this plus its
// top and bottom margins.
constexpr int chipHeight = 34;
constexpr int titleWidth = 140;

// The radius is half the height, so both ends are half circles: a box 34 high gets a radius of 17,
// and one inset by half a pixel on each side is 33 high and gets 16.5.
QPainterPath capsule(const QRectF& rect)
{
    QPainterPath path;
    path.addRoundedRect(rect, rect.height() / 2, rect.height() / 2);
    return path;
}

// The "Saved" label: a filled capsule, not a button.
class Label : public QWidget {
public:
    explicit Label(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("talk.saved.label"));
        setAccessibleName(L10n::Talk::saved());
        const QFont font = TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold);
        // The text is drawn centred, so the extra 28 becomes 14 on each side. The font here must
        // match the one in paintEvent, or the text no longer fits the capsule as measured.
        setFixedSize(QFontMetrics(font).horizontalAdvance(L10n::Talk::saved()) + 28, chipHeight);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(capsule(QRectF(rect())), Theme::primary().current());
        painter.setFont(TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold));
        painter.setPen(Theme::primaryForeground().current());
        painter.drawText(rect(), Qt::AlignCenter, L10n::Talk::saved());
    }
};

// One assistant chat: its title (cut at 140 points) and the day of its
// last activity, on an outlined capsule.
class Chip : public QAbstractButton {
public:
    Chip(const AiChat& chat, QWidget* parent) : QAbstractButton(parent)
    {
        setObjectName(QStringLiteral("talk.saved.chip.") + chat.id);
        setCursor(Qt::PointingHandCursor);
        const QFontMetrics title(TypeScale::font(TypeScale::Style::subheadline));
        // The cut happens once, here; paintEvent draws the stored result and doesn't measure
        // against the limit again.
        title_ = title.elidedText(chat.title, Qt::ElideRight, titleWidth);
        const L10n::SystemDates dates;
        date_ = dates.dayMonth(dates.dateOf(chat.lastAt));
        // The button text and the accessible name keep the full title, so a screen reader is not
        // given the cut one.
        setText(chat.title);
        setAccessibleName(chat.title);
        const QFontMetrics caption(TypeScale::font(TypeScale::Style::caption));
        // Margin, title, gap, date, margin: a title 140 wide with a date 40 wide gives 12 + 140 +
        // 6 + 40 + 12 = 210. paintEvent repeats the offsets 12 and 6, so the two places must
        // change together.
        setFixedSize(12 + title.horizontalAdvance(title_) + 6 + caption.horizontalAdvance(date_) + 12, chipHeight);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A pen one pixel wide is centred on its path, so the inset of half a pixel keeps the
        // whole outline inside the widget.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.fillPath(capsule(box), Theme::surface().current());
        painter.setPen(QPen(Theme::border().current(), 1));
        painter.drawPath(capsule(box));
        const QFont titleFont = TypeScale::font(TypeScale::Style::subheadline);
        // This local hides the constant of the same name: it is the real width of the stored
        // title, so the date follows a short title directly instead of starting after 140.
        const int titleWidth = QFontMetrics(titleFont).horizontalAdvance(title_);
        painter.setFont(titleFont);
        painter.setPen(Theme::text().current());
        painter.drawText(QRect(12, 0, titleWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, title_);
        painter.setFont(TypeScale::font(TypeScale::Style::caption));
        painter.setPen(Theme::textMuted().current());
        // Just the left edge of this rectangle matters: the text is left-aligned, and the
        // constructor made the chip wide enough for the date to end 12 before its right edge.
        painter.drawText(QRect(12 + titleWidth + 6, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, date_);
        if (FocusRing::shown(*this))
            FocusRing::paint(painter, QRectF(rect()), height() / 2.0);
    }

private:
    QString title_;
    QString date_;
};

// The round outlined "+" that starts a new assistant chat.
class AddButton : public QAbstractButton {
public:
    explicit AddButton(QWidget* parent) : QAbstractButton(parent)
    {
        setObjectName(QStringLiteral("talk.saved.new"));
        setAccessibleName(L10n::Talk::newVovuvadoChat());
        setToolTip(L10n::Talk::newVovuvadoChat());
        setCursor(Qt::PointingHandCursor);
        setFixedSize(chipHeight, chipHeight);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Theme::border().current(), 1));
        painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
        // An inset of 10 on each side leaves the plus a square of 14 in the button of 34.
        SymbolTable::paint(painter, QRectF(rect()).adjusted(10, 10, -10, -10), u"plus", Theme::text().current());
        if (FocusRing::shown(*this))
            FocusRing::paint(painter, QRectF(rect()), height() / 2.0);
    }
};

}  // namespace talk_saved_chips

TalkSavedChips::TalkSavedChips(ZazorClient client, AppRouter& router, QWidget* parent)
    : Screen(parent), client_(std::move(client)), router_(router)
{
    setObjectName(QStringLiteral("talk.savedChips"));
    setAutoFillBackground(true);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Without scroll bars, yet a mouse's wheel still reaches the chips past
    // the strip's width.
    const int side = int(Theme::Space::l);
    const int top = int(Theme::Space::s);
    strip_ = new HorizontalStrip(int(Theme::Space::s), QMargins(side, top, side, top), this);
    outer->addWidget(strip_);
    setFixedHeight(talk_saved_chips::chipHeight + 2 * int(Theme::Space::s));
    addAppearanceTask(QStringLiteral("chats"), [this](TaskGuard guard) -> QCoro::Task<> {
        // Stays empty when the request throws, so a failed reload also removes the chips of an
        // earlier load.
        QList<AiChat> loaded;
        try {
            loaded = (co_await client_.aiChats(std::nullopt, std::nullopt, limit)).items;
        } catch (const std::exception&) {
            // No chips; the new-chat button still works.
        }
        // Tested after the wait and before chats_ and strip_ are touched: a task whose guard no
        // longer holds must not change them.
        if (!guard)
            co_return;
        chats_ = loaded;
        showChats();
    });
    // Runs without waiting for the load, so the label and the new-chat button are there from the
    // start.
    showChats();
}

void TalkSavedChips::openChat(const QString& id)
{
    router_.select(AppRouter::AssistantRequest::chat(id));
}

void TalkSavedChips::newChat()
{
    router_.select(AppRouter::AssistantRequest::newChat());
}

// Rebuilds the whole row from chats_. Without the clear, each load would add a second set of
// widgets behind the first.
void TalkSavedChips::showChats()
{
    strip_->clear();
    strip_->addWidget(new talk_saved_chips::Label(strip_));
    for (const AiChat& chat : chats_) {
        auto* chip = new talk_saved_chips::Chip(chat, strip_);
        // The handler keeps its own copy of the id, because `chat` refers to an element of chats_,
        // which the next load replaces.
        const QString id = chat.id;
        connect(chip, &QAbstractButton::clicked, this, [this, id] { openChat(id); });
        strip_->addWidget(chip);
    }
    auto* add = new talk_saved_chips::AddButton(strip_);
    connect(add, &QAbstractButton::clicked, this, &TalkSavedChips::newChat);
    strip_->addWidget(add);
}
