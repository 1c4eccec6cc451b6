#pragma once

#include "DozudOru/aisettings/AiSettingsPage.h"
#include "DozudOru/avatar/AvatarSettingsModel.h"
#include "design-system/ui/Screen.h"

#include <functional>

class AvatarEditorView;
class QLabel;
class QPushButton;
class QWidget;

// The screen on which the user changes their own avatar: a short hint, the
// avatar editor on a working copy, the error line after a failed save, and
// Save (a spinner while it runs; Return too), which the page's title row
// holds. Each time it is shown it
// starts again from the saved avatar. A successful save closes it through
// `dismiss`.
class AvatarSettingsView : public Screen, public AiSettingsPage::Trailing {
    Q_OBJECT
public:
    AvatarSettingsView(Session& session, std::optional<AvatarTraits> saved, AvatarSettingsModel::OnSaved onSaved,
                       std::function<void()> dismiss, QWidget* parent = nullptr);

    AvatarSettingsModel& model() { return *model_; }
    AvatarEditorView* editor() const { return editor_; }
    QWidget* trailingItem() override;

protected:
    void appear() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildSaveItem();
    void refresh();

    AvatarSettingsModel* model_;
    std::function<void()> dismiss_;
    AvatarEditorView* editor_ = nullptr;
    QWidget* saveItem_ = nullptr;
    QPushButton* save_ = nullptr;
    QWidget* spinner_ = nullptr;
    QLabel* failure_ = nullptr;
};
