#pragma once

#include <typeindex>
#include <unordered_map>

#include "game/levels/gauges/indicator_base.h"

namespace Sanavel {

/// Knows the game scene's gauges by their class, and shows at most one at a time.
class IndicatorService : public Object {
public:
    explicit IndicatorService(SignalBus& signalBus);

    template <class T>
    T* GetIndicator() const {
        return static_cast<T*>(Find(typeid(T)));
    }
    template <class T>
    void ShowIndicator() {
        Show(Find(typeid(T)));
    }
    void HideIndicator();

private:
    IndicatorBase* Find(const std::type_info& type) const;
    void Show(IndicatorBase* indicator);

    std::unordered_map<std::type_index, Handle<IndicatorBase>> indicators_;
    Handle<IndicatorBase> activeIndicator_;
};

}  // namespace Sanavel
