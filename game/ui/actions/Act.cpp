#include "game/ui/actions/Act.h"

#include <algorithm>

#include "engine/host/EngineContext.h"
#include "engine/io/Log.h"

namespace game {

Act::Act(eng::EngineContext& engine) : engine_(engine) {}

Act::~Act() {
    // The timer calls back into this action: it must not outlive it.
    if (m_timer && m_timer->pending()) m_timer->cancel();
}

void Act::BeginPlay() {
    if (m_timer && m_timer->pending()) m_timer->cancel();
    m_timer = engine_.scheduler.after(m_delayTime, [this] { Play(); }, m_realTime);
}

// The base only reopens the action for a new run; a derived action does its work and calls Finish
// when done.
void Act::Play() {
    m_finish = false;
    m_release = false;
}

// Cancels a start that is still waiting. The finish callback is not called, so a stopped action
// reports nothing.
void Act::Stop() {
    if (m_timer && m_timer->pending()) {
        m_timer->cancel();
        m_timer.reset();
    }
}

void Act::Finish() {
    // At most one report per run: further calls do nothing until Play clears the flag.
    if (m_finish) return;
    m_finish = true;
    if (m_finishCallBack) {
        // The callback may replace itself (a list re-adding this child): call a copy.
        OnFinishCallBack callBack = m_finishCallBack;
        callBack(*this);
    }
}

void Act::Release() {
    if (m_release) return;
    // The callback goes first, so an action finished after its release has nobody to report to.
    m_finishCallBack = nullptr;
    if (m_timer && m_timer->pending()) m_timer->cancel();
    m_timer.reset();
    m_release = true;
    m_delayTime = 0.0f;
}

// --- lists -----------------------------------------------------------------------------------

ActList::ActList(eng::EngineContext& engine) : Act(engine) {}

void ActList::AddChildAct(const ActPtr& act) {
    if (!act) {
        engine_.log.error("行为节点为空");
        return;
    }
    if (m_playing) {
        engine_.log.error("行为正在播放中，不能新增子节点");
        return;
    }
    if (std::find(m_childAct.begin(), m_childAct.end(), act) != m_childAct.end()) return;
    if (m_realTime) act->SetRealTime(true);
    std::weak_ptr<ActList*> self = self_;
    act->SetFinishCallBack([self](Act& child) {
        if (auto list = self.lock()) (*list)->OnChildActFinishCallBack(&child);
    });
    m_childAct.push_back(act);
    engine_.log.info("新增行为节点");
}

void ActList::AddChildAct(const std::vector<ActPtr>* actList) {
    if (!actList) {
        engine_.log.error("行为节点列表为空");
        return;
    }
    if (m_playing) {
        engine_.log.error("行为正在播放中，不能新增子节点列表");
        return;
    }
    for (const ActPtr& act : *actList) AddChildAct(act);
}

void ActList::RemoveChildAct(const ActPtr& act) {
    if (!act) {
        engine_.log.error("要移除的子节点为null");
        return;
    }
    if (m_playing) {
        engine_.log.error("行为正在播放，不能移除子节点");
        return;
    }
    auto it = std::find(m_childAct.begin(), m_childAct.end(), act);
    if (it != m_childAct.end()) m_childAct.erase(it);
}

void ActList::RemoveChildAct(const std::vector<ActPtr>* listAct) {
    if (!listAct) {
        engine_.log.error("行为节点列表为空");
        return;
    }
    if (m_playing) {
        engine_.log.error("行为正在播放中，不能移除子节点列表");
        return;
    }
    // A copy: the list given may be this list's own children.
    const std::vector<ActPtr> acts = *listAct;
    for (const ActPtr& act : acts) RemoveChildAct(act);
}

// The plain list ignores finished children; the parallel and serial lists decide what follows.
void ActList::OnChildActFinishCallBack(Act*) {}

void ActList::SetRealTime(bool realTime) {
    Act::SetRealTime(realTime);
    for (const ActPtr& child : m_childAct) child->SetRealTime(realTime);
}

// --- parallel --------------------------------------------------------------------------------

void ActParallel::Play() {
    if (m_playing) {
        engine_.log.error("行为正在播放中");
        return;
    }
    if (m_childAct.empty()) engine_.log.error("该行为没有子行为节点");
    Act::Play();
    m_finishChildAct.clear();
    // A copy: a child whose delay is zero still starts on the scheduler, but stay safe anyway.
    const std::vector<ActPtr> children = m_childAct;
    for (const ActPtr& child : children) child->BeginPlay();
    m_playing = true;
}

void ActParallel::Stop() {
    Act::Stop();
    for (const ActPtr& child : m_childAct) {
        // Children that have finished are left alone; the others are stopped and recorded, so a
        // late report from one is ignored as a duplicate.
        if (std::find(m_finishChildAct.begin(), m_finishChildAct.end(), child.get()) != m_finishChildAct.end())
            continue;
        child->Stop();
        m_finishChildAct.push_back(child.get());
    }
    m_playing = false;
}

void ActParallel::Finish() {
    Act::Finish();
    // Cleared after the base has run the callback, so the list still refuses changes to its
    // children during that callback.
    m_playing = false;
}

void ActParallel::Release() {
    if (!m_release) Act::Release();
    for (const ActPtr& child : m_childAct) child->Release();
    m_childAct.clear();
    m_finishChildAct.clear();
    m_playing = false;
}

void ActParallel::OnChildActFinishCallBack(Act* act) {
    if (!act) return;
    // A child counts once. With three children the first two reports only add entries; the third
    // makes the sizes equal and finishes the list.
    if (std::find(m_finishChildAct.begin(), m_finishChildAct.end(), act) != m_finishChildAct.end()) return;
    m_finishChildAct.push_back(act);
    if (IsAllFinish()) Finish();
}

// --- serial ----------------------------------------------------------------------------------

void ActSerial::Play() {
    if (m_playing) return;
    // Each run starts at the first child; PlayNextAct only arms that child's delay timer.
    m_curIndex = 0;
    PlayNextAct();
    // An empty list has already finished inside PlayNextAct; these come after, as designed.
    m_finish = false;
    m_release = false;
    m_playing = true;
    if (m_childAct.empty()) m_playing = false;
}

void ActSerial::PlayNextAct() {
    if (m_curIndex >= 0 && m_curIndex < int(m_childAct.size())) m_childAct[size_t(m_curIndex)]->BeginPlay();
    // With two children, index 0 or 1 starts a child; index 2 is past the end and finishes the
    // list.
    if (IsAllFinish()) Finish();
}

void ActSerial::OnChildActFinishCallBack(Act*) {
    // The finished child is not checked: one child runs at a time, so a report means the current
    // one is done.
    m_curIndex += 1;
    PlayNextAct();
}

void ActSerial::Stop() {
    Act::Stop();
    // Children before the current index have already finished, so stopping begins at the current
    // one. The max keeps a negative index from becoming a huge size_t.
    for (size_t k = size_t(std::max(m_curIndex, 0)); k < m_childAct.size(); ++k) m_childAct[k]->Stop();
    m_curIndex = int(m_childAct.size());
    m_playing = false;
}

void ActSerial::Finish() {
    Act::Finish();
    m_playing = false;
}

void ActSerial::Release() {
    // The base part runs once, while the children are released and dropped on each call; a second
    // call finds the list empty.
    if (!m_release) Act::Release();
    m_playing = false;
    for (const ActPtr& child : m_childAct) child->Release();
    m_childAct.clear();
}

}  // namespace game
