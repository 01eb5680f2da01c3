/*
 * Reads and writes the player's switches through `SaveService`, with true as the default for each.
 * The haptics switch is also mirrored to the device, at start and on every change.
 */
#include "game/core/save/data_service.h"

#include "engine/audio/haptic_device.h"
#include "game/core/save/save_service.h"

namespace Sanavel {
namespace {

// The stored name is "Yeln.DataService.IsSoundEnabled". Changing the prefix or a suffix would lose
// the saved choice and bring the default back.
const std::string kSoundKey = std::string(DataService::SaveKeyPrefix) + ".IsSoundEnabled";
const std::string kHapticKey = std::string(DataService::SaveKeyPrefix) + ".IsHapticEnabled";
const std::string kNewUserKey = std::string(DataService::SaveKeyPrefix) + ".IsNewUser";

}  // namespace

void DataService::Initialize() {
    HapticDevice::SetEnabled(IsHapticEnabled());
}

bool DataService::IsSoundEnabled() const {
    return saveService_.Get(kSoundKey, true);
}

void DataService::SetSoundEnabled(bool enabled) {
    // Saved before the event, so a listener that asks `IsSoundEnabled` gets the new value.
    saveService_.Set(kSoundKey, enabled);
    OnSoundStatusChanged.Fire(enabled);
}

bool DataService::IsHapticEnabled() const {
    return saveService_.Get(kHapticKey, true);
}

void DataService::SetHapticEnabled(bool enabled) {
    saveService_.Set(kHapticKey, enabled);
    HapticDevice::SetEnabled(enabled);
    OnHapticStatusChanged.Fire(enabled);
    if (!enabled) HapticDevice::Stop();
}

bool DataService::IsNewUser() const {
    return saveService_.Get(kNewUserKey, true);
}

void DataService::SetNewUser(bool isNewUser) {
    saveService_.Set(kNewUserKey, isNewUser);
}

}  // namespace Sanavel
