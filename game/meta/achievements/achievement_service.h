/*
 * Gives handlers and the menu one access to achievement progress, by passing the save store to the
 * AchievementData that does the work. It holds no progress itself, and its changes fire no signal:
 * the caller does that.
 */
#pragma once

#include "engine/di/container.h"
#include "game/core/save/save_service.h"
#include "game/meta/achievements/achievement_data.h"

namespace Sanavel {

// Carries no data, so a listener has to look up what changed.
struct OnAchievementPointGainedSignal {};

/// Keeps the achievements' progress in the save store.
class AchievementService : public IInitializable {
public:
    AchievementService(ISaveService& saveService, SignalBus& signalBus)
        : saveService_(saveService), signalBus_(signalBus) {}

    void Initialize() override { signalBus_.Declare<OnAchievementPointGainedSignal>(); }

    ISaveService& SaveService() const { return saveService_; }
    int Add(AchievementData& data, int amount) { return data.Add(saveService_, amount); }
    int Set(AchievementData& data, int amount) { return data.Set(saveService_, amount); }
    float Claim(AchievementData& data) { return data.Claim(saveService_); }
    AchievementSaveData Get(AchievementData& data) { return data.Load(saveService_); }

private:
    // Both are only referenced and must outlive the service.
    ISaveService& saveService_;
    SignalBus& signalBus_;
};

}  // namespace Sanavel
