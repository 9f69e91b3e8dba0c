#pragma once
// levelcheck --unused: which level components the game registers that no shipped level uses.
//
// A level component is a registered game type a level file can carry for its trick: a trigger
// (TriggerBase and the Trigger* markers), a condition (BaseCondition), an event (Event*), a prop
// (the door, dragging, the scratch layer, frame animations, the editor markers), and every switch
// of the Level root (one of its fields that is not a reference). A component counts as used when
// some level's built tree holds it, prefabs included (or the Level root adds it for a switch the
// level sets); a switch when some level's Level sets it to anything but its default. Prints one line per unused component ("event EventFoo",
// "switch Level.Bar"), then "N unused"; exits 1 when N > 0.
namespace eng {
class EngineContext;
}

namespace levelcheck {

int runUnused(eng::EngineContext& engine);

}  // namespace levelcheck
