#pragma once

#include "DozudOru/voice/VoiceReview.h"
#include "api/records/Space.h"

#include <QCoro/QCoroTask>
#include <QtCore/QSet>
#include <QtWidgets/QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QVBoxLayout;
class SheetHost;
class ZazorButton;

// The review of the drafts of one capture: what was heard, why it was
// parsed so, one row per draft to keep or leave and to retitle, the island
// they go to, and saving, parsing again or deleting the recording. Saved
// rows leave the sheet; it closes when none remain.
class VoiceDraftsSheet : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        // Stores the kept drafts of the review as it is shown on an island;
        // answers the ids it saved.
        std::function<QSet<QUuid>(const VoiceReview& shown, QList<VoiceReview::Draft> kept, QString spaceId)> save;
        std::function<void()> retry;
        // None when the review has no inbox entry.
        std::function<void()> discard;
        // Gives consent to the safety check of cloud answers; answers
        // whether it was recorded.
        std::function<QCoro::Task<bool>()> agreeToModeration{};
        // The cloud choices under drafts sorted by rules, given the sort
        // again; none offers none.
        std::function<QWidget*(std::function<QCoro::Task<>()> sortAgain)> cloudChoices{};
        // The models sheet offered under an explanation, closing itself
        // through `done`; none offers no button.
        std::function<QWidget*(std::function<void()> done)> modelsSheet{};
    };

    VoiceDraftsSheet(VoiceReview review, QList<Space> spaces, Actions actions, QWidget* parent = nullptr);

    const QList<VoiceReview::Draft>& drafts() const { return review_.drafts; }
    ZazorButton* saveButton() const { return save_; }
    QComboBox* spaceMenu() const { return spaceMenu_; }

    bool showsModels() const;

private:
    void openModels();
    void rebuild();
    void refresh();
    QList<VoiceReview::Draft> kept() const;
    void saveKept();

    VoiceReview review_;
    QList<Space> spaces_;
    Actions actions_;
    QComboBox* spaceMenu_;
    QVBoxLayout* rows_;
    QList<QCheckBox*> checks_;
    QList<QLineEdit*> titles_;
    ZazorButton* save_;
    SheetHost* modelsHost_ = nullptr;
};
