#pragma once

#include <gmock/gmock.h>

#include "engine/base/files.h"
#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/host/device.h"
#include "engine/scene/runtime.h"
#include "engine/storage/preferences.h"
#include "framework/backend/client/application.h"
#include "framework/backend/harbex_session_service.h"
#include "framework/core/settings/yeln_framework_settings.h"
#include "standins/backend/backend_server.h"

namespace YelnGames::Framework {

using StandIns::BackendFault;

/// The backend services on a stepped clock, against the local server on a real socket. A test fails when an error is
/// logged that it did not take.
class BackendTest : public testing::Test {
protected:
    BackendTest();
    ~BackendTest() override;

    /// Ends the run, if there is one, and starts another on the device of that name. Nobody is logged in yet.
    void Launch(const std::string& device = "phone");
    /// The start-up's login step. False when the first attempt failed.
    bool LogIn();
    /// A run on a second device that has the first one's account, and none of its preferences.
    void LaunchOnCopyOfDevice(const std::string& name);

    template <class Service>
    Service& Get() {
        return runtime->RootContainer().Resolve<Service>();
    }
    HarbexSessionService& Sessions() { return Get<HarbexSessionService>(); }
    Harbex::Session& Session() { return Sessions().Get().GetAdaptee(); }

    /// Steps until the task has ended, and answers its result or throws its failure.
    template <class T>
    T Await(const Task<T>& task) {
        EXPECT_TRUE(StepUntil([&] { return task.IsDone(); }));
        if constexpr (!std::is_void_v<T>) {
            return task.Result();
        } else if (task.State()) {
            task.State()->ThrowUnlessSucceeded();
        }
    }
    bool StepUntil(const std::function<bool()>& condition, Seconds limit = 120s);

    void WriteServerFile(const std::string& name, std::string_view text);
    std::size_t Count(const std::string& pathPart) const { return server.Requests(pathPart).size(); }
    Json LastBody(const std::string& pathPart) const {
        return ParseJson(server.Requests(pathPart).at(Count(pathPart) - 1).body).value();
    }
    std::vector<std::string> TakeErrors() { return std::exchange(errors_, {}); }

    TemporaryFolder folder;
    StandIns::BackendServer server{folder.Path() / "server"};
    /// What the next `Launch` talks to.
    Harbex::ServerSettings address{server.Url(), server.ClientId(), server.ClientSecret()};
    std::optional<YelnFrameworkSettings> settings;
    std::optional<Runtime> runtime;

private:
    std::vector<std::string> errors_;
    Log::Listener listener_;
};

}  // namespace YelnGames::Framework
