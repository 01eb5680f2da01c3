/*
 * Keeps the player's progress on one decoration: which steps are owned and which level is shown.
 * Construct subscribes to the signal bus and loads the record from the save store. After that a
 * selected step is recorded and saved, and then announced with DecorationItemBoughtSignal, while a
 * highlighted step changes memory alone. No currency is taken here; CanPurchase just compares the
 * balance with the price.
 */
#include "game/meta/decorations/decoration_item_data.h"

#include "engine/assets/fields.h"
#include "engine/base/log.h"
#include "engine/render/texture.h"
#include "game/core/save/save_service.h"
#include "game/meta/currency/currency_data.h"
#include "game/meta/record_fields.h"

namespace Sanavel {

REGISTER_TYPE(DecorationItemData);

static void to_json(Json& json, const DecorationItemData::PlayerData& data) {
    json = {{"currentStepLevel", data.currentStepLevel}, {"purchasedSteps", data.purchasedSteps}};
}

static void from_json(const Json& json, DecorationItemData::PlayerData& data) {
    data = {RecordFields::Count(json, "currentStepLevel"), RecordFields::Counts(json, "purchasedSteps")};
}

void DecorationItemStep::Describe(Fields<DecorationItemStep>& f) {
    f.Required("sprite", &DecorationItemStep::sprite_);
    // The name keeps the extension: a sprite at "rooms/chair_2.png" gives "chair_2.png".
    if (const auto source = f.Take("sprite")) f.Self().name_ = std::filesystem::path(source->String()).filename();
    f.Required("price", &DecorationItemStep::price_);
    f.Required("currency", &DecorationItemStep::currency_);
}

// Derives the level from the step's address inside its item's vector, so the third element gives
// 3. It holds for elements of that vector alone, not for a copy of a step, and needs data_ to be
// set.
int DecorationItemStep::Level() const {
    return static_cast<int>(this - data_->ItemSteps().data()) + 1;
}

bool DecorationItemStep::CanPurchase() const {
    return currency_->Currency() >= price_;
}

void DecorationItemData::Describe(Fields<DecorationItemData>& f) {
    f.Base<DataBase>();
    f.Required("itemSteps", &DecorationItemData::itemSteps_);
    f.Optional("initialLevel", &DecorationItemData::initialLevel_);
    // With three steps, 0 to 3 are accepted. Construct passes a level other than 0 to Own, which
    // does not check it again.
    f.Check(f.Self().initialLevel_ >= 0 && f.Self().initialLevel_ <= std::ssize(f.Self().itemSteps_), "initialLevel",
            "must be 0 or one of the item's levels");
    f.Optional("hasRequirement", &DecorationItemData::hasRequirement_);
    f.Optional("requirement", &DecorationItemData::requirement_);
    f.Inject(&DecorationItemData::Construct);
}

void DecorationItemData::OnLoaded() {
    DataBase::OnLoaded();
    // Level and LevelOf depend on this back pointer, so a step belongs to no item until loading
    // has finished.
    for (DecorationItemStep& step : itemSteps_) step.data_ = this;
}

void DecorationItemData::Construct(Handle<ISaveService> saveService, Handle<SignalBus> signalBus) {
    // The asset can be injected again by a later scene. Dropping the earlier subscriptions first
    // keeps it from following two buses or hearing one signal twice.
    Detach();
    saveService_ = saveService;
    signalBus_ = signalBus;
    signalBus->Subscribe<SelectedDecorationStepChangedSignal>(this, &DecorationItemData::HandleDecorationStepBought);
    signalBus->Subscribe<HighlightedDecorationStepChangedSignal>(this,
                                                                 &DecorationItemData::HandleHighlightedStepChanged);
    // Only a first start stores the initial level: a record that is there but cannot be read is left as it is.
    const bool isFirstStart = !Saves().Has(Guid());
    Load();
    if (CurrentStepLevel() == 0 && initialLevel_ != 0) {
        Own(initialLevel_);
        if (isFirstStart) Save();
        Log::Info("data");
    }
}

void DecorationItemData::Detach() {
    // The handle is emptied as it is read, so calling this again is harmless, and a bus that is
    // already gone is skipped.
    if (SignalBus* signalBus = std::exchange(signalBus_, {}).Get()) {
        signalBus->Unsubscribe<SelectedDecorationStepChangedSignal>(this);
        signalBus->Unsubscribe<HighlightedDecorationStepChangedSignal>(this);
    }
}

void DecorationItemData::Load() {
    playerData_ = Saves().Get<PlayerData>(Guid());
    // A record of level 5 on an item with three steps would make CurrentStep throw, so the level
    // and the purchases both fall back to none in memory.
    if (CurrentStepLevel() > std::ssize(itemSteps_)) {
        Log::Error("The decoration {} has no level {}; using the default, and keeping the record as it is.", Name(),
                   CurrentStepLevel());
        playerData_ = {};
    }
}

void DecorationItemData::Save() const {
    Saves().Set(Guid(), playerData_);
}

ISaveService& DecorationItemData::Saves() const {
    if (ISaveService* store = CurrentSaveStore(saveService_)) return *store;
    throw std::logic_error(Name() + " was used while no game was loaded.");
}

DecorationItemStep* DecorationItemData::CurrentStep() {
    // Level 1 is element 0; level 0 means that nothing is shown and gives null.
    return CurrentStepLevel() > 0 ? &itemSteps_.at(CurrentStepLevel() - 1) : nullptr;
}

bool DecorationItemData::IsStepBought(int stepIndex) const {
    return std::ranges::count(playerData_.purchasedSteps, stepIndex) > 0;
}

bool DecorationItemData::IsStepBought(const DecorationItemStep& step) const {
    const int level = LevelOf(&step);
    if (level == 0) throw std::invalid_argument("Decoration data is not contain the step!");
    return IsStepBought(level - 1);
}

void DecorationItemData::HandleDecorationStepBought(const SelectedDecorationStepChangedSignal& signal) {
    const int level = LevelOf(signal.ItemStep);
    // Each item on the bus hears the signal for any item's step, and level 0 marks a step that is
    // not its own.
    if (level == 0) return;
    OwnAndShow(level);
    // Fired after the new level is stored, because listeners read it back from this object.
    if (SignalBus* signalBus = signalBus_.Get()) signalBus->Fire(DecorationItemBoughtSignal{this});
}

void DecorationItemData::HandleHighlightedStepChanged(const HighlightedDecorationStepChangedSignal& signal) {
    if (const int level = LevelOf(signal.ItemStep)) highlightedStepLevel_ = level;
}

int DecorationItemData::LevelOf(const DecorationItemStep* step) const {
    // The owner is compared before Level runs, as the address arithmetic there has meaning only
    // within the owner's own vector.
    return step && step->data_ == this ? step->Level() : 0;
}

// Needs a level of at least 1. With steps 0 and 1 bought, level 1 just switches the display back,
// while level 3 also adds index 2. Picking an owned step again therefore leaves no duplicate.
void DecorationItemData::Own(int level) {
    if (!IsStepBought(level - 1)) playerData_.purchasedSteps.push_back(level - 1);
    playerData_.currentStepLevel = level;
}

void DecorationItemData::OwnAndShow(int level) {
    Own(level);
    Save();
}

}  // namespace Sanavel
