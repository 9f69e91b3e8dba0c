// A replay file, then its steps played against a recorder over the time it allows.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/replay/ReplayScript.h"
#include "tests/fuzz/FuzzEngine.h"

namespace {
struct Ignore : game::ReplayInput {
    void setButton(const std::string&, bool) override {}
    void setKey(const std::string&, bool) override {}
    void pointerDownAt(glm::vec2) override {}
    void pointerMoveTo(glm::vec2) override {}
    void pointerUpAt(glm::vec2) override {}
    bool click(const std::string&) override { return true; }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::context();
    std::string error;
    auto script = game::ReplayScript::parse(std::string(reinterpret_cast<const char*>(data), size), "Fuzz.json", error);
    if (!script) return 0;
    Ignore input;
    game::ReplayPlayer player(*script, input);
    // Coarse frames over the whole allowed time: every step and every drag must come to its end.
    const double frame = script->within / 200;
    for (double t = 0; t <= script->within + frame && !player.finished(); t += frame) player.advance(t);
    player.advance(script->within + 10);
    return 0;
}
