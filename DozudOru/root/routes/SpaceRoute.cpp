/*
 * Looks a space up by its identifier and keeps the page in the stack in step with the answer. The
 * lookup is a named task tied to the screen's appearance, and its key decides when it runs again.
 * load() writes the outcome into space_, searched_ and error_; refresh() alone turns these into a
 * page, so a change to them has to be followed by a call to it.
 */
#include "DozudOru/root/routes/SpaceRoute.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/StoreFailureText.h"
#include "DozudOru/root/routes/RoutePages.h"
#include "DozudOru/root/routes/RouteScreens.h"
#include "ZazorKit/session/Session.h"
#include "api/client/APIError.h"
#include "api/client/NetworkError.h"
#include "design-system/Theme.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Spaces.h"
#include "l10n/generated/Storage.h"
#include "store/LocalStore.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace space_route {

// The service's list of spaces, asked for when the store does not hold the
// space.
struct FetchAllSpaces {
    // Held by value, so a request under way does not reach back through the route that started it.
    ZazorClient client;
    QCoro::Task<QList<Space>> operator()() const { return client.spaces(); }
};

// The page has no parent until refresh() hands it to the stack. The route is the receiver of the
// click, so the connection ends with whichever of the two goes first.
QWidget* failure(const QString& text, SpaceRoute* route)
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("route.failure"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    column->addStretch(1);
    auto* label = new QLabel(text, page);
    label->setObjectName(QStringLiteral("route.error"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Theme::textMuted().current());
    label->setPalette(palette);
    column->addWidget(label);
    auto* retry = new QPushButton(L10n::Common::retry(), page);
    retry->setObjectName(QStringLiteral("route.retry"));
    retry->setFlat(true);
    QObject::connect(retry, &QPushButton::clicked, route, &SpaceRoute::retry);
    column->addWidget(retry, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return page;
}

}  // namespace space_route

SpaceRoute::SpaceRoute(QString id, AppData& data, Session* session, QWidget* parent)
    : Screen(parent), id_(std::move(id)), data_(data), session_(session), pages_(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("route.spaceLookup"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages_);
    addAppearanceTask(QStringLiteral("lookup"),
                      [this](TaskGuard guard) { return load(QPointer<SpaceRoute>(this), guard); });
    setTaskId(QStringLiteral("lookup"), lookupKey());
    connect(&data_, &AppData::revisionChanged, this, [this](AppData::Revision which) {
        if (which == AppData::Revision::circles)
            setTaskId(QStringLiteral("lookup"), lookupKey());
    });
    // Nothing is known yet, so this puts up the waiting page before the lookup has run.
    refresh();
}

QString SpaceRoute::lookupKey() const
{
    // Identifier "s1" at revision 3 gives "s1:3:0" at first and "s1:3:1" after one retry. The
    // attempt is part of the key because a retry changes neither of the other two.
    return id_ + QLatin1Char(':') + QString::number(data_.revision(AppData::Revision::circles)) + QLatin1Char(':')
        + QString::number(attempt_);
}

void SpaceRoute::retry()
{
    ++attempt_;
    setTaskId(QStringLiteral("lookup"), lookupKey());
}

QCoro::Task<> SpaceRoute::load(QPointer<SpaceRoute> self, TaskGuard guard)
{
    self->error_.reset();
    self->searched_ = false;
    self->refresh();
    const space_route::FetchAllSpaces fetch{self->session_ ? self->session_->client() : self->data_.client()};
    LocalStore& store = self->data_.store();
    const QString id = self->id_;
    // The outcome waits in locals until the check after the try block: the route may be destroyed
    // while the store is answering, and a handler writing through `self` would then follow a null
    // pointer.
    std::optional<QString> failure;
    std::optional<Space> found;
    try {
        found = co_await store.findSpace(LocalStore::SpaceLookup::id(id), fetch);
    } catch (const ZazorClient::APIError& error) {
        failure = error.message;
    } catch (const ZazorClient::NetworkError&) {
        failure = L10n::Spaces::noConnection();
    } catch (const std::exception& error) {
        failure = L10n::Storage::saveFailed(StoreFailureText::reason(error));
    }
    // A replaced or abandoned lookup changes nothing.
    if (!self || !guard)
        co_return;
    // A failure leaves space_ alone, so a space found earlier stays on screen. An answer without a
    // space does overwrite it, and with searched_ set the page becomes the "no longer here"
    // message.
    if (failure) {
        self->error_ = failure;
    } else {
        self->space_ = found;
        self->searched_ = true;
    }
    self->refresh();
}

void SpaceRoute::refresh()
{
    QWidget* page = nullptr;
    if (space_) {
        // Rebuilding for an equal space would throw away the state of the screen the user is in.
        if (shown_ == space_ && pages_->count() > 0)
            return;
        shown_ = space_;
        page = RouteScreens::buildSpace(*space_, RouteScreens::Context{data_, session_});
    } else {
        // Forgotten here so that the same space, found again later, gets its screen built anew.
        shown_.reset();
        page = error_ ? space_route::failure(*error_, this) : RoutePages::notFound(searched_);
    }
    RoutePages::showOnly(*pages_, page);
}
