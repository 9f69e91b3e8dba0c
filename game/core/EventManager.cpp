#include "game/core/EventManager.h"

#include <exception>

#include "engine/io/Log.h"
#include "engine/reflect/Reflect.h"

namespace game::NBEvent {

bool EventManager::Init() { return true; }

void EventManager::Register(const std::string& type, const EventHandler& handler) {
    m_dicHandlerDic[type].push_back(handler);
}

void EventManager::UnRegister(const std::string& type, const EventHandler& handler) {
    auto it = m_dicHandlerDic.find(type);
    if (it == m_dicHandlerDic.end()) return;
    auto& list = it->second;
    for (auto h = list.rbegin(); h != list.rend(); ++h) {
        if (*h == handler) {
            list.erase(std::next(h).base());
            return;
        }
    }
}

void EventManager::PushEvent(const std::string& type, std::any obj, std::optional<std::vector<std::any>> args) {
    Event e{type, std::move(obj), MEventArgs{std::move(args)}};
    auto it = m_dicHandlerDic.find(type);
    if (it == m_dicHandlerDic.end() || it->second.empty()) return;
    // A copy: handlers that register or unregister during the push change only later pushes.
    const std::vector<EventHandler> snapshot = it->second;
    try {
        for (const EventHandler& h : snapshot) h(e.obj, e);
    } catch (const std::exception& ex) {
        eng::log::error("EventManager: a handler of \"" + type + "\" failed: " + ex.what());
    } catch (...) {
        eng::log::error("EventManager: a handler of \"" + type + "\" failed");
    }
}

void EventManager::Release() { m_dicHandlerDic.clear(); }

TRICKDOOR_REFLECT(EventManager) {}

}  // namespace game::NBEvent
