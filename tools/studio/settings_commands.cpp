/*
 * Two studio commands read the framework's settings record from a JSON file, and either validate
 * it or fill it from a keys sheet. Run fixes the shared sequence: pick the file, read it, define
 * its text under the settings' resource name, load the typed record from there, and hand both
 * record and raw document to Process. The import changes the record first, then copies chosen
 * fields into the raw document and writes that back, so the file's other keys survive.
 */
#include <fmt/core.h>

#include "engine/assets/fields.h"
#include "engine/base/errors.h"
#include "engine/base/files.h"
#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/scene/runtime.h"
#include "framework/core/settings/keys_sheet.h"
#include "framework/core/settings/yeln_framework_settings.h"
#include "tools/studio/command.h"

namespace Studio {
namespace {

using namespace Engine;
using namespace YelnGames::Framework;

/// Works on the framework's settings record: the game's own, or one in another file.
class SettingsCommand : public Command {
public:
    void Declare(CLI::App& options) override {
        options.add_option("--settings", file_, "Another settings file than the game's")->check(CLI::ExistingFile);
    }

    int Run() final {
        const Runtime runtime;
        Log::SetPrinted(LogLevel::Info);
        const std::string resource = YelnFrameworkSettings::kResource;
        if (file_.empty()) file_ = Assets::Locate(resource + ".json");
        Json document = ReadJsonFile(file_);
        // Load asks for the resource by name, so defining the chosen document under that name
        // first makes it the one that is loaded, even when --settings points elsewhere.
        Assets::Define(resource, DumpJson(document));
        // Process's answer becomes the exit code: true gives 0, false gives 1.
        return Process(Load(resource), document) ? 0 : 1;
    }

protected:
    virtual bool Process(YelnFrameworkSettings& settings, Json& document) = 0;

    /// A fault is reported in the file that was read, whatever its name.
    YelnFrameworkSettings& Load(const std::string& resource) const {
        try {
            return Assets::Load<YelnFrameworkSettings>(resource);
        } catch (const ContentError& error) {
            const std::string asset = resource + ".json: ";
            std::string message = error.what();
            // Only a leading resource name is swapped: with resource R and file new/S.json,
            // "R.json: x" becomes "new/S.json: x". Any other message passes unchanged.
            if (message.starts_with(asset)) message = file_.string() + ": " + message.substr(asset.size());
            throw std::runtime_error(message);
        }
    }

    std::filesystem::path file_;
};

class ValidateSettingsCommand : public SettingsCommand {
    bool Process(YelnFrameworkSettings& settings, Json&) override { return settings.Validate(); }
};

class ImportKeysCommand : public SettingsCommand {
public:
    void Declare(CLI::App& options) override {
        SettingsCommand::Declare(options);
        options.add_option("sheet", sheet_, "Comma-separated rows of Type, Data, Platform and Value")
            ->required()
            ->check(CLI::ExistingFile);
        // CLI11 keeps a reference to each word and fills it in when it parses, so the words live
        // in a member of the command. capture_default_str shows the default that the word holds at
        // this moment.
        const auto vendorWord = [&](const char* name, std::string& word, const std::string& rows) {
            options.add_option(name, word, "The Type of the rows with " + rows)->capture_default_str();
        };
        vendorWord("--mediation", vendors_.mediation, "the mediation's SDK key");
        vendorWord("--mediation-units", vendors_.mediationProduct, "the advert units");
        vendorWord("--analytics", vendors_.analytics, "the analytics keys");
        vendorWord("--attribution", vendors_.attribution, "the reach events");
        vendorWord("--ad-network", vendors_.adNetwork, "the advert network's application id");
    }

private:
    bool Process(YelnFrameworkSettings& settings, Json& document) override {
        // A refused sheet ends here, with the file untouched and exit code 1.
        if (!settings.ParseFromCsv(ReadFile(sheet_), vendors_)) return false;

        document["mediationSdkKey"] = settings.MediationSdkKey();
        // Without ad units in the record, the document keeps whatever mediationAdUnits it had.
        if (settings.MediationAdUnits()) document["mediationAdUnits"] = ToJson(*settings.MediationAdUnits());
        document["AnalyticsSdkKeys"] = ToJson(settings.AnalyticsSdkKeys);
        document["adNetworkAppIdentifier"] = ToJson(settings.adNetworkAppIdentifier.value());
        document["ReachLevelEvents"] = ToJson(settings.ReachLevelEvents);
        document["ReachDayEvents"] = ToJson(settings.ReachDayEvents);
        if (!WriteFile(file_, DumpJson(document, 2) + '\n')) throw std::runtime_error("Cannot write " + file_.string());
        fmt::print("Wrote {}\n", file_.string());
        return true;
    }

    std::filesystem::path sheet_;
    KeysSheetVendors vendors_;
};

const CommandRegistration<ValidateSettingsCommand> kValidateSettings(
    "validate-settings", "Checks that the framework's settings have the ids and keys that a release needs");
const CommandRegistration<ImportKeysCommand> kImportKeys(
    "import-keys", "Writes the ids and keys of a keys sheet into the framework's settings");

}  // namespace
}  // namespace Studio
