#pragma once

#include "DozudOru/messenger/TelegramBusinessEntryModel.h"
#include "DozudOru/messenger/TelegramBusinessModel.h"

#include <QtWidgets/QWidget>

#include <functional>

class LegalSheet;
class QCheckBox;
class QAction;
class QLabel;
class FullRowDisclosure;
class QListWidget;
class QPushButton;
class QTimer;
class QVBoxLayout;
class ZazorButton;

// The messenger's business inbox screen in one of its two forms: the
// connection form (what it is, the guide, consent, parsing mode, switching
// it off) or the inbox form (batch parsing, clearing and the entries page
// by page). The inbox form reloads its first page every 15 seconds while
// the application is active and nothing runs. With `entryServices` a row
// pushes the entry's own screen onto the host's stack, over the list.
class TelegramBusinessView : public QWidget {
    Q_OBJECT
public:
    using EntryServices = std::optional<TelegramBusinessEntryModel::Services>;

    TelegramBusinessView(TelegramBusinessModel* model, std::function<void()> onOpenItem,
                         EntryServices entryServices = std::nullopt, QWidget* parent = nullptr);

    // Puts a page (the other form, an entry's screen) on the host's
    // navigation stack.
    using PushOther = std::function<void(QWidget* page)>;

    // The screen as the content of a sheet, under a title row with Done:
    // a stack in which each form's link pushes the other, and Back returns.
    static QWidget* inSheet(TelegramBusinessModel* model, std::function<void()> onOpenItem,
                            std::function<void()> done, EntryServices entryServices = std::nullopt);

    // The host's stack that the link to the other form and the rows push
    // onto; the pushed form links on through the same stack.
    void setPushOther(PushOther push) { pushOther_ = std::move(push); }

    // Pushes the screen of the entry with this id.
    void openEntry(const QString& id);

    TelegramBusinessModel* model() const { return model_; }
    QListWidget* entryList() const { return list_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* connectionSection();
    QWidget* inboxSection();
    void refresh();
    // Gives the keyboard back to the control that had it before the
    // state's section was made again.
    void refocus(QWidget* kept, const QString& name);
    void poll();
    void askClear();
    // The selected row's entry while it still awaits analysis.
    std::optional<TelegramBusinessEntry> currentNewEntry() const;
    void refreshRemoval();
    // Each form links to the other, pushed onto the host's stack.
    void openOtherForm();
    QPushButton* otherFormLink(const char* name, const QString& title);
    void makeGuide();

    TelegramBusinessModel* model_;
    std::function<void()> onOpenItem_;
    EntryServices entryServices_;
    LegalSheet* legal_;
    QTimer* poll_;
    PushOther pushOther_;
    QVBoxLayout* column_;
    QWidget* stateSection_ = nullptr;
    QListWidget* list_;
    QAction* removeNew_ = nullptr;
    QLabel* failed_;
    // The connection form's guide to connecting chats, and its text.
    FullRowDisclosure* guide_ = nullptr;
    QLabel* guideText_ = nullptr;
};
