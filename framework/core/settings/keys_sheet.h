#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/host/device.h"
#include "framework/prelude.h"

// The keys sheet: comma-separated text without quoting, whose header is followed by rows of Type, Data, Platform and
// Value. `YelnFrameworkSettings::ParseFromCsv` imports it. A sheet that is none could not be read.
namespace YelnGames::Framework {

/// The words by which the Type column names each vendor.
struct KeysSheetVendors {
    std::string mediation = "Mediation";
    std::string mediationProduct = "Mediation";
    std::string analytics = "Analytics";
    std::string attribution = "Attribution";
    std::string adNetwork = "AdNetwork";
};

struct GameKeysData {
    std::optional<std::string> Type;
    std::optional<std::string> Data;
    Engine::Platform Platform = Engine::Platform::Ios;
    std::optional<std::string> Value;
};

namespace TextAssetExtension {
/// One row per line that is not blank, each as wide as the first.
std::vector<std::vector<std::optional<std::string>>> CreateCsvMatrix(const std::optional<std::string>& sheet);
}  // namespace TextAssetExtension

template <class T>
class YelnParser {
public:
    virtual ~YelnParser() = default;
    virtual T Parse(const std::optional<std::string>& sheet) const = 0;
};

class YelnCsvParser : public YelnParser<std::vector<GameKeysData>> {
public:
    std::vector<GameKeysData> Parse(const std::optional<std::string>& sheet) const override;
};

}  // namespace YelnGames::Framework
