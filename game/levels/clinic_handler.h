#pragma once

#include "game/levels/data/handler_base.h"
#include "game/levels/data/material_change_setting.h"

namespace Sanavel {

class ClinicData;

/// Draws the material variant of this visit, which the patient, the organ and the ailments then share.
class ClinicHandler : public HandlerBase<ClinicData>, public IInitializable {
public:
    static void Describe(Fields<ClinicHandler>& f);

    void Initialize() override;
    int MaterialIndex() const { return materialIndex_; }
    /// Gives each of the settings this visit's variant.
    void Apply(const std::vector<MaterialChangeSetting>& settings) const;

protected:
    void OnStart() override;

private:
    void DebugLoadSignal() const;

    SignalBus* signalBus_ = nullptr;
    int materialIndex_ = 0;
    int materialIndexRange_ = 1;
    std::vector<MaterialChangeSetting> materialChangeSettings_;
};

}  // namespace Sanavel
