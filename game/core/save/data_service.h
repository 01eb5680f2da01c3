#pragma once

#include <string_view>

#include "engine/base/event.h"
#include "engine/di/container.h"
#include "game/prelude.h"

namespace Sanavel {

class SaveService;

/// The player's stored switches. Each is on until it is first changed.
class DataService : public IInitializable {
public:
    static constexpr std::string_view SaveKeyPrefix = "Yeln.DataService";

    explicit DataService(SaveService& saveService) : saveService_(saveService) {}

    /// Hands the haptics switch to the device.
    void Initialize() override;

    bool IsSoundEnabled() const;
    void SetSoundEnabled(bool enabled);
    bool IsHapticEnabled() const;
    void SetHapticEnabled(bool enabled);
    bool IsNewUser() const;
    void SetNewUser(bool isNewUser);

    Event<bool> OnHapticStatusChanged;
    Event<bool> OnSoundStatusChanged;

private:
    SaveService& saveService_;
};

}  // namespace Sanavel
