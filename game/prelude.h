#pragma once

#include "framework/prelude.h"

namespace Sanavel {
using namespace Engine;
using namespace YelnGames::Framework;
}  // namespace Sanavel
