#pragma once

#include "api/records/AuthUser.h"
#include "design-system/ui/Screen.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QStringList>

#include <functional>
#include <optional>

class AdaptiveForm;
class AppData;
class AppPreferences;
class AppRouter;
class LegalSheet;
class NotificationCenter;
class QMessageBox;
class QStackedWidget;
class Session;
class SettingsModel;
class SheetHost;
class SignInMethodsSection;
class WhatsappSettingsSection;

// The settings window ("Profile"): one scrolling form of the preferences,
// the notifications with the morning summary, the messenger links, the
// documents and the account, with the assistant's settings, the storage
// page and the sign-in requests pushed over it. While the pixel world is
// on it is paged instead: a profile header and short rows, each opening a
// page of those sections. Done, or a row that leads into the main window,
// closes it through `dismiss`.
class SettingsView : public Screen {
    Q_OBJECT
public:
    SettingsView(AuthUser user, AppData& data, Session& session, AppPreferences& preferences,
                 NotificationCenter& notifications, std::function<void()> dismiss, QWidget* parent = nullptr);
    ~SettingsView() override;

    // The view in its sheet frame, sized for a settings window.
    static QWidget* sheet(AuthUser user, AppData& data, Session& session, AppPreferences& preferences,
                          std::function<void()> dismiss);

    SettingsModel& model() const { return *model_; }
    // The confirmation or error box on screen, if any.
    QMessageBox* question() const;
    void back();
    // The pages pushed over the window, the last on top.
    int pageCount() const;

protected:
    void appear() override;
    void disappear() override;

private:
    void rebuild();
    void push(QWidget* page, const QString& name, const QString& title);
    // Pushes a page of sections that is built again with the window.
    void pushBuilt(std::function<QWidget*()> build, const QString& name, const QString& title);
    QWidget* framePage(QWidget* content, const QString& name, const QString& title);
    void rebuildPages();
    void scrollToKept();
    // Opens these pages one over the other, as far as the window offers them.
    void reopen(const QStringList& pages);
    // A page came on screen, pushed or uncovered.
    void pageShown(QWidget* page);
    // Takes the window's kept sections out of a page that goes.
    void keepSections(QWidget* page);
    void confirm(const QString& name, const QString& title, const QString& message, const QString& confirmText,
                 std::function<void()> confirmed);
    void showError();

    SettingsModel* model_;
    std::function<void()> dismiss_;
    QPointer<AppRouter> router_;
    QStackedWidget* pages_;
    AdaptiveForm* form_;
    QWidget* content_ = nullptr;
    WhatsappSettingsSection* whatsapp_ = nullptr;
    SignInMethodsSection* methods_ = nullptr;
    LegalSheet* legal_;
    SheetHost* exportSheet_;
    SheetHost* games_;
    bool rebuilding_ = false;
    // How far the user scrolled the window, and where it is to be scrolled
    // once its rows are laid out.
    int scrolled_ = 0;
    std::optional<int> scrollTo_;
    // How the window's rows open each page, by the page's name, and the
    // pages to open again when the sheet first shows.
    QHash<QString, std::function<void()>> openers_;
    QStringList reopening_;
    // One entry per pushed page: how it is built again, or nothing for a
    // ready-made screen; its name and title.
    struct Page {
        std::function<QWidget*()> build;
        QString name;
        QString title;
    };
    QList<Page> stack_;
    std::optional<AvatarTraits> savedAvatar_;
};
