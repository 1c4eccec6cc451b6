#pragma once

#include "DozudOru/messenger/TelegramBusinessEntryModel.h"

#include <QtWidgets/QWidget>

#include <functional>

class QVBoxLayout;

// The screen of one business inbox entry: the message, its status, the
// draft editors and the decisions while it can be decided, the failure
// line and the buttons that open the tasks made from it. The controls are
// built again when the model changes shape (status, draft or step count,
// due switches, work running), never while the user types into them. The
// inbox pushes it onto its own stack, under the inbox's title.
class TelegramBusinessEntryView : public QWidget {
    Q_OBJECT
public:
    explicit TelegramBusinessEntryView(TelegramBusinessEntryModel* model, QWidget* parent = nullptr);

    TelegramBusinessEntryModel* model() const { return model_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void modelChanged();
    void rebuild();
    void refreshStates();
    QWidget* sourceSection();
    QWidget* statusSection();
    QWidget* draftSection(qsizetype index);
    QWidget* actionsSection();
    QWidget* createdSection();
    // Runs a change the user typed without building the controls again.
    void edit(const std::function<void()>& change);
    QString shapeKey() const;

    TelegramBusinessEntryModel* model_;
    QVBoxLayout* column_;
    QWidget* content_ = nullptr;
    QString shownShape_;
    QList<TelegramBusinessDraft> shownDrafts_;
    bool editing_ = false;
};
