// Whole-body motion measured and driven over a body's masses, each counted by its
// weight. A body has no velocity of its own: Verlet keeps only positions, so its
// velocity and turn are those of its masses between their previous and current places.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <pliant/bodies/body.hpp>

namespace pliant {
namespace {

struct TWeighted {
    std::vector<Ref<TMass>> masses;
    bool byWeight = true;
    float total = 0.0f;

    explicit TWeighted(std::vector<Ref<TMass>> list) : masses(std::move(list)) {
        for (const Ref<TMass>& m : masses) total += m->mass;
        // Weights that add up to nothing (or to no number) cannot share anything out.
        if (!(total > 0.0f)) {
            byWeight = false;
            total = static_cast<float>(masses.size());
        }
    }
    float WeightOf(const TMass& m) const { return byWeight ? m.mass : 1.0f; }
    bool Empty() const { return masses.empty(); }

    // The weighted mean of a value of each mass.
    template <class Value>
    void Mean(Value value, float& x, float& y) const {
        float sx = 0.0f, sy = 0.0f;
        for (const Ref<TMass>& m : masses) {
            float vx, vy;
            value(*m, vx, vy);
            sx += WeightOf(*m) * vx;
            sy += WeightOf(*m) * vy;
        }
        x = sx / total;
        y = sy / total;
    }
};

void current(const TMass& m, float& x, float& y) {
    x = m.posX;
    y = m.posY;
}

void previous(const TMass& m, float& x, float& y) {
    x = m.oldPosX;
    y = m.oldPosY;
}

// Adds (dvx, dvy) to the velocity of every mass but the frozen ones.
int addVelocityToAll(const TWeighted& body, float dvx, float dvy) {
    for (const Ref<TMass>& m : body.masses) m->AddVelocity(dvx, dvy);
    return 0;
}

}  // namespace

std::vector<Ref<TMass>> TBody::GetMasses() {
    std::vector<Ref<TMass>> masses;
    for (const Ref<TConstraint>& c : conList) {
        if (!c) continue;
        for (const Ref<TMass>& m : c->m) {
            if (m && std::find(masses.begin(), masses.end(), m) == masses.end()) masses.push_back(m);
        }
    }
    return masses;
}

int TBody::GetCenterOfMass(float& x, float& y) {
    const TWeighted body(GetMasses());
    if (!body.Empty()) body.Mean(current, x, y);
    return 0;
}

int TBody::GetLinearVelocity(float& vx, float& vy) {
    const TWeighted body(GetMasses());
    if (body.Empty()) return 0;
    float cx, cy, ox, oy;
    body.Mean(current, cx, cy);
    body.Mean(previous, ox, oy);
    vx = cx - ox;
    vy = cy - oy;
    return 0;
}

float TBody::GetAngularVelocity() {
    const TWeighted body(GetMasses());
    if (body.Empty()) return 0.0f;
    float cx, cy, ox, oy;
    body.Mean(current, cx, cy);
    body.Mean(previous, ox, oy);
    // Each mass's arm about the centre now and in the last step: the weighted sums of
    // their cross and dot products are |arm|^2 sin and cos of one angle when the body
    // turned rigidly, and a weighted mean turn otherwise.
    double cross = 0.0, dot = 0.0;
    for (const Ref<TMass>& m : body.masses) {
        const double ax = m->oldPosX - ox, ay = m->oldPosY - oy;
        const double bx = m->posX - cx, by = m->posY - cy;
        cross += body.WeightOf(*m) * (ax * by - ay * bx);
        dot += body.WeightOf(*m) * (ax * bx + ay * by);
    }
    return static_cast<float>(std::atan2(cross, dot) * (180.0 / M_PI));
}

int TBody::ApplyImpulse(float jx, float jy) {
    const TWeighted body(GetMasses());
    if (body.Empty()) return 0;
    return addVelocityToAll(body, jx / body.total, jy / body.total);
}

int TBody::ApplyForce(float fx, float fy) { return ApplyImpulse(fx, fy); }

}  // namespace pliant
