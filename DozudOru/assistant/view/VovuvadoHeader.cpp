/*
 * Builds the chat's header bar and keeps it in step with what it reports on. The constructor lays
 * out the badge, the name with its status line and two menu buttons; the second button's menu is
 * set there once. Everything that varies goes through refresh(), which derives it afresh from the
 * current model and the app's data. It runs at the end of construction, when another model is set,
 * and on each change signal of the model, the device models or the Mac agent.
 */
#include "DozudOru/assistant/view/VovuvadoHeader.h"

#include "DozudOru/agents/MacAgentStore.h"
#include "DozudOru/app/AppData.h"
#include "DozudOru/assistant/AssistantModel.h"
#include "DozudOru/assistant/view/AssistantModelMenu.h"
#include "DozudOru/assistant/view/VovuvadoBadge.h"
#include "DozudOru/assistant/view/VovuvadoLantern.h"
#include "DozudOru/islands/ClampedLabel.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/models/DeviceModelStore.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ui/ActionMenu.h"
#include "l10n/generated/Assistant.h"
#include "l10n/generated/Islands.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace vovuvado_header {

constexpr int moreSide = 36;
// The two menus sit on rounded tiles of the second surface.
constexpr double tileRadius = 12;
constexpr int modelPadX = 10;
constexpr int modelPadY = 8;
constexpr int statusLines = 2;

} // namespace vovuvado_header

VovuvadoHeader::VovuvadoHeader(AppData& data, std::function<void()> openSettings, QList<MenuAction> menu,
                               QWidget* parent)
    : QWidget(parent),
      data_(&data),
      openSettings_(std::move(openSettings)),
      mascot_(new VovuvadoBadge(this)),
      status_(new ClampedLabel(vovuvado_header::statusLines, this)),
      modelMenu_(new QToolButton(this)),
      more_(new QToolButton(this))
{
    setObjectName(QStringLiteral("assistant.header"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(int(Theme::Space::l), 10, int(Theme::Space::l), 10);
    row->setSpacing(int(Theme::Space::m));
    row->addWidget(mascot_);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* name = new QLabel(L10n::Islands::vovuvado(), this);
    ThemedText::apply(name, TypeScale::Style::headline, Theme::text());
    status_->setObjectName(QStringLiteral("assistant.header.status"));
    status_->setWordWrap(true);
    ThemedText::apply(status_, TypeScale::Style::caption, Theme::textMuted());
    texts->addWidget(name);
    texts->addWidget(status_);
    // The stretch gives the texts all the spare width, which pushes both buttons to the far edge.
    row->addLayout(texts, 1);

    modelMenu_->setObjectName(QStringLiteral("assistant.header.model"));
    modelMenu_->setText(L10n::Islands::VovuvadoTab::model());
    modelMenu_->setFont(TypeScale::font(TypeScale::Style::caption, QFont::DemiBold));
    const QFontMetrics label(modelMenu_->font());
    // Measured from the button's own text and font, so both must be set before this. The size is
    // fixed: a later change of either would need it worked out again.
    modelMenu_->setFixedSize(label.horizontalAdvance(modelMenu_->text()) + 2 * vovuvado_header::modelPadX,
                             label.height() + 2 * vovuvado_header::modelPadY);
    modelMenu_->setPopupMode(QToolButton::InstantPopup);
    // The fixed size counts only the text and its padding, with no room for an arrow.
    NativeLayout::hideMenuArrow(modelMenu_);
    modelMenu_->setAutoRaise(true);
    row->addWidget(modelMenu_);

    more_->setObjectName(QStringLiteral("assistant.header.more"));
    more_->setIcon(SymbolTable::icon(u"ellipsis", Theme::text()));
    more_->setFixedSize(vovuvado_header::moreSide, vovuvado_header::moreSide);
    const int glyph = TypeScale::size(TypeScale::Style::subheadline);
    more_->setIconSize(QSize(glyph, glyph));
    // The button shows only a symbol, so its name for screen readers has to be given separately.
    more_->setAccessibleName(L10n::Assistant::settings());
    more_->setToolTip(L10n::Assistant::settings());
    more_->setAutoRaise(true);
    ActionMenu::attach(more_, menu);
    // The symbol alone, in the middle of its tile.
    NativeLayout::hideMenuArrow(more_);
    row->addWidget(more_);

    connect(&data.deviceModels(), &DeviceModelStore::changed, this, &VovuvadoHeader::refresh);
    connect(&data.macAgent(), &MacAgentStore::changed, this, &VovuvadoHeader::refresh);
    // Fills in the status and the model menu at once, without waiting for a first signal.
    refresh();
}

// Takes null as well, which leaves the header without a model: the menu then holds only the
// settings entry.
void VovuvadoHeader::setModel(AssistantModel* model)
{
    if (model_ == model)
        return;
    // Without this the former model would go on triggering refreshes, and setting it again later
    // would connect it twice.
    if (model_)
        disconnect(model_, nullptr, this, nullptr);
    model_ = model;
    if (model_)
        connect(model_, &AssistantModel::changed, this, &VovuvadoHeader::refresh);
    refresh();
}

bool VovuvadoHeader::isLit() const
{
    return mascot_->isLit();
}

void VovuvadoHeader::refresh()
{
    if (!data_)
        return;
    // Light and status text come from the same state, so the badge and the words beside it cannot
    // disagree.
    const VovuvadoLantern::State lantern = VovuvadoLantern::state(VovuvadoLantern::inputs(model_, *data_));
    mascot_->setLit(lantern.lit);
    status_->setFullText(lantern.text);
    // The list is built from scratch each time, so entries of a former model or choice do not
    // linger.
    QList<MenuAction> entries;
    // The models under their heading, in this menu: a choice is one click.
    if (model_) {
        entries.append(MenuAction::heading(QStringLiteral("assistant.header.models"),
                                           L10n::Islands::VovuvadoTab::models()));
        entries += AssistantModelMenu::actions(*model_, *data_, openSettings_);
    }
    entries.append(MenuAction(QStringLiteral("assistant.header.settings"), L10n::Islands::VovuvadoTab::settings(),
                              openSettings_)
                       .withSymbol(QStringLiteral("key")));
    ActionMenu::attach(modelMenu_, entries);
    // While the model is live or a choice of model is in progress the whole menu is off, its
    // settings entry included. Without a model it stays on, so that the settings can be reached.
    modelMenu_->setEnabled(!model_ || (!model_->live() && !model_->selectingModel()));
}

void VovuvadoHeader::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.fillRect(rect(), Theme::background().current());
    // A line one pixel high along the bottom edge, drawn over the background and before
    // antialiasing is turned on.
    painter.fillRect(QRect(0, height() - 1, width(), 1), Theme::border().current());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::surface2().current());
    // The tiles belong to the header, not to the buttons: a parent paints before its children, so
    // they lie beneath the auto-raised buttons. They take each button's geometry, which is in this
    // widget's coordinates, and so follow the layout.
    for (const QToolButton* menu : {modelMenu_, more_})
        painter.drawRoundedRect(QRectF(menu->geometry()), vovuvado_header::tileRadius, vovuvado_header::tileRadius);
}
