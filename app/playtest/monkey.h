#pragma once

#include "app/playtest/hand.h"
#include "engine/base/random.h"

namespace App {

/// Does to the game what a toddler and a busy phone would: random strokes, taps and double taps on whatever button
/// there is, switching away, running low on memory, and restarting.
class Monkey {
public:
    Monkey(Hand& hand, std::uint64_t seed) : hand_(hand), random_(seed) {}

    /// For 10 to 60 seconds. Throws when the gem balance is not a sum that a player can have.
    void PlayAWhile();
    int Restarts() const { return restarts_; }

private:
    void Act();
    void Scribble();
    void TapButton();
    void SwitchAway();
    Vec2 Anywhere();

    Hand& hand_;
    RandomGenerator random_;
    int restarts_ = 0;
};

}  // namespace App
