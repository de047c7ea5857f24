/*
 * Turns Bullet's contact manifolds into enter and exit callbacks on components. update gathers the
 * pairs touching after a step, compares them with the pairs from the update before, stores the new
 * list in current_ and then raises exits ahead of enters. raise tells both sides of a pair,
 * reaching the components on the collider's object and on its body's object. current_ holds raw
 * pointers, so forget must run before a collider goes away.
 */
#include "engine/physics/contact_tracker.hpp"

#include <algorithm>

#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/bullet_entry.hpp"
#include "engine/physics/rigidbody.hpp"

namespace engine::detail {

namespace {

// Points closer than this count as touching (Bullet keeps points a little apart too).
constexpr float kTouching = 0.01f;

// A collider on a child of the body's object reports to both objects. When the two are the same
// object it is listed once, so its components do not hear an event twice.
std::vector<Object*> receivers(const Collider& c) {
    std::vector<Object*> out{&c.object()};
    if (Rigidbody* rb = c.attached_rigidbody(); rb && &rb->object() != &c.object())
        out.push_back(&rb->object());
    return out;
}

// The component list is copied because a callback may add or remove components during the loop,
// and alive() is checked at each turn because an earlier callback may have destroyed a later
// component.
template <class F>
void each_component(const Collider& c, Scene& scene, const char* what, F&& f) {
    if (!c.object().active_in_hierarchy()) return;
    for (Object* o : receivers(c))
        for (auto& comp : std::vector(o->components()))
            if (comp->alive()) scene.guard(*comp, what, [&] { f(*comp); });
}

}  // namespace

std::vector<ContactTracker::Touch> ContactTracker::gather(btCollisionDispatcher& d) const {
    std::vector<Touch> out;
    for (int i = 0; i < d.getNumManifolds(); ++i) {
        btPersistentManifold* m = d.getManifoldByIndexInternal(i);
        auto* e0 = static_cast<const BodyEntry*>(m->getBody0()->getUserPointer());
        auto* e1 = static_cast<const BodyEntry*>(m->getBody1()->getUserPointer());
        if (!e0 || !e1) continue;
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() > kTouching) continue;
            Collider* a = e0->collider_at(pt.m_index0);
            Collider* b = e1->collider_at(pt.m_index1);
            if (!a || !b || a == b) continue;
            // Two colliders without bodies never meet, triggers included.
            if (!e0->rigidbody && !e1->rigidbody && !a->attached_rigidbody() &&
                !b->attached_rigidbody())
                continue;
            glm::vec3 p =
                (to_glm(pt.getPositionWorldOnA()) + to_glm(pt.getPositionWorldOnB())) * 0.5f;
            auto it = std::find_if(out.begin(), out.end(),
                                   [&](const Touch& t) { return t.a == a && t.b == b; });
            // The first point of a pair creates the Touch and fixes its velocities; further
            // points, even from another manifold, only add to the list.
            if (it == out.end()) {
                Touch t;
                t.a = a, t.b = b;
                t.trigger = a->is_trigger || b->is_trigger;
                t.velocity_a =
                    e0->kind == BodyEntry::Kind::Body ? e0->pre_velocity_at(p) : glm::vec3(0);
                t.velocity_b =
                    e1->kind == BodyEntry::Kind::Body ? e1->pre_velocity_at(p) : glm::vec3(0);
                out.push_back(std::move(t));
                // push_back may have moved the elements, so the iterator is taken anew.
                it = out.end() - 1;
            }
            it->points.push_back({p, to_glm(pt.m_normalWorldOnB), pt.getDistance()});
        }
    }
    return out;
}

void ContactTracker::raise(const Touch& t, bool enter, Scene& scene) const {
    if (t.trigger) {
        const char* what = enter ? "on_trigger_enter" : "on_trigger_exit";
        auto send = [&](Collider& self, Collider& other) {
            each_component(self, scene, what, [&](Component& c) {
                enter ? c.on_trigger_enter(other) : c.on_trigger_exit(other);
            });
        };
        send(*t.a, *t.b);
        send(*t.b, *t.a);
        return;
    }
    const char* what = enter ? "on_collision_enter" : "on_collision_exit";
    auto send = [&](Collider& self, Collider& other, glm::vec3 rel, float sign) {
        Collision col;
        col.collider = &other;
        col.rigidbody = other.attached_rigidbody();
        col.relative_velocity = rel;
        for (const ContactPoint& p : t.points)
            col.contacts.push_back({p.point, p.normal * sign, p.separation});
        each_component(self, scene, what, [&](Component& c) {
            enter ? c.on_collision_enter(col) : c.on_collision_exit(col);
        });
    };
    // The normals already point toward a, so only b's copy is flipped. If a falls at (0, -3, 0)
    // onto a resting b, a receives (0, 3, 0) and b receives (0, -3, 0).
    send(*t.a, *t.b, t.velocity_b - t.velocity_a, 1);
    send(*t.b, *t.a, t.velocity_a - t.velocity_b, -1);
}

void ContactTracker::update(btCollisionDispatcher& dispatcher, Scene& scene) {
    std::vector<Touch> now = gather(dispatcher);
    // A pair matches in either order, so bodies swapped in a manifold do not look like an exit and
    // a new enter.
    auto has = [](const std::vector<Touch>& list, const Touch& t) {
        return std::any_of(list.begin(), list.end(), [&](const Touch& o) {
            return (o.a == t.a && o.b == t.b) || (o.a == t.b && o.b == t.a);
        });
    };
    std::vector<Touch> entered, left;
    for (const Touch& t : now)
        if (!has(current_, t)) entered.push_back(t);
    for (const Touch& t : current_)
        if (!has(now, t)) left.push_back(t);
    // Stored before the callbacks run, so that a forget made by one of them edits the new list and
    // is not overwritten.
    current_ = std::move(now);
    // Callbacks may remove colliders (forget) or start new casts; they only see copies.
    for (const Touch& t : left)
        raise(t, false, scene);
    for (const Touch& t : entered)
        raise(t, true, scene);
}

// The whole pair goes, so the next update does not see it leave and raises no exit for the other
// collider either.
void ContactTracker::forget(const Collider& c) {
    std::erase_if(current_, [&](const Touch& t) { return t.a == &c || t.b == &c; });
}

}  // namespace engine::detail
