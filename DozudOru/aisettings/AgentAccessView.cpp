/*
 * Builds the agent-access section and keeps its widgets in step with an AgentAccessModel that it
 * creates as its child. Clicks, the application's return to the front and the appearance task
 * start requests on the model; its changed signal then leads to refresh(), which redraws from the
 * model's state alone.
 */
#include "DozudOru/aisettings/AgentAccessView.h"

#include "DozudOru/aisettings/AgentAccessModel.h"
#include "DozudOru/aisettings/AiSettingsWidgets.h"
#include "DozudOru/root/layout/AdaptiveForm.h"
#include "DozudOru/root/layout/ProgressSpinner.h"
#include "design-system/Theme.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Ai.h"

#include <QtCore/QPointer>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

AgentAccessView::AgentAccessView(AiSettingsEnvironment environment, QWidget* parent)
    : Screen(parent), model_(new AgentAccessModel(environment.client, environment.openUrl, this))
{
    setObjectName(QStringLiteral("agentAccess"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* form = new AdaptiveForm(this);
    layout->addWidget(form);
    QWidget* box = AiSettingsWidgets::section(QStringLiteral("agentAccess.section"));
    QVBoxLayout* rows = AiSettingsWidgets::rows(box);
    rows->addWidget(AiSettingsWidgets::text(QStringLiteral("agentAccess.intro"), L10n::Ai::Agents::intro(),
                                            TypeScale::Style::body, Theme::text()));
    status_ = AiSettingsWidgets::text(QStringLiteral("agentAccess.status"), QString(), TypeScale::Style::body,
                                      Theme::textMuted());
    rows->addWidget(status_);
    const QPointer<AgentAccessModel> model(model_);
    manage_ = AiSettingsWidgets::button(QStringLiteral("agentAccess.manage"), L10n::Ai::Agents::manage(), [model] {
        if (model)
            model->openAgentSettings();
    });
    refresh_ = AiSettingsWidgets::button(QStringLiteral("agentAccess.refresh"), L10n::Ai::Agents::refresh(), [model] {
        if (model)
            model->loadAccess();
    });
    spinner_ = new ProgressSpinner;
    spinner_->setObjectName(QStringLiteral("agentAccess.opening"));
    // The casts give the list one element type, since the buttons and the spinner are declared
    // with different pointer types.
    for (QWidget* row : {static_cast<QWidget*>(manage_), static_cast<QWidget*>(refresh_), spinner_})
        rows->addWidget(row, 0, Qt::AlignLeft);
    form->addRow(box);
    connect(model_, &AgentAccessModel::changed, this, &AgentAccessView::refresh);
    // Back from the browser, the access may have changed.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [model](Qt::ApplicationState state) {
        // The disabled refresh button does not hold back this path, so loads can overlap; the
        // model then applies the newest answer only.
        if (state == Qt::ApplicationActive && model)
            model->loadAccess();
    });
    addAppearanceTask(QStringLiteral("load"), [this](TaskGuard) { return model_->loadAccess(); });
    // Draws the starting state, as the connection above redraws only on a change.
    refresh();
}

void AgentAccessView::refresh()
{
    const QString status = model_->status();
    // The status word is part of the text key, such as ai.agents.restricted, so a new word in
    // status() needs a string of its own.
    status_->setText(L10n::string(QStringLiteral("ai.agents.") + status, {}));
    status_->setObjectName(QStringLiteral("agentAccess.status.") + status);
    // canManage() looks only at the last answer, so the button stays during a reload and after the
    // page failed to open. Disabling it while opening keeps a second click from sending another
    // request.
    manage_->setVisible(model_->canManage());
    manage_->setEnabled(!model_->opening());
    refresh_->setEnabled(!model_->loading());
    spinner_->setVisible(model_->opening());
}
