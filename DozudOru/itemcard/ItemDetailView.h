#pragma once

#include "api/records/Space.h"
#include "design-system/ui/Screen.h"

#include <QCoro/QCoroTask>

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <functional>
#include <optional>

class AppData;
class EventGuestsSection;
class HintBanner;
class ItemBookingSection;
class ItemAttachmentsSection;
class ItemCardFooter;
class ItemCardModel;
class ItemMarksSection;
class ItemNoteSection;
class ItemPeopleRows;
class ItemRemindersPrompt;
class ItemScheduleRows;
class ItemStepsSection;
class ItemTitleSection;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class Session;
class SheetHost;

// The item card: one item shown as a form and changed in place, with no
// save button. It owns the card's view state (the texts being typed, the
// focused field, the sheet shown) that its sections read and set, follows
// the model for everything else, and starts and stops the model's
// observation, presence and loading with its appearance.
//
// A field the user is typing in is never overwritten by a change of the
// item from elsewhere; typed text is saved when its field loses focus and,
// at the latest, when the card goes away.
class ItemDetailView : public Screen {
    Q_OBJECT
public:
    // The card's text fields that take keyboard focus.
    struct Field {
        enum class Kind { title, newStep, step };
        Kind kind = Kind::title;
        QString stepId;  // for `step`

        static Field title() { return {Kind::title, {}}; }
        static Field newStep() { return {Kind::newStep, {}}; }
        static Field step(const QString& id) { return {Kind::step, id}; }
        bool operator==(const Field&) const = default;
    };

    // The sheets the card presents; one at a time.
    enum class Sheet { none, history, assignees, delegate, permission };

    // Takes the model as its child.
    ItemDetailView(ItemCardModel* model, Session* session, QWidget* parent = nullptr);
    ~ItemDetailView() override;

    ItemCardModel& model() const { return *model_; }
    AppData& data() const;
    // The signed-in user's id, none when signed out.
    std::optional<QString> me() const;

    // ---- View state ----
    const QString& title() const { return title_; }
    void setTitle(const QString& text);
    const QString& notes() const { return notes_; }
    void setNotes(const QString& text);
    const QString& newStep() const { return newStep_; }
    void setNewStep(const QString& text) { newStep_ = text; }
    const QHash<QString, QString>& stepTitles() const { return stepTitles_; }
    void setStepTitle(const QString& stepId, const QString& text) { stepTitles_.insert(stepId, text); }
    const std::optional<Field>& focus() const { return focus_; }
    // Moves the focus as the user would: saves what the old field held.
    void setFocus(const std::optional<Field>& field);
    bool noteFocused() const { return noteFocused_; }
    void setNoteFocused(bool focused);
    bool remindersUndetermined() const { return remindersUndetermined_; }
    bool remindersDismissed() const;
    void dismissReminders();
    bool pixelWorld() const;

    // The item's space among the model's spaces, when loaded.
    std::optional<Space> space() const;

    // Saves the new-step text as a step; see the steps section.
    void commitNewStep(bool force, bool keepFocus);
    QCoro::Task<> refreshRemindersStatus();
    // Asks the system for notifications, then reads the answer back.
    QCoro::Task<> requestReminders();
    // "Turn on" of the reminders prompt: the pixel world explains first in
    // its permission sheet, the plain card asks at once.
    void enableReminders();

    // ---- Sheets and confirmations ----
    Sheet sheet() const { return sheet_; }
    void showSheet(Sheet sheet);
    void askDelete();
    // The delegate button: a step being typed is added and every editor
    // closes before the delegation sheet opens.
    void delegate();
    // Closes the card once: onClose when set, else the item's route goes
    // off the current navigation path.
    void close();
    std::function<void()> onClose;

    // A widget of the card registers under a field, so that keyboard focus
    // reaching it counts as that field.
    void registerField(QWidget* widget, const Field& field);

Q_SIGNALS:
    // title, notes, focus, noteFocused or a flag changed.
    void viewStateChanged();

protected:
    void appear() override;
    void disappear() override;

private:
    void build();
    void refresh();
    void refreshEditors();
    void refreshVisibility();
    void showTitle();
    void onItemChanged();
    void followPeople();
    void onFocusWidget(QWidget* now);
    void focusMoved(const std::optional<Field>& from, const std::optional<Field>& to);
    void announceField();
    void savePendingText();
    void saveStepTitle(const QString& stepId);
    static QCoro::Task<> firstTask(QPointer<ItemDetailView> self);
    static QCoro::Task<> peopleTask(QPointer<ItemDetailView> self);
    QWidget* buildDelegateSheet();
    QWidget* buildPermissionSheet();
    void sheetGone(const QString& identity);

    ItemCardModel* model_;
    QPointer<Session> session_;
    QString title_;
    QString notes_;
    QString newStep_;
    QHash<QString, QString> stepTitles_;
    std::optional<Field> focus_;
    bool noteFocused_ = false;
    bool remindersUndetermined_ = false;
    Sheet sheet_ = Sheet::none;
    bool closing_ = false;
    // The delegation sheet reported a move: the assignees sheet follows it.
    bool delegated_ = false;
    QHash<QWidget*, Field> fields_;

    QScrollArea* scroll_ = nullptr;
    QLabel* barTitle_ = nullptr;
    HintBanner* hint_ = nullptr;
    QVBoxLayout* editorsBox_ = nullptr;
    QWidget* editors_ = nullptr;
    ItemTitleSection* titleSection_ = nullptr;
    ItemRemindersPrompt* prompt_ = nullptr;
    ItemStepsSection* steps_ = nullptr;
    ItemScheduleRows* schedule_ = nullptr;
    ItemMarksSection* marks_ = nullptr;
    ItemPeopleRows* people_ = nullptr;
    ItemNoteSection* note_ = nullptr;
    ItemAttachmentsSection* attachments_ = nullptr;
    EventGuestsSection* guests_ = nullptr;
    // Only with a signed-in session: bookings belong to an account.
    ItemBookingSection* booking_ = nullptr;
    ItemCardFooter* footer_ = nullptr;
    SheetHost* sheets_ = nullptr;

    friend class ItemNoteSection;
};
