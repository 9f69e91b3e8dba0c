#pragma once
// A clean world for physics tests, plus builders and a component that writes down every report.
#include <gtest/gtest.h>
#include "engine/host/EngineContext.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/host/Frame.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "engine/time/Scheduler.h"
#include "tests/engine/support/EngineFixture.h"

namespace eng::test {

// Writes down every contact report it gets, as "enter Floor", "trigger stay Key", ...
struct ContactLog : Component {
    // Holds enters, stays and exits alike, so its indices do not match those of the three vectors
    // below. Those grow together, once per collision enter, and share an index.
    std::vector<std::string> lines;
    std::vector<glm::vec2> enterNormals;
    std::vector<glm::vec2> enterPoints;
    std::vector<glm::vec2> enterRelativeVelocity;

    void OnCollisionEnter2D(const Collision2D& c) override {
        lines.push_back("enter " + c.gameObject->name());
        enterNormals.push_back(c.normal());
        // NaN stands for a report without points; it fails any later comparison, where a zero
        // vector could pass for a real point at the origin.
        enterPoints.push_back(c.contacts.empty() ? glm::vec2(NAN) : c.contacts.front().point);
        enterRelativeVelocity.push_back(c.relativeVelocity);
    }
    void OnCollisionExit2D(const Collision2D& c) override { lines.push_back("exit " + c.gameObject->name()); }
    void OnTriggerEnter2D(Collider2D& c) override { lines.push_back("trigger enter " + c.gameObject().name()); }
    void OnTriggerStay2D(Collider2D& c) override { lines.push_back("trigger stay " + c.gameObject().name()); }
    void OnTriggerExit2D(Collider2D& c) override { lines.push_back("trigger exit " + c.gameObject().name()); }

    // Compares whole lines, so "enter Crate" does not count "trigger enter Crate".
    int count(const std::string& line) const { return int(std::count(lines.begin(), lines.end(), line)); }
    // The lines with consecutive repeats folded: enter, stay, stay, exit -> enter, stay, exit.
    std::vector<std::string> folded() const {
        // Each line is compared with the last one kept, so a report that returns after a different
        // one is kept again: enter, exit, enter stays three lines.
        std::vector<std::string> out;
        for (const std::string& l : lines)
            if (out.empty() || out.back() != l) out.push_back(l);
        return out;
    }
};

class PhysicsTest : public EngineFixture {
protected:
    void clean() {
        resetEngine();
        engine().physics.reset();
    }

    GameObject* box(const std::string& name, glm::vec2 position, glm::vec2 size,
                           RigidbodyType2D type = RigidbodyType2D::Static, bool withBody = true) {
        GameObject* o = GameObject::Create(world(), name);
        o->transform().setPosition(glm::vec3(position, 0.0f));
        if (withBody) o->AddComponent<Rigidbody2D>()->bodyType = type;
        o->AddComponent<BoxCollider2D>()->size = size;
        return o;
    }
    GameObject* dynamicBox(const std::string& name, glm::vec2 position, glm::vec2 size = {1, 1}) {
        return box(name, position, size, RigidbodyType2D::Dynamic);
    }
    // A static collider with no body of its own: it joins the world's shared static body.
    GameObject* wall(const std::string& name, glm::vec2 position, glm::vec2 size) {
        return box(name, position, size, RigidbodyType2D::Static, false);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine().frame.run(Time::kFixedDeltaTime);
    }
    glm::vec2 at(GameObject* o) { return glm::vec2(o->transform().position()); }
};

}  // namespace eng::test
