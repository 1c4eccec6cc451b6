#pragma once

#include "DozudOru/voice/VoiceReview.h"
#include "api/records/FamilyCircle.h"
#include "api/records/Space.h"

#include <QCoro/QCoroTask>
#include <QtCore/QSet>
#include <QtWidgets/QWidget>

#include <functional>

class AppData;
class QLabel;
class QPushButton;
class QVBoxLayout;
class SheetHeader;
class SheetHero;
class SheetHost;
class ZazorButton;

// The review of the drafts of one capture: what was heard, why it was
// parsed so, one row per draft to keep or leave and to retitle, the island
// each goes to (chosen, suggested or made on the spot), and saving, parsing
// again or deleting the recording. Saved rows leave the sheet; it closes
// when none remain. Parsing again and deleting leave closing to the caller,
// which shows the new drafts in a new sheet or takes the review away.
class VoiceDraftsSheet : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        // Stores the kept drafts of the review as it is shown on an island;
        // answers the ids it saved.
        std::function<QSet<QUuid>(const VoiceReview& shown, QList<VoiceReview::Draft> kept, QString spaceId)> save;
        // Parses the request again; Save, Parse again and Delete wait for it.
        std::function<QCoro::Task<>()> retry;
        // None when the review has no inbox entry.
        std::function<void()> discard;
        // Gives consent to the safety check of cloud answers; answers
        // whether it was recorded.
        std::function<QCoro::Task<bool>()> agreeToModeration{};
        // The cloud choices under a brain dump sorted by rules, given the sort
        // again; none offers none.
        std::function<QWidget*(std::function<QCoro::Task<>()> sortAgain)> cloudChoices{};
        // The models sheet offered under an explanation, closing itself
        // through `done`; none offers no button.
        std::function<QWidget*(std::function<void()> done)> modelsSheet{};
        // Where islands made from a row are stored and what a failed save
        // reported; none offers no new island.
        AppData* data = nullptr;
    };

    struct Row {
        VoiceReview::Draft draft;
        bool isIncluded = true;
    };

    VoiceDraftsSheet(VoiceReview review, QList<Space> spaces, Actions actions, QWidget* parent = nullptr);

    const QList<Row>& rows() const { return rows_; }
    ZazorButton* saveButton() const { return save_; }
    QLabel* failureLabel() const { return failure_; }
    bool showsModels() const;
    bool showsNewSpace() const;
    bool retrying() const { return retrying_; }

    // The ticked drafts with a title, in row order: what Save hands over.
    QList<VoiceReview::Draft> includedDrafts() const;
    // The island a row's picker shows; empty while a heard one is unresolved.
    QString targetSpaceId(const VoiceReview::Draft& draft) const;
    // The names of the islands the included drafts go to, sorted.
    QString targetSpaceNames() const;
    static bool needsPlace(const VoiceReview::Draft& draft);

    void assignPlace(const QUuid& draftId, const QString& spaceId, const QString& heard);
    void setDue(const QUuid& draftId, const std::optional<QDateTime>& due);
    void islandCreated(const QUuid& draftId, const Space& space, const std::optional<FamilyCircle>& circle);
    void saveIncluded();
    QCoro::Task<> parseAgain();

private:
    void addHeardActions(QVBoxLayout* body);
    void openModels();
    void openNewSpace(const QUuid& draftId);
    void rebuild();
    void setTitle(const QString& title);
    void refresh();
    QWidget* rowView(const Row& row);
    QWidget* islandChoice(const Row& row);
    QList<Space> allSpaces() const;
    Row* row(const QUuid& draftId);

    VoiceReview review_;
    QList<Space> spaces_;
    QList<Space> createdSpaces_;
    QList<Row> rows_;
    Actions actions_;
    SheetHeader* header_;
    // The pixel world's header, when it shows; it carries the sheet's title.
    SheetHero* hero_ = nullptr;
    QLabel* failure_;
    QLabel* into_;
    QVBoxLayout* rowsBox_;
    ZazorButton* save_;
    ZazorButton* retry_ = nullptr;
    QPushButton* discard_ = nullptr;
    bool retrying_ = false;
    SheetHost* modelsHost_ = nullptr;
    SheetHost* newSpaceHost_;
    std::optional<QUuid> newSpaceFor_;
};
