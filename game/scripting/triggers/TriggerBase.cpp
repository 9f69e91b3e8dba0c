#include "game/scripting/triggers/TriggerBase.h"
#include "engine/host/EngineContext.h"

#include "engine/io/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"

TRICKDOOR_ENUM_NAMES(game::EContitionType, {"AND", 0}, {"OR", 1}, {"NOT", 2});

namespace game {

namespace {
// A list that fires its own trigger again at once would otherwise recurse without end, because
// the firing is counted only after the list has run.
constexpr int kMaxFiringDepth = 32;
}  // namespace

void TriggerBase::levelDataError(std::string_view what) const {
    engine().log.error(typeName() + " on " + gameObject().path() + ": " + std::string(what));
}

void TriggerBase::ResetTrigger() { triggerCount = 0; }

std::optional<bool> TriggerBase::VerifyCondition() {
    if (conditionList.empty()) return true;
    bool anyTrue = false, anyFalse = false;
    // Every entry is asked, whatever the earlier answers; the list may change while it is asked.
    for (size_t i = 0; i < conditionList.size(); ++i) {
        BaseCondition* condition = conditionList[i].get();
        if (!condition) {
            levelDataError("conditionList[" + std::to_string(i) + "] is empty");
            return std::nullopt;
        }
        if (std::string problem = condition->levelDataProblem(); !problem.empty()) {
            levelDataError("conditionList[" + std::to_string(i) + "]: " + condition->typeName() + " on " +
                           condition->gameObject().path() + " " + problem);
            return std::nullopt;
        }
        if (condition->VerifyCondition()) anyTrue = true;
        else anyFalse = true;
    }
    switch (conditionType) {
        case EContitionType::AND: return !anyFalse;
        case EContitionType::OR: return anyTrue;
        case EContitionType::NOT: return !anyTrue;
    }
    levelDataError("unknown conditionType " + std::to_string(int(conditionType)));
    return std::nullopt;
}

void TriggerBase::invokeList() {
    if (!m_voidEvent || clearWhenDone_) return;
    // The list runs in place; a ClearAllEvent from inside it waits until the outermost run is
    // over, so the rest of that run goes on. The trigger stays alive for as long as it runs.
    const std::shared_ptr<eng::Component> self = sharedFromThisBase();
    struct Run {
        TriggerBase& trigger;
        explicit Run(TriggerBase& t) : trigger(t) { ++trigger.runsUnderway_; }
        ~Run() {
            if (--trigger.runsUnderway_ == 0 && trigger.clearWhenDone_) {
                trigger.clearWhenDone_ = false;
                trigger.ClearAllEvent();
            }
        }
    } run(*this);
    m_voidEvent->Invoke();
}

void TriggerBase::OnTrigger() {
    const std::optional<bool> holds = VerifyCondition();
    if (!holds || !*holds) return;
    if (triggerCount >= triggerMaxCount) return;
    if (firingDepth_ >= kMaxFiringDepth) {
        levelDataError("its event list fires it again without end; stopped");
        return;
    }
    if (delay > 0.0f) {
        if (!StartCoroutine(TriggerEvent(delay)))
            levelDataError("cannot run its delayed list while its object is switched off");
    } else {
        ++firingDepth_;
        invokeList();
        --firingDepth_;
    }
    // Read afresh: the list may have reset the count.
    triggerCount = triggerCount + 1;
}

eng::Routine TriggerBase::TriggerEvent(float seconds) {
    co_await eng::WaitSeconds{seconds};
    invokeList();
}

void TriggerBase::ClearAllEvent() {
    if (!m_voidEvent) return;
    if (runsUnderway_ > 0) {
        clearWhenDone_ = true;  // silent from now on; dropped when the run is over
        return;
    }
    m_voidEvent->RemoveAllListeners();
    m_voidEvent.reset();
}

TRICKDOOR_REFLECT(TriggerBase) {
    t.abstract();  // level data uses the kinds, never the base
    t.field("m_voidEvent", &TriggerBase::m_voidEvent);
    t.field("delay", &TriggerBase::delay);
    t.field("triggerMaxCount", &TriggerBase::triggerMaxCount);
    t.field("triggerCount", &TriggerBase::triggerCount);
    t.field("conditionType", &TriggerBase::conditionType);
    t.field("conditionList", &TriggerBase::conditionList);
    t.operation("InitTrigger", &TriggerBase::InitTrigger);
    t.operation("UpdateTrigger", &TriggerBase::UpdateTrigger);
    t.operation("OnTrigger", &TriggerBase::OnTrigger);
    t.operation("ResetTrigger", &TriggerBase::ResetTrigger);
    t.operation("ClearAllEvent", &TriggerBase::ClearAllEvent);
}

}  // namespace game
