#include "DozudOru/aisettings/AiSettingsView.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/calls/chatai/TalkPersonalAiProfileSection.h"
#include "DozudOru/mainwindow/EmptyStateView.h"
#include "DozudOru/mainwindow/SheetHeader.h"
#include "DozudOru/root/layout/AdaptiveForm.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "l10n/generated/Ai.h"

#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

AiSettingsView::AiSettingsView(AppData* data, QWidget* parent) : QWidget(parent), pages_(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("aiSettings"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages_);

    auto* form = new AdaptiveForm(pages_);
    form->setObjectName(QStringLiteral("aiSettings.form"));
    int sections = 0;
    // The personal chat models belong to an account.
    if (data && !data->isLocal()) {
        form->addRow(new TalkPersonalAiProfileSection(TalkAiSession::of(*data)));
        ++sections;
    }
    auto* empty = new EmptyStateView(QStringLiteral("gearshape"), L10n::Ai::States::later(), QString(), pages_);
    empty->setObjectName(QStringLiteral("aiSettings.empty"));
    pages_->addWidget(form);
    pages_->addWidget(empty);
    pages_->setCurrentWidget(sections > 0 ? static_cast<QWidget*>(form) : empty);
}

bool AiSettingsView::showsSections() const
{
    return pages_->currentIndex() == 0;
}

QWidget* AiSettingsView::sheet(AppData* data, std::function<void()> done)
{
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("aiSettings.sheet"));
    content->setWindowTitle(L10n::Ai::Settings::title());
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* header = new SheetHeader(L10n::Ai::Settings::title(), content);
    header->addDoneButton(QStringLiteral("aiSettings.done"), std::move(done));
    layout->addWidget(header);
    layout->addWidget(new AiSettingsView(data, content), 1);
    return NativeLayout::sheetFrame(content);
}
