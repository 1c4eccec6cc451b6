#pragma once

#include <QCoro/QCoroTask>
#include <QtWidgets/QToolButton>

class AppData;
class QTimer;
class SheetHost;

// The entry to the messenger's business inbox. It shows only while the
// service reports the link as available, linked and on, with a badge of the
// entries awaiting review; it asks every 30 seconds while the application
// is active, and once more on each return and each closing of the inbox.
// In the sidebar it is drawn as one of the list's rows.
class TelegramInboxButton : public QToolButton {
    Q_OBJECT
public:
    TelegramInboxButton(AppData& data, bool inSidebar, QWidget* parent = nullptr);

    qint64 pending() const { return pending_; }
    bool shown() const { return shown_; }
    QCoro::Task<> refresh();

    // "" below one, the number up to nine, "9+" above.
    static QString badgeText(qint64 pending);
    // Room for the badge: itself and the gap before it.
    static constexpr int badgeSide = 24;
    static constexpr int badgeGap = 4;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void apply();
    void openInbox();

    AppData& data_;
    bool inSidebar_;
    bool shown_ = false;
    qint64 pending_ = 0;
    QTimer* poll_;
    SheetHost* sheet_;
};
