/*
 * Gives static access to the IConsentInspector bound in the runtime's root container. Nothing is
 * cached: each call resolves the library and asks it afresh. Strings and flags pass through as
 * they are, while the data documents are parsed from JSON on the way out.
 */
#pragma once

#include "engine/base/json.h"
#include "engine/di/container.h"
#include "engine/scene/runtime.h"
#include "engine/sdk/consent_library.h"
#include "framework/prelude.h"

namespace Harbex::TcfConsent {

/// Reads the TCF data on the device. A document that is not of the expected shape throws.
class Inspector {
public:
    using TcfKeys = Engine::TcfKeys;

    static std::optional<std::string> GetTcfString() { return Library().GetTcfString(); }
    static std::optional<std::string> GetAdditionalConsentsString() { return Library().GetAdditionalConsentsString(); }
    // ConsentsHelper keeps this text in the backend record and later hands it to ImportBackup, so
    // both must agree on its format.
    static std::optional<std::string> ExportBackup() { return Library().ExportBackup(); }
    static void ImportBackup(std::string_view json) { Library().ImportBackup(json); }
    static void ClearData() { Library().ClearData(); }
    static bool GdprApplies() { return Library().GdprApplies(); }
    static std::string GetRecordUid() { return Library().GetRecordUid(); }
    static Json GetVersionData() { return ParseJson(Library().GetVersionData()).value(); }
    static Json GetPurposesData() { return ParseJson(Library().GetPurposesData()).value(); }
    static Json GetPublisherData() { return ParseJson(Library().GetPublisherData()).value(); }
    static Json GetVendorsData() { return ParseJson(Library().GetVendorsData()).value(); }
    // The JSON array [3, 7] becomes the vector {3, 7}, and [] an empty one.
    static std::vector<int> GetAdditionalConsentsData() {
        return ParseJson(Library().GetAdditionalConsentsData()).value().get<std::vector<int>>();
    }

private:
    // Needs a current runtime whose root container can resolve the inspector.
    static IConsentInspector& Library() { return Runtime::Current().RootContainer().Resolve<IConsentInspector>(); }
};

}  // namespace Harbex::TcfConsent
