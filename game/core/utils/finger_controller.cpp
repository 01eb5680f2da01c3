/*
 * Draws a hand and its shadow at the pointer and animates them from the first touch. The settings
 * live in the save service, not in fields: a setter writes its key and then reapplies the whole
 * look, and the getters read the keys back. Each frame turns the touch's phase into a show, hide,
 * press or release animation and then moves the hand. These animations share this component as
 * their owner, so starting one ends the one before.
 */
#include "game/core/utils/finger_controller.h"

#include "engine/assets/fields.h"
#include "engine/host/screen.h"
#include "engine/input/input.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/core/save/save_service.h"

namespace Sanavel {
namespace {

constexpr std::string_view kScale = ".Scale";
constexpr std::string_view kRotation = ".Rotation";
constexpr std::string_view kIsActive = ".IsActive";
constexpr std::string_view kIsAlwaysActive = ".IsAlwaysActive";
constexpr std::string_view kImageIndex = ".ImageIndex";

constexpr float kShadowAlpha = 0.25f;
constexpr float kShadowOffset = -0.045f;  ///< In shares of the hand's size.
constexpr float kPressedScale = 0.9f;
constexpr Seconds kFadeTime = 0.15s;
constexpr Seconds kPressTime = 0.2s;

// Gives, for instance, "Yeln.FingerController.Scale". Saved values are found by this text, so
// changing the prefix or a suffix leaves them behind and brings the defaults back.
std::string Key(std::string_view suffix) {
    return fmt::format("{}{}", FingerController::SaveKeyPrefix, suffix);
}

}  // namespace

REGISTER_TYPE(FingerController);

void FingerController::Describe(Fields<FingerController>& f) {
    f.Inject(&FingerController::saveService_);
    f.Optional("handSprites", &FingerController::handSprites_);
    f.Required("handImage", &FingerController::handImage_);
    f.Required("shadowImage", &FingerController::shadowImage_);
    f.Required("screenPosBottomLeft", &FingerController::screenPosBottomLeft_);
    f.Required("screenPosTopRight", &FingerController::screenPosTopRight_);
}

template <class T>
void FingerController::Store(std::string_view suffix, T value) {
    saveService_->Set(Key(suffix), value);
    OnSettingsChanged();
}

float FingerController::Scale() const {
    return saveService_->Get(Key(kScale), 1.f);
}

void FingerController::SetScale(float scale) {
    Store(kScale, scale);
}

float FingerController::Rotation() const {
    return saveService_->Get(Key(kRotation), 0.f);
}

void FingerController::SetRotation(float rotation) {
    Store(kRotation, rotation);
}

bool FingerController::IsActive() const {
    return saveService_->Get(Key(kIsActive), false);
}

void FingerController::SetActive(bool active) {
    Store(kIsActive, active);
}

bool FingerController::IsAlwaysActive() const {
    return saveService_->Get(Key(kIsAlwaysActive), false);
}

void FingerController::SetAlwaysActive(bool always) {
    Store(kIsAlwaysActive, always);
}

int FingerController::ImageIndex() const {
    // Wrapped on reading as well, because the stored index may come from a time when there were
    // more sprites.
    return WrapIndex(saveService_->Get(Key(kImageIndex), 0));
}

void FingerController::SetImageIndex(int index) {
    Store(kImageIndex, WrapIndex(index));
}

int FingerController::WrapIndex(int index) const {
    const auto count = static_cast<int>(handSprites_.size());
    // The remainder of a negative index is negative in C++, hence the added count: with 3 sprites,
    // -1 gives -1 + 3 = 2, and 4 gives 1. With no sprites there is nothing to wrap by, so
    // negatives just become 0.
    return count == 0 ? std::max(index, 0) : (index % count + count) % count;
}

void FingerController::OnSettingsChanged() {
    GetNode().Require<Canvas>().SetEnabled(IsActive());
    // Running tweens must end first, or they would go on to overwrite the alpha and scale set
    // below.
    Tween::KillAll(this);
    const float visibility = IsActive() && IsAlwaysActive() ? 1 : 0;
    handImage_->SetAlpha(visibility);
    shadowImage_->SetAlpha(visibility * kShadowAlpha);

    const Sprite sprite = handSprites_.empty() ? nullptr : handSprites_[ImageIndex()];
    for (const Handle<Image>& image : {handImage_, shadowImage_}) {
        image->SetSprite(sprite);
        image->SetNativeSize();
        image->GetNode().SetLocalScale(Vec3(Scale()));
        image->GetNode().SetLocalEulerAngles({0, 0, Rotation()});
    }
    // A sprite has no pivot of its own, so the fingertip is authored as the hand's.
    shadowImage_->GetRect().SetPivot(handImage_->GetRect().Pivot());
}

void FingerController::ShowHand() {
    // Fades in first and presses after, 0.35 seconds in all. The old animation is ended before the
    // scale is reset, so the press starts from full size.
    const Sequence sequence = Animate();
    handImage_->GetNode().SetLocalScale(Vec3(Scale()));
    AppendFade(sequence, 1);
    AppendScale(sequence, kPressedScale);
}

void FingerController::HideHand() {
    const Sequence sequence = Animate();
    // The reverse of showing: the hand is released while still visible, then fades.
    AppendScale(sequence, 1);
    AppendFade(sequence, 0);
}

void FingerController::DownAnim() {
    handImage_->GetNode().SetLocalScale(Vec3(Scale()));
    AppendScale(Animate(), kPressedScale);
}

void FingerController::UpAnim() {
    AppendScale(Animate(), 1);
}

Sequence FingerController::Animate() {
    Tween::KillAll(this);
    // Made with this component as its owner, which is how the next kill, or the one on disabling,
    // finds it.
    return Sequence(this);
}

void FingerController::AppendFade(Sequence sequence, float visibility) const {
    sequence.Append(Tween::Fade(handImage_, visibility, kFadeTime))
        .Join(Tween::Fade(shadowImage_, visibility * kShadowAlpha, kFadeTime));
}

void FingerController::AppendScale(Sequence sequence, float factor) const {
    // The factor applies to the stored scale, so a hand stored at 1.5 is pressed to 1.35 and
    // released to 1.5.
    const float scale = Scale() * factor;
    sequence.Append(Tween::Scale(&handImage_->GetNode(), scale, kPressTime))
        .Join(Tween::Scale(&shadowImage_->GetNode(), scale, kPressTime));
}

void FingerController::OnStart() {
    GetNode().Destroy();
    OnSettingsChanged();
    if (IsActive() && IsAlwaysActive()) ShowHand();
}

void FingerController::OnUpdate() {
    const Touch* touch = Input::Touches().empty() ? nullptr : &Input::Touches().front();
    const bool isAlways = IsAlwaysActive();
    if (touch && touch->phase == TouchPhase::Began) isAlways ? DownAnim() : ShowHand();
    if (touch && touch->IsOver()) isAlways ? UpAnim() : HideHand();
    // In the frame a touch ends, a hand that doesn't stay is no longer moved, so it fades out
    // where it was last placed.
    if (isAlways || (touch && !touch->IsOver())) Follow(Input::PointerPosition());
}

void FingerController::Follow(Vec2 pointer) {
    // The pointer becomes a share of the screen, which is then applied between the two corner
    // markers. On a 1080 by 1920 screen, (270, 960) gives (0.25, 0.5). The clamp keeps the hand
    // between the markers when the pointer is outside the screen.
    const Vec2 share = glm::clamp(pointer / Screen::Size(), 0.f, 1.f);
    const Vec3 position(glm::mix(Vec2(screenPosBottomLeft_->Position()), Vec2(screenPosTopRight_->Position()), share),
                        0);
    handImage_->GetNode().SetPosition(position);
    Node& shadow = shadowImage_->GetNode();
    // Put back on the hand in every call, because the offset below is added to the current
    // position and would otherwise pile up. A hand of 200 by 200 at scale 1 shifts its shadow by
    // -9 on both axes.
    shadow.SetPosition(position);
    shadow.SetLocalPosition(shadow.LocalPosition() + Vec3(handImage_->Area().Size() * kShadowOffset * Scale(), 0));
}

}  // namespace Sanavel
