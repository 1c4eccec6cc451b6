/*
 * Builds the avatar page around a model it owns and keeps the page in step with it. Edits go from
 * the editor through a binding into the model, and the model's changed signal leads back to
 * refresh, which swaps Save for the spinner and shows or hides the error line. A finished save
 * comes back as dismissRequested, which runs the caller's function.
 */
#include "DozudOru/avatar/AvatarSettingsView.h"

#include "DozudOru/avatar/AvatarEditorView.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "DozudOru/root/layout/ProgressSpinner.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButton.h"
#include "l10n/generated/Avatar.h"
#include "l10n/generated/Common.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace avatar_settings_view {

constexpr int readableWidth = 720;

}  // namespace avatar_settings_view

AvatarSettingsView::AvatarSettingsView(Session& session, std::optional<AvatarTraits> saved,
                                       AvatarSettingsModel::OnSaved onSaved, std::function<void()> dismiss,
                                       QWidget* parent)
    : Screen(parent), model_(new AvatarSettingsModel(session, std::move(saved), std::move(onSaved), this)),
      dismiss_(std::move(dismiss))
{
    setObjectName(QStringLiteral("avatarSettings"));
    setWindowTitle(L10n::Avatar::title());
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("avatarSettings.scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    outer->addWidget(scroll);

    auto* column = new QWidget;
    auto* stack = new QVBoxLayout(column);
    const int pad = int(Theme::Space::l);
    stack->setContentsMargins(pad, pad, pad, pad);
    stack->setSpacing(int(Theme::Space::l));

    QLabel* hint = ThemedText::label(L10n::Avatar::hint(), TypeScale::Style::subheadline, Theme::textMuted());
    hint->setObjectName(QStringLiteral("avatar.hint"));
    stack->addWidget(hint);
    buildSaveItem();

    // The editor reads and writes the working copy through these two functions. They use model_
    // whenever they are called, which works from the start because the initialiser list has
    // already created it.
    editor_ = new AvatarEditorView(AvatarBinding{[this] { return model_->traits(); },
                                                 [this](const AvatarTraits& traits) { model_->setTraits(traits); }});
    stack->addWidget(editor_);
    failure_ = ThemedText::label(L10n::Common::error(), TypeScale::Style::footnote, Theme::danger());
    failure_->setObjectName(QStringLiteral("avatar.failed"));
    stack->addWidget(failure_);
    stack->addStretch(1);
    // QScrollArea needs the widget's layout in place before setWidget, so this comes after the
    // column is filled. The scroll area then owns what it is given.
    scroll->setWidget(NativeLayout::readableWidth(column, avatar_settings_view::readableWidth));

    connect(model_, &AvatarSettingsModel::changed, this, &AvatarSettingsView::refresh);
    connect(model_, &AvatarSettingsModel::dismissRequested, this, [this] {
        // The function may be empty; the page then stays open after a successful save.
        if (dismiss_)
            dismiss_();
    });
    // No changed signal has arrived yet, so this call sets the first state: Save available,
    // spinner and error line hidden. It needs the widgets made by buildSaveItem and the failure
    // label above.
    refresh();
}

// Save, or the spinner while it runs, in one holder as wide as Save: the
// page's title row shows it at its confirming end, outside the scrolled
// content. Until a page takes it, it stays with this view.
void AvatarSettingsView::buildSaveItem()
{
    saveItem_ = new QWidget(this);
    saveItem_->setObjectName(QStringLiteral("avatar.saveItem"));
    auto* row = new QHBoxLayout(saveItem_);
    row->setContentsMargins(0, 0, 0, 0);
    save_ = new ZazorButton(ZazorButtonStyle::Kind::primary, L10n::Avatar::save());
    save_->setObjectName(QStringLiteral("avatar.save"));
    // The toolbar's confirming button: Return presses it.
    save_->setDefault(true);
    connect(save_, &QPushButton::clicked, model_, &AvatarSettingsModel::save);
    row->addWidget(save_);
    spinner_ = new ProgressSpinner(20);
    spinner_->setObjectName(QStringLiteral("avatar.saving"));
    row->addWidget(spinner_, 0, Qt::AlignCenter);
    // Reserves the width of Save, so that the title row does not shift when the narrower spinner
    // replaces it.
    saveItem_->setMinimumWidth(save_->sizeHint().width());
    // The holder is a child of this view but in none of its layouts, so left visible it would be
    // drawn over the content at the top left corner.
    saveItem_->hide();
}

QWidget* AvatarSettingsView::trailingItem()
{
    // Undoes the hide from buildSaveItem, now that a page is about to place the holder.
    saveItem_->show();
    return saveItem_;
}

void AvatarSettingsView::appear()
{
    model_->appear();
    // The model's changed signal reaches only this view's refresh, which leaves the editor alone,
    // so the editor is told here to read the reset copy.
    editor_->refresh();
}

void AvatarSettingsView::keyPressEvent(QKeyEvent* event)
{
    // Return that nothing inside took presses the confirming button, as it
    // does in a dialog (this screen is a page, where Qt leaves it unread).
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    // Qt marks Enter on the number pad with KeypadModifier, so that flag is ignored. Shift+Return
    // or Ctrl+Return is not plain and goes on to Screen.
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        // Save is hidden while a save runs, so the key then does nothing, but it is still used up
        // here.
        if (save_->isVisible())
            save_->click();
        return;
    }
    Screen::keyPressEvent(event);
}

void AvatarSettingsView::refresh()
{
    save_->setVisible(!model_->isBusy());
    spinner_->setVisible(model_->isBusy());
    // A retry calls setBusy(true, false), so the old error line disappears as soon as the new save
    // starts.
    failure_->setVisible(model_->failed());
}
