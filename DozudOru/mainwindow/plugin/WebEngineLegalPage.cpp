/*
 * Shows a document in a web view with scripts off and a profile of its own, and tells the hooks
 * how a load ended. The exported function asks WebEngineStart::ready() first and then makes the
 * page; load() sends the request with the caller's headers, and the engine's loading changes come
 * back through report().
 */
#include "DozudOru/mainwindow/LegalWebPage.h"
#include "DozudOru/mainwindow/plugin/WebEngineStart.h"

#include <QtCore/QPointer>
#include <QtWebEngineCore/QWebEngineHttpRequest>
#include <QtWebEngineCore/QWebEngineLoadingInfo>
#include <QtWebEngineCore/QWebEnginePage>
#include <QtWebEngineCore/QWebEngineProfile>
#include <QtWebEngineCore/QWebEngineSettings>
#include <QtWebEngineWidgets/QWebEngineView>

namespace {

class WebEngineLegalPage final : public LegalWebPage {
public:
    WebEngineLegalPage(const Hooks& hooks, QWidget* parent)
        : profile_(new QWebEngineProfile), view_(new QWebEngineView(parent)), hooks_(hooks)
    {
        // Off the record (no storage name): cookies, storage and cache stay
        // in memory and go with the profile, after the view.
        profile_->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        profile_->setSpellCheckEnabled(false);
        QWebEngineSettings* settings = profile_->settings();
        settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
        // A link of a scheme the engine does not load itself (mailto, this
        // program's own) would start another program from a document page.
        settings->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
        view_->setObjectName(QStringLiteral("legal.web"));
        auto* page = new QWebEnginePage(profile_, view_);
        page->setBackgroundColor(hooks.background);
        // The view is the connection's context, so no report arrives once the view is gone.
        QObject::connect(page, &QWebEnginePage::loadingChanged, view_, [this](const QWebEngineLoadingInfo& info) {
            report(info.status());
        });
        view_->setPage(page);
        view_->setContextMenuPolicy(Qt::NoContextMenu);
    }

    ~WebEngineLegalPage() override
    {
        // The web page is the view's child and uses the profile, so the view has to go first. If
        // the parent widget already deleted it, the pointer is null and this does nothing.
        delete view_;
        delete profile_;
    }

    QWidget* widget() const override { return view_; }

    void load(const QUrl& url, const Headers& headers) override
    {
        if (!view_)
            return;
        QWebEngineHttpRequest request(url);
        for (const auto& [name, value] : headers)
            request.setHeader(name, value);
        view_->load(request);
    }

private:
    void report(QWebEngineLoadingInfo::LoadStatus status) const
    {
        switch (status) {
        case QWebEngineLoadingInfo::LoadSucceededStatus:
            if (hooks_.finished)
                hooks_.finished();
            break;
        case QWebEngineLoadingInfo::LoadFailedStatus:
            if (hooks_.failed)
                hooks_.failed();
            break;
        // A start or a stop is neither success nor failure, so no hook hears of it.
        case QWebEngineLoadingInfo::LoadStartedStatus:
        case QWebEngineLoadingInfo::LoadStoppedStatus:
            break;
        }
    }

    QWebEngineProfile* profile_;
    QPointer<QWebEngineView> view_;
    Hooks hooks_;
};

}  // namespace

extern "C" Q_DECL_EXPORT LegalWebPage* zazor_make_legal_web_page(const LegalWebPage::Hooks& hooks, QWidget* parent)
{
    // This comes before the constructor because that makes a profile at once, and the engine needs
    // the shared context by then.
    if (!WebEngineStart::ready())
        return nullptr;
    return new WebEngineLegalPage(hooks, parent);
}
