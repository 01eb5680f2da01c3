#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/scene/node.h"

namespace Studio {

/// Every data asset, material, template and scene, read but never run, and what is wrong with them. Needs a `Runtime`.
class ContentSurvey {
public:
    /// A component as one file describes it, with nested templates written out.
    struct Authored {
        std::string file;
        std::string label;  ///< "Root/Child: Class"
        std::string className;
        const Engine::Component* component;
        const Engine::Json* fields;

        /// Null when the file leaves the field out or clears it.
        const Engine::Json* Field(const std::string& name) const;
        /// How many items a list field has.
        std::size_t Count(const std::string& name) const;
    };
    using Rule = void (*)(ContentSurvey&);

    /// Reads all content and applies every rule. Each problem reads "file: field: what is wrong".
    static std::set<std::string> FindProblems();

    /// The data assets of this class that could be read.
    template <class T>
    std::vector<T*> Data() const {
        std::vector<T*> found;
        for (Engine::DataAsset* asset : data_) {
            if (auto* typed = dynamic_cast<T*>(asset)) found.push_back(typed);
        }
        return found;
    }
    const std::vector<Authored>& Components() const { return components_; }
    /// The components of exactly this class.
    std::vector<Authored> Components(std::string_view className) const;
    /// The first `T` in a template or a scene, named by its path. Null too when the file could not be read.
    template <class T>
    const T* FirstIn(const std::string& path) const {
        const std::string file = path.ends_with(".json") ? path : path + ".json";
        for (const Authored& authored : components_) {
            if (authored.file != file) continue;
            if (const auto* typed = dynamic_cast<const T*>(authored.component)) return typed;
        }
        return nullptr;
    }
    /// False for a template or a scene that has already been reported as unreadable.
    bool WasRead(const std::string& path) const;

    void Report(const std::string& file, const std::string& field, const std::string& problem);
    /// An error that names its file, or a logged line.
    void Report(std::string_view problem) { problems_.emplace(problem); }
    void Report(const Engine::DataAsset& asset, const std::string& field, const std::string& problem);
    void Report(const Authored& authored, const std::string& field, const std::string& problem);

private:
    friend struct RuleRegistration;

    static std::vector<Rule>& Rules();
    void Read(const std::string& path);
    void Collect(const std::string& file, const Engine::Node& node, const Engine::Json& description);

    std::vector<Engine::DataAsset*> data_;
    std::map<std::string, std::shared_ptr<const Engine::Json>> documents_;
    std::vector<Authored> components_;
    std::set<std::string> problems_;
};

/// `const RuleRegistration kRules{CheckSteps, CheckTitles};` at namespace scope adds rules to every survey.
struct RuleRegistration {
    RuleRegistration(std::initializer_list<ContentSurvey::Rule> rules);
};

}  // namespace Studio
