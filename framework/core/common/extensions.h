#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "engine/assets/assets.h"
#include "engine/assets/type_registry.h"
#include "engine/base/event.h"
#include "engine/base/log.h"
#include "engine/di/container.h"
#include "engine/sdk/event_parameters.h"
#include "framework/prelude.h"

namespace Engine {
class Canvas;
struct Bitmap;
}  // namespace Engine

// The small operations of the framework's common library.
namespace YelnGames::Framework {

namespace DictionaryExtensions {

/// Every pair of both; on equal keys `second` wins.
template <class Map>
Map Merge(Map first, const Map& second) {
    for (const auto& [key, value] : second) first.insert_or_assign(key, value);
    return first;
}

inline EventParameters Merge(EventParameters first, const EventParameters& second) {
    first.SetAll(second);
    return first;
}

}  // namespace DictionaryExtensions

namespace Extensions {

/// -1 when no element matches.
template <class Sequence, class Predicate>
int FindIndex(const Sequence& sequence, Predicate predicate) {
    int index = 0;
    for (const auto& element : sequence) {
        if (predicate(element)) return index;
        ++index;
    }
    return -1;
}

/// A height in screen pixels, in the canvas's units.
float HeightForCanvas(const Canvas& canvas, float height);
/// Stacks `first` on top of `second`, centred on each other. They share one row, which shows `second`.
void CombineTextures(Bitmap& combined, const Bitmap& first, const Bitmap& second);
void CopyToClipboard(std::string_view text);

}  // namespace Extensions

namespace ObservableExtensions {

/// For every value of `source`, switches `onNext` over to the `Event` or `Observable` that `selector` picks for it.
/// It all ends with `owner`.
template <class Stream, class Selector, class OnNext>
void SelectObservable(const Object* owner, Stream& source, Selector selector, OnNext onNext) {
    // Owns the subscription to the inner stream, so replacing it drops that stream.
    const auto inner = std::make_shared<std::optional<Object>>();
    source.Subscribe(owner, [=, owner = Handle(owner)](const auto& value) {
        selector(value).Subscribe(&inner->emplace(), [=](const auto& innerValue) {
            if (owner) onNext(innerValue);
        });
    });
}

}  // namespace ObservableExtensions

/// A data asset whose life can be ended ahead of the runtime's.
class DisposableDataAsset : public DataAsset, public IDisposable {
public:
    void Dispose() override { EndLifetime(); }
};

struct InstallYelnFrameworkServiceAttribute {
    /// Calls the installer type's static `Install`, if it has one.
    template <class InstallerType>
    static void InvokeInstaller([[maybe_unused]] Container& container) {
        if constexpr (requires { InstallerType::Install(container); }) {
            InstallerType::Install(container);
        } else {
            Log::Info("Method of {} is missing", TypeName(typeid(InstallerType)));
        }
    }
};

/// The alternate application icons of iOS. On Android each operation only logs that there are none.
class iOS {
public:
    static bool SupportsAlternateIcons();
    static std::string AlternateIconName();
    static void SetAlternateIconName(std::string_view iconName);
};

}  // namespace YelnGames::Framework
