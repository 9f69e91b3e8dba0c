// The game's component types, registered by one explicit call rather than by static
// initialisers, so the list works from a static library and the order is under control.
#include "game/GameTypes.h"

#include "engine/io/Log.h"

// Every reflected game type, with its namespace. A type declared with TRICKDOOR_REFLECT belongs
// here too, or level data cannot name it (GameTypesTest checks the sources against the list).
#define TRICKDOOR_GAME_TYPES(X) \
    X(game, AdmobSDK) \
    X(game, AdsPanel) \
    X(game, BackdropCover) \
    X(game, BackgroundFitter) \
    X(game, BaseCondition) \
    X(game, BasePanelUI) \
    X(game, ButtonDown) \
    X(game, ButtonPress) \
    X(game, ChangeLanguagePanel) \
    X(game, Character) \
    X(game, CataloguePanel) \
    X(game, CharacterInput) \
    X(game, CuruePanel) \
    X(game, CurueItem) \
    X(game, ConditionActive) \
    X(game, ConditionColliderEnable) \
    X(game, ConditionSoundClose) \
    X(game, ConditionUnActive) \
    X(game, Door) \
    X(game, DragObjectAdvance) \
    X(game, EventAddRotation) \
    X(game, EventCameraFollowPlayer) \
    X(game, EventCameraShake) \
    X(game, EventCtrlBtn) \
    X(game, EventCycle) \
    X(game, EventHideCtrlBtn) \
    X(game::NBEvent, EventManager) \
    X(game, EventMoveAdd) \
    X(game, EventOpenDoor) \
    X(game, EventPlaySound) \
    X(game, EventQueue) \
    X(game, EventResult) \
    X(game, EventReverseGravity) \
    X(game, EventSetActive) \
    X(game, EventSetLayer) \
    X(game, EventSetMaxLevel) \
    X(game, EventSetParent) \
    X(game, EventSetPosition) \
    X(game, EventSetRigidbody) \
    X(game, EventThreeEventCycle) \
    X(game, EventTweenLegs) \
    X(game, EventTweenPosition) \
    X(game, EventTweenRotation) \
    X(game, EventTweenScale) \
    X(game, EventTwoEventCycle) \
    X(game, EventUnitFallGravityScale) \
    X(game, EventUnitJump) \
    X(game, FcmPanel) \
    X(game, FitToWidth) \
    X(game, Game4399SDK) \
    X(game, GameCamera) \
    X(game, GameCtrl) \
    X(game, GdtSDK) \
    X(game, GiftCodeManager) \
    X(game, GiftCodeUI) \
    X(game, GizmosDebug) \
    X(game, GizmosIcon) \
    X(game, GizmosSphere) \
    X(game, HYKBManager) \
    X(game, HykbSDK) \
    X(game, JoinQQ) \
    X(game, ImageAnimation) \
    X(game, LanguageBtn) \
    X(game, LanguagePanel) \
    X(game, Level) \
    X(game, LevelMask) \
    X(game, LevelPanel) \
    X(game, LevelPanelItem) \
    X(game, LoadingPanel) \
    X(game, Localization) \
    X(game, LocalizationText) \
    X(game, LogoPanel) \
    X(game, SplashVideo) \
    X(game, Main) \
    X(game, MessageAdsTweenUI) \
    X(game, MessageAdsUI) \
    X(game, MessageBoxUI) \
    X(game, MessageTipUI) \
    X(game, NuboGameButton) \
    X(game, NuboGameItem) \
    X(game, PausePanel) \
    X(game, PlayPanel) \
    X(game, PoolManager) \
    X(game, PrivacyHyperText) \
    X(game, PrivacyUI) \
    X(game, RateUsPanel) \
    X(game, ResultPanel) \
    X(game, SDKManager) \
    X(game, SDKManagerV2) \
    X(game, ScreenShot) \
    X(game, SettingPanel) \
    X(game, SoundManager) \
    X(game, SpriteAnimation) \
    X(game, StartPanel) \
    X(game, TapAdn) \
    X(game, TapFcm) \
    X(game, TapSDK) \
    X(game, ThanksUI) \
    X(game, TipPanel) \
    X(game, UGuiImageShadow) \
    X(game, ToastView) \
    X(game, TopOnInter) \
    X(game, TopOnRewardVideo) \
    X(game, TopOnSDK) \
    X(game, TriggerBase) \
    X(game, TriggerCollision) \
    X(game, TriggerCollisionAdv) \
    X(game, TriggerCollisionExit) \
    X(game, TriggerCounter) \
    X(game, TriggerInterval) \
    X(game, TriggerOnPausePanelClose) \
    X(game, TriggerOnStart) \
    X(game, TriggerOnTip) \
    X(game, TriggerOnUnitJump) \
    X(game, TriggerRepeat) \
    X(game, TriggerSoundToggle) \
    X(game, TriggerTapOn) \
    X(game, TriggerTimer) \
    X(game, TweenAlpha) \
    X(game, UICanvasScaler) \
    X(game, UIManager) \
    X(game, UnitCtrl) \

#define TRICKDOOR_DECLARE(NS, C) \
    namespace NS {              \
    class C;                    \
    void registerType(::eng::Registry&, ::eng::TypeTag<C>); \
    }
// Must expand at global scope: inside namespace game, the row for Door would declare
// game::game::Door instead of game::Door. A qualified namespace such as game::NBEvent works as
// well, because a nested name is allowed after the namespace keyword.
TRICKDOOR_GAME_TYPES(TRICKDOOR_DECLARE)
#undef TRICKDOOR_DECLARE

namespace game {

// Registers in list order, so moving a row moves the type's place in the registration order. It
// does not call resolve, so a caller that uses it without registerAllTypes has to resolve the
// registry itself.
void registerGameTypes(eng::Registry& registry) {
// X(game, Door) becomes registerType(registry, ::eng::TypeTag<::game::Door>{}). The call is
// unqualified on purpose: the tag's template argument brings in the namespace of the class, so the
// overload for EventManager is found in game::NBEvent although the call stands in game. The
// classes are only forward-declared here, which is why a tag goes in and not an object.
#define TRICKDOOR_REGISTER(NS, C) registerType(registry, ::eng::TypeTag<::NS::C>{});
    TRICKDOOR_GAME_TYPES(TRICKDOOR_REGISTER)
#undef TRICKDOOR_REGISTER
}

bool registerAllTypes(eng::Registry& registry) {
    eng::registerEngineTypes(registry);
    registerGameTypes(registry);
    const std::vector<std::string> problems = registry.resolve();
    for (const std::string& p : problems) eng::logToStderr(eng::LogLevel::Error, "type registry: " + p);  // before any context
    return problems.empty();
}

}  // namespace game
