#include "DozudOru/guest/HintBanner.h"

#include "DozudOru/mainwindow/ThemedText.h"
#include "ZazorKit/figures/ContinuousRoundedRect.h"
#include "api/records/HintsState.h"
#include "design-system/PaintedFill.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "l10n/generated/Common.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>

namespace hint_banner {

QCoro::Task<> markSeen(ZazorClient client, QString hint)
{
    try {
        co_await client.seeHint(hint);
    } catch (const std::exception&) {
        // The banner stays hidden on this screen; the next load asks again.
    }
}

} // namespace hint_banner

HintBanner::HintBanner(QString hint, QString text, ZazorClient client, QWidget* parent)
    : QWidget(parent), hint_(std::move(hint)), client_(std::move(client)), text_(new QLabel(this)),
      close_(new QToolButton(this)), tasks_(new KeyedTasks(this))
{
    setObjectName(QStringLiteral("hint.") + hint_);
    PaintedFill::declare(this, Theme::surface());
    auto* row = new QHBoxLayout(this);
    const int pad = int(Theme::Space::m);
    row->setContentsMargins(pad, pad, int(Theme::Space::s), pad);
    row->setSpacing(int(Theme::Space::s));
    auto* bulb = new QLabel(this);
    bulb->setPixmap(SymbolTable::pixmap(u"lightbulb", 16, Theme::accent().current()));
    row->addWidget(bulb, 0, Qt::AlignTop);
    text_->setWordWrap(true);
    text_->setTextFormat(Qt::PlainText);
    ThemedText::apply(text_, TypeScale::Style::footnote, Theme::text());
    row->addWidget(text_, 1);
    close_->setObjectName(objectName() + QStringLiteral(".close"));
    close_->setAutoRaise(true);
    close_->setIcon(SymbolTable::icon(u"xmark", Theme::textMuted()));
    close_->setAccessibleName(L10n::Common::done());
    connect(close_, &QToolButton::clicked, this, &HintBanner::dismiss);
    row->addWidget(close_, 0, Qt::AlignTop);
    setText(text);
    hide();
    tasks_->start(QStringLiteral("hints"), [this](TaskGuard guard) { return load(guard); });
}

void HintBanner::setText(const QString& text)
{
    text_->setText(text);
}

void HintBanner::dismiss()
{
    tasks_->cancel(QStringLiteral("hints"));
    hide();
    hint_banner::markSeen(client_, hint_);
}

QCoro::Task<> HintBanner::load(TaskGuard guard)
{
    try {
        const HintsState state = co_await client_.hints();
        if (guard)
            setVisible(state.shouldShow(hint_));
    } catch (const std::exception&) {
    }
}

// The surface with a border, in the colours of the appearance it is drawn in.
void HintBanner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Theme::surface().current());
    painter.setPen(Theme::border().current());
    painter.drawPath(ContinuousRoundedRect::path(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), Theme::Radius::control));
}
