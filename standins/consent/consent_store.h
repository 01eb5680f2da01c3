#pragma once

#include <vector>

#include "engine/sdk/consent_library.h"

namespace StandIns {

/// The consent data on the device, under the "IABTCF_" keys of the preference store. Main thread only.
class ConsentStore : public Engine::IConsentInspector {
public:
    /// Writes a new TC string and the keys derived from it. `purposes` has one flag per purpose, counted from 1.
    void Record(const std::vector<bool>& purposes);
    bool HasConsentFor(int purpose) const;
    void SetGdprApplies(bool applies);

    std::optional<std::string> GetTcfString() const override;
    std::optional<std::string> GetAdditionalConsentsString() const override;
    std::optional<std::string> ExportBackup() const override;
    /// A backup comes from the network: one without a TC string is ignored, and so is every key that is not TCF's.
    void ImportBackup(std::string_view backup) override;
    void ClearData() override;
    bool GdprApplies() const override;
    std::string GetRecordUid() const override;
    std::string GetVersionData() const override;
    std::string GetPurposesData() const override;
    std::string GetPublisherData() const override;
    std::string GetVendorsData() const override;
    std::string GetAdditionalConsentsData() const override;
};

}  // namespace StandIns
