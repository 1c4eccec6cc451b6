#pragma once

#include "api/client/ZazorClient.h"
#include "api/schema/Schemas/FinanceImport.h"

#include <QCoro/QCoroTask>
#include <QtCore/QHash>
#include <QtCore/QString>

#include <memory>

// The run steps of the statement imports on their way to the service: at
// most one per import, whoever asks for it (the statement section's
// follower or the preview sheet's loop). A second caller while a step is
// in flight gets that step's answer instead of sending another.
class FinanceImportSteps {
public:
    using Import = Components::Schemas::FinanceImport;

    // The next step of the import, or the one already in flight; throws
    // the service's error.
    QCoro::Task<Import> run(ZazorClient client, QString importId);
    bool inFlight(const QString& importId) const;

private:
    struct Step;
    // Kept by every caller of a step, so that a step that outlives the
    // finance model still ends cleanly.
    std::shared_ptr<QHash<QString, std::shared_ptr<Step>>> steps_ =
        std::make_shared<QHash<QString, std::shared_ptr<Step>>>();
};
