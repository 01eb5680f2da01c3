#pragma once

#include <optional>
#include <string>

#include "game/prelude.h"

namespace Sanavel {

class LevelService;

enum class LevelType { Start, End };

/// A step's tool, as analytics names it.
struct InfoTool {
    int Index = 0;  ///< The step's position in its level, from 0.
    std::string ToolName;
};

/// Reports every treatment step as a progression event with a path such as "007|0002_room|3_patient|01_brush".
class AnalyticsService {
public:
    explicit AnalyticsService(LevelService& levelService) : levelService_(levelService) {}

    /// `room` is a word, a blank and a number; any other name is logged as an error and sends nothing.
    void Track(LevelType type, const std::string& room, const std::optional<std::string>& patient = {},
               const std::optional<InfoTool>& infoTool = {}, std::optional<int> seconds = {}) const;

private:
    LevelService& levelService_;
};

}  // namespace Sanavel
