#include "engine/render/RenderSystem.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/support/EngineFixture.h"

namespace eng {
namespace {

class RenderSystemTest : public test::EngineFixture {};

TEST_F(RenderSystemTest, DrawOrderIsSortingOrderThenFarthestFirstThenCreation) {
    auto add = [this](const char* name, int order, float z) -> Renderable* {
        GameObject* o = GameObject::Create(world(), name);
        o->transform().setPosition({0, 0, z});
        auto* s = o->AddComponent<SpriteRenderer>();
        s->sortingOrder = order;
        return s;
    };
    Renderable* front = add("front", 5, 0);
    Renderable* nearer = add("nearer", 0, -1);
    Renderable* farther = add("farther", 0, 1);
    Renderable* firstMade = add("firstMade", 0, 0);
    Renderable* secondMade = add("secondMade", 0, 0);
    GameObject* textObject = GameObject::Create(world(), "text");
    Renderable* text = textObject->AddComponent<TextMesh>();
    text->sortingOrder = -1;
    Renderable* hidden = add("hidden", 0, 0);
    hidden->gameObject().SetActive(false);
    Renderable* disabled = add("disabled", 0, 0);
    disabled->setEnabled(false);

    const std::vector<Renderable*>& order = engine().renderSystem.collect();
    EXPECT_EQ(order, (std::vector<Renderable*>{text, farther, firstMade, secondMade, nearer, front}));
}

TEST_F(RenderSystemTest, ClearColourIsTheMainCamerasBackground) {
    EXPECT_EQ(engine().renderSystem.clearColor(), glm::vec4(0, 0, 0, 1));
    auto* cam = GameObject::Create(world(), "Camera")->AddComponent<Camera>();
    cam->backgroundColor = {0.1f, 0.2f, 0.3f, 1};
    EXPECT_EQ(engine().renderSystem.clearColor(), cam->backgroundColor);
}

}  // namespace
}  // namespace eng
