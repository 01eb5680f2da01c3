#pragma once

#include <gmock/gmock.h>

#include "engine/base/files.h"
#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "engine/ui/alert_dialog.h"
#include "framework/backend/client/application.h"
#include "framework/core/startup/yeln_framework_handler.h"
#include "framework/core/yeln_framework.h"
#include "standins/adverts/local_adverts.h"
#include "standins/analytics/local_analytics.h"
#include "standins/backend/backend_server.h"
#include "standins/consent/local_consent_library.h"
#include "standins/device/local_device.h"
#include "tests/support/interface.h"

namespace YelnGames::Framework {

/// The real framework scene with all stand-ins and the local server, in front of an empty game. A test fails when an
/// error is logged that it did not take.
class FrameworkTest : public ::testing::Test {
protected:
    FrameworkTest() { Launch(); }
    ~FrameworkTest() override {
        runtime.reset();
        EXPECT_THAT(errors_, ::testing::IsEmpty());
    }

    /// Ends the run, if there is one, and prepares another on the same device. Nothing is loaded yet.
    void Launch(DeviceFacts facts = {}) {
        runtime.reset();
        runtime.emplace(Runtime::Options{.steppedClock = launchTime_ += 1h});
        facts.dataPath = DevicePath();
        Device::Reset(std::move(facts));
        std::filesystem::create_directories(DevicePath());
        Preferences::Open(DevicePath() / "preferences.db");
        Harbex::Application::SetServer({server.Url(), server.ClientId(), server.ClientSecret()});
        StandIns::InstallAdverts(runtime->RootContainer());
        StandIns::InstallAnalytics(runtime->RootContainer());
        StandIns::InstallDevice(runtime->RootContainer());
        if (consentLibrary) runtime->RootContainer().BindInstance(*consentLibrary);
        StandIns::InstallConsent(runtime->RootContainer());
        Assets::Define("scenes/Main", R"({"nodes": []})");
        Author({{"isAdsEnabled", false}});
    }

    /// Changes fields of the settings asset, before `Start`.
    static void Author(const Json& fields) {
        Json document = *Assets::Document(YelnFrameworkSettings::kResource);
        document.update(fields);
        Assets::Define(YelnFrameworkSettings::kResource, DumpJson(document));
    }
    void WriteServerFile(const std::string& name, std::string_view text) {
        ASSERT_TRUE(WriteFile(folder_.Path() / "server" / name, text));
    }

    static void Start() { Scenes::LoadNow(Scenes::BuildList().front()); }
    /// Starts, accepts the terms if they are shown, and runs until the framework is ready.
    void StartUp() {
        Start();
        ASSERT_TRUE(StepUntil([] { return YelnFramework::IsReady() || Alert(); }));
        if (Alert()) Press("Accept");
        ASSERT_TRUE(StepUntil(YelnFramework::IsReady));
    }
    bool StepUntil(const std::function<bool()>& condition, Seconds limit = 60s) {
        for (const float end = Time::UnscaledNow() + limit.count(); !condition() && Time::UnscaledNow() < end;) {
            runtime->Step();
        }
        return condition();
    }

    static AlertDialog* Alert() { return Scenes::FindFirst<AlertDialog>(); }
    /// The title of the next alert, or a remark that none came.
    std::string AwaitAlert() { return StepUntil(Alert) ? Alert()->Title() : "(no alert)"; }
    /// Waits until the button of that name can be reached, and taps it.
    void Press(std::string_view name) {
        std::optional<Vec2> point;
        ASSERT_TRUE(StepUntil([&] { return (point = Testing::ButtonPoint(name)).has_value(); })) << name;
        Testing::Swipe(*point, *point);
    }

    /// A stand-in or, once started, a service of the framework.
    template <class T>
    T& Get() {
        const Handle<YelnFrameworkHandler>& handler = YelnFramework::frameworkHandler;
        return (handler ? handler->Services().container : runtime->RootContainer()).Resolve<T>();
    }
    /// The fields of each design event of that name, in this run and earlier ones.
    std::vector<Json> DesignEvents(std::string_view name) {
        std::vector<Json> events;
        for (const Json& record : Get<StandIns::LocalProductAnalytics>().Records()) {
            if (record.value("name", "") == name) events.push_back(record.at("fields"));
        }
        return events;
    }
    std::vector<std::string> TakeErrors() { return std::exchange(errors_, {}); }
    std::filesystem::path DevicePath() const { return folder_.Path() / "device"; }

private:
    TemporaryFolder folder_;
    WallTime launchTime_ = WallTime::clock::now();
    std::vector<std::string> errors_;
    Log::Listener listener_{[this](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors_.emplace_back(line);
    }};

protected:
    /// From the next `Launch` on, it takes the place of the stand-in.
    IConsentLibrary* consentLibrary = nullptr;
    StandIns::BackendServer server{folder_.Path() / "server"};
    std::optional<Runtime> runtime;
};

}  // namespace YelnGames::Framework
