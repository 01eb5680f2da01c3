#pragma once

namespace Engine {}

namespace Studio {
using namespace Engine;
}
