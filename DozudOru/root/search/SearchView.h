#pragma once

#include "design-system/ui/Screen.h"

#include <QtCore/QPointer>

#include <functional>
#include <memory>

class AppData;
class AssistantModel;
struct Item;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class SearchModel;
class Session;
struct SearchResults;

// The global search sheet: one field finds tasks and islands in the local
// database as the user types; the same text can go to the assistant as a
// question, whose answer shows here with a way to continue the chat on the
// assistant tab. Choosing a result opens it in the main window through the
// router and closes the sheet.
class SearchView : public Screen {
    Q_OBJECT
public:
    using Dismiss = std::function<void()>;

    // Without a dismiss action, the view closes the sheet that holds it.
    SearchView(AppData& data, Session& session, Dismiss dismiss = {}, QWidget* parent = nullptr);
    ~SearchView() override;

    SearchModel* model() const { return model_.get(); }
    AssistantModel* assistant() const;
    const QString& asked() const { return asked_; }
    bool isAsking() const { return asking_; }

    // Puts the text to the assistant as a question of its own conversation.
    void ask(const QString& text);

protected:
    void appear() override;
    void disappear() override;
    void changeEvent(QEvent* event) override;

private:
    static QCoro::Task<> sendQuestion(QPointer<SearchView> self, QPointer<AssistantModel> assistant, QString text,
                                      TaskGuard guard);
    void submit();
    // Reads the fixed texts and the names screen readers hear again.
    void retranslate();
    void rebuild();
    void addAssistantRows(QVBoxLayout* rows);
    void addResultRows(QVBoxLayout* rows, const SearchResults& results);
    // A search that could not read says so; typing searches again.
    void addFailureRow(QVBoxLayout* rows);
    bool assistantBusy() const;
    void openItem(const QString& id);
    void openSpace(const QString& id);
    void continueChat(const QString& chatId);
    void dismiss();

    AppData& data_;
    Session& session_;
    Dismiss dismiss_;
    std::unique_ptr<SearchModel> model_;
    QPointer<AssistantModel> assistant_;
    QString asked_;
    bool asking_ = false;

    QLabel* title_;
    QPushButton* cancel_;
    QLineEdit* field_;
    QStackedWidget* pages_;
    QScrollArea* list_;
};
