/*
 * Expands a recipe in two stages. Load folds a file's base, its imports and its own members into
 * one object whose `$` strings are still unread, and ExpandFile then takes the variables and
 * shapes out of it and expands the rest by recursion. As folding comes first, a file that changes
 * a variable also changes what its base wrote with that variable. A depth is handed down through
 * both stages to stop recipes, variables and shapes that lead back to themselves.
 */
#include "tools/bake/recipe.h"

#include <fmt/core.h>

#include <charconv>

#include "engine/base/errors.h"
#include "engine/base/json.h"
#include "tools/bake/entry.h"

namespace Studio {
namespace {

// Plain nesting of lists and objects counts towards this as well, not just references.
constexpr int kMaxDepth = 80;

/// What names mean at some place in a recipe.
struct Scope {
    Json vars = Json::object();
    // Not owned. It points at a local of ExpandFile, which outlives the expansion that uses it.
    const Json* shapes = nullptr;
};

/// Copies the members of `over` onto `object`. Variables and named shapes are merged, and the rest is replaced.
void Overlay(Json& object, const Json& over) {
    for (const auto& [key, value] : over.items()) {
        // For example, vars {"a": 1, "b": 2} overlaid with {"b": 3} become {"a": 1, "b": 3}, while
        // a list under another key is replaced whole.
        if ((key == "vars" || key == "shapes" || key == "with") && object.contains(key)) {
            object[key].update(value);
        } else {
            object[key] = value;
        }
    }
}

/// Removes a member and returns it; null without one.
Json Take(Json& object, const char* key) {
    // Looping over null visits nothing, so callers can iterate over the result without a check.
    if (!object.contains(key)) return nullptr;
    Json value = std::move(object[key]);
    object.erase(key);
    return value;
}

class Expander {
public:
    Expander(std::filesystem::path assets, std::filesystem::path file)
        : assets_(std::move(assets)), file_(std::move(file)) {}

    Json Run() {
        try {
            // Mistakes of type, such as merging a number into the variables, surface as Json
            // exceptions from deep inside and become a ContentError here.
            return ExpandFile(file_, Json::object(), 0);
        } catch (const Json::exception& error) {
            Fail("", error.what());
        }
    }

private:
    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
        throw Engine::ContentError(file_.string(), field, problem);
    }

    void CheckDepth(int depth) const {
        if (depth > kMaxDepth) Fail("", "refers to itself");
    }

    std::filesystem::path Locate(const char* field, const Json& name) const {
        const std::string text = Entry(name, file_.string(), field).Text();
        const auto path = assets_ / (text + ".json");
        if (!std::filesystem::exists(path)) Fail(field, fmt::format("there is no recipe \"{}\"", text));
        return path;
    }

    /// A file with its base and its imports folded in.
    Json Load(const std::filesystem::path& path, int depth) const {
        CheckDepth(depth);
        Json own = Engine::ReadJsonFile(path);
        if (!own.is_object()) throw Engine::ContentError(path.string(), "", "must be an object");
        // Both members exist from the start and Overlay merges into them, so what Load returns has
        // both. Reading them from the const `library` below depends on that, since a const lookup
        // cannot add a missing key.
        Json recipe = {{"vars", Json::object()}, {"shapes", Json::object()}};
        // The base comes first, then the imports in order, then the file's own members, and later
        // ones win.
        if (const Json base = Take(own, "base"); !base.is_null()) recipe = Load(Locate("base", base), depth + 1);
        for (const Json& name : Take(own, "import")) {
            const Json library = Load(Locate("import", name), depth + 1);
            Overlay(recipe, {{"vars", library["vars"]}, {"shapes", library["shapes"]}});
        }
        // Solids add to those of the base: [A, B] and [C] give [A, B, C]. Taking them out of `own`
        // keeps the Overlay below from replacing the joined list.
        if (recipe.contains("solids")) {
            for (const Json& solid : Take(own, "solids")) recipe["solids"].push_back(solid);
        }
        Overlay(recipe, own);
        return recipe;
    }

    Json ExpandFile(const std::filesystem::path& path, const Json& overrides, int depth) const {
        Json recipe = Load(path, depth);
        const Json shapes = Take(recipe, "shapes");
        Scope scope{Take(recipe, "vars"), &shapes};
        // Variables are expanded where they are used, so those built on an overridden one follow
        // it. With {"w": 1, "h": "$w*2"} and an override of 3 for w, "$h" gives 6.
        scope.vars.update(overrides);
        return Expand(recipe, scope, depth + 1);
    }

    Json Expand(const Json& value, const Scope& scope, int depth) const {
        CheckDepth(depth);
        if (value.is_string() && value.get_ref<const std::string&>().starts_with('$')) {
            return Substitute(value.get<std::string>(), scope, depth + 1);
        }
        if (value.is_object() && !value.contains("each")) return ExpandObject(value, scope, depth + 1);
        if (!value.is_structured()) return value;

        // An object with `each` turns into a list even when it stands alone. Inside a list its
        // variants are spliced in, without a nested list.
        Json list = Json::array();
        if (value.is_object()) {
            AppendEach(list, value, scope, depth + 1);
            return list;
        }
        for (const Json& item : value) {
            if (item.contains("each")) {
                AppendEach(list, item, scope, depth + 1);
            } else {
                list.push_back(Expand(item, scope, depth + 1));
            }
        }
        return list;
    }

    void AppendEach(Json& list, Json pattern, const Scope& scope, int depth) const {
        Json variants = Take(pattern, "each");
        if (variants.is_string()) variants = Expand(variants, scope, depth);
        for (const Json& variant : variants) {
            if (!variant.is_object()) Fail("each", "must be a list of objects");
            Json item = pattern;
            // The variant is laid over the unexpanded pattern, so it can set variables that the
            // pattern reads. Variants {"with": {"i": 0}} and {"with": {"i": 1}} over {"x": "$i*2"}
            // give x as 0 and 2.
            Overlay(item, variant);
            list.push_back(Expand(item, scope, depth));
        }
    }

    /// "$name", "$name*2" or "$name*2-0.5".
    Json Substitute(const std::string& text, const Scope& scope, int depth) const {
        // The name ends at the first operator, so a variable with "-" in its name cannot be
        // reached.
        const std::size_t nameEnd = std::min(text.find_first_of("*+-"), text.size());
        const std::string name = text.substr(1, nameEnd - 1);
        if (!scope.vars.contains(name)) Fail(text, "there is no such variable");
        Json value = Expand(scope.vars[name], scope, depth);
        const char* const end = text.data() + text.size();
        // Works strictly from left to right: with w = 3, "$w*2-0.5" is 5.5 and "$w+1*2" is 8. An
        // operand may carry a minus sign, as in "$w*-1". Without operators the value keeps its
        // type, be it text, list or object.
        for (const char* next = text.data() + nameEnd; next != end;) {
            const char operation = *next;
            double operand = 0;
            const auto parsed = std::from_chars(next + 1, end, operand);
            if (parsed.ec != std::errc() || std::string_view("*+-").find(operation) == std::string_view::npos) {
                Fail(text, "must read like \"$name*2+1\"");
            }
            next = parsed.ptr;
            // Iterating over a number visits the number itself.
            for (Json& item : value) {
                const double number = Entry(item, file_.string(), text).Number();
                item = operation == '*' ? number * operand : number + (operation == '+' ? operand : -operand);
            }
        }
        return value;
    }

    Json ExpandObject(Json object, const Scope& outer, int depth) const {
        // Expanded in the outer scope, so {"x": "$x+1"} reads the x outside instead of referring
        // to itself.
        const Json with = object.contains("with") ? Expand(Take(object, "with"), outer, depth) : Json::object();
        if (!with.is_object()) Fail("with", "must be an object");
        std::optional<Scope> inner;
        if (!with.empty()) inner.emplace(outer).vars.update(with);
        const Scope& scope = inner ? *inner : outer;

        // Taken out before `object` is handed to ExpandMorph as the owner. An owner that kept its
        // morphs would expand them again without end.
        const Json morphs = Take(object, "morphs");
        Json result = Json::object();
        if (object.contains("include")) {
            // The included file sees the variables in `with`, but not the others of this scope.
            result = ExpandFile(Locate("include", Expand(object["include"], scope, depth)), with, depth);
            for (const char* key : {"gold", "light", "occlusion", "triangles"}) result.erase(key);
        }
        // Members are set in the order include, like, own, so the object's own ones win.
        if (object.contains("like")) Overlay(result, Expand(object["like"], scope, depth));
        for (const auto& [key, value] : object.items()) {
            if (key == "use" || key == "on") {
                result[key == "use" ? "union" : "on"] = NamedShape(Expand(value, scope, depth), scope, depth);
            } else if (key != "include" && key != "like") {
                result[key] = Expand(value, scope, depth);
            }
        }
        // Appends to morphs that came with `include` or `like`.
        for (const Json& morph : morphs) result["morphs"].push_back(ExpandMorph(morph, object, scope, depth));
        return result;
    }

    Json NamedShape(const Json& name, const Scope& scope, int depth) const {
        const std::string text = Entry(name, file_.string(), "use").Text();
        if (!scope.shapes->contains(text)) Fail("use", fmt::format("there is no shape \"{}\"", text));
        const Json& shape = (*scope.shapes)[text];
        // A single shape becomes a list of one. Its variables are looked up where the shape is
        // used, not where it was defined.
        return Expand(shape.is_array() ? shape : Json::array({shape}), scope, depth);
    }

    /// A morph that changes variables gets its owner, written out with them, under "to".
    Json ExpandMorph(Json morph, Json owner, const Scope& scope, int depth) const {
        const Json with = Take(morph, "with");
        Json result = Expand(morph, scope, depth);
        if (!with.is_null()) {
            owner["with"] = with;
            result["to"] = Expand(owner, scope, depth);
        }
        return result;
    }

    std::filesystem::path assets_;
    std::filesystem::path file_;
};

}  // namespace

Json ExpandRecipe(const std::filesystem::path& assets, const std::filesystem::path& file) {
    return Expander(assets, file).Run();
}

}  // namespace Studio
