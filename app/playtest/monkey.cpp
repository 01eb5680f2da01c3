/*
 * Throws random input at a running game for a random stretch of unscaled time, then checks the gem
 * balance once at the end. Each turn picks one weighted action and rests for up to a quarter of a
 * second. A stroke may leave the finger down, so the next action can start with it pressed. The
 * choices draw on one seeded generator, so adding or reordering a draw shifts those after it.
 */
#include "app/playtest/monkey.h"

#include "app/playtest/way_through.h"
#include "engine/host/device.h"
#include "engine/host/screen.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "framework/core/yeln_framework.h"
#include "game/meta/currency/currency_data.h"

namespace App {
namespace {

constexpr Seconds kLongestRest = 0.25s;
constexpr int kLongestAbsenceSeconds = 200;

void CheckBalance() {
    const double gems = Assets::Load<Sanavel::CurrencyData>("data/currency/gems").Currency();
    // Negating the comparison also rejects NaN, for which `gems < 0` would be false.
    if (!(gems >= 0) || std::isinf(gems)) throw std::runtime_error("The balance is " + std::to_string(gems) + ".");
}

}  // namespace

void Monkey::PlayAWhile() {
    const float endTime = Time::UnscaledNow() + random_.Range(10.f, 60.f);
    while (Time::UnscaledNow() < endTime) {
        Act();
        hand_.Wait(kLongestRest * random_.Range(0.f, 1.f));
    }
    CheckBalance();
}

void Monkey::Act() {
    // The bounds are cumulative: a draw of 80 is past 50 and 75 but below 94, so it taps a way
    // through.
    const int percent = random_.Range(0, 100);
    if (percent < 50) return Scribble();
    if (percent < 75) return TapButton();
    if (percent < 94) return hand_.Tap(FindWayThrough().value_or(Anywhere()));
    if (percent < 97) return SwitchAway();
    if (percent < 99) return Device::LowMemory().Fire();
    if (!YelnGames::Framework::YelnFramework::IsReady()) return;
    ++restarts_;
    YelnGames::Framework::YelnFramework::Restart();
}

void Monkey::Scribble() {
    hand_.Press(Anywhere());
    // A draw of -1 or 0 skips the loop and leaves a press without a stroke.
    for (int strokes = random_.Range(-1, 5); strokes > 0; --strokes) {
        const Vec2 distance = (Anywhere() - hand_.Position()) / Hand::Scale();
        hand_.Drag(distance, random_.Range(1.f, 10.f) * Hand::kSpeed);
    }
    // The finger may stay down through whatever comes next.
    if (random_.Range(0, 4) > 0) hand_.Lift();
}

void Monkey::TapButton() {
    std::vector<Vec2> points;
    for (const Button* button : Scenes::FindAll<Button>()) {
        if (const auto point = button->TapPoint()) points.push_back(*point);
    }
    if (points.empty()) return;
    const Vec2 point = points[random_.Range(0, static_cast<int>(points.size()))];
    for (int taps = random_.Range(1, 3); taps > 0; --taps) hand_.Tap(point);
}

void Monkey::SwitchAway() {
    Runtime::Current().SetPaused(true);
    // The clock jumps while the game is paused, so the whole absence is behind it when it resumes.
    Time::Skip(std::chrono::seconds(random_.Range(0, kLongestAbsenceSeconds)));
    Runtime::Current().SetPaused(false);
}

Vec2 Monkey::Anywhere() {
    return Screen::Size() * Vec2{random_.Range(0.f, 1.f), random_.Range(0.f, 1.f)};
}

}  // namespace App
