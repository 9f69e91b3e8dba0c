// Files read ahead on the loader's own thread must build exactly what reading them at the load
// builds, with the same problems said, and must not outlive a designer's reload.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/host/EngineContext.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Loader.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

class LoaderReadAheadTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("trickdoor_readahead_" + std::to_string(::getpid()));
        fs::create_directories(root_ / "Scene");
        fs::create_directories(root_ / "Prefab");
        write("Scene/S.json", R"({ "name": "S", "children": [
            { "prefab": "Prefab/A", "name": "A1" }, { "prefab": "Prefab/A", "name": "A2" },
            { "prefab": "Prefab/Broken" }, { "prefab": "Prefab/Missing" }, { "prefab": "../outside" },
            { "prefab": "Prefab/Huge" },
            { "name": "Holder", "children": [ { "prefab": "Prefab/C" } ] } ] })");
        write("Prefab/A.json", R"({ "name": "A", "children": [ { "prefab": "Prefab/B" } ] })");
        write("Prefab/B.json", R"({ "name": "B" })");
        write("Prefab/C.json", R"(// a comment, as level files have them
            { "name": "C", "children": [ { "prefab": "Prefab/B", "name": "B of C" } ] })");
        write("Prefab/Broken.json", "{ \"name\": \"Broken\", ");
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    void write(const std::string& path, const std::string& text) { std::ofstream(root_ / path) << text; }

    // What loading the scene in a fresh context gives: the tree of names, then the problems.
    std::vector<std::string> load(bool ahead, const std::function<void(EngineContext&)>& between = {}) {
        EngineContext ctx;
        ctx.resources.setRoot(root_);
        LogCapture log(ctx.log);
        if (ahead) ctx.loader.readAhead("Scene/S");
        if (between) between(ctx);
        std::vector<LoadProblem> problems;
        std::vector<std::string> out;
        if (GameObject* s = ctx.loader.instantiate("Scene/S", nullptr, &problems)) names(s->transform(), "", out);
        for (const LoadProblem& p : problems) out.push_back("problem: " + p.text());
        // What the log says, without its time stamps: from the thread that loads, in its order.
        for (const std::string& line : log.lines()) out.push_back("log: " + line.substr(line.find(']') + 1));
        ctx.world.clear();
        return out;
    }
    static void names(const Transform& t, const std::string& parent, std::vector<std::string>& out) {
        const std::string path = parent + "/" + t.gameObject().name();
        out.push_back(path);
        for (const Transform* c : t.children()) names(*c, path, out);
    }
    fs::path root_;
};

TEST_F(LoaderReadAheadTest, BuildsAndSaysWhatALoadWithoutItDoes) {
    // There but not readable: larger than any resource may be (a hole in the file, no disk).
    write("Prefab/Huge.json", "{}");
    fs::resize_file(root_ / "Prefab/Huge.json", Resources::kMaxFileBytes + 1);
    const std::vector<std::string> plain = load(false);
    ASSERT_GE(plain.size(), 8u);
    EXPECT_EQ(load(true), plain);
    // Asked for twice, and for a file the first reading has parsed already.
    EXPECT_EQ(load(true, [](EngineContext& ctx) { ctx.loader.readAhead("Scene/S"); ctx.loader.readAhead("Prefab/A"); }), plain);
    // The comparison means something only if the broken entries are said.
    size_t problems = 0;
    for (const std::string& line : plain) problems += line.rfind("problem: ", 0) == 0;
    EXPECT_EQ(problems, 4u);  // broken, missing, outside, too large
    EXPECT_NE(std::find_if(plain.begin(), plain.end(), [](const std::string& l) { return l.find("larger than") != std::string::npos; }),
              plain.end());
}

TEST_F(LoaderReadAheadTest, AReloadForgetsWhatWasReadAhead) {
    const std::vector<std::string> changed = load(true, [this](EngineContext& ctx) {
        ctx.loader.instantiate("Prefab/B");  // waits for the reading; B is parsed and kept
        write("Prefab/B.json", R"({ "name": "B2" })");
        ctx.loader.clearCache();
    });
    bool sawB2 = false, sawB = false;
    for (const std::string& line : changed) {
        sawB2 |= line.size() >= 3 && line.compare(line.size() - 3, 3, "/B2") == 0;
        sawB |= line.size() >= 2 && line.compare(line.size() - 2, 2, "/B") == 0;
    }
    EXPECT_TRUE(sawB2);
    EXPECT_FALSE(sawB);
    // Cleared while the reading may still run: nothing is left half read.
    EXPECT_EQ(load(true, [](EngineContext& ctx) { ctx.loader.clearCache(); }), load(false));
}

}  // namespace
}  // namespace eng
