/*
 * Ties music changes to game state signals. The subscription lasts from enable to disable, and the
 * handler hands a track name to the music service, which finds the track and cross-fades to it. A
 * state other than the two tested here leaves the present music as it is.
 */
#include "engine/assets/fields.h"
#include "game/core/audio/music_service.h"
#include "game/levels/game_state.h"

namespace Sanavel {

/// Starts the lobby's track in the lobby and the treatment track when a level starts.
class GameStateMusic : public Component {
public:
    static void Describe(Fields<GameStateMusic>& f) {
        f.Inject(&GameStateMusic::signalBus_);
        f.Inject(&GameStateMusic::musicService_);
    }

private:
    void OnEnable() override { signalBus_->Subscribe<GameStateSignal>(this, &GameStateMusic::OnGameState); }
    void OnDisable() override { signalBus_->Unsubscribe<GameStateSignal>(this); }

    void OnGameState(const GameStateSignal& signal) const {
        if (signal.gameState == GameState::MetaLobby) musicService_->Play(MusicType::Common::Menu);
        if (signal.gameState == GameState::Playing) musicService_->Play(MusicType::Common::GamePlay);
    }

    SignalBus* signalBus_ = nullptr;
    MusicService* musicService_ = nullptr;
};

REGISTER_TYPE(GameStateMusic);

}  // namespace Sanavel
