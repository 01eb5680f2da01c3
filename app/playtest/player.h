#pragma once

#include <filesystem>
#include <ostream>

#include "app/playtest/gesture.h"
#include "engine/base/json.h"
#include "engine/base/log.h"

namespace Sanavel {
class GameService;
class ToolService;
}  // namespace Sanavel

namespace App {

class Application;

/// Plays a started application as a person does, through touches alone, and writes a JSON line for each step and level.
/// A logged error fails the run.
class Player {
public:
    struct Options {
        int fps = 60;
        /// Where the pictures of each step's start, middle and end go. Empty: nothing is drawn.
        std::filesystem::path shots;
        /// The time between further pictures. Zero: there are none.
        Seconds film{};
        /// Runs each frame in place of `Application::Step`, for whoever wants to time that.
        std::function<void(Seconds)> runFrame;
        /// Reports, with a line each, the ways in which a step's tool or hint is out of a player's sight (framing.h).
        bool framing = false;
        /// Keeps the finger down through each change of step, as a player's usually is.
        bool holdThroughSteps = false;
    };

    Player(Application& application, Options options, std::ostream& report);

    /// From wherever the game stands, into the next level and through to its win. False when that fails.
    bool PlayLevel();
    /// On from a won level until the next one has begun, which proves that the way there is open.
    bool Advance();
    /// Lets a `Monkey` loose, and after each of its turns wins the level that it left behind. False when that fails.
    bool PlayLikeAMonkey(Seconds duration, std::uint64_t seed);

    /// How many framing faults have been reported.
    int Faults() const { return faults_; }
    /// Errors with this text in them are provoked on purpose, and fail nothing.
    void Tolerate(std::string error) { tolerated_.push_back(std::move(error)); }
    /// For whoever wants to do something else on the way.
    Hand& GetHand() { return hand_; }
    /// Runs `play` with the time limit, and reports how it failed if it does.
    bool Attempt(const std::function<void()>& play);
    /// The same, with a line and a picture when it succeeds.
    bool RunErrand(const std::string& name, const std::function<void()>& play);
    /// Taps through whatever is in the way until `hasArrived` holds. The finger lifts first unless it is kept.
    void GoOnUntil(const std::function<bool()>& hasArrived, bool keepFinger = false);
    void Shoot(std::string_view moment);

private:
    /// A step that is being watched.
    struct Step {
        Handle<ToolHandler> tool;
        std::string toolName;
        std::size_t ailmentCount = 0;
        float startTime = 0;
        bool hasStartShot = false;
        bool hasMiddleShot = false;
        /// The most of the tool's head that was out of the play area during play, and when, in seconds of the step.
        float worstShare = 0;
        float worstTime = 0;
        /// The least depth of the working point within the play area during play, and when: negative outside it.
        float leastDepth = kInfinity;
        float leastDepthTime = 0;
    };

    void RunFrame();
    /// Where a person takes hold of the step's tool: its working end as it is drawn, or the nearest point to that in
    /// the play area. The middle of the screen without a tool.
    Vec2 GripPoint();
    void WatchStep();
    void PlayStep();
    /// Keeps the finger down as a step ends.
    void HoldThroughChange();
    /// Looks at the tool and its hint as the step begins, without moving the finger.
    void JudgeStart(const ToolHandler& tool);
    void JudgeTool(const ToolHandler& tool, Seconds after);
    void JudgeHint(const ToolHandler& tool);
    void WatchFraming();
    void Fault(std::string_view rule, const Json& figures);

    const GameService* Game();
    ToolHandler* CurrentTool();
    bool IsCovered();
    float StepProgress() const;

    Application& application_;
    Options options_;
    std::ostream& report_;
    Hand hand_;
    std::vector<std::string> tolerated_;
    std::vector<std::string> errors_;
    Log::Listener listener_;

    Handle<ToolService> toolService_;
    int levelNumber_ = 0;  ///< From 1.
    std::string levelName_;
    int stepNumber_ = 0;  ///< From 1.
    std::optional<Step> step_;
    bool isInGesture_ = false;
    bool isPlaying_ = false;  ///< The gesture's script runs.
    /// When the tool that a held finger went on to was first seen, in game time.
    std::optional<float> toolSeenTime_;
    int faults_ = 0;
    Rect playArea_;
    float deadline_ = kInfinity;
    float nextFilmTime_ = 0;
};

}  // namespace App
