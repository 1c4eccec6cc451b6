#pragma once

#include <QtWidgets/QWidget>

class CalendarQuickAddModel;
class CalendarScheduleDraft;
class FullRowDisclosure;
class OptionalDateRow;
class QCheckBox;
class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QToolButton;
class QVBoxLayout;
class QuickAddAttachments;
class QuickAddStepsSection;

// "More sections" of the quick-add form, in order: where on the island the
// item goes (with the pixel world on), Important, the time slots and the
// repeat (while the item is due or its title names a date), the note, the
// steps, the reminder, the people of the place and the files. It keeps
// nothing: every control reads and writes the sheet's model.
class QuickAddDetailsForm : public QWidget {
    Q_OBJECT
public:
    explicit QuickAddDetailsForm(CalendarQuickAddModel& model, QWidget* parent = nullptr);

    FullRowDisclosure* disclosure() const { return disclosure_; }
    QuickAddAttachments* attachments() const { return attachments_; }
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* content();
    void fitNotes();
    void refreshAreas();
    void refreshPeople();
    void refreshRepeat();

    CalendarQuickAddModel& model_;
    FullRowDisclosure* disclosure_;
    QWidget* areaRow_ = nullptr;
    QHBoxLayout* areaChips_ = nullptr;
    QString shownAreas_;
    QCheckBox* important_ = nullptr;
    CalendarScheduleDraft* schedule_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
    QuickAddStepsSection* steps_ = nullptr;
    OptionalDateRow* reminder_ = nullptr;
    QToolButton* repeat_ = nullptr;
    QWidget* people_ = nullptr;
    QVBoxLayout* peopleRows_ = nullptr;
    QString shownPeople_;
    QuickAddAttachments* attachments_ = nullptr;
};
