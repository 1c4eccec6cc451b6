#pragma once

#include "DozudOruWidgets/WidgetProvider.h"

// The bundle's widgets as the host asks for them, each live on the user's
// exchange folder.
class BundleWidgetProvider : public WidgetProvider {
public:
    QStringList kinds() const override;
    QString displayName(const QString& kind) const override;
    QStringList families(const QString& kind) const override;
    QWidget* createWidget(const QString& kind, const QString& family, QWidget* parent) override;
};
