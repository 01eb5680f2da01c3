#pragma once

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace Studio {

using OptionValue = std::variant<bool, int, float, double, std::string>;

/// A row of the console: a field, which is read on every frame that shows it, or a button.
struct OptionDefinition {
    template <class T>
    static OptionDefinition Property(std::string category, std::string name, std::function<T()> get,
                                     std::function<void(T)> set) {
        return {std::move(category), std::move(name), [get] { return OptionValue(get()); },
                [set](const OptionValue& value) { set(std::get<T>(value)); }};
    }
    static OptionDefinition Button(std::string category, std::string name, std::function<void()> action) {
        return {.category = std::move(category), .name = std::move(name), .action = std::move(action)};
    }

    std::string category;  ///< The section that it is listed in.
    std::string name;
    std::function<OptionValue()> getter;
    std::function<void(const OptionValue&)> setter;
    std::function<void()> action;
    int sortPriority = 0;  ///< Within a section a lower one comes first.
};

using OptionContainer = std::vector<OptionDefinition>;

/// The containers that the console shows, in order. They stay for the whole run. Main thread only.
inline std::vector<std::shared_ptr<const OptionContainer>>& ConsoleContainers() {
    static std::vector<std::shared_ptr<const OptionContainer>> containers;
    return containers;
}

}  // namespace Studio
