#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/reflect/Registry.h"
#include "game/GameTypes.h"

namespace game::test {
namespace {

// The names the sources declare with TRICKDOOR_REFLECT / TRICKDOOR_REFLECT_NAMED under a folder.
std::set<std::string> declaredTypes(const std::filesystem::path& folder) {
    static const std::regex plain(R"re(^\s*TRICKDOOR_REFLECT\((\w+)\))re");
    static const std::regex named(R"re(^\s*TRICKDOOR_REFLECT_NAMED\(\w+,\s*"([^"]+)"\))re");
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != ".cpp") continue;
        std::ifstream in(entry.path());
        std::string line;
        std::smatch m;
        while (std::getline(in, line))
            if (std::regex_search(line, m, plain) || std::regex_search(line, m, named)) names.insert(m[1]);
    }
    return names;
}

// A type declared in a .cpp but left out of the lists cannot be named by level data, and nothing
// else would say so until a level used it.
TEST(GameTypes, EveryDeclaredTypeIsInTheListsAndEveryNameResolves) {
    const std::filesystem::path source = std::filesystem::path(TRICKDOOR_RESOURCE_DIR).parent_path();
    eng::Registry registry;
    EXPECT_TRUE(registerAllTypes(registry)) << "a base or an argument type is not registered (see the error lines)";

    const std::set<std::string> engineTypes = declaredTypes(source / "engine");
    const std::set<std::string> gameTypes = declaredTypes(source / "game");
    ASSERT_GT(engineTypes.size(), 20u);
    ASSERT_GT(gameTypes.size(), 80u);
    for (const std::string& name : engineTypes)
        EXPECT_NE(registry.find(name), nullptr) << name << " is missing from engine/reflect/EngineTypes.cpp";
    for (const std::string& name : gameTypes)
        EXPECT_NE(registry.find(name), nullptr) << name << " is missing from game/GameTypes.cpp";
    EXPECT_EQ(registry.all().size(), engineTypes.size() + gameTypes.size() + 2) << "GameObject and Component besides";

    eng::Registry engineOnly;
    eng::registerEngineTypes(engineOnly);
    EXPECT_TRUE(engineOnly.resolve().empty()) << "the engine's types stand on their own";
    for (const std::string& name : gameTypes) EXPECT_EQ(engineOnly.find(name), nullptr) << name;
}

}  // namespace
}  // namespace game::test
