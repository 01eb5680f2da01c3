/*
 * Drives a started game through a simulated hand and turns what goes wrong into report lines and
 * pictures. The hand runs its frames through RunFrame, which watches the step, the errors and the
 * deadline, so these checks go on inside whatever script moves the finger. RunFrame leaves a
 * script by throwing: GestureOver leads back to PlayStep, and Failure to Attempt, which turns it
 * into a false result. A step lives in step_ from PlayStep until WatchStep sees that its tool has
 * changed or gone, so it outlasts interruptions.
 */
#include "app/playtest/player.h"

#include "app/application.h"
#include "app/playtest/framing.h"
#include "app/playtest/monkey.h"
#include "app/playtest/way_through.h"
#include "engine/base/json.h"
#include "engine/host/screen.h"
#include "engine/scene/scene.h"
#include "game/levels/data/mini_game_data.h"
#include "game/levels/game_service.h"
#include "game/levels/order/level_service.h"
#include "game/levels/tools/tool_service.h"

namespace App {
namespace {

constexpr Seconds kTimeLimit = 3min;
constexpr Seconds kFirstLookAtStep = 1.1s;
constexpr Seconds kLookAtWin = 1.5s;
constexpr int kFramesBetweenGlances = 15;
/// When a step's tool is judged, after it has appeared.
constexpr std::array kToolGlances{0.4s, 1.4s};
/// How long a player's finger goes on with its drag after the next step's tool has come, before they see it and stop.
constexpr Seconds kReactionTime = 0.5s;
/// Longer than any change of step takes, between one tool and the next.
constexpr Seconds kLongestChange = 5s;
/// How long a player waits for a hint to show the way.
constexpr Seconds kWaitForHint = 4s;
/// How far within the play area a person takes hold of a tool whose working end is at or beyond its edge.
constexpr float kGripInset = 8;
/// Frames between looks at the tool during play.
constexpr int kFramesBetweenToolGlances = 3;

// Neither is a std::exception, so that a script cannot catch them by mistake.
struct GestureOver {};
struct Failure {
    std::string reason;
};

// Rounds to one decimal for the report: 2.347 becomes 23.47, then 23, then 2.3.
double Tenths(float seconds) {
    return std::round(seconds * 10.0) / 10;
}

}  // namespace

Player::Player(Application& application, Options options, std::ostream& report)
    : application_(application),
      options_(std::move(options)),
      report_(report),
      hand_([this] { RunFrame(); }, Seconds(1.f / static_cast<float>(options_.fps))),
      listener_([this](LogLevel level, std::string_view line) {
          const auto isPart = [&](const std::string& text) { return line.find(text) != line.npos; };
          // Errors are only collected here; RunFrame throws for them once the frame is done, so no
          // exception passes through the code that logs.
          if (level == LogLevel::Error && std::ranges::none_of(tolerated_, isPart)) errors_.emplace_back(line);
      }) {
    hand_.SetGrip([this] { return GripPoint(); });
}

bool Player::PlayLevel() {
    if (!Advance()) return false;
    const float startTime = Time::Now();
    const bool isWon = Attempt([this] {
        const auto isOver = [this] { return !Game() || Game()->IsGameWon(); };
        while (!isOver()) {
            // The first step has no drag before it to go on with, and a step that is still set was
            // merely interrupted, so neither is held through.
            const bool hold = options_.holdThroughSteps && stepNumber_ > 0 && !step_;
            if (hold) HoldThroughChange();
            GoOnUntil([&] { return isOver() || (CurrentTool() && !IsCovered()); }, hold);
            if (CurrentTool()) PlayStep();
        }
        hand_.Wait(kLookAtWin);
        Shoot("won");
    });
    if (isWon) {
        const Json line{
            {"level", levelNumber_}, {"name", levelName_}, {"won", true}, {"seconds", Tenths(Time::Now() - startTime)}};
        report_ << DumpJson(line) << std::endl;
    }
    return isWon;
}

bool Player::Advance() {
    stepNumber_ = 0;
    return Attempt([this] {
        GoOnUntil([this] { return Game() && Game()->IsGamePlaying(); });
        const auto& levels = toolService_->GetNode().GetContainer().Resolve<LevelService>();
        levelNumber_ = levels.CurrentLevelNumber() + 1;
        levelName_ = levels.CurrentLevel()->Name();
    });
}

bool Player::PlayLikeAMonkey(Seconds duration, std::uint64_t seed) {
    Monkey monkey(hand_, seed);
    const float endTime = Time::UnscaledNow() + duration.count();
    while (Time::UnscaledNow() < endTime) {
        // Once wherever the last win left it, and once in a level.
        const auto play = [&] { return Attempt([&] { monkey.PlayAWhile(); }); };
        // The order matters: Advance brings the monkey into a level, and PlayLevel then wins that
        // level from the state it was left in.
        if (!play() || !Advance() || !play() || !PlayLevel()) return false;
    }
    report_ << DumpJson(Json{{"monkey", duration.count()}, {"restarts", monkey.Restarts()}}) << std::endl;
    return true;
}

bool Player::Attempt(const std::function<void()>& play) {
    // Each attempt gets a fresh three minutes, in unscaled time so that a paused game runs out
    // too. PlayLevel makes two attempts in a row, one in Advance and one for the play.
    deadline_ = Time::UnscaledNow() + kTimeLimit.count();
    std::string reason;
    try {
        play();
        return true;
    } catch (const Failure& failure) {
        reason = failure.reason;
    } catch (const std::exception& error) {
        reason = error.what();
    }

    Json line{{"level", levelNumber_}, {"name", levelName_}, {"won", false}, {"reason", reason}};
    if (step_) line.update({{"step", stepNumber_}, {"tool", step_->toolName}, {"progress", StepProgress()}});
    report_ << DumpJson(line) << std::endl;
    Shoot("failed");
    return false;
}

bool Player::RunErrand(const std::string& name, const std::function<void()>& play) {
    const bool isDone = Attempt(play);
    report_ << DumpJson(Json{{"errand", name}, {"done", isDone}}) << std::endl;
    if (isDone) Shoot(name);
    return isDone;
}

void Player::GoOnUntil(const std::function<bool()>& hasArrived, bool keepFinger) {
    if (!keepFinger) hand_.Lift();
    // The condition is tested before a frame is run, so nothing more happens if it already holds.
    // Counting from 1 puts the first look for a button in round 15 and the next in round 30. A way
    // that never opens ends by the deadline in RunFrame.
    for (int frame = 1; !hasArrived(); ++frame) {
        const auto way = frame % kFramesBetweenGlances == 0 ? FindWayThrough() : std::nullopt;
        if (way) {
            hand_.Tap(*way);
        } else {
            hand_.Wait();
        }
    }
}

void Player::PlayStep() {
    const ToolHandler& tool = *CurrentTool();
    Treatment treatment(hand_, tool);
    // A step that is still set was interrupted, by a dialog for example, and is taken up again
    // with its number, ailment count and start time.
    const bool isNew = !step_;
    if (isNew) {
        // Emptied as it is read, so that a tool seen during one hold cannot date a later step.
        const float startTime = std::exchange(toolSeenTime_, std::nullopt).value_or(Time::Now());
        step_ = Step{CurrentTool(), tool.Data()->Name(), treatment.Ailments().size(), startTime};
        ++stepNumber_;
    }
    const Gesture* gesture = FindGesture(tool);
    if (!gesture) throw Failure{"There is no gesture for " + TypeName(typeid(tool)) + "."};

    // Set before the first look, so that a cover or a change of tool during it ends the gesture as
    // well.
    isInGesture_ = true;
    try {
        if (isNew && options_.framing) {
            JudgeStart(tool);
        } else {
            hand_.Wait(kFirstLookAtStep);
        }
        // Taken once per step, even when an interruption sends the player through here again.
        if (!std::exchange(step_->hasStartShot, true)) Shoot("start");
        // WatchFraming renews this only on every 15th frame, and may measure before then.
        if (options_.framing) playArea_ = Framing::PlayArea();
        isPlaying_ = true;
        // Left only by an exception. The wait after each pass makes sure that a frame runs even
        // when the script makes no move.
        while (true) {
            (*gesture)(treatment, tool);
            hand_.Wait();
        }
    } catch (const GestureOver&) {
    }
    isPlaying_ = false;
}

void Player::HoldThroughChange() {
    // A player's finger goes on with its last drag until a moment after the next tool has come, and then rests. It
    // goes at least at a player's pace, whatever the playtest's own last move was: the pull that ends a step is often
    // slower than the hand that swings on after it.
    if (!hand_.IsDown()) {
        const Rect area = Framing::PlayArea();
        hand_.Press(area.Contains(hand_.Position()) ? hand_.Position() : area.Center());
    }
    const Vec2 last = hand_.LastVelocity();
    // A zero vector has no direction to normalize, so a resting finger stays at rest. Otherwise
    // the direction is kept and a speed below Hand::kSpeed is raised to it.
    const Vec2 velocity = last == Vec2() ? last : glm::normalize(last) * std::max(glm::length(last), Hand::kSpeed);
    const float giveUp = Time::Now() + kLongestChange.count();
    const auto isShown = [this] { return CurrentTool() && CurrentTool()->IsShown(); };
    while (!isShown() && !Game()->IsGameWon() && !IsCovered() && Time::Now() < giveUp) hand_.Move(velocity);
    // Without a tool in sight toolSeenTime_ stays empty, and PlayStep dates the step from its own
    // start.
    if (!isShown()) return;
    toolSeenTime_ = Time::Now();
    while (Time::Now() - *toolSeenTime_ < kReactionTime.count() && !IsCovered()) hand_.Move(velocity);
}

void Player::JudgeStart(const ToolHandler& tool) {
    // Read once, because the finger is lifted before this is needed again below.
    const bool isHeld = hand_.IsDown();
    // A run that holds the finger judges only the steps that begin under it; the other run judges the rest.
    if (options_.holdThroughSteps && !isHeld) return hand_.Wait(kFirstLookAtStep);
    // Both times count from the start of the step, not from each other. After a full hold the step
    // began about 0.5 s ago, so the glance for 0.4 s follows at once and the one for 1.4 s about
    // 0.9 s later.
    for (const Seconds after : kToolGlances) {
        while (Time::Now() - step_->startTime < after.count()) hand_.Wait();
        JudgeTool(tool, after);
        Shoot(fmt::format("{}-{}s", isHeld ? "held" : "lifted", Tenths(after.count())));
    }
    hand_.Lift();
    if (isHeld) return;  // No hint shows while the finger is down.
    while (!Framing::HintGesture() && Time::Now() - step_->startTime < kWaitForHint.count()) hand_.Wait();
    JudgeHint(tool);
}

void Player::JudgeTool(const ToolHandler& tool, Seconds after) {
    const Rect area = Framing::PlayArea();
    const Framing::Sight sight = Framing::See(tool);
    const Json when{{"after", Tenths(after.count())}, {"finger", hand_.IsDown() ? "down" : "up"}};
    if (const float inside = Framing::DepthInside(area, sight.point); inside < Framing::kPointMargin) {
        Json figures{{"inside", Framing::Figure(inside)}};
        figures.update(when);
        Fault("start-point", figures);
    }
    if (const float share = sight.ShareOutside(area); share > Framing::kMostlyHidden) {
        Json figures{{"hidden", Framing::Figure(share)}};
        figures.update(when);
        Fault("start-head", figures);
    }
}

void Player::JudgeHint(const ToolHandler& tool) {
    const auto gesture = Framing::HintGesture();
    if (!gesture) return;
    const Framing::Sight sight = Framing::See(tool);
    const auto ailments = Treatment(hand_, tool).Ailments();
    const float start = Framing::DistanceToWork(gesture->first, sight, ailments);
    const float end = Framing::DistanceToWork(gesture->second, sight, ailments);
    // The nearer end decides: a hint that starts far off but ends within reach of the work is
    // accepted.
    if (std::min(start, end) > Framing::kHintReach) {
        Fault("hint", {{"start", Framing::Figure(start)}, {"end", Framing::Figure(end)}});
    }
}

void Player::WatchFraming() {
    if (Time::Frame() % kFramesBetweenGlances == 0) playArea_ = Framing::PlayArea();
    if (Time::Frame() % kFramesBetweenToolGlances != 0 || !step_->tool) return;
    const Framing::Sight sight = Framing::See(*step_->tool);
    const float share = sight.ShareOutside(playArea_);
    if (share > step_->worstShare) {
        // Tested before worstShare is raised, so the picture is taken only on the first crossing
        // of the limit in a step.
        if (share > Framing::kMostlyHidden && step_->worstShare <= Framing::kMostlyHidden) Shoot("fault-play-head");
        step_->worstShare = share;
        step_->worstTime = Time::Now() - step_->startTime;
    }
    // The least depth starts at infinity, so the first finite reading is kept. Readings of 12, -3
    // and -5 take one picture, at -3, and leave -5 for WatchStep to report.
    if (const float depth = Framing::DepthInside(playArea_, sight.point); depth < step_->leastDepth) {
        if (depth < 0 && step_->leastDepth >= 0) Shoot("fault-play-point");
        step_->leastDepth = depth;
        step_->leastDepthTime = Time::Now() - step_->startTime;
    }
}

void Player::Fault(std::string_view rule, const Json& figures) {
    ++faults_;
    Json line{{"level", levelNumber_},
              {"name", levelName_},
              {"step", stepNumber_},
              {"tool", step_->toolName},
              {"fault", rule}};
    line.update(figures);
    report_ << DumpJson(line) << std::endl;
    // Those of play were taken as they began.
    if (!rule.starts_with("play-")) Shoot(fmt::format("fault-{}", rule));
}

void Player::RunFrame() {
    options_.runFrame ? options_.runFrame(hand_.FrameTime()) : application_.Step(hand_.FrameTime());
    // Emptying the list keeps these errors from failing the next attempt as well; the first one
    // gives the reason.
    if (!errors_.empty()) throw Failure{"An error was logged: " + std::exchange(errors_, {}).front()};
    if (Time::UnscaledNow() > deadline_) throw Failure{"It ran out of time."};

    if (options_.film > 0s && Time::UnscaledNow() >= nextFilmTime_) {
        nextFilmTime_ = Time::UnscaledNow() + options_.film.count();
        application_.Screenshot(options_.shots / fmt::format("film-{:06}.png", Time::Frame()));
    }
    // WatchStep goes first, as it may clear step_, which the two checks after it depend on.
    if (step_) WatchStep();
    if (step_ && isPlaying_ && options_.framing) WatchFraming();
    // A gesture ends at once when its step is gone, but a cover is looked for on every 15th frame
    // only. The flag is cleared before the throw, so that later frames outside PlayStep do not
    // throw again.
    if (isInGesture_ && (!step_ || (Time::Frame() % kFramesBetweenGlances == 0 && IsCovered()))) {
        isInGesture_ = false;
        throw GestureOver();
    }
}

void Player::WatchStep() {
    constexpr float kMiddle = 0.45f;
    // An emptied handle counts as an end too, even when there is no current tool and both sides
    // are null.
    if (step_->tool == CurrentTool() && step_->tool) {
        if (!step_->hasMiddleShot && StepProgress() >= kMiddle) {
            step_->hasMiddleShot = true;
            Shoot("middle");
        }
        return;
    }

    if (step_->worstShare > Framing::kMostlyHidden) {
        Fault("play-head", {{"hidden", Framing::Figure(step_->worstShare)}, {"at", Tenths(step_->worstTime)}});
    }
    if (step_->leastDepth < 0) {
        Fault("play-point", {{"inside", Framing::Figure(step_->leastDepth)}, {"at", Tenths(step_->leastDepthTime)}});
    }
    Shoot("end");
    const Json line{{"level", levelNumber_},
                    {"step", stepNumber_},
                    {"tool", step_->toolName},
                    {"ailments", step_->ailmentCount},
                    {"seconds", Tenths(Time::Now() - step_->startTime)}};
    report_ << DumpJson(line) << std::endl;
    step_.reset();
}

float Player::StepProgress() const {
    // This also keeps the division below from a zero count. A step without ailments counts as
    // done, so its middle picture is taken straight away.
    if (!step_->tool || step_->ailmentCount == 0) return 1;
    // That of the ailment in hand, so that the middle picture shows the tool at work; or else the share cured.
    const auto& diseases = step_->tool->GetNode().GetContainer().Resolve<DiseaseService>();
    const auto left = diseases.GetDiseases(step_->tool->GetDiseaseData());
    // With 3 of 4 ailments left this gives 0.25; if one of those is at 0.6, the result is 0.6,
    // enough for the middle picture.
    float progress = 1 - static_cast<float>(left.size()) / static_cast<float>(step_->ailmentCount);
    for (const auto& ailment : left) {
        if (ailment) progress = std::max(progress, ailment->CurrentProgress());
    }
    return progress;
}

Vec2 Player::GripPoint() {
    const ToolHandler* tool = CurrentTool();
    if (!tool || !tool->IsShown()) return Hand::Center();
    const Rect area = Framing::PlayArea();
    // Held to half the area, or the clamp's lower bound could pass its upper one: an area 10 wide
    // turns an inset of 8 into 5.
    const Vec2 inset = glm::min(Vec2(kGripInset * Hand::Scale()), area.Size() / 2.f);
    return glm::clamp(Treatment::ScreenPoint(tool->WorkingPoint().Position()), area.min + inset, area.max - inset);
}

const GameService* Player::Game() {
    if (!toolService_) toolService_ = Scenes::FindFirst<ToolService>();
    return toolService_ ? &toolService_->GetNode().GetContainer().Resolve<GameService>() : nullptr;
}

ToolHandler* Player::CurrentTool() {
    // Game() comes first because it fills toolService_. A tool of another kind gives null, as if
    // there were none.
    return Game() ? dynamic_cast<ToolHandler*>(toolService_->CurrentTool()) : nullptr;
}

bool Player::IsCovered() {
    // Relies on there being a game; a CurrentTool() that is not null proves it.
    return Game()->IsGamePaused() || IsCoveredBySystem();
}

void Player::Shoot(std::string_view moment) {
    if (options_.shots.empty()) return;
    const std::string level = levelName_.empty() ? "start-up" : levelName_;
    const std::string name =
        fmt::format("{:02}-{}-{}-{:05}-{}.png", levelNumber_, level, stepNumber_, Time::Frame(), moment);
    application_.Screenshot(options_.shots / name);
}

}  // namespace App
