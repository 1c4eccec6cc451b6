#pragma once

#include "api/client/ZazorClient.h"
#include "design-system/ui/KeyedTasks.h"

#include <QtWidgets/QWidget>

class QLabel;
class QToolButton;

// A contextual hint over a screen: shown only while the user's hint state
// allows it (not seen, hints not switched off); its close button marks the
// hint seen and hides it. A failed load keeps it hidden; a failed mark
// still hides it on this screen.
class HintBanner : public QWidget {
    Q_OBJECT
public:
    HintBanner(QString hint, QString text, ZazorClient client, QWidget* parent = nullptr);

    const QString& hint() const { return hint_; }
    void setText(const QString& text);
    // Marks the hint seen and hides the banner.
    void dismiss();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<> load(TaskGuard guard);

    QString hint_;
    ZazorClient client_;
    QLabel* text_;
    QToolButton* close_;
    KeyedTasks* tasks_;
};
