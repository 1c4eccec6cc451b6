#include "DozudOru/settings/SettingsView.h"

#include "DozudOru/signin/SignInBrowser.h"
#include "DozudOru/signin/SignInMethodsSection.h"
#include "platform/clock/SystemClock.h"

#include "DozudOru/aisettings/AiSettingsPage.h"
#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppPreferences.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/app/PushCenter.h"
#include "DozudOru/mainwindow/GamesPage.h"
#include "DozudOru/mainwindow/GamesWebView.h"
#include "DozudOru/mainwindow/LegalSheet.h"
#include "DozudOru/mainwindow/SheetHeader.h"
#include "DozudOru/root/layout/AdaptiveForm.h"
#include "DozudOru/guests/GuestsAlert.h"
#include "DozudOru/itemcard/CardConfirmation.h"
#include "DozudOru/root/layout/LayoutRows.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "DozudOru/root/share/ShareSheet.h"
#include "DozudOru/settings/SettingsModel.h"
#include "DozudOru/settings/SettingsPagedLayout.h"
#include "DozudOru/settings/SettingsSections.h"
#include "DozudOru/world/PixelWorldSetting.h"
#include "DozudOru/analytics/AnalyticsSettingsSection.h"
#include "DozudOru/settings/WhatsappSettingsSection.h"
#include "ZazorKit/session/Session.h"
#include "design-system/Theme.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Settings.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QDesktopServices>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace settings_view {

// The settings window opens at 660 by 680 points.
constexpr int idealWidth = 660;
constexpr int idealHeight = 680;

}  // namespace settings_view

SettingsView::SettingsView(AuthUser user, AppData& data, Session& session, AppPreferences& preferences,
                           NotificationCenter& notifications, std::function<void()> dismiss, QWidget* parent)
    : Screen(parent),
      model_(new SettingsModel(std::move(user), data, session, preferences, notifications,
                               [](const QUrl& url) { return QDesktopServices::openUrl(url); }, this)),
      dismiss_(std::move(dismiss)),
      router_(&data.router()),
      pages_(new QStackedWidget(this)),
      form_(new AdaptiveForm),
      legal_(new LegalSheet(this)),
      exportSheet_(new SheetHost(this)),
      games_(new SheetHost(this))
{
    setObjectName(QStringLiteral("settings"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* root = new QWidget;
    root->setObjectName(QStringLiteral("settings.root"));
    auto* rootLayout = new QVBoxLayout(root);
    rootLayout->setContentsMargins(0, 0, 0, 0);
    rootLayout->setSpacing(0);
    auto* header = new SheetHeader(L10n::Settings::profile(), root);
    header->setObjectName(QStringLiteral("settings.header"));
    header->addDoneButton(QStringLiteral("settings.done"), [this] {
        if (dismiss_)
            dismiss_();
    });
    rootLayout->addWidget(header);
    form_->setObjectName(QStringLiteral("settings.form"));
    rootLayout->addWidget(form_, 1);
    pages_->addWidget(root);
    layout->addWidget(pages_);

    if (!data.isLocal()) {
        whatsapp_ = new WhatsappSettingsSection(session);
        methods_ = new SignInMethodsSection(session, SignInBrowser::shared(), SystemClock::shared());
    }

    exportSheet_->setObjectName(QStringLiteral("settings.sheet.export"));
    exportSheet_->bind(
        model_, &SettingsModel::changed,
        [this] { return model_->exportFile() ? QStringLiteral("export:") + model_->exportFile()->toString() : QString(); },
        [this]() -> QWidget* { return model_->exportFile() ? new ShareSheet(*model_->exportFile()) : nullptr; },
        [this] { model_->closeExport(); });
    // However the share sheet goes, the shared copy goes with it.
    exportSheet_->setOnDismiss([this](const QString&) { model_->closeExport(); });
    games_->setObjectName(QStringLiteral("settings.sheet.games"));

    connect(model_, &SettingsModel::changed, this, &SettingsView::rebuild);
    connect(model_, &SettingsModel::changed, this, &SettingsView::showError);
    connect(&preferences, &AppPreferences::changed, this, &SettingsView::rebuild);
    connect(&data, &AppData::talkEnabledChanged, this, &SettingsView::rebuild);
    // The other layout at once: the pages of the one before go.
    connect(&PixelWorldSetting::shared(), &PixelWorldSetting::changed, this, [this] {
        while (pageCount() > 0)
            back();
        rebuild();
    });
    if (qGuiApp) {
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, model_, [model = model_](Qt::ApplicationState now) {
            if (now == Qt::ApplicationActive)
                model->activated();
        });
    }
    QScrollBar* bar = form_->verticalScrollBar();
    connect(bar, &QScrollBar::rangeChanged, this, &SettingsView::scrollToKept);
    connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) {
        // A window that lost its rows for a moment (made again, or moved
        // with its sheet to another window) is at the top for no one.
        if (!scrollTo_ && bar->maximum() > 0)
            scrolled_ = value;
    });
    addAppearanceTask(QStringLiteral("load"), [this](TaskGuard) { return model_->load(); });
    // A sheet made again while it was still wanted (a new main window, in
    // another language) opens where the one before it stood.
    AppRouter::SettingsPlace place;
    if (router_->showsSettings()) {
        place = router_->settingsPlace();
        router_->setSettingsPlace({});
    }
    scrollTo_ = place.scrolled;
    reopening_ = place.pages;
    rebuild();
}

SettingsView::~SettingsView()
{
    // The whatsapp section lives in the rebuilt content only while shown.
    // So does the sign-in methods section.
    if (whatsapp_ && !whatsapp_->parent())
        delete whatsapp_;
    if (methods_ && !methods_->parent())
        delete methods_;
}

QWidget* SettingsView::sheet(AuthUser user, AppData& data, Session& session, AppPreferences& preferences,
                             std::function<void()> dismiss)
{
    auto* view = new SettingsView(std::move(user), data, session, preferences,
                                  PushCenter::shared().notificationCenter(), std::move(dismiss));
    return NativeLayout::sheetFrame(view, settings_view::idealWidth, settings_view::idealHeight);
}

void SettingsView::appear()
{
    // Opened once the sheet stands at the size of its window's start, as
    // when the user opens them.
    if (!reopening_.isEmpty())
        reopen(std::exchange(reopening_, {}));
    if (whatsapp_)
        whatsapp_->appear();
}

void SettingsView::disappear()
{
    // Shown again (its sheet moved over the window it now belongs to), the
    // window is scrolled back to where it was.
    scrollTo_ = scrollTo_.value_or(scrolled_);
    // Going while still wanted, the sheet leaves where it stands for the
    // one made in its place.
    if (!router_ || !router_->showsSettings())
        return;
    QStringList pages;
    for (const Page& page : stack_)
        pages.append(page.name);
    router_->setSettingsPlace({pages, *scrollTo_});
}

void SettingsView::scrollToKept()
{
    // A window not laid out yet scrolls nowhere: its first range takes it.
    QScrollBar* bar = form_->verticalScrollBar();
    if (scrollTo_ && bar->maximum() > 0)
        bar->setValue(*std::exchange(scrollTo_, std::nullopt));
}

void SettingsView::reopen(const QStringList& pages)
{
    // The rows of the window offer its pages; a page that is not among them
    // (one of the other layout, or one opened from within a page) ends the
    // way, on the page before it.
    for (const QString& page : pages) {
        const std::function<void()> open = openers_.value(page);
        if (!open)
            return;
        open();
        if (stack_.isEmpty() || stack_.last().name != page)
            return;
    }
}

void SettingsView::rebuild()
{
    // Rows are built again from the model; a change made from a row runs
    // after its signal, so no row is deleted under its own handler.
    if (rebuilding_)
        return;
    rebuilding_ = true;
    // Where the window is scrolled, kept until the new rows have taken it.
    if (!scrollTo_)
        scrollTo_ = scrolled_;
    openers_.clear();
    if (whatsapp_)
        whatsapp_->setParent(nullptr);
    if (methods_)
        methods_->setParent(nullptr);
    if (content_) {
        content_->hide();
        content_->deleteLater();
    }
    content_ = new QWidget;
    content_->setObjectName(QStringLiteral("settings.content"));
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::m));

    SettingsSections::Actions actions;
    actions.dismiss = dismiss_;
    actions.push = [this](QWidget* page, const QString& name, const QString& title) { push(page, name, title); };
    actions.back = [self = QPointer<SettingsView>(this)] {
        if (self)
            self->back();
    };
    actions.confirmDelete = [this] {
        namespace A = L10n::Settings::AccountActions;
        confirm(QStringLiteral("settings.confirmDelete"), A::deleteTitle(), A::deleteMessage(), A::deleteConfirm(),
                [model = QPointer<SettingsModel>(model_)] {
                    if (model)
                        model->requestDeletion();
                });
    };
    actions.confirmSignOut = [this] {
        namespace A = L10n::Settings::AccountActions;
        confirm(QStringLiteral("settings.confirmSignOut"), A::signOutTitle(), A::signOutMessage(), A::signOutConfirm(),
                [model = QPointer<SettingsModel>(model_)] {
                    if (model)
                        model->signOut();
                });
    };
    actions.openDocument = [this](int document) { legal_->setDocument(LegalDocument(LegalDocument::Value(document))); };
    actions.openGames = [this] {
        games_->present(QStringLiteral("games"), [this]() -> QWidget* {
            return NativeLayout::sheetFrame(new GamesWebView(GamesPage::defaultPath, model_->session(), [this] {
                SheetHost::dismissSheet(games_->dialog());
            }));
        });
    };

    const QPointer<SettingsView> self(this);
    actions.savedAvatar = [self]() -> std::optional<AvatarTraits> {
        return self ? self->savedAvatar_ : std::nullopt;
    };
    actions.onAvatarSaved = [self](const AvatarTraits& saved) {
        if (!self)
            return;
        self->savedAvatar_ = saved;
        self->rebuild();
    };

    SettingsModel& model = *model_;
    const bool local = model.data().isLocal();
    auto add = [column](QWidget* section) {
        if (section)
            column->addWidget(section);
    };
    if (PixelWorldSetting::enabled()) {
        SettingsPagedLayout::Context context;
        context.actions = actions;
        context.openPage = [self](std::function<QWidget*()> build, const QString& name, const QString& title) {
            if (self)
                self->pushBuilt(std::move(build), name, title);
        };
        context.offer = [self](const QString& page, std::function<void()> open) {
            if (self)
                self->openers_.insert(page, std::move(open));
        };
        context.whatsapp = whatsapp_;
        context.methods = methods_;
        context.openPrivacy = [self] {
            if (self)
                self->legal_->setDocument(LegalDocument(LegalDocument::privacy));
        };
        SettingsPagedLayout::build(column, model, context);
    } else {
        // One page: no header, no storage, dump or re-entry rows, and the
        // morning summary only in the paged layout's notifications.
        add(SettingsSections::character(model, actions));
        if (model.data().financeEnabled())
            add(SettingsSections::finance(model, actions));
        add(SettingsSections::tabs(model, actions));
        add(SettingsSections::appearance(model));
        add(SettingsSections::language(model));
        add(SettingsSections::behaviour(model));
        add(SettingsSections::ai(model, actions));
        add(SettingsSections::keyboard());
        add(SettingsSections::notifications(model));
        if (!local) {
            add(SettingsSections::telegram(model, actions));
            add(whatsapp_);
            add(methods_);
            add(SettingsSections::feedback(model, actions));
        }
        add(SettingsSections::games(actions));
        add(SettingsSections::documents(actions));
        add(new AnalyticsSettingsSection(model.preferences(), [self] {
            if (self)
                self->legal_->setDocument(LegalDocument(LegalDocument::privacy));
        }));
        add(local ? SettingsSections::guest(model, actions) : SettingsSections::account(model, actions));
    }
    column->addStretch(1);
    LayoutRows::clear(form_->rows());
    form_->addRow(content_);
    QTimer::singleShot(0, form_, [self] {
        if (self)
            self->scrollToKept();
    });
    rebuildPages();
    rebuilding_ = false;
}

int SettingsView::pageCount() const
{
    return pages_->count() - 1;
}

QWidget* SettingsView::framePage(QWidget* content, const QString& name, const QString& title)
{
    return new AiSettingsPage(name, title, content, [this] { back(); });
}

void SettingsView::push(QWidget* page, const QString& name, const QString& title)
{
    // A second click on the row that opened the page on top opens nothing.
    if (!stack_.isEmpty() && stack_.last().name == name) {
        page->deleteLater();
        return;
    }
    stack_.append(Page{{}, name, title});
    QWidget* holder = framePage(page, name, title);
    pages_->addWidget(holder);
    pages_->setCurrentWidget(holder);
}

void SettingsView::pushBuilt(std::function<QWidget*()> build, const QString& name, const QString& title)
{
    if (!build || (!stack_.isEmpty() && stack_.last().name == name))
        return;
    QWidget* content = build();
    if (!content)
        return;
    auto* form = new AdaptiveForm;
    form->addRow(content);
    stack_.append(Page{std::move(build), name, title});
    QWidget* holder = framePage(form, name, title);
    pages_->addWidget(holder);
    pages_->setCurrentWidget(holder);
    pageShown(holder);
}

void SettingsView::pageShown(QWidget* page)
{
    // The WhatsApp section loads its state each time its page comes on
    // screen: a failed load is not final.
    if (whatsapp_ && page && page->isAncestorOf(whatsapp_))
        whatsapp_->appear();
}

void SettingsView::rebuildPages()
{
    // A page of sections shows the model of now, as the window does.
    for (int i = 0; i < stack_.size(); ++i) {
        const Page& entry = stack_.at(i);
        if (!entry.build)
            continue;
        QWidget* content = entry.build();
        if (!content)
            continue;
        auto* form = new AdaptiveForm;
        form->addRow(content);
        QWidget* old = pages_->widget(i + 1);
        const bool current = pages_->currentWidget() == old;
        QWidget* holder = framePage(form, entry.name, entry.title);
        pages_->insertWidget(i + 1, holder);
        if (current)
            pages_->setCurrentWidget(holder);
        pages_->removeWidget(old);
        old->hide();
        old->deleteLater();
    }
}

void SettingsView::keepSections(QWidget* page)
{
    for (QWidget* kept : {static_cast<QWidget*>(whatsapp_), static_cast<QWidget*>(methods_)})
        if (kept && page->isAncestorOf(kept))
            kept->setParent(nullptr);
}

void SettingsView::back()
{
    if (pages_->count() <= 1)
        return;
    QWidget* page = pages_->widget(pages_->count() - 1);
    if (!stack_.isEmpty())
        stack_.removeLast();
    pages_->setCurrentIndex(pages_->count() - 2);
    pages_->removeWidget(page);
    keepSections(page);
    page->deleteLater();
    pageShown(pages_->currentWidget());
}

QMessageBox* SettingsView::question() const
{
    return findChild<QMessageBox*>(QString(), Qt::FindDirectChildrenOnly);
}

void SettingsView::confirm(const QString& name, const QString& title, const QString& message,
                           const QString& confirmText, std::function<void()> confirmed)
{
    if (!question())
        CardConfirmation::ask(this, name, title, message, confirmText, std::move(confirmed));
}

void SettingsView::showError()
{
    // An error that stopped being true (choices the disk now holds) takes
    // its alert with it.
    auto* shown = findChild<QMessageBox*>(QStringLiteral("settings.error"), Qt::FindDirectChildrenOnly);
    if (shown && shown->isVisible() && !model_->accountError()) {
        shown->close();
        return;
    }
    if (!model_->accountError() || question())
        return;
    // However the alert closes, the error is cleared, so it does not come back.
    GuestsAlert::show(this, QStringLiteral("settings.error"), L10n::Common::error(), *model_->accountError(),
                      [model = QPointer<SettingsModel>(model_)] {
                          if (model)
                              model->clearAccountError();
                      });
}
