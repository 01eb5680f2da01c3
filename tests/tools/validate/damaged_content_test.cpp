// Damages the shipped content at random. `--gtest_random_seed=N` tries other damage.

#include "engine/assets/assets.h"
#include "engine/audio/audio_clip.h"
#include "engine/base/errors.h"
#include "engine/base/files.h"
#include "engine/base/json.h"
#include "engine/base/random.h"
#include "engine/render/gpu.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_system.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "tests/support/fixtures.h"
#include "tools/bake/entry.h"
#include "tools/bake/model_baker.h"
#include "tools/bake/recipe.h"
#include "tools/bake/synthesiser.h"
#include "tools/studio/stage.h"

namespace Studio {
namespace {

// Every entry is valid JSON, so a damaged document still parses and it is the code reading the
// fields that has to cope. The entries vary in type, size, nesting and as paths; 1e300, for one,
// fits a double but not a float.
constexpr const char* kOddValues = R"([null, true, 0, -1, 0.5, 1e-30, 900000, 2000000000, 1e30, -1e30, 1e300, "", ".",
    "../build", "scenes/none", "data/tools/all", [], [null], [[]], [0, 0, 0], {}, {"odd": 1}])";

// GoogleTest builds a new fixture for each test, so the generator starts from the seed again each
// time and a test meets the same damage whether it runs alone or with the others.
class DamagedContent : public testing::Test {
protected:
    template <class Items>
    const auto& Pick(const Items& items) {
        // The list must not be empty, for the index is drawn from 0 up to but not including its
        // size. The result refers into the list, so the list must outlive it.
        return items[random_.Range(0, static_cast<int>(items.size()))];
    }

    /// Replaces or removes one value, at any depth. Answers what it did.
    std::string Damage(Json& document) {
        // Flattening gives one key for each leaf, such as "/components/Camera/size", so that deep
        // values are as likely to be chosen as shallow ones.
        const Json leaves = document.flatten();
        // The loop after this climbs to the parent with a chance of one in four per step, so that
        // whole objects and arrays are hit too, now and then even the whole document.
        Json::json_pointer place(std::next(leaves.begin(), random_.Range(0, static_cast<int>(leaves.size()))).key());
        while (!place.empty() && random_.Range(0, 4) == 0) place.pop_back();
        // The whole document has an empty path and cannot be removed from a parent, so it can only
        // be replaced.
        if (!place.empty() && random_.Range(0, 8) == 0) {
            document = document.patch(Json::array({{{"op", "remove"}, {"path", place.to_string()}}}));
            return place.to_string() + " removed";
        }
        const std::string value = DumpJson(document[place] = Pick(oddValues_));
        return place.to_string() + " = " + value;
    }

    /// Cuts the file short, or changes a few bytes near its start, where formats describe the rest.
    void Damage(std::string& bytes) {
        const int size = static_cast<int>(bytes.size());
        // The new length is below the old one, so a cut loses at least one byte.
        if (random_.Range(0, 5) == 0) return bytes.resize(random_.Range(0, size));
        for (int count = random_.Range(1, 4); count > 0; --count) {
            // The window runs from 16 to 4096 bytes in powers of two, or to the end of a shorter
            // file. Each window starts at 0, so the first bytes are hit most often.
            char& byte = bytes[random_.Range(0, std::min(size, 16 << random_.Range(0, 9)))];
            // A digit becomes another digit, so a number written as text stays readable but gets a
            // new value. Any other byte may become anything.
            byte = static_cast<char>(byte >= '0' && byte <= '9' ? '0' + random_.Range(0, 10) : random_.Range(0, 256));
        }
    }

    /// Some damage is harmless. The rest must be refused by the name of the file.
    static void ExpectUsedOrRefused(const std::string& path, const std::string& damage,
                                    const std::function<void()>& use) {
        try {
            use();
        } catch (const ContentError& error) {
            // Failures here do not end the test, so the remaining rounds still run.
            EXPECT_THAT(error.what(), testing::HasSubstr(path)) << damage;
        } catch (const std::exception& error) {
            ADD_FAILURE() << path << " " << damage << ": " << error.what();
        }
    }

    static std::vector<std::string> Shipped(std::string_view folder, std::string_view extension = ".json") {
        // This runtime is gone when the list is returned, and the tests then create their own.
        const Runtime runtime;
        return Assets::List(folder, extension);
    }

    RandomGenerator random_{static_cast<std::uint64_t>(GTEST_FLAG_GET(random_seed))};
    const Json oddValues_ = Json::parse(kOddValues);
    const TemporaryFolder folder_;
};

TEST_F(DamagedContent, DocumentsAreUsedOrRefusedByName) {
    for (const std::string_view kind : {"scenes", "templates", "data", "materials"}) {
        const auto paths = Shipped(kind);
        for (int round = 0; round < (kind == "templates" ? 150 : 30); ++round) {
            const std::string& path = Pick(paths);
            Runtime runtime;
            // This is a copy, so the damage reaches the assets only through `Define`, under the
            // shipped path that a refusal has to mention.
            Json document = *Assets::Document(path);
            const std::string damage = Damage(document);
            Assets::Define(path, DumpJson(document));
            ExpectUsedOrRefused(path, damage, [&] {
                if (kind == "data") {
                    Assets::Load<DataAsset>(path);
                } else if (kind == "materials") {
                    Assets::Resource<Material>(path);
                } else {
                    RenderSystem::Get().UseGpu(std::make_unique<NullGpu>());
                    Instantiate(Template::FromJson(R"({"position": [0, 0, -10], "components": {"Camera": {}}})"));
                    Node& stage = Node::Create("Stage");
                    // The damaged text is searched, so a canvas is added only if an interface part
                    // is still named somewhere in it.
                    if (DumpJson(document).find("RectTransform") != std::string::npos) stage.AddComponent<Canvas>();
                    PutOnStage(path, stage);
                    // Running for a moment also brings out damage that does no harm until the
                    // first updates.
                    runtime.StepFor(100ms);
                }
            });
        }
    }
}

TEST_F(DamagedContent, BakedFilesAreUsedOrRefusedByName) {
    struct Kind {
        std::string folder, extension;
        std::function<void(const std::string&)> load;
    };
    for (const Kind& kind : {Kind{"models", ".glb", MeshSet::Load}, Kind{"sounds", ".wav", AudioClip::Load},
                             Kind{"sprites", ".png", Texture::Load}}) {
        const auto paths = Shipped(kind.folder, kind.extension);
        const Runtime runtime;
        // With the temporary folder added, the name "damaged" leads to the file that each round
        // overwrites.
        Assets::AddFolder(folder_.Path());
        for (int round = 0; round < 60; ++round) {
            std::string bytes = *ReadFile(Assets::Locate(Pick(paths) + kind.extension));
            Damage(bytes);
            ASSERT_TRUE(WriteFile(folder_.Path() / ("damaged" + kind.extension), bytes));
            // Byte damage has no description, so a failure reports the extension and the round.
            // The same seed leads to it again.
            ExpectUsedOrRefused("damaged", kind.extension + " " + std::to_string(round), [&] { kind.load("damaged"); });
        }
    }
}

TEST_F(DamagedContent, RecipesAreBakedOrRefusedByName) {
    const Runtime runtime;
    const std::filesystem::path assets = Assets::Locate("build.json").parent_path();
    const auto file = folder_.Path() / "damaged.json";
    for (const std::string_view kind : {"models", "sounds"}) {
        auto paths = Assets::List(kind);
        // The large ones take seconds to bake.
        std::erase_if(paths, [&](const std::string& path) {
            // A recipe without a baked file is dropped too, since nothing tells how large its
            // result is. One of exactly 100,000 bytes stays.
            const auto baked = Assets::Find(path + (kind == "models" ? ".glb" : ".wav"));
            return !baked || std::filesystem::file_size(*baked) > 100'000;
        });
        for (int round = 0; round < 10; ++round) {
            const std::string& path = Pick(paths);
            Json document = *Assets::Document(path);
            // The refusal has to name the temporary file, so the shipped path goes into the
            // failure message instead.
            const std::string damage = path + " " + Damage(document);
            ASSERT_TRUE(WriteFile(file, DumpJson(document)));
            ExpectUsedOrRefused(file, damage, [&] {
                // Expanding is part of the guarded call, because damage may already be refused
                // there.
                const Json recipe = ExpandRecipe(assets, file);
                if (kind == "models") {
                    BakeModel(Entry(recipe, file));
                } else {
                    Synthesise(Entry(recipe, file));
                }
            });
        }
    }
}

}  // namespace
}  // namespace Studio
