#pragma once

#include <memory>
#include <variant>
#include <vector>

#include "framework/core/settings/yeln_platform_specific.h"

// Checks on authored records, for the authoring tools. A record lists its open members with their marks in a
// `ValidatedObject`.
namespace YelnGames::Framework {

class YelnFrameworkSettings;
struct ValidatedMember;

struct ValidatedObject {
    std::string typeName;
    std::vector<ValidatedMember> members;
};

/// `std::monostate` is an absent value.
using ValidatedValue = std::variant<std::monostate, int, std::string, YelnPlatformSpecificString, ValidatedObject>;

class YelnValidationAttribute {
public:
    virtual ~YelnValidationAttribute() = default;
    virtual bool IsValid(const ValidatedValue& value) const = 0;
    virtual std::string FormatErrorMessage(const std::string& name) const = 0;
};

class YelnRequiredAttribute : public YelnValidationAttribute {
public:
    bool IsValid(const ValidatedValue& value) const override;
    std::string FormatErrorMessage(const std::string& name) const override { return "The " + name + " is null."; }
};

/// A text, or a per-platform text for the running platform, that is not empty.
class YelnRequiredStringAttribute : public YelnValidationAttribute {
public:
    bool IsValid(const ValidatedValue& value) const override;
    std::string FormatErrorMessage(const std::string& name) const override {
        return "The " + name + " is empty or null.";
    }
};

class YelnRequiredIntAttribute : public YelnValidationAttribute {
public:
    bool IsValid(const ValidatedValue& value) const override;
    std::string FormatErrorMessage(const std::string& name) const override {
        return "The " + name + " does not fit given conditions";
    }
    bool IsNumberValid(int number) const;

    std::optional<int> Min;
    std::optional<int> Max;
    bool CanBeZero = false;
};

struct ValidatedMember {
    std::string name;
    ValidatedValue value;
    std::vector<std::shared_ptr<const YelnValidationAttribute>> marks;
    /// Its marks apply to iOS builds only, so the settings validator skips them.
    bool YelniOS = false;
};

class ValidationResult {
public:
    /// The messages under each type name, both in the order in which they were added.
    using ErrorMap = std::vector<std::pair<std::string, std::vector<std::string>>>;

    const ErrorMap& Errors() const { return errors_; }
    bool IsValid() const { return errors_.empty(); }
    void AddError(const std::string& name, std::string message);

private:
    ErrorMap errors_;
};

class SettingsValidator {
public:
    /// Only the record's open members are examined.
    static ValidationResult Validate(const YelnFrameworkSettings& settings);
};

namespace YelnValidationExtension {
/// Evaluates every mark of any object, and of the marked members' values.
ValidationResult YelnValidate(const ValidatedValue& object);
}  // namespace YelnValidationExtension

}  // namespace YelnGames::Framework
