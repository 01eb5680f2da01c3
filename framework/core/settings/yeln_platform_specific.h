#pragma once

#include <optional>
#include <string>

#include "engine/host/device.h"
#include "framework/prelude.h"

namespace Engine {
template <class T>
class Fields;
}

namespace YelnGames::Framework {

/// A setting with one value per mobile platform, so that one asset serves both builds.
template <class T>
class YelnPlatformSpecific {
public:
    static void Describe(Fields<YelnPlatformSpecific>& f) {
        f.Optional("iOS", &YelnPlatformSpecific::iOS_);
        f.Optional("android", &YelnPlatformSpecific::android_);
    }

    /// The running platform's value.
    const T& Value() const { return ValueFor(Device::Facts().platform); }
    const T& ValueFor(Platform platform) const { return platform == Platform::Android ? android_ : iOS_; }
    void SetValue(T value, Platform platform) { (platform == Platform::Ios ? iOS_ : android_) = std::move(value); }

    bool operator==(const YelnPlatformSpecific&) const = default;

protected:
    T iOS_{};
    T android_{};
};

class YelnPlatformSpecificString : public YelnPlatformSpecific<std::optional<std::string>> {
public:
    YelnPlatformSpecificString() = default;
    YelnPlatformSpecificString(std::optional<std::string> iOSValue, std::optional<std::string> androidValue) {
        iOS_ = std::move(iOSValue);
        android_ = std::move(androidValue);
    }

    /// `Value`, with the empty text for an absent one.
    std::string Text() const { return Value().value_or(""); }
};

using YelnPlatformSpecificInt = YelnPlatformSpecific<int>;

}  // namespace YelnGames::Framework
