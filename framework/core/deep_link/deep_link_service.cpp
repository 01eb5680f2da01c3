/*
 * Turns incoming link texts into parsed data, remembers the last good one and tells the listeners
 * of `DeepLinkAction`. The launch link and later links share one handler, which parses the URI,
 * then its query, and changes state only when both succeed. A link that fails leaves the previous
 * one active.
 */
#include "framework/core/deep_link/deep_link_service.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/base/strings.h"
#include "engine/host/device.h"
#include "framework/core/yeln_framework.h"

namespace YelnGames::Framework {
namespace {

void DebugLog(std::string_view message) {
    YelnLog::Log("DeepLink", message);
}

}  // namespace

void DeepLinkData::AddParam(const std::string& name, const std::optional<std::string>& value, bool overrideExisting) {
    if (!value) return;
    // Names match exactly here, case included. With "id" at "1", adding "id" as "2" changes
    // nothing unless `overrideExisting` is set.
    const auto existing = std::ranges::find(Params, name, &Parameters::value_type::first);
    if (existing == Params.end()) {
        Params.emplace_back(name, *value);
    } else if (overrideExisting) {
        existing->second = *value;
    }
}

std::string DeepLinkData::ToString() const {
    if (Uri.AbsoluteUri().empty()) return "Something went wrong while serializing event!";
    std::string text = "Deeplink Data : " + Uri.AbsoluteUri();
    for (const auto& [name, value] : Params) text += fmt::format("  ***** {} : {}", name, value);
    return text;
}

void DeepLinkService::Init() {
    Device::LinkActivated().Subscribe(this, &DeepLinkService::OnDeepLinkActivated);
    // The launch link is handled within this call, so a listener must subscribe to
    // `DeepLinkAction` before `Init` to hear it.
    if (!Device::Facts().launchLink.empty()) OnDeepLinkActivated(Device::Facts().launchLink);
    DebugLog("Initialize");
}

void DeepLinkService::OnDeepLinkActivated(const std::string& url) {
    const std::optional<DeepLinkData> data = TryParseUrl(url);
    if (!data) {
        DebugLog("Fail: " + url);
        return;
    }
    // Both fields are set before the event fires, so a listener that asks the service for the
    // active link gets the new one.
    activeDeepLinkData_ = data;
    activeDeeplinkURL_ = data->Uri.AbsoluteUri();
    DeepLinkAction.Fire(*data);
    YelnFramework::TrackEvent("deep_link_activate", {{"dl_url", url}});
    DebugLog("Success: " + url);
}

std::optional<DeepLinkData> DeepLinkService::TryParseUrl(const std::string& url) {
    const std::optional<Uri> uri = Uri::Parse(url);
    const auto parameters = uri ? ParseQuery(uri->Query()) : std::nullopt;
    if (!parameters) {
        DebugLog("Failed to parse url: " + url);
        return std::nullopt;
    }
    DeepLinkData data{*uri, {}};
    for (const auto& [name, value] : *parameters) data.AddParam(name, value);
    DebugLog(data.ToString());
    return data;
}

std::optional<DeepLinkData::Parameters> DeepLinkService::ParseQuery(std::string_view query) {
    // A query of nothing but question marks finds no other character; the minimum then removes the
    // whole text and no more.
    query.remove_prefix(std::min(query.find_first_not_of('?'), query.size()));
    DeepLinkData::Parameters parameters;
    for (const std::string_view piece : Split(query, '&')) {
        const std::vector<std::string_view> parts = Split(piece, '=');
        // "flag" splits into one part and "a=b=c" into three, so both are skipped, while "a="
        // keeps an empty value if the split keeps empty parts.
        if (parts.size() != 2) continue;
        const std::optional<std::string> value = Uri::Unescape(parts[1]);
        // One value that cannot be decoded rejects the whole link, not just its own parameter.
        if (!value) return std::nullopt;
        // Names are compared and stored as written, still escaped; only values are decoded.
        const auto hasThisName = [&](const auto& parameter) { return EqualsIgnoringCase(parameter.first, parts[0]); };
        if (std::ranges::none_of(parameters, hasThisName)) parameters.emplace_back(parts[0], *value);
    }
    return parameters;
}

}  // namespace YelnGames::Framework
