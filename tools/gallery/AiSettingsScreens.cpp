#include "DozudOru/aisettings/AiSettingsView.h"
#include "tools/gallery/Gallery.h"
#include "tools/gallery/GalleryWorkspace.h"

namespace {

// The AI settings sheet of an account (its own chat models), and with
// nothing to set, as a guest sees it.
const bool registered = [] {
    Gallery::add({QStringLiteral("ai-settings"), {QStringLiteral("account"), QStringLiteral("nothing")}, QSize(560, 520),
                  [](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
                      workspace.service().answer(
                          QStringLiteral("GET /api/v1/talk/ai/personal"), 200,
                          R"({"personalSettings":{"text":{"provider":"anthropic","model":"claude-sonnet"}},
                              "modelChoices":[{"provider":"anthropic","model":"claude-sonnet","speech":false},
                                              {"provider":"openai","model":"whisper-1","speech":true}]})");
                      AppData* data = state == QStringLiteral("account") ? &workspace.data() : nullptr;
                      return AiSettingsView::sheet(data, [] {});
                  }});
    return true;
}();

}  // namespace
