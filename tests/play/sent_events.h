#pragma once

#include "engine/base/json.h"
#include "engine/di/container.h"
#include "engine/scene/runtime.h"
#include "standins/analytics/local_analytics.h"

namespace App {

/// The parameters of each event of this name that the app-events sink has received, oldest first.
inline std::vector<Engine::Json> SentEvents(std::string_view name) {
    std::vector<Engine::Json> events;
    for (const Engine::Json& record :
         Engine::Runtime::Current().RootContainer().Resolve<StandIns::LocalAppEvents>().Records()) {
        if (record["kind"] == "event" && record["name"] == name) events.push_back(record["parameters"]);
    }
    return events;
}

}  // namespace App
