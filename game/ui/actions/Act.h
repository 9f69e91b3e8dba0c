#pragma once
// Timed UI animation built from small pieces: an action plays (after an optional delay), finishes
// and says so through its callback; a serial list plays its children one after the other, a
// parallel list all at once; lists nest, so a tree of any depth completes bottom-up.
//
// The delay runs on the context's scheduler, on game time like every tween the UI actions add
// unless the tree is set to real time.
// Children are shared: a list keeps its children alive. Actions are not copyable.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/time/Scheduler.h"

namespace eng {
class EngineContext;
}

namespace game {

class Act {
public:
    using OnFinishCallBack = std::function<void(Act&)>;

    explicit Act(eng::EngineContext& engine);
    virtual ~Act();
    Act(const Act&) = delete;
    Act& operator=(const Act&) = delete;

    virtual void Play();
    virtual void Stop();
    virtual void Finish();
    virtual void Release();

    // Arms the delay timer; Play runs once when it fires.
    void BeginPlay();
    void SetFinishCallBack(OnFinishCallBack callBack) { m_finishCallBack = std::move(callBack); }
    void SetDely(float delyTime) { m_delayTime = delyTime; }
    // Real time instead of game time, for the delay and (in a list) for every child, so a tree
    // plays while the time scale is 0 (the boxes that stop the game). Set before playing.
    virtual void SetRealTime(bool realTime) { m_realTime = realTime; }
    bool realTime() const { return m_realTime; }

    bool finished() const { return m_finish; }
    bool released() const { return m_release; }
    bool pending() const { return m_timer && m_timer->pending(); }
    float delay() const { return m_delayTime; }
    const OnFinishCallBack& finishCallBack() const { return m_finishCallBack; }

protected:
    eng::EngineContext& engine_;
    OnFinishCallBack m_finishCallBack;
    std::optional<eng::TimerHandle> m_timer = eng::TimerHandle{};
    float m_delayTime = 0.0f;
    bool m_realTime = false;
    bool m_finish = false;
    bool m_release = false;
};

using ActPtr = std::shared_ptr<Act>;

class ActList : public Act {
public:
    explicit ActList(eng::EngineContext& engine);

    void AddChildAct(const ActPtr& act);
    void AddChildAct(const std::vector<ActPtr>* actList);
    // The list and every child, present and added later.
    void SetRealTime(bool realTime) override;
    void RemoveChildAct(const ActPtr& act);
    void RemoveChildAct(const std::vector<ActPtr>* listAct);
    virtual void OnChildActFinishCallBack(Act* act);

    const std::vector<ActPtr>& children() const { return m_childAct; }
    bool playing() const { return m_playing; }

protected:
    std::vector<ActPtr> m_childAct;
    bool m_playing = false;

private:
    // Children's callbacks hold this weakly: a child that outlives its list reports to nobody.
    std::shared_ptr<ActList*> self_ = std::make_shared<ActList*>(this);
};

class ActParallel : public ActList {
public:
    using ActList::ActList;
    void Play() override;
    void Stop() override;
    void Finish() override;
    void Release() override;
    void OnChildActFinishCallBack(Act* act) override;
    bool IsAllFinish() const { return m_finishChildAct.size() >= m_childAct.size(); }

private:
    std::vector<Act*> m_finishChildAct;
};

class ActSerial : public ActList {
public:
    using ActList::ActList;
    void Play() override;
    void Stop() override;
    void Finish() override;
    void Release() override;
    void OnChildActFinishCallBack(Act* act) override;
    void PlayNextAct();
    bool IsAllFinish() const { return m_curIndex >= int(m_childAct.size()); }
    int currentIndex() const { return m_curIndex; }

private:
    int m_curIndex = 0;
};

}  // namespace game
