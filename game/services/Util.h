#pragma once
// Shared stateless operations: items from templates, layers, and the two outside pages.
#include <string>
#include <string_view>

#include "engine/reflect/LayerMask.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Loader.h"
#include "engine/scene/Transform.h"

namespace eng {
class EngineContext;
}

namespace game {

class Util {
public:
    Util() = delete;

    // A copy of the template (a prefab resource such as "Prefab/LevelItem"), under `parent` when
    // given, at local position zero and scale one, switched on; its component T, or null.
    template <class T>
    static T* CreateItem(eng::Loader& loader, std::string_view templatePath, eng::Transform* parent) {
        eng::GameObject* copy = loader.instantiate(templatePath, parent);
        if (!copy) return nullptr;
        if (parent) copy->transform().setParent(parent, false);
        copy->transform().setLocalPosition(glm::vec3(0.0f));
        copy->transform().setLocalScale(glm::vec3(1.0f));
        copy->SetActive(true);
        return copy->GetComponent<T>();
    }

    // Sets the named layer on obj; with incoludChild also on every descendant that is switched on
    // in the hierarchy (switched-off ones and everything under them keep theirs).
    static void ChangeGameObjectLayer(eng::GameObject* obj, const std::string& layerName, bool incoludChild);
    // Bit (layer mod 32) of the mask.
    static bool IsInLayerMask(int layer, eng::LayerMask layerMask);
    // The store's page of the app `bundleId`.
    static void OpenOnMarket(eng::EngineContext& ctx, const std::string& bundleId);
    // The studio's QQ player-group invitation page.
    static void JionQQ(eng::EngineContext& ctx);

    // The addresses the two operations above open.
    static std::string MarketUrl(eng::EngineContext& ctx, const std::string& bundleId);
    static std::string QQGroupUrl(eng::EngineContext& ctx);
};

}  // namespace game
