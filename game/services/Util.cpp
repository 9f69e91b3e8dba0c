#include "game/services/Util.h"
#include "engine/host/EngineContext.h"

#include "engine/host/Platform.h"
#include "engine/io/Log.h"
#include "engine/scene/World.h"
#include "game/core/UConst.h"

namespace game {

namespace {
void setLayerOnActive(eng::GameObject& obj, int layer) {
    // Returning before the loop leaves the whole subtree under a switched-off object untouched.
    if (!obj.activeInHierarchy()) return;
    obj.setLayer(layer);
    for (eng::Transform* child : obj.transform().children()) setLayerOnActive(child->gameObject(), layer);
}
}  // namespace

void Util::ChangeGameObjectLayer(eng::GameObject* obj, const std::string& layerName, bool incoludChild) {
    if (!obj) {
        obj->world().engine().log.error("ChangeGameObjectLayer: no object");
        return;
    }
    const int layer = eng::World::layerFromName(layerName);
    if (layer < 0) {
        obj->world().engine().log.error("ChangeGameObjectLayer: unknown layer \"" + layerName + "\" for " + obj->path());
        return;
    }
    obj->setLayer(layer);
    if (incoludChild) setLayerOnActive(*obj, layer);
}

bool Util::IsInLayerMask(int layer, eng::LayerMask layerMask) {
    // Layer 33 gives bit 1, and -1 gives 31. Adding 32 is needed because % keeps the sign of a
    // negative operand in C++.
    const int bit = ((layer % 32) + 32) % 32;  // shifts by a negative layer wrap like the mod
    return (layerMask.value >> bit) & 1u;
}

std::string Util::MarketUrl(eng::EngineContext& ctx, const std::string& bundleId) {
    return "http://" + UConst::MarketHost(ctx) + "/details?id=" + bundleId; }

std::string Util::QQGroupUrl(eng::EngineContext& ctx) {
    return "https://" + UConst::QQGroupHost(ctx) + "/?_wv=1027&k=" + UConst::QQGroupKey(ctx);
}

void Util::OpenOnMarket(eng::EngineContext& ctx, const std::string& bundleId) { ctx.platform.openUrl(MarketUrl(ctx, bundleId)); }

void Util::JionQQ(eng::EngineContext& ctx) { ctx.platform.openUrl(QQGroupUrl(ctx)); }

}  // namespace game
