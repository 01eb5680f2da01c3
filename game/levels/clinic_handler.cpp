/*
 * Draws one random material index when the clinic is initialized and applies it to the clinic's
 * own settings. Other handlers pass their settings to Apply and so get the same index, provided
 * they do so after Initialize. OnStart then announces the clinic by a signal, which this handler
 * also hears, just to log it.
 */
#include "game/levels/clinic_handler.h"

#include "engine/base/random.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/signals.h"
#include "game/levels/data/scene_data.h"

namespace Sanavel {

REGISTER_TYPE(ClinicHandler);

void MaterialChangeSetting::Describe(Fields<MaterialChangeSetting>& f) {
    f.Required("renderer", &MaterialChangeSetting::renderer);
    f.Optional("index", &MaterialChangeSetting::index);
    f.Required("materials", &MaterialChangeSetting::materials);
}

void MaterialChangeSetting::Set(int materialIndex) const {
    // With three materials, index 3 is out of range and the renderer keeps what it has, as it does
    // for an empty entry in the list.
    if (!renderer || materialIndex < 0 || materialIndex >= std::ssize(materials) || !materials[materialIndex]) return;
    renderer->SetSharedMaterial(materials[materialIndex], index);
}

void ClinicHandler::Describe(Fields<ClinicHandler>& f) {
    f.Base<HandlerBase>();
    f.Inject(&ClinicHandler::signalBus_);
    f.Optional("materialIndexRange", &ClinicHandler::materialIndexRange_);
    f.Optional("materialChangeSettings", &ClinicHandler::materialChangeSettings_);
}

void ClinicHandler::Initialize() {
    materialIndex_ = Random::Range(0, materialIndexRange_);
    Apply(materialChangeSettings_);
    // Has to be in place before OnStart fires the signal, or the log line is missed.
    signalBus_->Subscribe<ClinicLoadedSignal>(this, &ClinicHandler::DebugLoadSignal);
}

void ClinicHandler::Apply(const std::vector<MaterialChangeSetting>& settings) const {
    for (const MaterialChangeSetting& setting : settings) setting.Set(materialIndex_);
}

void ClinicHandler::OnStart() {
    signalBus_->Fire<ClinicLoadedSignal>();
}

void ClinicHandler::DebugLoadSignal() const {
    Log("ClinicLoadedSignal fired!");
}

}  // namespace Sanavel
