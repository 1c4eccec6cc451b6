/*
 * Shows the source's current proposal as wrapped text in an outlined box and hides itself when
 * there is none. The source, owned by the line, combines configuration and balance and emits a
 * change; the line then reads the proposal again and rewrites its text. The energy model comes
 * from the caller or, through the factory, belongs to the line itself.
 */
#include "DozudOru/today/NextUnlockLine.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/energy/EnergyModel.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/today/NextUnlockSource.h"
#include "design-system/Theme.h"
#include "l10n/generated/Islands.h"

#include <QtGui/QPainter>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

NextUnlockLine::NextUnlockLine(AppData& data, EnergyModel& energy, QWidget* parent)
    : QFrame(parent), source_(new NextUnlockSource(data, energy, this)), text_(new QLabel(this))
{
    setObjectName(QStringLiteral("dailies.nextUnlock"));
    auto* column = new QVBoxLayout(this);
    const int pad = int(Theme::Space::s);
    column->setContentsMargins(pad, pad, pad, pad);
    text_->setWordWrap(true);
    ThemedText::apply(text_, TypeScale::Style::footnote, Theme::text());
    column->addWidget(text_);
    // Connected before start(), so no change made while starting is missed. The direct refresh()
    // is needed too: the source signals differences only, and the line must begin hidden.
    connect(source_, &NextUnlockSource::changed, this, &NextUnlockLine::refresh);
    refresh();
    source_->start();
}

NextUnlockLine* NextUnlockLine::withOwnBalance(AppData& data, QWidget* parent)
{
    // Built without a parent because the line needs the model in its constructor, before it can
    // own it.
    auto* energy = new EnergyModel(nullptr, &data.clock());
    auto* line = new NextUnlockLine(data, *energy, parent);
    // Made after the source, so it is destroyed after it too.
    energy->setParent(line);
    const auto refresh = [energy, &data] { energy->refresh(data.client(), data.userId()); };
    // The model is the connection's context, so the handler and the pointer it captured go away
    // together with it.
    connect(&data, &AppData::revisionChanged, energy, [refresh](AppData::Revision which) {
        if (which == AppData::Revision::energy)
            refresh();
    });
    if (!data.isLocal())
        refresh();
    return line;
}

void NextUnlockLine::refresh()
{
    const std::optional<WorldShop::Next>& next = source_->next();
    setVisible(next.has_value());
    if (!next)
        return;
    const QString name = NextUnlockSource::name(*next);
    // With 30 left the text names the number and the option; with 0 left it switches to the ready
    // wording.
    text_->setText(next->left < 1 ? L10n::Islands::NextUnlock::afterClaimReady(name)
                                  : L10n::Islands::NextUnlock::afterClaim({QString::number(next->left), name}));
    setAccessibleName(text_->text());
}

void NextUnlockLine::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Theme::accent().current(), 1));
    painter.setBrush(Qt::NoBrush);
    const qreal radius = Theme::Space::m;
    // A pen 1 wide is centred on its path, so the half-pixel inset keeps the outline inside the
    // widget: at width 200 the path runs from 0.5 to 199.5 and the stroke covers 0 to 200.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}
