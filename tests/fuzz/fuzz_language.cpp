// A language file ("key=text" lines) read into its table.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "game/ui/localization/Localization.h"
#include "tests/fuzz/FuzzEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::EngineContext& ctx = fuzz::context();
    std::map<std::string, std::string> table;
    game::Localization::ParseLanguageFile(ctx.log, std::string_view(reinterpret_cast<const char*>(data), size), table, "Fuzz.txt");
    return 0;
}
