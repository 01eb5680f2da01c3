/*
 * Gives each test a running backend client with its own folder, local server and container of
 * services. `Launch` replaces the runtime and settings and binds the services anew, `LogIn` brings
 * up the session, and `StepUntil` moves the clock while a test waits. Logged errors gather in one
 * list, which has to be empty when the test ends.
 */
#include "tests/framework/backend/backend_fixture.h"

#include "framework/backend/harbex_analytics_service.h"
#include "framework/backend/harbex_app_configuration.h"
#include "framework/backend/harbex_assets_service.h"
#include "framework/backend/harbex_handler.h"
#include "framework/backend/harbex_live_ops_calendar.h"
#include "framework/backend/harbex_player_comm_service.h"
#include "framework/backend/harbex_storage_service.h"
#include "framework/backend/server_request_handler.h"
#include "framework/backend/yeln_harbex_installer.h"
#include "framework/core/common/exp_backoff.h"

namespace YelnGames::Framework {

BackendTest::BackendTest()
    : listener_([this](LogLevel level, std::string_view line) {
          if (level == LogLevel::Error) errors_.emplace_back(line);
      }) {
    server.RecordRequests();
    Launch();
}

BackendTest::~BackendTest() {
    // The run ends before the check, so that errors logged during its teardown count too.
    runtime.reset();
    EXPECT_THAT(errors_, testing::IsEmpty());
}

void BackendTest::Launch(const std::string& device) {
    runtime.emplace();
    // The folder is named after the device, so launching on the same name finds the files of the
    // former run.
    Device::Reset({.dataPath = folder.Path() / device});
    Preferences::Open(Device::DataPath() / "preferences.db");
    Harbex::Application::SetServer(address);

    Container& container = runtime->RootContainer();
    // Settings are created afresh for each run, so values set by an earlier configuration cannot
    // leak into it.
    container.BindInstance(settings.emplace());
    container.Bind<ExpBackoff>().Transient();
    YelnHarbexInstaller(container).InstallSessionBindings();
    container.Bind<HarbexHandler>();
    container.Bind<HarbexAnalyticsService>();
    container.Bind<HarbexAppConfiguration>();
    container.Bind<HarbexAssetsService>();
    container.Bind<HarbexPlayerCommService>();
    container.Bind<HarbexLiveOpsCalendar>();
    container.Bind<HarbexStorageService>();
    container.Bind<ServerRequestHandler>();
    container.Start();
    container.Inject(Get<ServerRequestHandler>());
    Get<HarbexHandler>().Init();
}

bool BackendTest::LogIn() {
    // The task is taken before the login starts, so that the first outcome cannot be missed.
    const Task<> firstOutcome = Sessions().Init();
    Sessions().StartLogin();
    Await(firstOutcome);
    return Sessions().IsReady();
}

void BackendTest::LaunchOnCopyOfDevice(const std::string& name) {
    const std::filesystem::path original = Device::DataPath();
    // Ends the run first, so that its files are no longer in use while they are copied.
    runtime.reset();
    std::filesystem::copy(original, folder.Path() / name, std::filesystem::copy_options::recursive);
    std::filesystem::remove(folder.Path() / name / "preferences.db");
    Launch(name);
}

bool BackendTest::StepUntil(const std::function<bool()>& condition, Seconds limit) {
    // The limit counts unscaled clock time, not real time. The condition is asked again at the
    // end, so one met on the last step still counts, and it must bear being called repeatedly.
    const float end = Time::UnscaledNow() + limit.count();
    while (!condition() && Time::UnscaledNow() < end) runtime->Step();
    return condition();
}

void BackendTest::WriteServerFile(const std::string& name, std::string_view text) {
    ASSERT_TRUE(WriteFile(folder.Path() / "server" / name, text));
}

}  // namespace YelnGames::Framework
