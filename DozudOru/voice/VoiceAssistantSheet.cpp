/*
 * Builds the sheet's whole content in its constructor: it takes over the model, fills a context
 * with callbacks for the chat, then stacks a header with Done above the chat view.
 */
#include "DozudOru/voice/VoiceAssistantSheet.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/assistant/AssistantModel.h"
#include "DozudOru/assistant/AssistantView.h"
#include "DozudOru/assistant/view/AssistantChatView.h"
#include "DozudOru/mainwindow/SheetHeader.h"
#include "ZazorKit/session/Session.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Tabs.h"

#include <QtCore/QPointer>
#include <QtWidgets/QVBoxLayout>

VoiceAssistantSheet::VoiceAssistantSheet(AppData& data, AssistantModel* model, Session* session, Actions actions,
                                         QWidget* parent)
    : QWidget(parent), model_(model)
{
    setObjectName(QStringLiteral("voice.assistant"));
    // Callers create the model as a child of the voice button; reparenting it here makes it go
    // with this sheet instead of piling up there. It must not be null.
    model_->setParent(this);
    // Guarded, since the callback below may run after the session is gone and then answers null.
    const QPointer<Session> signedIn(session);
    AssistantChatContext context;
    context.data = &data;
    // The window's application state outlives its sheets.
    context.client = [&data] { return data.client(); };
    context.open = actions.open;
    context.openSettings = actions.openSettings;
    // Has to come before the context is moved into the chat view.
    AssistantView::fillCards(context, data, [model] { return model; }, [signedIn] { return signedIn.data(); });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new SheetHeader(L10n::Tabs::ai(), this);
    header->addDoneButton(QStringLiteral("voice.assistant.done"), actions.done);
    column->addWidget(header);
    chat_ = new AssistantChatView(*model_, std::move(context), this);
    // The stretch gives the chat all height the header leaves.
    column->addWidget(chat_, 1);
    setMinimumSize(520, 560);
}
