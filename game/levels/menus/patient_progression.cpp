/*
 * Shows how far the player has come in a room: its name, and a row of points marked as completed,
 * current or incoming. `IngamePatientProgressionHandler::Init` reads the progress from the level
 * service, hands it to the name text and then styles the points. Each point swaps its own sprite,
 * while the handler sets its size.
 */
#include "game/levels/menus/patient_progression.h"

#include "engine/assets/fields.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Sanavel {
namespace {

constexpr float kCurrentPointScale = 1.3f;

}  // namespace

REGISTER_TYPE(PatientProgressionBarPoint);
REGISTER_TYPE(RoomNameTextHandler);
REGISTER_TYPE(IngamePatientProgressionHandler);

void PatientProgressionBarPoint::Describe(Fields<PatientProgressionBarPoint>& f) {
    f.Required("pointImage", &PatientProgressionBarPoint::pointImage_);
    f.Required("completedSprite", &PatientProgressionBarPoint::completedSprite_);
    f.Required("currentSprite", &PatientProgressionBarPoint::currentSprite_);
    f.Required("incomingSprite", &PatientProgressionBarPoint::incomingSprite_);
    f.Optional("tick", &PatientProgressionBarPoint::tick_);
}

RectTransform& PatientProgressionBarPoint::rect() const {
    return pointImage_->GetRect();
}

void PatientProgressionBarPoint::ShowTick() {
    if (tick_) tick_->SetActive(true);
}

void PatientProgressionBarPoint::OnCreate() {
    // Kept before the handler resizes anything, so this has to run ahead of the handler's first
    // `Init`.
    initSize_ = rect().Size();
}

void PatientProgressionBarPoint::Show(const Sprite& sprite) {
    GetNode().SetActive(true);
    pointImage_->SetSprite(sprite);
}

void RoomNameTextHandler::Describe(Fields<RoomNameTextHandler>& f) {
    f.Required("roomNumberText", &RoomNameTextHandler::roomNumberText_);
}

void RoomNameTextHandler::Init(const LevelService::Progress& progress) {
    // Without a current room the text is emptied, so an earlier name does not linger.
    roomNumberText_->SetText(progress.currentRoom ? progress.currentRoom->name : "");
}

void IngamePatientProgressionHandler::Describe(Fields<IngamePatientProgressionHandler>& f) {
    f.Required("roomNameHandler", &IngamePatientProgressionHandler::roomNameHandler_);
    f.Required("points", &IngamePatientProgressionHandler::points_);
    f.Inject(&IngamePatientProgressionHandler::levelService_);
}

void IngamePatientProgressionHandler::Init() {
    const auto& progress = levelService_->CurrentProgress();
    roomNameHandler_->Init(progress);
    std::tie(currentPatientIndex_, totalPatientCount_) = progress.roomProgress;
    SetPointActivity();
}

void IngamePatientProgressionHandler::SetPointActivity() {
    for (int i = 0; i < std::ssize(points_); ++i) {
        PatientProgressionBarPoint& point = *points_[i];
        // With 5 points, 3 patients and index 1, point 0 is completed, 1 current, 2 incoming, and
        // 3 and 4 are hidden.
        if (i >= totalPatientCount_) {
            point.SetInactive();
            continue;
        }
        if (i < currentPatientIndex_) point.SetCompleted();
        if (i == currentPatientIndex_) point.SetCurrent();
        if (i > currentPatientIndex_) point.SetIncoming();
        // Scaled from the size kept at creation, not from the present one, or each `Init` would
        // enlarge the current point by another 1.3. Factor 1 brings a formerly current point back
        // to its own size.
        point.rect().SetSize(point.InitSize() * (i == currentPatientIndex_ ? kCurrentPointScale : 1));
    }
}

}  // namespace Sanavel
