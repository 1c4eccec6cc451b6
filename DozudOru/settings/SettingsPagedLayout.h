#pragma once

#include "DozudOru/settings/SettingsSections.h"
#include "api/records/AvatarTraits.h"

#include <QtCore/QString>

#include <functional>
#include <optional>

class QVBoxLayout;
class QWidget;
class SettingsModel;

// The settings window while the pixel world is on: a profile header and
// short rows, most of which open a page of their own over the window. The
// pages hold the same sections as the single-page layout.
namespace SettingsPagedLayout {

struct Context {
    SettingsSections::Actions actions;
    // Opens a page of sections, built again whenever the model changes.
    std::function<void(std::function<QWidget*()> build, const QString& name, const QString& title)> openPage;
    // Learns how a row opens the page of this name, so that the window can
    // open it again by itself (a window made anew opens where the one
    // before it stood).
    std::function<void(const QString& page, std::function<void()> open)> offer;
    // The sections the window keeps across rebuilds (signed in only).
    QWidget* whatsapp = nullptr;
    QWidget* methods = nullptr;
    std::function<void()> openPrivacy;
};

// Fills the window's column with the paged layout's sections.
void build(QVBoxLayout* column, SettingsModel& model, const Context& context);

// The brain dump waits this long after the window has gone.
inline constexpr int dumpDelayMs = 450;

}  // namespace SettingsPagedLayout
