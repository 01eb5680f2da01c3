#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// The platform's IAB TCF version 2 consent library: its dialog, its status and the data that it keeps under the
/// "IABTCF_" preference keys. Bound in the root container and called on the main thread.
///
/// A status is 0 (unknown), 1 (not required), 2 (required) or 3 (obtained).
class IConsentLibrary {
public:
    /// Called on a thread of the library's own. A handler that is not set is skipped.
    struct Listener {
        /// The dialog appears once this has returned.
        std::function<void()> onDialogShowing;
        /// The initialisation has ended, or the dialog was dismissed.
        std::function<void(int status)> onSuccess;
        std::function<void(int status, int error, std::string message)> onError;
    };

    virtual ~IConsentLibrary() = default;

    virtual void SetLoggingEnabled(bool enabled) = 0;
    virtual void SetDebugSettings(bool isChild, bool isConsentLocation, bool clearData) = 0;
    virtual void ClearDebugSettings() = 0;
    virtual void Initialize(bool isChild, Listener listener) = 0;
    virtual void ShowDialog(bool isOptionsDialog, Listener listener) = 0;
    virtual bool IsDialogRequired() const = 0;
    virtual bool IsOptionsDialogRequired() const = 0;
    virtual int GetStatus() const = 0;
};

/// Reads, backs up and restores what the consent library keeps on the device.
class IConsentInspector {
public:
    virtual ~IConsentInspector() = default;

    virtual std::optional<std::string> GetTcfString() const = 0;
    virtual std::optional<std::string> GetAdditionalConsentsString() const = 0;
    /// A text that only `ImportBackup` understands; none without consent data.
    virtual std::optional<std::string> ExportBackup() const = 0;
    virtual void ImportBackup(std::string_view backup) = 0;
    virtual void ClearData() = 0;
    virtual bool GdprApplies() const = 0;
    virtual std::string GetRecordUid() const = 0;

    // Each the text of a JSON object.
    virtual std::string GetVersionData() const = 0;
    virtual std::string GetPurposesData() const = 0;
    virtual std::string GetPublisherData() const = 0;
    virtual std::string GetVendorsData() const = 0;
    /// The text of a JSON array of provider ids.
    virtual std::string GetAdditionalConsentsData() const = 0;
};

/// The preference keys that the IAB has published for TCF version 2, and four customary extensions.
struct TcfKeys {
    static constexpr std::string_view CmpSdkId = "IABTCF_CmpSdkID";
    static constexpr std::string_view CmpSdkVersion = "IABTCF_CmpSdkVersion";
    static constexpr std::string_view TcfVersion = "IABTCF_PolicyVersion";
    static constexpr std::string_view ConsentString = "IABTCF_TCString";
    static constexpr std::string_view GdprStatus = "IABTCF_gdprApplies";
    static constexpr std::string_view PurposeOneTreatment = "IABTCF_PurposeOneTreatment";
    static constexpr std::string_view SpecialFeatures = "IABTCF_SpecialFeaturesOptIns";
    static constexpr std::string_view PublisherCountry = "IABTCF_PublisherCC";
    static constexpr std::string_view PublisherConsents = "IABTCF_PublisherConsent";
    static constexpr std::string_view PublisherInterests = "IABTCF_PublisherLegitimateInterests";
    static constexpr std::string_view PublisherCustomConsents = "IABTCF_PublisherCustomPurposesConsents";
    static constexpr std::string_view PublisherCustomInterests = "IABTCF_PublisherCustomPurposesLegitimateInterests";
    static constexpr std::string_view PurposeConsents = "IABTCF_PurposeConsents";
    static constexpr std::string_view PurposeInterests = "IABTCF_PurposeLegitimateInterests";
    static constexpr std::string_view VendorConsents = "IABTCF_VendorConsents";
    static constexpr std::string_view VendorInterests = "IABTCF_VendorLegitimateInterests";
    static constexpr std::string_view UiStandardText = "IABTCF_UseNonStandardTexts";
    static constexpr std::string_view ExtNonstandardStacks = "IABTCF_UseNonStandardStacks";
    static constexpr std::string_view ExtIdfaFlow = "IABTCF_idfaFlowControl";
    static constexpr std::string_view ExtRecordUid = "IABTCF_UserConsentRecordId";
    static constexpr std::string_view ExtAdditionalConsents = "IABTCF_AddtlConsent";
};

}  // namespace Engine
