#pragma once

#include "api/calendar/EventGuestsPage.h"
#include "api/client/ZazorClient.h"
#include "design-system/ui/KeyedTasks.h"

#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

// The guests of an event item on its card: who answered the invitation and
// how, and the one invitation link: made and copied on request, closed on
// request. It loads the guest page itself once its card makes it active; an
// item the service keeps no guest page for shows nothing.
class EventGuestsSection : public QWidget {
    Q_OBJECT
public:
    EventGuestsSection(QString itemId, ZazorClient client, QWidget* parent = nullptr);

    const std::optional<EventGuestsPage>& page() const { return page_; }
    // The address of the link made last; empty before one is made.
    const QString& link() const { return link_; }

    // The card wants the section: the first time, its page loads.
    void setActive(bool active);
    QCoro::Task<> load();
    // Makes the invitation link and puts it on the clipboard.
    QCoro::Task<> invite();
    // Closes the link: nobody new can join by it.
    QCoro::Task<> closeLink();

Q_SIGNALS:
    // A page came in: the section may have appeared or gone.
    void pageChanged();

private:
    // One request at a time: false while one runs.
    bool begin();
    void setPage(const EventGuestsPage& page);
    void refresh();

    QString itemId_;
    ZazorClient client_;
    std::optional<EventGuestsPage> page_;
    QString link_;
    std::optional<QString> notice_;
    bool busy_ = false;
    bool active_ = false;
    KeyedTasks* tasks_;
    QVBoxLayout* guests_;
    QLabel* linkLine_;
    QLabel* noticeLine_;
    QPushButton* invite_;
    QPushButton* close_;
};
