/*
 * Turns the server's consent list from its wire form into records and keeps the latest one both in
 * memory and in the session registry. Every read goes through `Load`, which consults the registry
 * once and remembers the outcome in `state_`, including the outcome that nothing usable was there.
 * `Replace` overwrites both copies with a fresh list and its owner, and `DropUnlessOf` discards
 * them when another player takes over.
 */
#include "framework/backend/client/consent_cache.h"

#include "framework/backend/client/registry.h"
#include "framework/backend/client/wire.h"

namespace Harbex {
namespace {

using enum Consents::LocalCacheState;

constexpr auto kRegistry = RegistryAccessor::Registry::Session;

// Any other text, an unknown future value included, counts as `NotAnswered`.
Consents::Answer ReadAnswer(const std::string& text) {
    using enum Consents::Answer;
    return text == "YES" ? Yes : text == "NO" ? No : text == "OBSOLETE" ? Obsolete : NotAnswered;
}

Consents::Consent ReadConsent(const Json& element) {
    const Json& body = Wire::Member(element, "consent");
    // One malformed element throws out of `ParseConsents` too, so a list is accepted whole or not
    // at all.
    if (!Wire::Member(element, "consentId").is_string() || !body.is_object())
        throw std::runtime_error(Wire::kMalformedPayload);
    // `properties` occurs twice: inside `consent` it describes the record, beside it the player's
    // answer. `modified` is divided down from milliseconds, so 5999 becomes 5.
    Consents::Consent consent{.Id = Wire::Text(element, "consentId"),
                              .Version = Wire::Text(element, "version"),
                              .Answer = ReadAnswer(Wire::Text(element, "answer")),
                              .Properties = Wire::TextMap(body, "properties"),
                              .AnswerProperties = Wire::TextMap(element, "properties"),
                              .Grants = Wire::Texts(body, "grants"),
                              .Modified = Wire::Integer(element, "modified") / 1000};
    for (const Json& section : Wire::Array(body, "sections")) {
        consent.Sections.push_back({Wire::Text(section, "id"), Wire::Text(section, "text"),
                                    Wire::Text(section, "locale"), Wire::Text(section, "url")});
    }
    const auto enabled = consent.Properties.find("answer-enabled");
    // A record without the property is enabled; with it, only the exact text "true" enables.
    consent.AnswerEnabled = enabled == consent.Properties.end() || enabled->second == "true";
    return consent;
}

}  // namespace

std::vector<Consents::Consent> ParseConsents(const Json& payload) {
    const Json& elements = Wire::Member(payload, "consents");
    if (!elements.is_array()) throw std::runtime_error(Wire::kMalformedPayload);
    std::vector<Consents::Consent> consents;
    for (const Json& element : elements) consents.push_back(ReadConsent(element));
    return consents;
}

const std::vector<Consents::Consent>* ConsentCache::Load() {
    if (state_ == NotChecked) {
        try {
            // Parsing finishes before the assignment, so a throw leaves `consents_` untouched.
            consents_ =
                ParseConsents(Wire::Member(RegistryAccessor(kRegistry).Root(), Consents::CachedConsentsKeyInRegistry));
            state_ = Loaded;
        } catch (const std::runtime_error&) {
            // Remembered, so later calls do not parse the registry again until `Replace` or
            // `DropUnlessOf` changes the state.
            state_ = NotPresent;
        }
    }
    // The pointer leads into the cache itself; do not keep it across `Replace` or `DropUnlessOf`.
    return state_ == Loaded ? &consents_ : nullptr;
}

const Consents::Consent* ConsentCache::Find(std::string_view id) {
    return Load() ? Consents::Find(consents_, id) : nullptr;
}

void ConsentCache::Replace(std::vector<Consents::Consent> consents, const Json& payload, const std::string& playerId) {
    consents_ = std::move(consents);
    state_ = Loaded;
    RegistryAccessor registry(kRegistry);
    const Json entries{{Consents::CachedConsentsKeyInRegistry, payload},
                       {Consents::CachedPlayerIdKeyInRegistry, playerId}};
    const Json before = registry.Root();
    // `update` overwrites just these two keys and leaves the registry's other entries alone.
    registry.Root().update(entries);
    // The file also holds the account's token, so it is not rewritten without need.
    if (registry.Root() != before) registry.Commit();
}

void ConsentCache::DropUnlessOf(const std::string& playerId) {
    RegistryAccessor registry(kRegistry);
    if (Wire::Text(registry.Root(), Consents::CachedPlayerIdKeyInRegistry) == playerId) return;
    consents_.clear();
    state_ = NotChecked;
    // Erased before the commit below, so that one write removes both the owner and the list.
    registry.Root().erase(Consents::CachedPlayerIdKeyInRegistry);
    if (registry.Root().erase(Consents::CachedConsentsKeyInRegistry) > 0) registry.Commit();
}

}  // namespace Harbex
