#pragma once

namespace Engine {}

namespace YelnGames::Framework {
using namespace Engine;
}

namespace Harbex {
using namespace Engine;
}
