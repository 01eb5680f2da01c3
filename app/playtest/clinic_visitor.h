#pragma once

#include <set>
#include <string>

#include "app/playtest/player.h"

namespace Sanavel {
class DecorationItemHandler;
}

namespace App {

/// What a player does between levels, by touch alone. A step that does not have its effect throws std::runtime_error.
class ClinicVisitor {
public:
    explicit ClinicVisitor(Player& player) : player_(player), hand_(player.GetHand()) {}

    /// From the start or a won level to the lobby, trying once each thing that is on offer on the way and there. It
    /// ends before the next level of the order. False when something fails.
    bool Visit();
    /// Goes to the lobby, and tells all that the player has and has done there.
    std::optional<std::string> Possessions();

    /// Taps on until the lobby can be used or an offer of its own is up.
    void Arrive();
    /// Waits until a button of this name or label can be reached; see `FindButton`.
    void Tap(std::string_view word);
    /// Taps the button, sits through the video and closes it.
    void WatchVideo(std::string_view word);
    void Rename(const std::string& name);
    /// In the decoration state.
    void OpenUpgrades(const DecorationItemHandler& item);

private:
    /// Runs an errand that is possible now and has not been run before.
    bool Once(const std::string& name, bool isPossible, const std::function<void()>& errand);
    bool AnswerOffers();
    void TapWhenReachable(const std::function<std::optional<Vec2>()>& findPoint);
    void SitThroughVideo();

    void UnlockGoldenTool();
    void TakeTitle(bool premium);
    void Decorate(const DecorationItemHandler& item);
    void LookAround();
    void ClaimAchievement();

    Player& player_;
    Hand& hand_;
    std::set<std::string> done_;
};

}  // namespace App
