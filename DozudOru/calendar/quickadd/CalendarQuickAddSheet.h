#pragma once

#include "DozudOru/calendar/quickadd/CalendarQuickAddModel.h"
#include "DozudOru/calendar/quickadd/QuickAddOpening.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class AppData;
class ZazorSegmentedControl;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QuickAddCreatedView;
class QuickAddDetailsForm;
class QuickAddPlaceStrip;
class QuickAddWhenSection;
class Session;
class SheetHost;

// The sheet that adds one task or event in a few keystrokes. A caller
// presents it in a SheetHost with what it opens with (QuickAddOpening) and
// learns the stored item through `created`; the sheet closes itself
// (Cancel, Done, or opening the new item) through its host.
//
// With a calendar draft it opens compact (kind, title, when, "Details")
// and grows to the full form on "Details", when a field takes the focus or
// when the user makes the sheet taller; made as low as the compact form (or
// nearly) by the user, it takes the compact form again.
// After the save it shows the created item with its open button.
class CalendarQuickAddSheet : public QWidget {
    Q_OBJECT
public:
    // Heights of the compact form, of the created state and of the full form.
    static constexpr int compactHeight = 280;
    static constexpr int createdHeight = 300;
    static constexpr int fullHeight = 600;
    // A sheet the user makes this low or lower takes the compact form.
    static constexpr int detentThreshold = (compactHeight + fullHeight) / 2;

    CalendarQuickAddSheet(QuickAddOpening opening, AppData& data, Session& session, QWidget* parent = nullptr);
    // Over a model made by the caller (the sheet takes it over).
    explicit CalendarQuickAddSheet(CalendarQuickAddModel* model, QWidget* parent = nullptr);
    ~CalendarQuickAddSheet() override;

    CalendarQuickAddModel* model() const { return model_; }
    // The sheet's own sheets (the custom repeat editor).
    SheetHost* sheets() const { return sheets_; }

    QSize sizeHint() const override;
    // The title field takes the keys, as when the sheet comes up, without
    // counting as the user's move into it; a created item's sheet has none.
    void takeKeys();

Q_SIGNALS:
    // The new item was stored.
    void created(const Item& item);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    QWidget* formPage();
    void refresh();
    void refreshSize();
    void followUserHeight(int height);
    void openCreated();

    CalendarQuickAddModel* model_;
    SheetHost* sheets_ = nullptr;
    QWidget* header_ = nullptr;
    QLabel* navigationTitle_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* save_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    ZazorSegmentedControl* types_ = nullptr;
    QLineEdit* title_ = nullptr;
    // While the sheet comes up and gives the title its first focus.
    bool givingFocus_ = false;
    QLabel* compactWhen_ = nullptr;
    QPushButton* expand_ = nullptr;
    QWidget* full_ = nullptr;
    QuickAddWhenSection* when_ = nullptr;
    QuickAddPlaceStrip* places_ = nullptr;
    QuickAddDetailsForm* details_ = nullptr;
    QLabel* slotsWrong_ = nullptr;
    QLabel* failure_ = nullptr;
    QuickAddCreatedView* createdView_ = nullptr;
    int shownHeight_ = 0;
    // The sheet's window, whose resizes by the user are watched.
    QPointer<QWidget> watchedHost_;
    // While the sheet sizes its window itself.
    bool sizing_ = false;
};
