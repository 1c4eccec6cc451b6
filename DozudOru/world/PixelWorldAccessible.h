#pragma once

#include <QtWidgets/QAccessibleWidget>

class PixelWorldView;

// What screen readers see of the pixel world: one picture named after the
// island in focus, adjustable: increasing shows the next island, decreasing
// the previous one (past either end the host is asked for the overview).
class PixelWorldAccessible : public QAccessibleWidget {
public:
    explicit PixelWorldAccessible(PixelWorldView* view);

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

    // Makes every pixel world answer with this interface; once is enough.
    static void install();
};
