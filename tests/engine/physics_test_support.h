/*
 * Supplies the physics tests with builders for common objects and with a record of contact calls
 * that can be compared as text. Objects carrying a ContactLog can share one journal, so its lines
 * also show the order of calls between different objects. A test builds its objects, steps the
 * runtime and then compares the whole journal or filters it with lines and countOf.
 */
#pragma once
// Shared by the physics tests: a fresh runtime, shape builders and a behaviour that writes every
// contact call it gets to a journal as "label:call:otherName/otherTag".

#include "support/engine_fixture.h"

#include "engine/core/game_object.h"
#include "engine/physics/physics.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace physicstest {

using engine::BoxCollider;
using engine::Collider;
using engine::Collision;
using engine::GameObject;
using engine::RigidBody;
using engine::SphereCollider;

class ContactLog : public engine::Behaviour {
public:
    // Not owned: the journal must outlive each log that writes to it.
    std::vector<std::string>* journal = nullptr;
    std::string label;
    std::function<void(Collider&)> onEnter;  // lets a test act inside a trigger enter
    std::vector<Collision> collisions;       // what onCollisionEnter/Exit received

    ContactLog(std::vector<std::string>& j, std::string l) : journal(&j), label(std::move(l)) {}

    void onTriggerEnter(Collider& other) override {
        // The line is written before the test's callback runs, so it is there even if the callback
        // destroys or switches off objects.
        note("triggerEnter", other);
        if (onEnter) onEnter(other);
    }
    void onTriggerStay(Collider& other) override { note("triggerStay", other); }
    void onTriggerExit(Collider& other) override { note("triggerExit", other); }
    void onCollisionEnter(const Collision& c) override {
        note("collisionEnter", *c.collider);
        collisions.push_back(c);
    }
    void onCollisionExit(const Collision& c) override {
        // An exit needs the other side's collider too, for its name and tag, even when it carries
        // no contact points.
        note("collisionExit", *c.collider);
        collisions.push_back(c);
    }

private:
    void note(const char* what, Collider& other) {
        // For example "zone:triggerEnter:A/Player". Name and tag are copied into the text now, so
        // the line stays valid after the other object is gone.
        journal->push_back(label + ":" + what + ":" + other.gameObject().name + "/" + other.gameObject().tag);
    }
};

class PhysicsTest : public enginetest::EngineTest {
protected:
    engine::PhysicsWorld& physics() { return runtime.physics(); }

    // An object with a box collider; static unless a body is added.
    GameObject& box(const std::string& name, glm::vec3 position, glm::vec3 size = glm::vec3(1.0f),
                    engine::Transform* parent = nullptr) {
        GameObject& go = GameObject::create(name, parent);
        go.transform().setPosition(position);
        go.addComponent<BoxCollider>().size = size;
        return go;
    }
    GameObject& trigger(const std::string& name, glm::vec3 position, glm::vec3 size) {
        GameObject& go = box(name, position, size);
        go.getComponent<BoxCollider>()->isTrigger = true;
        return go;
    }
    GameObject& ball(const std::string& name, glm::vec3 position, float radius = 0.5f) {
        GameObject& go = GameObject::create(name);
        go.transform().setPosition(position);
        go.addComponent<SphereCollider>().radius = radius;
        go.addComponent<RigidBody>();
        return go;
    }
    // 1 m thick and centred at y = -0.5, so the top face lies at y = 0.
    GameObject& ground() { return box("Ground", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f}); }

    // Journal lines that contain `fragment`, in order.
    std::vector<std::string> lines(const std::string& fragment) const {
        std::vector<std::string> out;
        std::copy_if(journal.begin(), journal.end(), std::back_inserter(out),
                     [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
        return out;
    }
    // Plain substring match: "Enter" counts trigger and collision enters alike, and a name also
    // matches longer names that begin with it.
    std::size_t countOf(const std::string& fragment) const { return lines(fragment).size(); }
};

}  // namespace physicstest
