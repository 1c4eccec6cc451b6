#include "DozudOru/aisettings/AiSettingsView.h"
#include "DozudOru/calls/chatai/TalkPersonalAiProfileSection.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "l10n/generated/Ai.h"
#include "testing/WaitFor.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace ai_settings_view_test {

using namespace app_data_fixture;

class AiSettingsViewTest : public AppDataTest {};

TEST_F(AiSettingsViewTest, AnAccountSeesItsPersonalChatModelsAGuestTheEmptyState)
{
    service.answer("GET /api/v1/talk/ai/personal", 200,
                   R"({"personalSettings":{"text":{"provider":"openai","model":"gpt-4.1"}},"modelChoices":[]})");
    const std::unique_ptr<AppData> signedIn = account();
    AiSettingsView withAccount(signedIn.get());
    withAccount.show();
    auto* personal = withAccount.findChild<TalkPersonalAiProfileSection*>();
    ASSERT_NE(personal, nullptr);
    EXPECT_TRUE(withAccount.showsSections());
    EXPECT_TRUE(personal->isVisible());
    EXPECT_FALSE(withAccount.findChild<QWidget*>("aiSettings.empty")->isVisible());
    ASSERT_TRUE(waitFor([&] { return personal->state().has_value(); }));
    EXPECT_EQ(service.count("GET /api/v1/talk/ai/personal"), 1);

    // A guest, and a picture of the screen without the application state:
    // nothing to set, said in words, and nothing asked of the service.
    const std::unique_ptr<AppData> visitor = guest();
    for (AppData* data : {visitor.get(), static_cast<AppData*>(nullptr)}) {
        AiSettingsView view(data);
        view.show();
        EXPECT_FALSE(view.showsSections());
        EXPECT_EQ(view.findChild<TalkPersonalAiProfileSection*>(), nullptr);
        auto* empty = view.findChild<QWidget*>("aiSettings.empty");
        ASSERT_NE(empty, nullptr);
        EXPECT_TRUE(empty->isVisible());
        QStringList texts;
        for (const QLabel* label : empty->findChildren<QLabel*>())
            texts << label->text();
        EXPECT_TRUE(texts.contains(L10n::Ai::States::later()));
    }
    EXPECT_EQ(service.count("GET /api/v1/talk/ai/personal"), 1);
}

TEST_F(AiSettingsViewTest, TheSheetHasItsTitleAndDone)
{
    bool done = false;
    std::unique_ptr<QWidget> sheet(AiSettingsView::sheet(nullptr, [&done] { done = true; }));
    EXPECT_NE(sheet->findChild<AiSettingsView*>(), nullptr);
    QStringList texts;
    for (const QLabel* label : sheet->findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(L10n::Ai::Settings::title()));
    sheet->findChild<QPushButton*>("aiSettings.done")->click();
    EXPECT_TRUE(done);
}

}  // namespace ai_settings_view_test
