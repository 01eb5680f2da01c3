/*
 * Counts progress towards tiers, pays out their rewards one by one, and words and measures the
 * next tier for display. Progress is held in memory as an optional record, which the changing
 * methods load on first use and write back after each change. The highest claimed target alone
 * tells which tier comes next, so texts, progress and claim state all follow from it and the
 * count.
 */
#include "game/meta/achievements/achievement_data.h"

#include <fmt/format.h>

#include "engine/assets/fields.h"
#include "engine/render/texture.h"
#include "game/meta/record_fields.h"

namespace Sanavel {

REGISTER_TYPE(AchievementData);

static void to_json(Json& json, const AchievementSaveData& data) {
    json = {{"amount", data.amount}, {"maxClaimed", data.maxClaimed}};
}

static void from_json(const Json& json, AchievementSaveData& data) {
    data = {RecordFields::Count(json, "amount"), RecordFields::Count(json, "maxClaimed")};
}

void AchievementDataGroup::Describe(Fields<AchievementDataGroup>& f) {
    f.Optional("description", &AchievementDataGroup::description);
    f.Required("target", &AchievementDataGroup::target);
    f.Required("reward", &AchievementDataGroup::reward);
}

void AchievementData::Describe(Fields<AchievementData>& f) {
    f.Base<DataBase>();
    f.Optional("description", &AchievementData::description_);
    f.Optional("writeTargetBetweenDescriptions", &AchievementData::writeTargetBetweenDescriptions_);
    f.Optional("secondaryDescription", &AchievementData::secondaryDescription_);
    f.Optional("addSAfterSecondary", &AchievementData::addSAfterSecondary_);
    f.Optional("icon", &AchievementData::icon_);
    f.Required("dataGroup", &AchievementData::dataGroup_);
    // `LastClaimGroup` takes the last element unchecked, so an empty list must not get through.
    f.Check(!f.Self().dataGroup_.empty(), "dataGroup", "needs at least one tier");
}

void AchievementData::Initialize(ISaveService& saveService) {
    if (!saveData_) Load(saveService);
}

AchievementSaveData AchievementData::Load(ISaveService& saveService) {
    // With no entry under the key the fallback is zeros, so progress still in memory does not
    // outlive an erased save.
    saveData_ = saveService.Get(SaveKey(), HasSave(saveService) ? SaveData() : AchievementSaveData{});
    return *saveData_;
}

bool AchievementData::HasSave(const ISaveService& saveService) const {
    return saveService.Has(SaveKey());
}

void AchievementData::Save(ISaveService& saveService) const {
    // Before loading, this would write zeros over the stored progress, which is why the changing
    // methods call `Initialize` first.
    saveService.Set(SaveKey(), SaveData());
}

int AchievementData::Add(ISaveService& saveService, int amount) {
    Initialize(saveService);
    // Added as doubles, because the sum of two ints can overflow an int. A negative amount may
    // take the count down, but `Set` stops it at 0: 3 and -5 give 0.
    return Set(saveService, ToInt(static_cast<double>(Amount()) + amount));
}

int AchievementData::Set(ISaveService& saveService, int amount) {
    Initialize(saveService);
    saveData_->amount = std::max(amount, 0);
    Save(saveService);
    return Amount();
}

float AchievementData::Claim(ISaveService& saveService) {
    Initialize(saveService);
    if (!IsClaimable()) return 0;
    // Fetched before `maxClaimed` changes, since `ClaimGroup` would then give the following tier.
    // With targets 10, 50 and 100 and a count of 60, successive calls pay for 10, then for 50,
    // then return 0.
    const AchievementDataGroup& tier = ClaimGroup();
    saveData_->maxClaimed = tier.target;
    Save(saveService);
    return tier.reward;
}

std::string AchievementData::GetDescription() const {
    std::vector<std::string> parts{description_, secondaryDescription_, ClaimGroup().description};
    if (writeTargetBetweenDescriptions_ && !description_.empty()) parts[0] += " " + ClaimAmountText();
    if (addSAfterSecondary_) parts[1] += "s";
    // Done last, because the lines above address the parts by index; it keeps empty parts from
    // leaving double spaces. "Remove", "wart", a target of 2000 and both options on give "Remove
    // 2k warts".
    std::erase(parts, "");
    return fmt::to_string(fmt::join(parts, " "));
}

const AchievementDataGroup* AchievementData::NextClaimGroup() const {
    const int claimed = SaveData().maxClaimed;
    if (claimed >= LastClaimAmount()) return nullptr;
    // Always finds a tier: the line above has made sure that at least the last target is greater
    // than `claimed`.
    return &*std::ranges::find_if(dataGroup_, [claimed](const auto& tier) { return tier.target > claimed; });
}

const AchievementDataGroup& AchievementData::ClaimGroup() const {
    return HasNextClaimGroup() ? *NextClaimGroup() : LastClaimGroup();
}

float AchievementData::CurrentProgress() const {
    if (CurrentClaimState() != AchievementClaimState::UnClaimable) return 1;
    // The target exceeds the count here, so the result stays below 1. It is measured from zero,
    // not from the tier before: 25 towards 50 is 0.5, even with a tier of 10 claimed.
    return static_cast<float>(Amount()) / static_cast<float>(NextClaimAmount());
}

AchievementClaimState AchievementData::CurrentClaimState() const {
    // Asked first, because `IsClaimable` is also false when no tier is left.
    if (!HasNextClaimGroup()) return AchievementClaimState::Claimed;
    return IsClaimable() ? AchievementClaimState::Claimable : AchievementClaimState::UnClaimable;
}

std::string AchievementData::AmountText(int target) {
    // Integer division drops the remainder: 999 stays "999", and 2000 and 2500 both become "2k".
    return target >= 1000 ? fmt::format("{}k", target / 1000) : std::to_string(target);
}

}  // namespace Sanavel
