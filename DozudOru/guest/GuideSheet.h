#pragma once

#include "api/records/Dailies.h"
#include "api/records/GuideState.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>

class AppData;
class GuideSheetModel;
class QLabel;
class QVBoxLayout;
class SpringValue;

// The sheet in which the mascot offers its stories and today's personal
// quests and pays out their energy: a greeting, a card per open story
// (take it, claim it), the quests with their claim buttons, the done
// stories folded under one button (its chevron turning and the cards
// unfolding on a spring), and the outcome of the last action. A guest sees
// only a prompt to sign in.
class GuideSheet : public QWidget {
    Q_OBJECT
public:
    using NextUnlockLine = std::function<QWidget*()>;

    GuideSheet(GuideSheetModel* model, std::function<void()> done, NextUnlockLine nextUnlockLine = {},
               QWidget* parent = nullptr);

    GuideSheetModel& model() const { return *model_; }

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void rebuild();
    QWidget* greetingRow();
    QWidget* storyCard(const GuideStory& story);
    QWidget* quests(const QList<Daily>& dailies);
    QWidget* questRow(const Daily& daily);
    QWidget* doneSection(const QList<GuideStory>& done);
    void showDoneMotion();

    GuideSheetModel* model_;
    NextUnlockLine nextUnlockLine_;
    QWidget* body_;
    QVBoxLayout* column_;
    bool loaded_ = false;
    bool rebuildQueued_ = false;
    // How far the done stories are unfolded, 0 to 1.
    SpringValue* doneMotion_ = nullptr;
    QPointer<QLabel> doneChevron_;
    QPointer<QWidget> doneCards_;
};
