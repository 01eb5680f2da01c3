/*
 * Answers where things go on an organ from the nodes that its scene lists, and carries authoring
 * helpers that edit those nodes in place. At setup it activates the scene, subscribes to two
 * signals and hands its material settings to the clinic handler. The first step's ailment reaches
 * `SetInitialCameraPosition` when the level reports that it is initialized.
 */
#include "game/levels/organ_handler.h"

#include "engine/base/log.h"
#include "engine/physics/physics.h"
#include "game/core/scenes/scene_service.h"
#include "game/core/signals.h"
#include "game/levels/clinic_handler.h"
#include "game/levels/data/mini_game_data.h"

namespace Sanavel {

REGISTER_TYPE(OrganHandler);

void OrganHandler::Describe(Fields<OrganHandler>& f) {
    f.Base<HandlerBase>();
    f.Inject(&OrganHandler::signalBus_);
    f.Inject(&OrganHandler::sceneService_);
    f.Inject(&OrganHandler::clinicHandler_);
    f.Required("parentSpawnPoint", &OrganHandler::parentSpawnPoint_);
    f.Required("organSpawnPoint", &OrganHandler::organSpawnPoint_);
    f.Optional("center", &OrganHandler::center_);
    f.Optional("materialChangeSettings", &OrganHandler::materialChangeSettings_);
    f.Optional("targetLayerMask", &OrganHandler::targetLayerMask_);
    f.Optional("toolTravel", &OrganHandler::toolTravel_);
    f.Check(f.Self().toolTravel_ > 0, "toolTravel", "must be above 0");
}

void OrganHandler::Initialize() {
    sceneService_->SetSceneActivated(true);
    signalBus_->Subscribe<OrganLoadedSignal>(this, [this](const auto&) { Log("OrganLoadedSignal fired!"); });
    signalBus_->Subscribe<MiniGameInitialized>(this, [this](const MiniGameInitialized& signal) {
        const auto& steps = signal.Data->MiniGameSteps();
        // A level without steps has no first ailment, so the camera hook is not called for it.
        if (!steps.empty()) SetInitialCameraPosition(steps.front().Disease());
    });
    clinicHandler_->Apply(materialChangeSettings_);
}

void OrganHandler::OnStart() {
    signalBus_->Fire<OrganLoadedSignal>();
}

Node* OrganHandler::GetSpawnPoint(int index) const {
    const auto& points = SpawnPoints();
    // `std::ssize` is signed, so a negative index fails the test instead of wrapping round. With 4
    // points, 0 to 3 give a node, while -1 and 4 give null.
    return index >= 0 && index < std::ssize(points) ? points[index] : nullptr;
}

void OrganHandler::FixSpawnPoints() {
    constexpr float kReach = 100;
    for (Node* point : SpawnPoints()) {
        // Steps back first, so that a point lying on the surface still has it ahead of the ray.
        point->SetPosition(point->Position() - kForward);
        if (const auto hit = Physics::Raycast({point->Position(), kForward}, kReach)) {
            point->SetPosition(hit->point);
            Engine::Log::Info("spawn point fixed: {}", point->Name());
        }
    }
}

void OrganHandler::FixEarInsideSpawnPoints() {
    const Vec2 axis = center_->Position();
    for (Node* point : SpawnPoints()) {
        // The origin takes the point's own z, so the ray runs square to the z axis. With the
        // centre at (1, 2) and a point at (4, 2, 7), it starts at (1, 2, 7) and goes along +x.
        const Vec3 origin(axis, point->Position().z);
        if (const auto hit =
                Physics::Raycast({origin, Normalized(point->Position() - origin)}, kInfinity, targetLayerMask_)) {
            Engine::Log::Error("{}", point->Name());
            point->SetPosition(hit->point);
            // The normal points away from the wall, so this target lies behind the wall and the
            // forward axis ends up going into it.
            point->LookAt(hit->point - hit->normal);
        }
    }
}

void OrganHandler::FixSpawnPointNamesAndList() {
    for (int index = 0; Node * point : SpawnPoints()) point->SetName(std::to_string(index++));
}

void OrganHandler::ReverseSpawnPoints() {
    for (Node* point : SpawnPoints()) point->Rotate({180, 0, 0});
}

void OrganHandler::FixSpawnsSmallChange() {
    for (Node* point : SpawnPoints()) {
        // Only the rotation changes here; the position stays even when the surface lies some way
        // ahead.
        if (const auto hit = Physics::Raycast({point->Position() - point->Forward(), point->Forward()})) {
            point->SetRotation(LookRotation(-hit->normal));
        }
    }
}

}  // namespace Sanavel
