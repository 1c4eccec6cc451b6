/*
 * Puts a strip of category chips over one content widget and replaces that widget when the choice
 * changes. A chip's click goes to setCategory(), which stores the choice, has showContent() build
 * the new list and refreshChips() restyle the strip. An empty category means call recordings. With
 * a call id the strip is never made and the content stays on that call.
 */
#include "DozudOru/talk/library/TalkLibraryScreen.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/calls/TalkCalls.h"
#include "DozudOru/calls/TalkRecordingsList.h"
#include "DozudOru/itemcard/CardStyle.h"
#include "DozudOru/talk/TalkVoicePlayback.h"
#include "DozudOru/talk/library/TalkLibraryFilesView.h"
#include "DozudOru/world/room/HorizontalStrip.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ZazorButtonRole.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Talk.h"

#include <QtWidgets/QFrame>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

TalkLibraryFiles::Context TalkLibraryScreen::contextFor(AppData& data)
{
    // The client callback holds a reference to data, so data must outlive the context and its
    // copies. The user id is read once, here, while the client and the call state are asked for at
    // the time of use.
    return {[&data] { return data.client(); }, data.userId(),
            [] { return TalkCalls::shared().current().has_value(); }, &TalkVoicePlayback::shared(),
            &TalkCalls::shared()};
}

TalkLibraryScreen::TalkLibraryScreen(AppData& data, QString threadId, std::optional<QString> callId, QWidget* parent)
    : TalkLibraryScreen(data, contextFor(data), std::move(threadId), std::move(callId), parent)
{
}

TalkLibraryScreen::TalkLibraryScreen(AppData& data, TalkLibraryFiles::Context context, QString threadId,
                                     std::optional<QString> callId, QWidget* parent)
    : Screen(parent), data_(data), context_(std::move(context)), threadId_(std::move(threadId)), callId_(std::move(callId))
{
    setObjectName(QStringLiteral("talk.library"));
    setWindowTitle(title());
    setAccessibleName(title());
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    if (!callId_) {
        // One row of chips that scrolls sideways where the screen is narrow.
        const int side = int(Theme::Space::l);
        strip_ = new HorizontalStrip(8, QMargins(side, 10, side, 10), this);
        strip_->setObjectName(QStringLiteral("talk.library.chips"));
        for (const Category category : TalkLibraryRules::categories()) {
            // The raw category value names the chip and completes its translation key, so a new
            // category also needs a talk.library string.
            const QString id = Components::Schemas::toRaw(category);
            strip_->addWidget(chip(id, L10n::string(QStringLiteral("talk.library.") + id), category, strip_));
        }
        strip_->addWidget(chip(QStringLiteral("calls"), L10n::Talk::Library::calls(), std::nullopt, strip_));
        layout_->addWidget(strip_);
        auto* divider = new QFrame(this);
        divider->setFrameShape(QFrame::HLine);
        divider->setFrameShadow(QFrame::Plain);
        // A plain line is drawn in the text role: the border colour, not the text's.
        CardStyle::tint(divider, QPalette::WindowText, Theme::border());
        layout_->addWidget(divider);
    }
    // The content is added after the strip and the divider, which places it below them, also when
    // showContent() later replaces it.
    showContent();
    refreshChips();
}

QString TalkLibraryScreen::title() const
{
    return callId_ ? L10n::Talk::Library::calls() : L10n::Talk::Library::title();
}

QPushButton* TalkLibraryScreen::chip(const QString& id, const QString& label, std::optional<Category> category,
                                     QWidget* parent)
{
    auto* button = new QPushButton(label, parent);
    button->setObjectName(QStringLiteral("talk.library.chip.") + id);
    button->setCheckable(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(36);
    ZazorButtonRoles::set(button, ZazorButtonRole::chip);
    connect(button, &QPushButton::clicked, this, [this, category] { setCategory(category); });
    chips_.append({button, category});
    return button;
}

void TalkLibraryScreen::setCategory(std::optional<Category> category)
{
    // A click has already toggled the checkable button, so pressing the selected chip unchecks it.
    // refreshChips() sets it back while the list and its scroll position stay.
    if (category == category_ || callId_) {
        refreshChips();
        return;
    }
    category_ = category;
    showContent();
    // Restyled before centring, because the heavier font can change the chip's width.
    refreshChips();
    // The newly chosen chip comes to the middle of the strip.
    for (const auto& [button, value] : std::as_const(chips_)) {
        if (value == category_)
            strip_->centre(button);
    }
}

void TalkLibraryScreen::showContent()
{
    // A new category starts a new list with fresh state and a first load.
    if (content_) {
        layout_->removeWidget(content_);
        // deleteLater() waits for the event loop, so the old list is taken out of the layout and
        // hidden first; otherwise it could show beside the new one.
        content_->hide();
        content_->deleteLater();
    }
    // The call id is tested first because category_ starts as media even on a screen opened for
    // one call.
    if (callId_ || !category_)
        content_ = new TalkRecordingsList(data_, threadId_, callId_, this);
    else
        content_ = new TalkLibraryFilesView(context_, threadId_, *category_, this);
    layout_->addWidget(content_, 1);
}

void TalkLibraryScreen::refreshChips()
{
    for (const auto& [button, value] : chips_) {
        const bool selected = value == category_;
        // setChecked() does not emit clicked, so this does not lead back into setCategory().
        button->setChecked(selected);
        button->setFont(TypeScale::font(TypeScale::Style::subheadline, selected ? QFont::DemiBold : QFont::Normal));
    }
}
