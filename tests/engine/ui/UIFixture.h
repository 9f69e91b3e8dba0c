#pragma once
// A 1920 x 1080 window with one scaled canvas (canvas point (x, y) is window pixel (x, 1080 - y))
// and helpers to put widgets on it.
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "tests/engine/input/PointerFixture.h"

namespace eng::test {

// Writes "name:event" for every pointer event it receives.
class PointerRecorder : public Component, public IPointerHandler {
public:
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(const PointerEventData&) override { add("down"); }
    void OnPointerUp(const PointerEventData&) override { add("up"); }
    void OnPointerEnter(const PointerEventData&) override { add("enter"); }
    void OnPointerExit(const PointerEventData&) override { add("exit"); }
    void OnPointerClick(const PointerEventData&) override { add("click"); }

private:
    void add(const char* what) {
        if (log) log->push_back(gameObject().name() + ":" + what);
    }
};

class UIFixture : public PointerFixture {
protected:
    void SetUp() override {
        PointerFixture::SetUp();
        GameObject* root = GameObject::Create(world(), "UIRootCanvas");
        root->AddComponent<RectTransform>();
        canvas = root->AddComponent<Canvas>();
        scaler = root->AddComponent<CanvasScaler>();
    }

    glm::vec2 pixel(glm::vec2 canvasPoint) { return {canvasPoint.x, 1080.0f - canvasPoint.y}; }

    // An element centred on a canvas point, anchored to the parent's bottom-left corner.
    GameObject* element(const std::string& name, glm::vec2 center, glm::vec2 size, GameObject* parent = nullptr) {
        GameObject* o = GameObject::Create(name, parent ? parent->transform() : canvas->transform());
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->anchoredPosition = center;
        rt->sizeDelta = size;
        return o;
    }
    GameObject* image(const std::string& name, glm::vec2 center, glm::vec2 size, GameObject* parent = nullptr) {
        GameObject* o = element(name, center, size, parent);
        o->AddComponent<UIImage>();
        return o;
    }
    PointerRecorder* record(GameObject* o) {
        auto* r = o->AddComponent<PointerRecorder>();
        r->log = &log;
        return r;
    }

    Canvas* canvas = nullptr;
    CanvasScaler* scaler = nullptr;
    std::vector<std::string> log;
};

}  // namespace eng::test
