#include "game/services/Util.h"
#include "engine/host/EngineContext.h"

#include "engine/host/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/World.h"
#include "game/core/UConst.h"
#include "tests/game/core/GameFixture.h"

namespace game::test {
namespace {

class UtilTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine().platform.setHeadless(true);
    }
};

TEST_F(UtilTest, IsInLayerMaskTestsBitLayerModThirtyTwo) {
    const eng::LayerMask only8{1u << 8};
    // Layer 40 matches because 40 mod 32 is 8, the one bit set; 9 and 0 pick bits that are clear.
    const std::pair<int, bool> cases[] = {{8, true}, {9, false}, {40, true}, {0, false}};
    for (auto [layer, expected] : cases) EXPECT_EQ(Util::IsInLayerMask(layer, only8), expected) << layer;
    EXPECT_TRUE(Util::IsInLayerMask(31, eng::LayerMask{1u << 31}));
}

TEST_F(UtilTest, ChangeLayerSkipsSwitchedOffChildrenAndWhatIsUnderThem) {
    const int trap = eng::World::layerFromName("Trap");
    ASSERT_GT(trap, 0);
    eng::GameObject* root = world().createObject("Root");
    eng::GameObject* on = eng::GameObject::Create("On", root->transform());
    eng::GameObject* off = eng::GameObject::Create("Off", root->transform());
    eng::GameObject* underOff = eng::GameObject::Create("UnderOff", off->transform());
    off->SetActive(false);
    Util::ChangeGameObjectLayer(root, "Trap", true);
    EXPECT_EQ(root->layer(), trap);
    EXPECT_EQ(on->layer(), trap);
    EXPECT_EQ(off->layer(), 0);
    EXPECT_EQ(underOff->layer(), 0);

    Util::ChangeGameObjectLayer(off, "Trap", true);  // a switched-off object changes alone
    EXPECT_EQ(off->layer(), trap);
    EXPECT_EQ(underOff->layer(), 0);

    Util::ChangeGameObjectLayer(on, "NoSuchLayer", false);
    EXPECT_EQ(on->layer(), trap);
    EXPECT_TRUE(log().contains("NoSuchLayer"));
}

TEST_F(UtilTest, StoreAndGroupPagesUseTheConfiguredAddresses) {
    useTempResources();
    writeResource("Config/Urls.json", R"({ // hosts of this build
        "MarketHost": "store.example", "QQGroupKey": "abc", "PrivacyUrl": 5 })");
    Util::OpenOnMarket(engine(), "com.nubo.trickdoor");
    EXPECT_EQ(engine().platform.lastOpenedUrl(), "http://store.example/details?id=com.nubo.trickdoor");
    Util::JionQQ(engine());
    EXPECT_EQ(engine().platform.lastOpenedUrl(), "https://qm.qq.com/?_wv=1027&k=abc");
    EXPECT_EQ(UConst::PrivacyUrl(engine()), "https://www.nubogames.com/privacy.html");  // not a text: the built-in one
    EXPECT_TRUE(log().contains("PrivacyUrl"));
}

TEST_F(UtilTest, BrokenAddressFileGivesTheBuiltInAddresses) {
    useTempResources();
    writeResource("Config/Urls.json", "{ \"MarketHost\": ");
    EXPECT_EQ(Util::MarketUrl(engine(), "x"), "http://market.android.com/details?id=x");
    EXPECT_FALSE(log().lines().empty());
}

TEST_F(UtilTest, CreateItemPlacesTheCopyUnderTheParent) {
    useTempResources();
    writeResource("Prefab/Item.json", R"({ "name": "Item", "position": [3, 3], "scale": [2, 2], "active": false,
        "components": [ { "type": "TextMesh" } ] })");
    eng::GameObject* list = world().createObject("List");
    list->transform().setPosition({10, 0, 0});
    eng::TextMesh* text = Util::CreateItem<eng::TextMesh>(engine().loader, "Prefab/Item", &list->transform());
    ASSERT_NE(text, nullptr);
    eng::GameObject& item = text->gameObject();
    EXPECT_EQ(item.transform().parent(), &list->transform());
    EXPECT_EQ(item.transform().localPosition(), glm::vec3(0));
    EXPECT_EQ(item.transform().localScale(), glm::vec3(1));
    EXPECT_TRUE(item.activeSelf());
    EXPECT_EQ(Util::CreateItem<eng::Camera>(engine().loader, "Prefab/Item", nullptr), nullptr);
}

}  // namespace
}  // namespace game::test
