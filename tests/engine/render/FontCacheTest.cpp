#include "engine/render/FontCache.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

// One face serves every size: measuring at sizes in any order gives what a cache that only ever
// saw that size gives.
TEST(FontCacheTest, SizesInAnyOrderMeasureAsIfEachHadItsOwnFace) {
    FontCache shared;
    if (!shared.available()) GTEST_SKIP() << "the game's font is not installed";
    const std::string text = "Trick Door 你好，世界";
    for (const float size : {12.0f, 36.0f, 24.0f, 36.0f, 12.0f, 60.0f, 24.0f}) {
        SCOPED_TRACE(size);
        FontCache alone;
        EXPECT_EQ(shared.width(text, size), alone.width(text, size));
        EXPECT_EQ(shared.lineHeight(size), alone.lineHeight(size));
        EXPECT_EQ(shared.ascent(size), alone.ascent(size));
    }
    EXPECT_LT(shared.width(text, 12), shared.width(text, 24));
}

}  // namespace
}  // namespace eng
