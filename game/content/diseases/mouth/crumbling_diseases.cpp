/*
 * Runs mouth ailments that are made of loose pieces. A collider that enters a piece triggers it:
 * the piece falls, tells its ailment, then shrinks and destroys itself. The ailment turns the
 * number of fallen pieces into progress and, once that is full, triggers the rest, which report
 * back through the same method.
 */
#include "game/content/diseases/mouth/crumbling_diseases.h"

#include "engine/async/waits.h"
#include "engine/base/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/content/organs/mouth_organ_handler.h"

namespace Sanavel {
namespace {

constexpr float kDrag = 0.8f;
constexpr Seconds kShortestFall = 1.5s;
constexpr Seconds kLongestFall = 2s;
constexpr Seconds kShrinkTime = 1s;
constexpr float kLastScale = 0.1f;
constexpr float kFlingAside = 5;
constexpr float kFlingUp = 3;
constexpr double kShareToRemove = 0.9;

}  // namespace

REGISTER_TYPE(RemoveTartarDiseasePart);
REGISTER_TYPE(TreatCavitiesDiseasePart);
REGISTER_TYPE(RemoveTartarDiseaseHandler);

void DiseasePart::Describe(Fields<DiseasePart>& f) {
    f.Optional("handler", &DiseasePart::handler_);
    f.Action("Trigger", &DiseasePart::Trigger);
}

void DiseasePart::SetHandler(CrumblingDisease& handler) {
    handler_ = &handler;
}

void DiseasePart::OnCreate() {
    rigidbody_ = &GetNode().Require<Rigidbody>();
    rigidbody_->SetDrag(kDrag);
    for (Collider* collider : GetNode().GetComponents<Collider>()) {
        collider->TriggerEntered.Subscribe(this, [this](Collider&) { Trigger(); });
    }
}

void DiseasePart::Trigger() {
    // The flag is set before anything else because the handler may trigger all the pieces, this
    // one included, before this call returns. It also absorbs repeated contacts.
    if (std::exchange(finished_, true)) return;
    rigidbody_->SetKinematic(false);
    if (handler_) handler_->OnPartRemoved();
    // The piece is left alone for 1.5 to 2 s, shrinks to scale 0.1 in 1 s, and so is destroyed
    // after 2.5 to 3 s.
    destroySeq_ = Sequence(this)
                      .AppendInterval(Seconds(Random::Range(kShortestFall.count(), kLongestFall.count())))
                      .Append(Tween::Scale(GetNode(), kLastScale, kShrinkTime))
                      .OnComplete([this] { GetNode().Destroy(); });
    OnFall();
}

Task<> TreatCavitiesDiseasePart::Fling() {
    co_await NextFixedStep();
    const float x = Random::Range(-1.f, 1.f);
    const float z = Random::Range(-1.f, 1.f);
    // A velocity change ignores mass, so light and heavy pieces fly alike: 3 upward and at most 5
    // along x and z.
    rigidbody_->AddForce({kFlingAside * x, kFlingUp, kFlingAside * z}, ForceMode::VelocityChange);
}

void CrumblingDisease::Init(int setupIndex, Node& root) {
    DiseaseHandler::Init(setupIndex, root);
    if (parts_.empty()) PopulateParts();
    for (const auto& part : parts_) part->SetHandler(*this);  // An authored list needs no "handler" on each piece.
    OrganAs<MouthOrganHandler>().SetCameraMode(Data());
}

void CrumblingDisease::OnPartRemoved() {
    // The number needed may be a fraction: ten pieces need 9, but five need 4.5, so the fourth
    // gives 0.89 and the fifth completes it.
    const double needed = static_cast<double>(parts_.size()) * kShareToRemove;
    const float progress = Clamp01(static_cast<float>(++removedCount_ / needed));
    SetProgress(progress);
    if (progress < 1) return;
    // Each piece triggered here calls this method again with progress still at 1. Finished pieces
    // return at once, which ends the recursion, and destroyed ones are skipped by the null test.
    for (const auto& part : parts_) {
        if (part) part->Trigger();
    }
}

Vec3 CrumblingDisease::HintPoint() const {
    Vec3 sum{};
    int count = 0;
    for (const auto& part : parts_) {
        if (!part || part->Finished()) continue;
        sum += part->GetNode().Position();
        ++count;
    }
    // With no piece left in place, the base's point is used and nothing is divided by zero.
    return count > 0 ? sum / static_cast<float>(count) : DiseaseHandler::HintPoint();
}

void CrumblingDisease::PopulateParts() {
    const auto parts = GetNode().GetComponentsInChildren<DiseasePart>();
    parts_.assign(parts.begin(), parts.end());
    for (DiseasePart* part : parts) part->SetHandler(*this);
}

void RemoveTartarDiseaseHandler::Describe(Fields<RemoveTartarDiseaseHandler>& f) {
    f.Base<DiseaseHandler>();
    f.Optional("tartarParts", &RemoveTartarDiseaseHandler::parts_);
    f.Action("PopulateTartars", &RemoveTartarDiseaseHandler::PopulateTartars);
}

}  // namespace Sanavel
