/*
 * Walks the content list, builds what it finds there apart from recipes, pairs the nodes'
 * components with the JSON that describes them, and then lets the registered rules look for
 * faults. Read fills the lists of data assets, documents and components; Collect descends a node
 * tree and its description side by side. Load errors, logged errors and rule reports end up in one
 * set of messages, so an identical problem appears once.
 */
#include "tools/validate/content_survey.h"

#include "engine/base/errors.h"
#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "engine/scene/expanded_document.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"

namespace Studio {

using namespace Engine;

namespace {

/// The baker has already checked these.
bool IsRecipe(const std::string& path) {
    return path.starts_with("models/") || path.starts_with("sounds/");
}

bool DescribesNode(const Json& document) {
    return document.contains("components") || document.contains("children") || document.contains("template");
}

}  // namespace

const Json* ContentSurvey::Authored::Field(const std::string& name) const {
    const auto found = fields->find(name);
    return found == fields->end() || found->is_null() ? nullptr : &*found;
}

std::size_t ContentSurvey::Authored::Count(const std::string& name) const {
    const Json* list = Field(name);
    return list ? list->size() : 0;
}

std::set<std::string> ContentSurvey::FindProblems() {
    ContentSurvey survey;
    for (const std::string& path : Assets::List("")) {
        if (IsRecipe(path)) continue;
        // The listener lives for one turn of the loop, so a logged error is put down to the path
        // being read.
        const Log::Listener listener([&](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) survey.problems_.insert(fmt::format("{}.json: {}", path, line));
        });
        try {
            survey.Read(path);
        } catch (const ContentError& error) {
            // It names the file at fault, so one that many others use is reported once.
            survey.problems_.insert(error.what());
        } catch (const std::exception& error) {
            // Other exceptions may name no file, so the path being read is added.
            survey.problems_.insert(ContentError(path + ".json", "", error.what()).what());
        }
    }
    // Rules wait until everything is read, since some compare assets with one another. An
    // exception from a rule is not caught here and ends the survey.
    for (const Rule rule : Rules()) rule(survey);
    return std::move(survey.problems_);
}

void ContentSurvey::Read(const std::string& path) {
    const auto document = Assets::Document(path);
    const std::string file = path + ".json";
    if (path.starts_with("scenes/")) {
        const auto roots = Scenes::Inspect(path);
        // The map keeps the expanded document alive, because each Authored points into it. The
        // entry is made only after the scene was inspected and its document expanded, so a failure
        // in either leaves WasRead false.
        const Json& nodes = (documents_[file] = LoadExpanded(path))->at("nodes");
        for (std::size_t i = 0; i < roots.size(); ++i) Collect(file, *roots[i], nodes.at(i));
    } else if (path.starts_with("materials/")) {
        Assets::Resource<Material>(path);
    } else if (document->contains("type")) {
        data_.push_back(&Assets::Load<DataAsset>(path));
    } else if (path.starts_with("templates/") || DescribesNode(*document)) {
        const Node& root = Template(path).Prototype();
        Collect(file, root, *(documents_[file] = LoadExpanded(path)));
    }
}

/// A node's authored components and children come first, and in the file's order.
void ContentSurvey::Collect(const std::string& file, const Node& node, const Json& description) {
    if (description.contains("components")) {
        const auto components = node.GetComponents<Component>();
        std::size_t index = 0;
        for (const auto& [key, fields] : description["components"].items()) {
            // Components and descriptions are matched by position. A key such as "Collider#2"
            // gives the class name "Collider" and keeps its suffix in the label; at() throws if
            // the node has fewer components than the file describes.
            components_.push_back(
                {file, node.Path() + ": " + key, key.substr(0, key.find('#')), components.at(index++), &fields});
        }
    }
    if (description.contains("children")) {
        std::size_t index = 0;
        for (const Json& child : description["children"]) Collect(file, *node.Children().at(index++), child);
    }
}

std::vector<ContentSurvey::Authored> ContentSurvey::Components(std::string_view className) const {
    std::vector<Authored> found;
    std::ranges::copy_if(components_, std::back_inserter(found),
                         [&](const Authored& authored) { return authored.className == className; });
    return found;
}

bool ContentSurvey::WasRead(const std::string& path) const {
    // Only templates and scenes get an entry, so data assets and materials give false.
    return documents_.contains(path) || documents_.contains(path + ".json");
}

void ContentSurvey::Report(const std::string& file, const std::string& field, const std::string& problem) {
    problems_.insert(ContentError(file, field, problem).what());
}

void ContentSurvey::Report(const DataAsset& asset, const std::string& field, const std::string& problem) {
    Report(asset.Path() + ".json", field, problem);
}

void ContentSurvey::Report(const Authored& authored, const std::string& field, const std::string& problem) {
    Report(authored.file, authored.label + "." + field, problem);
}

std::vector<ContentSurvey::Rule>& ContentSurvey::Rules() {
    // A static inside the function is built at its first use, so registrations in other source
    // files can add rules during static initialization in whatever order they run.
    static std::vector<Rule> rules;
    return rules;
}

RuleRegistration::RuleRegistration(std::initializer_list<ContentSurvey::Rule> rules) {
    ContentSurvey::Rules().insert(ContentSurvey::Rules().end(), rules);
}

}  // namespace Studio
