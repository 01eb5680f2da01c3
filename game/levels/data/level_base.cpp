/*
 * Reads the assets of the older level model and stores what the container injects into a level.
 */
#include "game/levels/data/level_base.h"

#include "game/levels/order/level_service.h"

namespace Sanavel {

REGISTER_TYPE(MiniGameBase);
REGISTER_TYPE(LevelBase);

void MiniGameBase::Describe(Fields<MiniGameBase>& f) {
    f.Optional("miniGameID", &MiniGameBase::miniGameID_);
    f.Optional("isActiveOnInit", &MiniGameBase::isActiveOnInit_);
    f.Optional("isActiveOnComplete", &MiniGameBase::isActiveOnComplete_);
    f.Optional("headerText", &MiniGameBase::headerText_);
}

void LevelBase::Describe(Fields<LevelBase>& f) {
    // An optional field that is absent leaves the member's initial value: an empty id, no repeat
    // and no mini games.
    f.Optional("id", &LevelBase::id_);
    f.Optional("canRepeat", &LevelBase::canRepeat_);
    f.Optional("headerText", &LevelBase::headerText_);
    f.Optional("miniGames", &LevelBase::miniGames_);
    // Injects through a method instead of a field, so the four collaborators arrive together in
    // one call.
    f.Inject(&LevelBase::Construct);
}

void LevelBase::Construct(Handle<LevelService> levelService, Handle<SignalBus> signalBus, Handle<Container> container,
                          Handle<Node> levelContainer) {
    levelService_ = levelService;
    signalBus_ = signalBus;
    container_ = container;
    levelContainer_ = levelContainer;
}

}  // namespace Sanavel
