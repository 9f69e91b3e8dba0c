// The engine's component types, registered by one explicit call rather than by static
// initialisers, so the list works from a static library and the order is under control.
#include "engine/reflect/Registry.h"

namespace eng {

// Every reflected engine type. A type declared with TRICKDOOR_REFLECT belongs here too, or level
// data cannot name it (GameTypesTest checks the sources against the list).
#define TRICKDOOR_ENGINE_TYPES(X) \
    X(Animator) \
    X(AudioSource) \
    X(BoxCollider2D) \
    X(Camera) \
    X(Canvas) \
    X(CanvasGroup) \
    X(CanvasScaler) \
    X(CircleCollider2D) \
    X(Collider2D) \
    X(DragFacility) \
    X(LineRenderer) \
    X(ParticleSystem) \
    X(PlatformEffector2D) \
    X(PolygonCollider2D) \
    X(RectTransform) \
    X(Renderable) \
    X(Rigidbody2D) \
    X(SpriteRenderer) \
    X(TextMesh) \
    X(UIButton) \
    X(UIGraphic) \
    X(UIHyperText) \
    X(UIImage) \
    X(UIInputField) \
    X(UIText) \
    X(VideoPlayer) \

#define TRICKDOOR_DECLARE(C) \
    class C;                \
    void registerType(Registry&, TypeTag<C>);
TRICKDOOR_ENGINE_TYPES(TRICKDOOR_DECLARE)
#undef TRICKDOOR_DECLARE

void registerEngineTypes(Registry& registry) {
#define TRICKDOOR_REGISTER(C) registerType(registry, TypeTag<C>{});
    TRICKDOOR_ENGINE_TYPES(TRICKDOOR_REGISTER)
#undef TRICKDOOR_REGISTER
}

}  // namespace eng
