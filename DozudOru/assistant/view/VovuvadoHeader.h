#pragma once

#include "design-system/ui/MenuAction.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>

class AppData;
class AssistantModel;
class ClampedLabel;
class QToolButton;
class VovuvadoBadge;

// The strip above the chat in the world look: the mascot with its lantern
// (lit while someone can answer), its name and a status line, a "Model"
// menu choosing the open chat's model, and a "more" menu of the screen's
// own entries.
class VovuvadoHeader : public QWidget {
    Q_OBJECT
public:
    VovuvadoHeader(AppData& data, std::function<void()> openSettings, QList<MenuAction> menu,
                   QWidget* parent = nullptr);

    // The screen's model, once it is made.
    void setModel(AssistantModel* model);

    ClampedLabel* statusLine() const { return status_; }
    QToolButton* modelMenu() const { return modelMenu_; }
    QToolButton* moreMenu() const { return more_; }
    bool isLit() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    QPointer<AppData> data_;
    QPointer<AssistantModel> model_;
    std::function<void()> openSettings_;
    VovuvadoBadge* mascot_;
    ClampedLabel* status_;
    QToolButton* modelMenu_;
    QToolButton* more_;
};
