#include "app/application.h"

#include <gmock/gmock.h>

#include "engine/assets/assets.h"
#include "engine/base/files.h"
#include "engine/host/device.h"
#include "engine/render/bitmap.h"
#include "engine/storage/preferences.h"

namespace App {
namespace {

using namespace Engine;

Options Headless(const std::filesystem::path& dataDir) {
    return {.dataDir = dataDir, .offline = true, .size = glm::ivec2(90, 160), .headless = true};
}

TEST(Application, KeepsItsIdentityAndPreferencesInTheDataFolder) {
    const TemporaryFolder folder;
    std::string firstId;
    {
        const Application application(Headless(folder.Path() / "new"));
        firstId = Device::Facts().uniqueId;
        Preferences::SetInt("level", 7);
    }
    {
        const Application application(Headless(folder.Path() / "new"));
        EXPECT_NE(firstId, "");
        EXPECT_EQ(Device::Facts().uniqueId, firstId);
        EXPECT_EQ(Preferences::GetInt("level"), 7);
    }
    const Application another(Headless(folder.Path() / "another"));
    EXPECT_NE(Device::Facts().uniqueId, firstId) << "each installation has an identity of its own";
}

TEST(Application, SaysPlainlyThatItCannotSave) {
    const TemporaryFolder folder;
    ASSERT_TRUE(WriteFile(folder.Path() / "file", ""));
    EXPECT_THAT([&] { Application(Headless(folder.Path() / "file/data")); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("cannot save in")));
}

TEST(Application, RunsNoFramesWhilePausedAndTakesScreenshotsWithoutADisplay) {
    const TemporaryFolder folder;
    Application application(Headless(folder.Path()));
    Assets::Define("build", R"({"firstScene": "scenes/Red"})");
    Assets::Define("scenes/Red", R"({"nodes": [{"components": {"Camera": {"background": "#FF0000"}}}]})");
    application.Start();
    for (const bool paused : {false, true, false}) {
        application.GetRuntime().SetPaused(paused);
        application.Step();
    }
    EXPECT_EQ(Time::Frame(), 2);

    application.Screenshot(folder.Path() / "shot.png");
    const Bitmap shot = Bitmap::Load(folder.Path() / "shot.png");
    EXPECT_EQ(shot.height, 160);
    EXPECT_EQ(shot.At(89, 159), (Color32{255, 0, 0}));
}

}  // namespace
}  // namespace App
