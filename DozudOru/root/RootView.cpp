#include "DozudOru/root/RootView.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppPreferences.h"
#include "DozudOru/app/MacNavigation.h"
#include "DozudOru/app/MacSceneState.h"
#include "DozudOru/root/WidgetBridge.h"
#include "ZazorKit/models/DeviceStorage.h"
#include "ZazorKit/session/Session.h"
#include "design-system/TypeScale.h"
#include "l10n/generated/Desktop.h"
#include "l10n/generated/Guest.h"
#include "l10n/generated/Storage.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

RootView::RootView(Session& session, AppPreferences& preferences, QWidget* parent)
    : QStackedWidget(parent), session_(session), preferences_(preferences)
{
    setObjectName(QStringLiteral("root"));
    loading_ = new QWidget(this);
    loading_->setObjectName(QStringLiteral("root.loading"));
    addWidget(loading_);

    signedOut_ = new QWidget(this);
    signedOut_->setObjectName(QStringLiteral("root.signedOut"));
    auto* layout = new QVBoxLayout(signedOut_);
    layout->addStretch();
    auto* name = new QLabel(L10n::Desktop::appName(), signedOut_);
    name->setFont(TypeScale::font(TypeScale::Style::largeTitle));
    name->setAlignment(Qt::AlignCenter);
    layout->addWidget(name);
    auto* local = new QPushButton(L10n::Guest::continueLocal(), signedOut_);
    local->setObjectName(QStringLiteral("root.continueLocal"));
    connect(local, &QPushButton::clicked, this, [this] { session_.startLocal(); });
    layout->addWidget(local, 0, Qt::AlignCenter);
    layout->addStretch();
    addWidget(signedOut_);

    failure_ = new QLabel(this);
    failure_->setObjectName(QStringLiteral("root.failure"));
    failure_->setAlignment(Qt::AlignCenter);
    failure_->setWordWrap(true);
    addWidget(failure_);

    connect(&session_, &Session::stateChanged, this, &RootView::follow);
    follow();
}

RootView::~RootView()
{
    close();
}

MacNavigation* RootView::navigation() const
{
    return navigation_;
}

void RootView::follow()
{
    const Session::State& state = session_.state();
    switch (state.kind()) {
    case Session::State::Kind::loading:
        close();
        setCurrentWidget(loading_);
        return;
    case Session::State::Kind::guest:
        close();
        setCurrentWidget(signedOut_);
        return;
    case Session::State::Kind::local:
    case Session::State::Kind::signedIn: {
        const AuthUser& user = *state.user();
        const bool local = state.kind() == Session::State::Kind::local;
        if (data_ && data_->userId() == user.id && data_->isLocal() == local)
            return;
        close();
        open(user, local);
        return;
    }
    }
}

void RootView::open(const AuthUser& user, bool local)
{
    try {
        data_ = std::make_unique<AppData>(user.id, local ? session_.onlineClient() : session_.client(user.id),
                                          local ? std::optional<AuthUser>(user) : std::nullopt);
    } catch (const std::exception& error) {
        failure_->setText(L10n::Storage::openFailed(QString::fromUtf8(error.what())));
        setCurrentWidget(failure_);
        return;
    }
    if (local)
        session_.useLocalClient(data_->client());
    DeviceStorage::setCurrentAccount(local ? std::nullopt : std::optional<QString>(user.id));
    WidgetBridge::activate(user.id);
    preferences_.setCloudAccount(user.id);
    data_->setPreferences(&preferences_);
    MacSceneState::shared().setData(data_.get());
    navigation_ = new MacNavigation(user, *data_, preferences_, this);
    addWidget(navigation_);
    setCurrentWidget(navigation_);
}

void RootView::close()
{
    if (!data_)
        return;
    if (MacSceneState::shared().data() == data_.get())
        MacSceneState::shared().setData(nullptr);
    if (navigation_) {
        removeWidget(navigation_);
        delete navigation_;
    }
    data_.reset();
    DeviceStorage::setCurrentAccount(std::nullopt);
}
