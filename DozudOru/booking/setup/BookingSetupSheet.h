#pragma once

#include "DozudOru/booking/setup/BookingSetupStep.h"
#include "api/schema/Schemas/BookingPage.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class AppData;
class BookingSetupModel;
class GoogleStuckRow;
class QLabel;
class QMessageBox;
class SheetHost;
class QScrollArea;
class SheetHeader;
class Session;

// The host's booking setup sheet of one item: one step at a time under the
// step's title with Done, the way to the history, and the notice line. It
// loads everything when shown and asks the three questions its model raises
// (a new link, cancelling a booking, blocking a booker).
class BookingSetupSheet : public QWidget {
    Q_OBJECT
public:
    using Step = BookingSetupStep;

    BookingSetupSheet(Session& session, AppData* data, QString itemId, Components::Schemas::BookingPage page,
                      Step step, QWidget* parent = nullptr);

    BookingSetupModel& model() const { return *model_; }
    const QString& itemId() const;
    const Components::Schemas::BookingPage& page() const;
    Step step() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    void askQuestions();
    void dismiss();

    BookingSetupModel* model_;
    SheetHeader* header_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QPointer<QWidget> content_;
    SheetHost* shareHost_ = nullptr;
    QPointer<QMessageBox> reissueBox_;
    QPointer<QMessageBox> cancelBox_;
    QPointer<QMessageBox> blockBox_;
    QPointer<GoogleStuckRow> stuckRow_;
    bool loaded_ = false;
};
