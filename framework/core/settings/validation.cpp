/*
 * Checks values against the marks attached to their members and collects the messages under the
 * name of the owning type. `ValidateInternal` walks nested objects depth first, and both entry
 * points start it with an empty result. The settings validator first builds the object tree from
 * the record and leaves out iOS marks, while `YelnValidate` takes a ready tree and evaluates them
 * all.
 */
#include "framework/core/settings/validation.h"

#include <algorithm>

#include "framework/core/settings/yeln_framework_settings.h"

namespace YelnGames::Framework {
namespace {

enum class IosMarks { Evaluate, Skip };

void ValidateInternal(const ValidatedValue& value, IosMarks iosMarks, ValidationResult& result) {
    // The recursion brings absent members here too, so an absent `GameKey` adds this entry besides
    // the message of its own mark.
    if (std::holds_alternative<std::monostate>(value)) result.AddError("Object Validation", "Object is null.");
    const auto* object = std::get_if<ValidatedObject>(&value);
    if (!object) return;
    for (const ValidatedMember& member : object->members) {
        // A member without marks is not descended into either, so marks deeper inside it are not
        // evaluated.
        if (member.marks.empty()) continue;
        for (const auto& mark : member.marks) {
            const bool skipped = member.YelniOS && iosMarks == IosMarks::Skip;
            if (!skipped && !mark->IsValid(member.value)) {
                result.AddError(object->typeName, mark->FormatErrorMessage(member.name));
            }
        }
        ValidateInternal(member.value, iosMarks, result);
    }
}

template <class T>
ValidatedValue OrAbsent(const std::optional<T>& value) {
    return value ? ValidatedValue(*value) : ValidatedValue();
}

}  // namespace

bool YelnRequiredAttribute::IsValid(const ValidatedValue& value) const {
    // Tests presence only: an empty text passes.
    return !std::holds_alternative<std::monostate>(value);
}

bool YelnRequiredStringAttribute::IsValid(const ValidatedValue& value) const {
    if (const auto* text = std::get_if<std::string>(&value)) return !text->empty();
    const auto* perPlatform = std::get_if<YelnPlatformSpecificString>(&value);
    // Numbers, objects and absent values end up here as well and fail.
    return perPlatform && !perPlatform->Text().empty();
}

bool YelnRequiredIntAttribute::IsValid(const ValidatedValue& value) const {
    const int* number = std::get_if<int>(&value);
    return number && IsNumberValid(*number);
}

bool YelnRequiredIntAttribute::IsNumberValid(int number) const {
    // An unset bound is replaced by the number itself, so it cannot fail: with only Min 1, 5
    // passes as 5 >= 1 and 5 <= 5. Zero is refused even between the bounds unless `CanBeZero` is
    // set.
    return number >= Min.value_or(number) && number <= Max.value_or(number) && (number != 0 || CanBeZero);
}

void ValidationResult::AddError(const std::string& name, std::string message) {
    // A linear search keeps the type names in the order of their first error.
    auto entry = std::ranges::find(errors_, name, &ErrorMap::value_type::first);
    if (entry == errors_.end()) entry = errors_.insert(entry, {name, {}});
    entry->second.push_back(std::move(message));
}

ValidationResult SettingsValidator::Validate(const YelnFrameworkSettings& settings) {
    const auto required = std::make_shared<YelnRequiredAttribute>();
    const auto text = std::make_shared<YelnRequiredStringAttribute>();
    const ValidatedObject keys{"AnalyticsSdkKeys",
                               {{"GameKey", OrAbsent(settings.AnalyticsSdkKeys.GameKey), {text}},
                                {"SecretKey", OrAbsent(settings.AnalyticsSdkKeys.SecretKey), {text}}}};
    // The keys object is present, so its `required` mark cannot fail, but without a mark the walk
    // would not enter it and both keys would go unchecked.
    const ValidatedObject record{
        "YelnFrameworkSettings",
        {{"AnalyticsSdkKeys", keys, {required}},
         {.name = "AppleStoreId", .value = OrAbsent(settings.AppleStoreId), .marks = {text}, .YelniOS = true},
         {"adNetworkAppIdentifier", OrAbsent(settings.adNetworkAppIdentifier), {text}}}};

    ValidationResult result;
    ValidateInternal(record, IosMarks::Skip, result);
    return result;
}

ValidationResult YelnValidationExtension::YelnValidate(const ValidatedValue& object) {
    ValidationResult result;
    ValidateInternal(object, IosMarks::Evaluate, result);
    return result;
}

}  // namespace YelnGames::Framework
